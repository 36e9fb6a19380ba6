# Guest code of the volley creature's descent entry, volley callback, launch
# velocity and aim-point wander, written from their steps.
korv_guest_code(TARGET game_test_support NAME item_nevrasi_volley_lockstep
  SOURCES item_nevrasi_volley_lockstep.s
  BASE 0x802D1830
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_802D1E8C=0x802D1E8C --defsym=TUL_Randi=0x80380580
    --defsym=TUL_Rand=0x803804F8 --defsym=Item_8026AE84=0x8026AE84 --defsym=lbVector_Diff=0x8000D4F8
    --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4)
