# Guest code of the CPU stage-situation and floor-hold frames' lockstep test,
# written from their steps at their guest addresses; their callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_stage_frames_lockstep SOURCES cpu_stage_frames_lockstep.s
  BASE 0x800AE7AC
  LDFLAGS --defsym=ftCo_800A4BEC=0x800A4BEC --defsym=ftCo_800A5F4C=0x800A5F4C --defsym=ftCo_800A648C=0x800A648C
          --defsym=ftCo_800A8210=0x800A8210 --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50
          --defsym=Stage_GetBlastZoneRightOffset=0x80224B38 --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80
          --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=ftCo_800A6FC4=0x800A6FC4
          --defsym=ftCo_800A75DC=0x800A75DC --defsym=ftCo_800A1CC4=0x800A1CC4 --defsym=ftCo_800ADE48=0x800ADE48
          --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A1B38=0x800A1B38)
