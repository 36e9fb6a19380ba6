# Guest code of the olvastra stage's lockstep test: the set-up, map-object
# creation and simple on-inits, the floating platform's on-init, set-up step
# and process, the vertex follow, the CPU query, the surfacing platform's on-init and side choice, the pobbin
# platform's on-init, process and contact callback, the animated group's
# leader, the floating platform's easing step and contact callback, the
# item drop and the water splash, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_olvastra_lockstep SOURCES stage_olvastra_lockstep.s
  BASE 0x801F4240
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=Ground_InitMapColl=0x801C2ED0 --defsym=Ground_UpdateMapColl=0x801C2FE0
          --defsym=mpJointSetCb1=0x800580C8 --defsym=mpJointListAdd=0x80057638 --defsym=mpLib_80057424=0x80057424
          --defsym=it_802ECA70=0x802ECA70 --defsym=lb_8000B1CC=0x8000B1CC
          --defsym=Ground_GetYakumonoParam=0x801C49F8 --defsym=Ground_GetStageGObj=0x801C14D0
          --defsym=OSReport=0x803456A8 --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=grDisplay_801C5DB0=0x801C5DB0 --defsym=Ground_801C39C0=0x801C39C0 --defsym=Ground_801C3BB4=0x801C3BB4
          --defsym=it_802ECCA4=0x802ECCA4 --defsym=it_802EC830=0x802EC830 --defsym=it_802ECC98=0x802ECC98
          --defsym=it_802EBD14=0x802EBD14 --defsym=it_802EBFAC=0x802EBFAC --defsym=it_802ECC8C=0x802ECC8C
          --defsym=grLib_801C96F8=0x801C96F8 --defsym=Ground_801C53EC=0x801C53EC --defsym=mpLib_80057BC0=0x80057BC0
          --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=grAnime_801C7A04=0x801C7A04 --defsym=Ground_801C3F20=0x801C3F20 --defsym=lb_8000B134=0x8000B134
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=TUL_Randf=0x80380528
          --defsym=it_8026D324=0x8026D324 --defsym=Item_80268B18=0x80268B18 --defsym=ftLib_GetPos=0x80086644
          --defsym=ftLib_GetPrevPos=0x80086684 --defsym=ft_80087838=0x80087838 --defsym=ftLib_80086B80=0x80086B80
          --defsym=grAnime_801C77FC=0x801C77FC --defsym=ftCo_800C07F8=0x800C07F8 --defsym=lb_800115F4=0x800115F4
          --defsym=Ground_801C4E70=0x801C4E70 --defsym=mpLib_80057BC0=0x80057BC0 --defsym=Ground_801C10B8=0x801C10B8
          --defsym=mpVtxSetPos=0x800566F8 --defsym=Ground_GetMapGObj=0x801C2BA4)
