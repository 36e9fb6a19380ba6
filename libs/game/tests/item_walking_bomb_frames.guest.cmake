# Guest code of the walking bomb's frames lockstep test: the stop, standing,
# fall, walking, turn-around, arming and carried callbacks written from
# their steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_walking_bomb_frames SOURCES item_walking_bomb_frames.s BASE 0x8027DAC8
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=TUL_JObjSetMtxDirty=0x800C6AFC --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390
  --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_80275444=0x80275444 --defsym=it_80275474=0x80275474
  --defsym=it_80274740=0x80274740 --defsym=it_802762B0=0x802762B0 --defsym=it_80276CB8=0x80276CB8
  --defsym=it_80274484=0x80274484 --defsym=it_80272C6C=0x80272C6C --defsym=it_8026D8A4=0x8026D8A4
  --defsym=it_80276308=0x80276308 --defsym=it_8027E978=0x8027E978 --defsym=it_8027D820=0x8027D820)
