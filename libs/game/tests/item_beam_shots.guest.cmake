# Guest code of the beam shots' lockstep test: the blaster laser's and the
# light-gun ray's units written from their steps at their guest addresses;
# their callees are host stand-ins.
set(item_beam_shots_callees --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4 --defsym=atan2f=0x80022C30
    --defsym=lbVector_Mirror=0x8000DC6C --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=it_80273130=0x80273130 --defsym=it_80275158=0x80275158 --defsym=it_8026B894=0x8026B894
    --defsym=it_8026B3A8=0x8026B3A8 --defsym=it_8026BB68=0x8026BB68 --defsym=it_8026E9A4=0x8026E9A4
    --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C --defsym=db_80225DD8=0x80225DD8)
korv_guest_code(TARGET game_test_support NAME item_quenti_laser SOURCES item_quenti_laser.s BASE 0x8029C4D4
  LDFLAGS ${item_beam_shots_callees})
korv_guest_code(TARGET game_test_support NAME item_lgun_ray SOURCES item_lgun_ray.s BASE 0x80298168
  LDFLAGS ${item_beam_shots_callees} --defsym=it_8029C4D4=0x8029C4D4)
