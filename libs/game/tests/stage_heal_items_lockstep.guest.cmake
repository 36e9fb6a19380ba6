# Guest code of the rest area's items-and-figures lockstep test: map object
# 0's on-init, and the figures, map object 3's on-init, the frame of a
# character and the item at a joint, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_heal_items_lockstep SOURCES stage_heal_items_lockstep.s
  BASE 0x8021F0D8
  LDFLAGS --defsym=grAnime_801C8138=0x801C8138 --defsym=grHeal_8021F79C=0x8021F79C)
korv_guest_code(TARGET game_test_support NAME stage_heal_placing_lockstep SOURCES stage_heal_placing_lockstep.s
  BASE 0x8021F4E8
  LDFLAGS --defsym=grHeal_8021EFEC=0x8021EFEC --defsym=__assert=0x80388220 --defsym=grAnime_801C8138=0x801C8138
          --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=TUL_JObjReparent=0x803718F4
          --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=Ground_801C4A08=0x801C4A08
          --defsym=OSReport=0x803456A8 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=it_8026BE84=0x8026BE84)
