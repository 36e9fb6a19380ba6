# Guest code of the data deletion second question's lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_datadel_second_question_lockstep
  SOURCES mn_datadel_second_question_lockstep.s BASE 0x8024F1D4
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=mnDataDel_8024EA6C=0x8024EA6C --defsym=TUL_GObjProc_RemoveProc=0x8038FE24
          --defsym=TUL_GObj_SetupProc=0x8038FD54 --defsym=fn_8024F840=0x8024F840)
