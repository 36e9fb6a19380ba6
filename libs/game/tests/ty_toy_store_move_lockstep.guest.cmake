# Guest code of the trophy store fill and commit, written from its steps at
# its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_store_move_lockstep SOURCES ty_toy_store_move_lockstep.s
  BASE 0x8031234C
  LDFLAGS --defsym=gmMainLib_GetTrophyFlags=0x8015CC78 --defsym=gmMainLib_GetTrophyCategoryFlags=0x8015CC84
          --defsym=gmMainLib_GetTrophyCount=0x8015CC90 --defsym=Toy_803060BC=0x803060BC
          --defsym=memcpy=0x800031F4)
