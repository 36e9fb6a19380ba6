# Guest code of the pick-up lockstep tests, written from the steps at the
# functions' guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_pickup_reach SOURCES ft_pickup_reach.s BASE 0x80094150
  LDFLAGS --defsym=Item_IsGrabbable=0x8026B1A4 --defsym=it_8026B47C=0x8026B47C --defsym=it_8026B4F0=0x8026B4F0
  --defsym=itIsHeavy=0x8026B2B4 --defsym=it_8026B344=0x8026B344 --defsym=itGetGrabRangeX=0x8026B378
  --defsym=itGetGrabRangeY=0x8026B384 --defsym=ftCo_IsCpuControlled=0x800A2040
  --defsym=ftCo_CalcYScaledKnockback=0x800CF594 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftAnim_8006EBA4=0x8006EBA4)
