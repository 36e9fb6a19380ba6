# Guest code of the damage entry's lockstep tests: the entry written from its
# steps at its guest address; its callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME ft_damage_entry SOURCES ft_damage_entry.s BASE 0x8008DCE0
  LDFLAGS --defsym=Fighter_8006CDA4=0x8006CDA4 --defsym=pl_80040270=0x80040270
  --defsym=ftCo_Damage_CalcAngle=0x8008D7F0 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
  --defsym=atan2f=0x80022C30 --defsym=ftCo_Damage_CheckAirMotion=0x8008E498
  --defsym=ftCo_Damage_CalcVel=0x8008DC0C --defsym=lbVector_Angle=0x8000D620
  --defsym=ftCommon_8007D5D4=0x8007D5D4 --defsym=efAsync_Spawn=0x800676F0 --defsym=TUL_Randf=0x80380528
  --defsym=un_803222EC=0x803222EC --defsym=un_8032233C=0x8032233C --defsym=ftCo_800BFFD0=0x800BFFD0
  --defsym=ftCo_8008DB10=0x8008DB10 --defsym=Fighter_ChangeMotionState=0x800693AC
  --defsym=ftAnim_8006EBA4=0x8006EBA4 --defsym=gm_8016B014=0x8016B014 --defsym=ftColl_8007B6A0=0x8007B6A0
  --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftPartSetRotX=0x8007592C
  --defsym=ftCo_Damage_SetMv8FromKbThreshold=0x8008FCB8 --defsym=ftCommon_8007EFC0=0x8007EFC0
  --defsym=Camera_RequestQuake=0x80030E44 --defsym=ftCommon_8007F824=0x8007F824
  --defsym=ftCo_DamageIce_Init=0x80090B60)
