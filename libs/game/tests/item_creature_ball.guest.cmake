# Guest code of the creature ball's lockstep test: its removal, spawn, rest,
# fall, bounce steps, slide, landings, release, countdown and hit reactions
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_creature_ball SOURCES item_creature_ball.s BASE 0x802978DC
  LDFLAGS --defsym=mpCollSetFacingDir=0x800436D8 --defsym=efAsync_Spawn=0x800676F0
          --defsym=Item_80268E5C=0x80268E5C --defsym=Item_8026AE84=0x8026AE84 --defsym=it_8026B390=0x8026B390
          --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026E15C=0x8026E15C --defsym=it_802725D4=0x802725D4
          --defsym=it_80272980=0x80272980 --defsym=itColl_BounceOffVictim=0x80272DB0
          --defsym=itColl_BounceOffShield=0x80273078 --defsym=it_80274740=0x80274740
          --defsym=it_80275D5C=0x80275D5C --defsym=it_8027AB64=0x8027AB64)
