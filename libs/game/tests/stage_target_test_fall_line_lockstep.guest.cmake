# Guest code of grtbellun's fall-line lockstep test: its map object 2
# on-init and start callback, the check and its effect, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_target_test_fall_line_lockstep
  SOURCES stage_target_test_fall_line_lockstep.s
  BASE 0x8021FA08
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=ftLib_GetPos=0x80086644 --defsym=ftLib_GetPrevPos=0x80086684
          --defsym=ftLib_80086B80=0x80086B80 --defsym=Ground_801C53EC=0x801C53EC
          --defsym=grLib_801C96F8=0x801C96F8
          --defsym=ftCo_800C07F8=0x800C07F8 --defsym=Ground_InitMapColl=0x801C2ED0
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C10B8=0x801C10B8)
