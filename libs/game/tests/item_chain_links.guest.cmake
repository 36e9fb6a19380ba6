# Guest code of the chain links' lockstep test, written from their steps;
# the callees outside the unit are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_chain_links SOURCES item_chain_links.s BASE 0x802BAF2C
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_ObjAlloc=0x8037ABC8
    --defsym=it_80275328=0x80275328 --defsym=GObj_InitUserData=0x80390B68 --defsym=it_802A24D0=0x802A24D0
    --defsym=TUL_JObjLoadJoint=0x80370E44 --defsym=TUL_GObjObject_80390A70=0x80390A70
    --defsym=GObj_SetupGXLink=0x8039069C --defsym=ftVm_SpecialS_80110E4C=0x80110E4C
    --defsym=Item_8026A8EC=0x8026A8EC --defsym=ftLib_GetMotionId=0x80086C0C --defsym=it_8026B894=0x8026B894
    --defsym=Item_80268B18=0x80268B18 --defsym=it_80272A3C=0x80272A3C --defsym=Item_8026AB54=0x8026AB54)
