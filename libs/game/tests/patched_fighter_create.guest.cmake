# The fighter's creation, written from its steps, with the playback code that
# clears each new record.
korv_guest_code(TARGET game_test_support NAME patched_fighter_create SOURCES patched_fighter_create.s BASE 0x80068E98
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=lbShadow_8000ED54=0x8000ED54 --defsym=lbAnim_8001E8F8=0x8001E8F8
          --defsym=Camera_80029020=0x80029020 --defsym=Player_GetFlagsBit3=0x800357C8
          --defsym=efAsync_LoadSync=0x8006737C --defsym=Fighter_Spawn=0x80068354
          --defsym=Fighter_UnkInitLoad_80068914=0x80068914 --defsym=ftAnim_8006FE48=0x8006FE48
          --defsym=ftAnim_80070308=0x80070308 --defsym=ftAnim_8007077C=0x8007077C --defsym=ftParts_80073758=0x80073758
          --defsym=ftPartsPObjSetDefaultClass=0x80074148 --defsym=ftPartsPObjClearDefaultClass=0x80074170
          --defsym=ftParts_SetupParts=0x800743E0 --defsym=ftParts_800749CC=0x800749CC
          --defsym=ftParts_80074E58=0x80074E58 --defsym=ftParts_GetBoneIndex=0x8007500C
          --defsym=ftColl_8007B320=0x8007B320 --defsym=ftCommon_8007D92C=0x8007D92C
          --defsym=ftData_8008572C=0x8008572C --defsym=ftData_80085820=0x80085820 --defsym=ftData_80085B10=0x80085B10
          --defsym=ftData_80085E50=0x80085E50 --defsym=ftLib_DisableInput=0x800867E8 --defsym=ftCo_8009CF84=0x8009CF84
          --defsym=ftCo_8009F578=0x8009F578 --defsym=ftCo_800BFD04=0x800BFD04 --defsym=ftCo_800C61B0=0x800C61B0
          --defsym=ftCo_800C884C=0x800C884C --defsym=ftVt_MS_341_8014FE10=0x8014FE10
          --defsym=ftSr_Init_80155FCC=0x80155FCC --defsym=OSReport=0x803456A8 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_ObjAlloc=0x8037ABC8 --defsym=__assert=0x80388220 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=GObj_Create=0x803901F0 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_InitUserData=0x80390B68)
