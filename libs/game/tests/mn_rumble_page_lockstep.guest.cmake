# Guest code of the rumble settings page's lockstep test: its input, panels,
# rows, display proc and screen written from their steps in C at their guest
# addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_rumble_page_lockstep
  SOURCES mn_rumble_page_lockstep.c mn_rumble_page_savres.s BASE 0x802474C4
  CFLAGS -Os -mhard-float -ffp-contract=off -fno-optimize-sibling-calls -fno-shrink-wrap -fno-strict-aliasing
         -fno-crossjumping -fno-tree-tail-merge -fno-jump-tables -fno-thread-jumps -fno-reorder-blocks -fno-gcse
         -Wall -Werror
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/mn_rumble_page_lockstep.ld
  --defsym=lb_80011E24=0x80011E24 --defsym=lbCardGame_SaveChanges=0x8001CE00
  --defsym=lbAudioAx_80024030=0x80024030 --defsym=GetPersistentNameData=0x8015CC9C
  --defsym=GetRumbleSettingOfPort=0x8015ED3C --defsym=gmMainLib_SetRumbleEnabled=0x8015ED4C
  --defsym=gm_GetButtonsTriggered=0x801A36A0 --defsym=gm_801A36C0=0x801A36C0 --defsym=mn_80229624=0x80229624
  --defsym=mn_80229894=0x80229894 --defsym=mn_8022EC18=0x8022EC18 --defsym=mn_8022F3D8=0x8022F3D8
  --defsym=GetNameCount=0x80237594 --defsym=mnVibration_CursorThink=0x80248084
  --defsym=mnVibration_CreateNameRow=0x80248444 --defsym=mnVibration_OnAnimComplete=0x80248748
  --defsym=mnVibration_IntroProc=0x80248A78 --defsym=OSReport=0x803456A8
  --defsym=TUL_JObjReqAnimAll=0x8036F8BC --defsym=TUL_JObjAddAnimAll=0x8036FB5C
  --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjRemoveAll=0x80371590
  --defsym=TUL_JObjAddChild=0x803717A8 --defsym=TUL_JObjSetFlagsAll=0x80371D9C
  --defsym=TUL_JObjClearFlagsAll=0x80371F9C --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
  --defsym=TUL_PadRumbleOffN=0x803780DC --defsym=TUL_PadRumbleRemoveAll=0x80378208
  --defsym=TUL_PadRumbleAdd=0x80378430 --defsym=TUL_MemAlloc=0x8037F1E4 --defsym=__assert=0x80388220
  --defsym=TUL_GObjProc_RemoveProc=0x8038FE24 --defsym=TUL_GObj_SetupProc=0x8038FD54
  --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObjFree=0x80390228 --defsym=GObj_SetupGXLink=0x8039069C
  --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_InitUserData=0x80390B68
  --defsym=TUL_SisLib_803A5ACC=0x803A5ACC --defsym=TUL_SisLib_803A5CC4=0x803A5CC4
  --defsym=TUL_SisLib_803A6368=0x803A6368)
