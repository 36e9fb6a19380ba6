# Guest code of the push-on stage's light-rig lockstep test: the rig's
# per-frame process, written from its steps at its guest address; its
# callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pushon_lights_lockstep SOURCES stage_pushon_lights_lockstep.s
  BASE 0x80218888
  LDFLAGS --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644
          --defsym=TUL_LObjGetPosition=0x80366D70 --defsym=TUL_LObjGetInterest=0x80366E38
          --defsym=TUL_LObjSetPosition=0x80366CE8 --defsym=TUL_LObjSetInterest=0x80366DB0
          --defsym=TUL_LObjGetColor=0x80366CB0 --defsym=TUL_LObjSetColor=0x80366CA4
          --defsym=TUL_LObjSetFlags=0x803653B4 --defsym=TUL_LObjClearFlags=0x803653CC
          --defsym=lbVector_Sub=0x8000D4C4 --defsym=lbVector_Add=0x8000D46C --defsym=lbVector_Normalize=0x8000D2EC)
