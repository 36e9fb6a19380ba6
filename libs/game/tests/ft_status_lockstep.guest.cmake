# Guest code of the status-state lockstep tests: the hit-lag turn-around, the
# wall tech with its jump input and collision callback, and the tech-input
# tests, written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME ft_status_turn_around SOURCES ft_status_turn_around.s BASE 0x800C3598
  LDFLAGS --defsym=Fighter_UnkRecursiveFunc_8006D044=0x8006D044 --defsym=ftCo_Damage_CalcVel=0x8008DC0C
    --defsym=ftCo_Damage_CalcAngle=0x8008D7F0 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
    --defsym=ftCommon_800804FC=0x800804FC --defsym=ftParts_GetBoneIndex=0x8007500C
    --defsym=ftPartSetRotY=0x80075AF0 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME ft_status_wall_tech SOURCES ft_status_wall_tech.s BASE 0x800C1D38
  LDFLAGS --defsym=ftCo_800986B0=0x800986B0 --defsym=ftCo_800C1E64=0x800C1E64 --defsym=ft_80083318=0x80083318
    --defsym=ft_800831CC=0x800831CC)
korv_guest_code(TARGET game_test_support NAME ft_status_tech_input SOURCES ft_status_tech_input.s BASE 0x800986B0
  LDFLAGS --defsym=ftCo_800C5240=0x800C5240 --defsym=ftCo_800987D0=0x800987D0 --defsym=ftCo_800989D4=0x800989D4)
