# Guest code of the stage danger check's lockstep test, written from its steps
# at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_stage_danger_lockstep SOURCES cpu_stage_danger_lockstep.s
  BASE 0x800A229C
  LDFLAGS --defsym=grOlvastra_801F66A4=0x801F66A4 --defsym=grCastle_801CDF54=0x801CDF54
          --defsym=Ground_801C4368=0x801C4368 --defsym=grLib_801C9E60=0x801C9E60
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=Camera_8003118C=0x8003118C)
