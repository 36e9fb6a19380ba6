# Guest code of the ship laser creation lockstep test: the stage-hit test and
# the two creation functions written from their steps at their guest
# addresses; the callees are host stand-ins (the state entry is the port).
korv_guest_code(TARGET game_test_support NAME item_trellion_laser_creation SOURCES item_trellion_laser_creation.s
  BASE 0x802E70BC
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=it_8026EA9C=0x8026EA9C --defsym=mpGetSpeed=0x800567C0
          --defsym=mpLineGetFlags=0x80054CEC --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Item_80268B18=0x80268B18 --defsym=it_80275158=0x80275158 --defsym=Ground_801C0498=0x801C0498
          --defsym=it_802E7A4C=0x802E7A4C --defsym=TUL_JObjSetFlagsAll=0x80371D9C
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=atan2f=0x80022C30 --defsym=it_802750F8=0x802750F8)
