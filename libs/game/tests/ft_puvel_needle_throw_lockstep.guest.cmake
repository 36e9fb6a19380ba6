# Guest code of the copier's needle throw lockstep test: the drop routine,
# the loop button callbacks and the thrower, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_puvel_needle_throw_lockstep
  SOURCES ft_puvel_needle_throw_lockstep.s BASE 0x8010603C
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=TUL_Randi=0x80380580
    --defsym=it_802AFD8C=0x802AFD8C --defsym=it_802AFEA8=0x802AFEA8 --defsym=efSync_Spawn=0x8005FDDC
    --defsym=ft_PlaySFX=0x80088148)
