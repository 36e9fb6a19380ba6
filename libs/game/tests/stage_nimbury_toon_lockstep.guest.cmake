# Guest code of the floating-platform stage's toon lockstep test: the rider's
# on-init, its render callback and the material walks, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_nimbury_toon_lockstep SOURCES stage_nimbury_toon_lockstep.s
  BASE 0x802130D0
  LDFLAGS --defsym=TUL_MObjSetToonTextureImage=0x80363B8C --defsym=grDisplay_801C5DB0=0x801C5DB0
          --defsym=TUL_MObjCompileTev=0x8036388C)
korv_guest_code(TARGET game_test_support NAME stage_nimbury_rider_init_lockstep
  SOURCES stage_nimbury_rider_init_lockstep.s
  BASE 0x80212290
  LDFLAGS --defsym=fn_802130D0=0x802130D0 --defsym=TUL_MObjSetToonTextureImage=0x80363B8C
          --defsym=lb_80011C18=0x80011C18 --defsym=grNimbury_80213250=0x80213250
          --defsym=grAnime_801C8138=0x801C8138)
