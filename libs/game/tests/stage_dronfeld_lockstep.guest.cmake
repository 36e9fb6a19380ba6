# Guest code of the dronfeld stage's lockstep test: the director's process,
# the idle kind's process and the dropper's process, written from their
# steps at their guest addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_dronfeld_lockstep SOURCES stage_dronfeld_lockstep.s
  BASE 0x802171D4
  LDFLAGS --defsym=TUL_Randi=0x80380580 --defsym=TUL_Randf=0x80380528 --defsym=Ground_GetMapGObj=0x801C2BA4
          --defsym=Ground_UpdateMapColl=0x801C2FE0 --defsym=lb_800115F4=0x800115F4
          --defsym=grDronfeld_80218060=0x80218060 --defsym=grDronfeld_802181B4=0x802181B4
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=it_802EEFA8=0x802EEFA8)
