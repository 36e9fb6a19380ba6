# Guest code of the gildwater sinking blocks' lockstep test: their per-frame
# states, written from their steps at their guest address; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_gildwater_blocks_lockstep SOURCES stage_gildwater_blocks_lockstep.s
  BASE 0x80200C04
  LDFLAGS --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220 --defsym=lbl_804D4780=0x804D4780
          --defsym=lbl_803E50DC=0x803E50DC --defsym=TUL_Randi=0x80380580
          --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98 --defsym=grGildwater_80201B60=0x80201B60
          --defsym=mpLib_80057BC0=0x80057BC0 --defsym=mpLib_80055E9C=0x80055E9C --defsym=mpLib_80057424=0x80057424
          --defsym=mpJointListAdd=0x80057638)
