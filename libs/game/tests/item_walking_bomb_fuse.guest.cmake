# Guest code of the walking bomb's fuse lockstep test: the pulse and fuse
# step and the two speed-checked landings written from their steps at their
# guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_walking_bomb_fuse SOURCES item_walking_bomb_fuse.s BASE 0x8027D820
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=TUL_JObjSetMtxDirty=0x800C6AFC --defsym=Item_80268E5C=0x80268E5C --defsym=it_80280DC0=0x80280DC0
  --defsym=it_8026B390=0x8026B390 --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_80275444=0x80275444)
