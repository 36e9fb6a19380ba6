# Guest code of the data deletion option list's lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_datadel_list_lockstep SOURCES mn_datadel_list_lockstep.s
  BASE 0x8024F840
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030 --defsym=mn_80229894=0x80229894
          --defsym=TUL_GObjProc_RemoveProc=0x8038FE24 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=mnDataDel_8024EEC0=0x8024EEC0 --defsym=lbAudioAx_800237A8=0x800237A8
          --defsym=mn_80231634=0x80231634 --defsym=mnDataDel_8024EBC8=0x8024EBC8
          --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=TUL_SisLib_803A5ACC=0x803A5ACC
          --defsym=TUL_SisLib_803A6368=0x803A6368)
