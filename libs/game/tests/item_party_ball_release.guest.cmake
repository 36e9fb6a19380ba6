# Guest code of the party ball's release lockstep test: the release of the
# contents written from its steps at its guest address; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_party_ball_release SOURCES item_party_ball_release.s
  BASE 0x80289BE8
  LDFLAGS --defsym=TUL_Randf=0x80380528 --defsym=TUL_Randi=0x80380580 --defsym=it_8026F5C8=0x8026F5C8
          --defsym=it_8026F53C=0x8026F53C --defsym=it_80274ED8=0x80274ED8 --defsym=it_8026F8B4=0x8026F8B4
          --defsym=it_8026F6BC=0x8026F6BC --defsym=it_8026D324=0x8026D324 --defsym=it_8026C704=0x8026C704
          --defsym=it_8026F3AC=0x8026F3AC --defsym=ftLib_IsFighter=0x80086960 --defsym=ftLib_800874CC=0x800874CC)
