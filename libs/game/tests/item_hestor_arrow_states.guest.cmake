# Guest code of the arrow's states lockstep test: its flight collision, stuck
# animation and reflection written from their steps at their guest
# addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_arrow_states SOURCES item_hestor_arrow_states.s
  BASE 0x802A9138
  LDFLAGS --defsym=atan2f=0x80022C30 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=it_8026EA20=0x8026EA20 --defsym=mpLib_80054ED8=0x80054ED8 --defsym=mpColl_80043558=0x80043558
    --defsym=mpGetSpeed=0x800567C0 --defsym=it_802A9458=0x802A9458 --defsym=it_802A7E40=0x802A7E40
    --defsym=TUL_Randf=0x80380528 --defsym=it_80273130=0x80273130 --defsym=it_802A8330=0x802A8330
    --defsym=it_802787B4=0x802787B4 --defsym=it_802756D0=0x802756D0 --defsym=it_8026BB44=0x8026BB44
    --defsym=TUL_JObjRemoveAll=0x80371590)
