# Guest code of the trophy display's slot choice lockstep test, written from
# its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_choice_lockstep SOURCES ty_display_choice_lockstep.s
  BASE 0x80318B1C
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=Toy_803048C0=0x803048C0 --defsym=tyDisplay_8031B9DC=0x8031B9DC
  --defsym=Toy_803060BC=0x803060BC)
