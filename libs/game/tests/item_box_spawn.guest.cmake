# Guest code of the box spawn lockstep test: the stage spawn written from its
# steps at its guest address; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_box_spawn SOURCES item_box_spawn.s BASE 0x80286088
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=Item_80268B18=0x80268B18 --defsym=TUL_Randf=0x80380528
          --defsym=it_8026BDB4=0x8026BDB4 --defsym=it_802870A4=0x802870A4)
