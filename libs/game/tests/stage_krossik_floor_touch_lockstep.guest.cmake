# Guest code of the lockstep test of a krossik collapsing floor's callback and
# the player-1 touch callback, at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_floor_touch_lockstep
  SOURCES stage_krossik_floor_touch_lockstep.s
  BASE 0x801F9338
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=grAnime_801C7A04=0x801C7A04
          --defsym=grAnime_801C7B24=0x801C7B24 --defsym=grAnime_801C78FC=0x801C78FC
          --defsym=Ground_GetP1Fighter=0x801C57A4)
