# Guest code of the kind-item entries' lockstep tests, written from the
# functions' steps at their guest addresses; the callees are the tests'
# stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_kind_item_steps SOURCES ft_kind_item_steps.s BASE 0x800BECB0
  LDFLAGS --defsym=Fighter_ChangeMotionState=0x800693AC --defsym=ftParts_GetBoneIndex=0x8007500C
  --defsym=it_802AE994=0x802AE994 --defsym=it_802AD590=0x802AD590 --defsym=it_8026BAE8=0x8026BAE8
  --defsym=ftBl_SpecialN_VitaminRandom=0x800E0D1C --defsym=itFerrundPill_802C09C4=0x802C09C4)
