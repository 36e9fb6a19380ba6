# Guest code of the lipstick's and the star wand's lockstep test: their
# functions written from their steps at their guest addresses; the callees
# are host stand-ins.
set(spore_star_callees --defsym=it_8026B390=0x8026B390 --defsym=Item_80268E5C=0x80268E5C
    --defsym=it_8026E15C=0x8026E15C --defsym=it_8026DF34=0x8026DF34 --defsym=itColl_BounceOffVictim=0x80272DB0)
korv_guest_code(TARGET game_test_support NAME item_spore_star_weapons_lipstick
  SOURCES item_spore_star_weapons_lipstick.s BASE 0x8029570C
  LDFLAGS ${spore_star_callees} --defsym=it_8029583C=0x8029583C --defsym=it_8029A114=0x8029A114
          --defsym=it_8026DAA8=0x8026DAA8 --defsym=it_8029A218=0x8029A218 --defsym=it_80276FC4=0x80276FC4
          --defsym=it_8026DBC8=0x8026DBC8)
korv_guest_code(TARGET game_test_support NAME item_spore_star_weapons_wand
  SOURCES item_spore_star_weapons_wand.s BASE 0x80292360
  LDFLAGS ${spore_star_callees} --defsym=it_80292488=0x80292488 --defsym=it_802988E4=0x802988E4)
