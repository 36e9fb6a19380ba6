# Guest code of the information page's input proc lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_info_input_lockstep SOURCES mn_info_input_lockstep.s
  BASE 0x80251FE4
  LDFLAGS --defsym=TUL_SisLib_803A5CC4=0x803A5CC4 --defsym=mnInfo_80251A08=0x80251A08
          --defsym=gmMainLib_8015D804=0x8015D804 --defsym=mnInfo_80251D58=0x80251D58
          --defsym=mnInfo_80251F04=0x80251F04 --defsym=mn_80229624=0x80229624
          --defsym=lbAudioAx_80024030=0x80024030 --defsym=mn_80229894=0x80229894)
