# Guest code of the floating-platform stage's objects lockstep test: the
# plain objects, the platform model's on-init and frame, the colour object's
# on-init and the collision vertices, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_objects_lockstep SOURCES stage_nimbury_objects_lockstep.s
  BASE 0x80211EF0
  LDFLAGS --defsym=grAnime_801C8138=0x801C8138 --defsym=Ground_InitMapColl=0x801C2ED0
          --defsym=grNimbury_80212CD4=0x80212CD4 --defsym=grNimbury_802125F0=0x802125F0
          --defsym=grNimbury_80212FC0=0x80212FC0 --defsym=grNimbury_80212EF4=0x80212EF4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=grNimbury_80213030=0x80213030
          --defsym=mpLib_80055E24=0x80055E24 --defsym=lb_800115F4=0x800115F4 --defsym=TUL_Randi=0x80380580
          --defsym=Ground_801C205C=0x801C205C --defsym=Camera_SetBackgroundColor=0x80030740)
korv_guest_code(TARGET game_test_support NAME stage_nimbury_vertices_lockstep SOURCES stage_nimbury_vertices_lockstep.s
  BASE 0x80212FC0
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C3FA4=0x801C3FA4
          --defsym=lb_8000B1CC=0x8000B1CC --defsym=mpVtxSetPos=0x800566F8
          --defsym=mpJointUpdateBounding=0x800565DC)
