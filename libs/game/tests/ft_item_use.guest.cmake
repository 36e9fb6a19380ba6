# Guest code of the item-use lockstep tests: the single-item reach test of
# the pick-up and the item throw's release velocity, written from their
# steps at their guest addresses, the callees at theirs (stand-ins).
korv_guest_code(TARGET game_test_support NAME ft_item_pickup_reach SOURCES ft_item_pickup_reach.s BASE 0x80094150
  LDFLAGS --defsym=Item_IsGrabbable=0x8026B1A4 --defsym=it_8026B47C=0x8026B47C --defsym=it_8026B4F0=0x8026B4F0
  --defsym=itIsHeavy=0x8026B2B4 --defsym=it_8026B344=0x8026B344 --defsym=itGetGrabRangeX=0x8026B378
  --defsym=itGetGrabRangeY=0x8026B384)
korv_guest_code(TARGET game_test_support NAME ft_item_throw_velocity SOURCES ft_item_throw_velocity.s
  BASE 0x80095D5C LDFLAGS --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4)
korv_guest_code(TARGET game_test_support NAME ft_lift_turn SOURCES ft_lift_turn.s BASE 0x800971B0
  LDFLAGS --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftPartGetRotZ=0x80075F48
  --defsym=ftPartSetRotY=0x80075AF0 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220
  --defsym=Fighter_ChangeMotionState=0x800693AC)
