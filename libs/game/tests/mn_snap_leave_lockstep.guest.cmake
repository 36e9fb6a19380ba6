# Guest code of the snapshot album's second proc lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_snap_leave_lockstep SOURCES mn_snap_leave_lockstep.s
  BASE 0x80257D7C
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030 --defsym=mn_80229894=0x80229894
          --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_SisLib_803A5CC4=0x803A5CC4)
