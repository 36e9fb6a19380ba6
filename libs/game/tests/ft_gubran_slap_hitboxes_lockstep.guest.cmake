# Guest code of Gubran's slap-hitbox placement lockstep test, written from the
# function's steps at its guest address; the callees are the test's stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_gubran_slap_hitboxes_lockstep SOURCES ft_gubran_slap_hitboxes_lockstep.s
  BASE 0x8010DB3C
  LDFLAGS --defsym=mpLib_80056C54=0x80056C54 --defsym=ftColl_8007B8A8=0x8007B8A8)
