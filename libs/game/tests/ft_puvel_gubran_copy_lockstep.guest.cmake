# Guest code of the copying kind's charged punch lockstep test, written from
# the steps of its function at its guest address; the callees are the test's
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_puvel_gubran_copy_lockstep
  SOURCES ft_puvel_gubran_copy_lockstep.s BASE 0x800FFC94
  LDFLAGS --defsym=efSync_Spawn=0x8005FDDC --defsym=ftColl_8007ABD0=0x8007ABD0
    --defsym=ftAnim_IsFramesRemaining=0x8006F238 --defsym=ft_8008A2BC=0x8008A2BC)
