# Guest code of Umvari's ground-roll animation lockstep test, written from the
# steps of the callback at its guest address; the callees are the test's
# stand-ins. The second keeps its registers with single stores.
korv_guest_code(TARGET game_test_support NAME ft_umvari_ground_roll_anim_lockstep
  SOURCES ft_umvari_ground_roll_anim_lockstep.s BASE 0x8012F750
  LDFLAGS --defsym=ftUv_SpecialS_8012EB48=0x8012EB48 --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftColl_8007ABD0=0x8007ABD0
  --defsym=ftPartSetRotX=0x8007592C --defsym=ftUv_SpecialS_8012F0DC=0x8012F0DC)
korv_guest_code(TARGET game_test_support NAME ft_umvari_ground_roll_anim_each_lockstep
  SOURCES ft_umvari_ground_roll_anim_each_lockstep.s BASE 0x8012F750
  LDFLAGS --defsym=ftUv_SpecialS_8012EB48=0x8012EB48 --defsym=__assert=0x80388220
  --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=ftColl_8007ABD0=0x8007ABD0
  --defsym=ftPartSetRotX=0x8007592C --defsym=ftUv_SpecialS_8012F0DC=0x8012F0DC)
