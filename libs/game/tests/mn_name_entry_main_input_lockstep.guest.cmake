# Guest code of the keyboard input's lockstep test, written from its steps at
# its guest address; its callees are host stand-ins or the unit's ports.
korv_guest_code(TARGET game_test_support NAME mn_name_entry_main_input_lockstep
  SOURCES mn_name_entry_main_input_lockstep.s
  BASE 0x8023C54C
  LDFLAGS --defsym=mn_80229624=0x80229624 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=mnNameNew_GlyphVariantInput=0x8023C290 --defsym=AddCharacterToName=0x8023C148
          --defsym=mnNameNew_8023CE4C=0x8023CE4C --defsym=mnNameNew_GlyphVariantSetup=0x8023D3E8
          --defsym=mnNameNew_8023B224=0x8023B224 --defsym=mnNameNew_KeySetup=0x8023B3FC
          --defsym=mnNameNew_8023B0F8=0x8023B0F8 --defsym=PickAutoName=0x8023BD4C
          --defsym=NameContainsOnlySpaces=0x8023BEE0 --defsym=IsNameUnique=0x802377A8
          --defsym=IsNameNotAllowed=0x8023B084 --defsym=CreateNameAtIndex=0x80237A04
          --defsym=mn_802295AC=0x802295AC --defsym=WriteCharactersForNameAtIndex=0x8023BFE4
          --defsym=mnNameNew_8023B314=0x8023B314 --defsym=mnNameNew_8023BAA8=0x8023BAA8)
