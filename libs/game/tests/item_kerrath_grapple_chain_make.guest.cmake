# Guest code of the grapple's chain creation lockstep test: the creation
# written from its blocks at its guest address; the entity, pool, collision,
# joint and segment-model functions it calls are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_kerrath_grapple_chain_make
  SOURCES item_kerrath_grapple_chain_make.s BASE 0x802B75FC
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_ObjAlloc=0x8037ABC8
          --defsym=GObj_InitUserData=0x80390B68 --defsym=mpColl_80041EE4=0x80041EE4
          --defsym=mpColl_SetECBSource_Fixed=0x8004220C --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=it_802B743C=0x802B743C)
