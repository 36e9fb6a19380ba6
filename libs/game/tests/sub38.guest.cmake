# Guest code of the visual-effect tests: effect-library functions written
# from their steps at their guest addresses, their callees' addresses given
# to the link.
korv_guest_code(TARGET game_tests NAME sub38_lockstep SOURCES sub38_lockstep.s BASE 0x8005C900
  LDFLAGS --defsym=TUL_StateSetColorUpdate=0x80361D6C --defsym=psDispParticles=0x803A0088
          --defsym=tul_8039CEAC=0x8039CEAC --defsym=tul_8039EE24=0x8039EE24
          --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240)
korv_guest_code(TARGET game_tests NAME sub38_destroy SOURCES sub38_destroy.s BASE 0x8005B780
  LDFLAGS --defsym=TUL_JObjWalkTree=0x8036F0F0 --defsym=TUL_GObjFree=0x80390228)
