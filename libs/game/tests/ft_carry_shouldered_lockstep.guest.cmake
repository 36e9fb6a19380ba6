# Guest code of the carried fighter's lockstep tests: the carry start and the
# per-frame mash, break-free and struggle, written from their steps.
korv_guest_code(TARGET game_test_support NAME ft_carry_shouldered_lockstep SOURCES ft_carry_shouldered_lockstep.s
  BASE 0x8009C640
  LDFLAGS --defsym=ftCommon_InitGrab=0x8007DBCC --defsym=Fighter_ChangeMotionState=0x800693AC
    --defsym=ftCommon_8007E2FC=0x8007E2FC --defsym=ftCommon_8007E2F4=0x8007E2F4 --defsym=ftCommon_GrabMash=0x8007DC08
    --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=lb_8000B1CC=0x8000B1CC --defsym=ftColl_80079C70=0x80079C70
    --defsym=ftColl_80078710=0x80078710 --defsym=Fighter_UnkTakeDamage_8006CC30=0x8006CC30
    --defsym=ftCo_Damage_CalcKnockback=0x8008D930 --defsym=ftCo_8008E908=0x8008E908
    --defsym=ftCo_8009C744=0x8009C744 --defsym=ftAnim_SetAnimRate=0x8006F190)
