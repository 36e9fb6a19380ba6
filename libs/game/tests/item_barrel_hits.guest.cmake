# Guest code of the barrel's hit lockstep test: its damage-dealt and
# damage-received callbacks written from their steps at their guest
# addresses; the callees, breaking open and bursting among them, are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_barrel_hits SOURCES item_barrel_hits.s BASE 0x80288818
  LDFLAGS --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8027236C=0x8027236C
          --defsym=it_80275444=0x80275444 --defsym=it_802885C8=0x802885C8 --defsym=it_802886C4=0x802886C4
          --defsym=efSync_Spawn=0x8005FDDC --defsym=TUL_Randi=0x80380580)
