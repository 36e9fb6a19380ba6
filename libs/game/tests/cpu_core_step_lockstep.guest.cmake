# Guest code of the CPU player core step's lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_core_step_lockstep SOURCES cpu_core_step_lockstep.s BASE 0x800ADE48
  LDFLAGS --defsym=mpCheckFloor=0x8004F008 --defsym=ftCo_800A1B38=0x800A1B38
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=gm_8016C75C=0x8016C75C --defsym=TUL_Randf=0x80380528 --defsym=ftCo_800B4A78=0x800B4A78
          --defsym=ftCo_IsGrabbing=0x800A3180 --defsym=ftCo_800A2C80=0x800A2C80 --defsym=ftCo_800BB9B4=0x800BB9B4
          --defsym=ftCo_800A5ACC=0x800A5ACC --defsym=ftCo_800B9CBC=0x800B9CBC --defsym=ftCo_800B8A9C=0x800B8A9C
          --defsym=ftCo_800B732C=0x800B732C --defsym=ftCo_800A3710=0x800A3710 --defsym=ftCo_800A5980=0x800A5980
          --defsym=ftCo_800A3554=0x800A3554)
