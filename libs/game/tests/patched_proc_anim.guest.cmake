# The fighter's animation proc, written from its steps, with the playback
# code that answers the off-screen test from the stage's camera bounds.
korv_guest_code(TARGET game_test_support NAME patched_proc_anim SOURCES patched_proc_anim.s BASE 0x8006A360
  LDFLAGS --defsym=Camera_80031144=0x80031144 --defsym=Player_SetHPByIndex=0x80034418
          --defsym=Player_GetMoreFlagsBit3=0x8003472C --defsym=pl_80040B8C=0x80040B8C --defsym=pl_800411C4=0x800411C4
          --defsym=Fighter_TakeDamage_8006CC7C=0x8006CC7C --defsym=ftAnim_8006EBA4=0x8006EBA4
          --defsym=ftAnim_8006F0FC=0x8006F0FC --defsym=ftColl_800764DC=0x800764DC
          --defsym=ftCommon_8007E0E4=0x8007E0E4 --defsym=ftCommon_8007ECD4=0x8007ECD4
          --defsym=ftCommon_8007F8E8=0x8007F8E8 --defsym=ftCommon_8007F9B4=0x8007F9B4
          --defsym=ftCommon_8007FF74=0x8007FF74 --defsym=ft_800880D8=0x800880D8 --defsym=ft_80088640=0x80088640
          --defsym=ftCo_80095744=0x80095744 --defsym=ftCo_800968C8=0x800968C8 --defsym=ftCo_800C0200=0x800C0200
          --defsym=ftCo_800C0408=0x800C0408 --defsym=ftCo_800C0694=0x800C0694 --defsym=ftCo_800C511C=0x800C511C
          --defsym=ftCo_800C8540=0x800C8540 --defsym=ftCo_800C8A64=0x800C8A64 --defsym=ftCo_800C8B2C=0x800C8B2C
          --defsym=ftCo_800C9034=0x800C9034 --defsym=Fighter_GrowthMushroomEnd=0x800D1A8C
          --defsym=Fighter_ShrinkMushroomEnd=0x800D237C --defsym=ftCo_800D71D8=0x800D71D8
          --defsym=ftCo_800DEF38=0x800DEF38 --defsym=Item_8026A8EC=0x8026A8EC --defsym=Item_8026ABD8=0x8026ABD8
          --defsym=itGetKind=0x8026B300 --defsym=it_8026B588=0x8026B588 --defsym=ifMagnify_802FC998=0x802FC998)
