# Guest code of the tether steps' lockstep tests: the tethrin's and the
# grapple's steps of the grab and the dash grab, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_tether_steps_lockstep SOURCES ft_tether_steps_lockstep.s
  BASE 0x800D8EC8
  LDFLAGS --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_802A2BA4=0x802A2BA4
    --defsym=ft_8008A2BC=0x8008A2BC --defsym=TUL_JObjSetupMatrixSub=0x80373078 --defsym=mpCheckAllRemap=0x800524DC
    --defsym=it_802A2B10=0x802A2B10 --defsym=it_802A78B8=0x802A78B8 --defsym=ft_PlaySFX=0x80088148
    --defsym=it_802A77DC=0x802A77DC --defsym=it_802B7C18=0x802B7C18 --defsym=it_802B7B84=0x802B7B84
    --defsym=it_802BAAE4=0x802BAAE4 --defsym=it_802BAA58=0x802BAA58 --defsym=TUL_Randf=0x80380528
    --defsym=efSync_Spawn=0x8005FDDC)
