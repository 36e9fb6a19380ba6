# Guest code of the glyph-variant pop-up input's lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_name_entry_popup_input_lockstep
  SOURCES mn_name_entry_popup_input_lockstep.s
  BASE 0x8023C290
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=TUL_GObjFree=0x80390228 --defsym=AddCharacterToName=0x8023C148
          --defsym=mnNameNew_8023CE4C=0x8023CE4C --defsym=mnNameNew_KeySetup=0x8023B3FC
          --defsym=mnNameNew_8023B0F8=0x8023B0F8 --defsym=mnNameNew_8023B314=0x8023B314)
