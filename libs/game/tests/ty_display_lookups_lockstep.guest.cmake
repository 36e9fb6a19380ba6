# Guest code of the trophy display lookups' lockstep tests: the entry search
# and the three name-table accessors, written from their steps at
# their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_display_lookups_lockstep SOURCES ty_display_lookups_lockstep.s
  BASE 0x8031B9DC
  LDFLAGS --defsym=lbLang_IsSettingUS=0x8000ADD4)
