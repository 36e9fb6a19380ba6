# Guest code of the hambry stage's on-inits of scenery D, the lift, the
# visitor and the drop-in, written from their steps.
korv_guest_code(TARGET game_test_support NAME stage_grhambry_inits_lockstep
  SOURCES stage_grhambry_inits_lockstep.s
  BASE 0x801F30F0
  LDFLAGS --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C3FA4=0x801C3FA4 --defsym=Ground_InitMapColl=0x801C2ED0
    --defsym=grAnime_801C7FF8=0x801C7FF8 --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220
    --defsym=TUL_JObjSetFlagsAll=0x80371D9C --defsym=mpLib_80057BC0=0x80057BC0 --defsym=yakumono_param=0x804D69D8)
