# Guest code of the push-on stage's set-up lockstep test: the set-up steps,
# the map-object factory, the device object's on-init and the contact check,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pushon_setup_lockstep SOURCES stage_pushon_setup_lockstep.s
  BASE 0x802182C8
  LDFLAGS --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644
          --defsym=Ground_801C38BC=0x801C38BC --defsym=Camera_8002F3AC=0x8002F3AC
          --defsym=grYelkGenerator_801CAE04=0x801CAE04 --defsym=TUL_Randi=0x80380580
          --defsym=Ground_801C5940=0x801C5940 --defsym=Ground_801C5840=0x801C5840
          --defsym=grYelkGenerator_801CAEB0=0x801CAEB0 --defsym=Ground_GetStageGObj=0x801C14D0
          --defsym=OSReport=0x803456A8 --defsym=grDisplay_801C5DB0=0x801C5DB0
          --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=fn_802192A4=0x802192A4 --defsym=ftCo_800C07F8=0x800C07F8
          --defsym=grAnime_801C8138=0x801C8138 --defsym=TUL_AObjSetFlags=0x8036401C
          --defsym=grAnime_801C752C=0x801C752C --defsym=fn_802190A0=0x802190A0
          --defsym=mpJointSetCb1=0x800580C8 --defsym=Ground_GetMapGObj=0x801C2BA4)
