# Guest code of the charging creature's target choice, aim and state-1
# animation step, written from their steps.
korv_guest_code(TARGET game_test_support NAME item_tevrik_aim_lockstep
  SOURCES item_tevrik_aim_lockstep.s
  BASE 0x802CDE1C
  LDFLAGS --defsym=ftLib_IsSamePlayer=0x80086FD4 --defsym=gm_8016B168=0x8016B168
    --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=ftLib_FindNearestOpponent=0x8008627C
    --defsym=lbVector_Diff=0x8000D4F8 --defsym=atan2f=0x80022C30 --defsym=lbVector_Rotate=0x8000DB00
    --defsym=it_80272980=0x80272980 --defsym=__assert=0x80388220 --defsym=it_80272C6C=0x80272C6C
    --defsym=Item_80268E5C=0x80268E5C --defsym=it_8027A160=0x8027A160
    --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=itTevrik_802CE400=0x802CE400
    --defsym=it_802762BC=0x802762BC)
