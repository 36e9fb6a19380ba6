# Guest code of the item creation lockstep tests: functions written from
# their steps at their guest addresses, callees as host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_creation SOURCES item_creation.s BASE 0x802674AC
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=GObj_SetupGXLink=0x8039069C --defsym=TUL_ObjAlloc=0x8037ABC8
    --defsym=TUL_GObjFree=0x80390228 --defsym=GObj_InitUserData=0x80390B68
    --defsym=Item_OnUserDataRemove=0x8026AE10 --defsym=Item_80267AA8=0x80267AA8
    --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_JObjAlloc=0x8037210C --defsym=PSMTXIdentity=0x803421A4
    --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=Item_802682F0=0x802682F0
    --defsym=Item_8026814C=0x8026814C --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
    --defsym=it_8027163C=0x8027163C --defsym=Item_80268560=0x80268560 --defsym=TUL_GObj_SetupProc=0x8038FD54
    --defsym=Item_802693E4=0x802693E4 --defsym=Item_80269528=0x80269528 --defsym=Item_802697D4=0x802697D4
    --defsym=Item_80269978=0x80269978 --defsym=Item_80269A9C=0x80269A9C --defsym=Item_80269B60=0x80269B60
    --defsym=Item_80269BE4=0x80269BE4 --defsym=Item_80269C5C=0x80269C5C --defsym=Item_8026A294=0x8026A294
    --defsym=Item_8026A788=0x8026A788 --defsym=Item_80267130=0x80267130 --defsym=Item_8026A810=0x8026A810
    --defsym=it_802756D0=0x802756D0 --defsym=it_80279B88=0x80279B88 --defsym=Item_802676F4=0x802676F4
    --defsym=ftLib_IsFighter=0x80086960 --defsym=ftLib_GetKind=0x800872A4
    --defsym=ftLib_IncFighterRefCount=0x8008702C --defsym=Camera_80029044=0x80029044
    --defsym=it_803F1418=0x803F1418 --defsym=it_803F2F28=0x803F2F28 --defsym=it_803F2310=0x803F2310
    --defsym=it_803F4CA8=0x803F4CA8)
