# Guest code of the CPU player's target-walk lockstep test, written from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_ranked_target_lockstep SOURCES cpu_ranked_target_lockstep.s
  BASE 0x800A53DC
  LDFLAGS --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68
          --defsym=ftCo_800A0F00=0x800A0F00 --defsym=ftLib_IsDead=0x8008732C --defsym=sqrtf__Ff=0x8000D5BC
          --defsym=ftCo_IsAlly=0x800A3844 --defsym=Player_8003248C=0x8003248C --defsym=gm_8016C6C0=0x8016C6C0
          --defsym=TUL_Randf=0x80380528)
