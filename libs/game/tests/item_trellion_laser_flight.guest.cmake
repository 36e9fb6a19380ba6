# Guest code of the ship laser flight lockstep test: the physics callbacks,
# the along-x collision, the reflection and the shield bounce written from
# their steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_trellion_laser_flight SOURCES item_trellion_laser_flight.s
  BASE 0x802E7B40
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Stage_80225194=0x80225194 --defsym=Stage_8022519C=0x8022519C
          --defsym=grPelvorn_801DDCF0=0x801DDCF0 --defsym=it_8026EA20=0x8026EA20 --defsym=mpGetSpeed=0x800567C0
          --defsym=efSync_Spawn=0x8005FDDC --defsym=Item_8026AE84=0x8026AE84
          --defsym=ftLib_GetFacingDir=0x800865C0 --defsym=lbVector_Mirror=0x8000DC6C)
