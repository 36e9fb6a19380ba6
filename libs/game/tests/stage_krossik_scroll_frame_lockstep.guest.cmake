# Guest code of the lockstep test of object 9's frame, the speed publisher and
# the course velocity of the krossik stage, at their guest addresses; their
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_krossik_scroll_frame_lockstep
  SOURCES stage_krossik_scroll_frame_lockstep.s
  BASE 0x801F7728
  LDFLAGS --defsym=grKrossik_801FA364=0x801FA364 --defsym=grKrossik_801F96E0=0x801F96E0
          --defsym=grKrossik_801F9ACC=0x801F9ACC --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=__assert=0x80388220 --defsym=Stage_80225194=0x80225194)
