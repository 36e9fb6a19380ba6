# Guest code of the tether's chain creation lockstep test: the creation
# written from its steps at its guest address; the entity, pool, collision
# and joint functions it calls are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_chain_make
  SOURCES item_hestor_tether_chain_make.s BASE 0x802A2568
  LDFLAGS --defsym=GObj_Create=0x803901F0 --defsym=TUL_GObjFree=0x80390228 --defsym=TUL_ObjAlloc=0x8037ABC8
          --defsym=GObj_InitUserData=0x80390B68 --defsym=mpColl_80041EE4=0x80041EE4
          --defsym=mpColl_SetECBSource_Fixed=0x8004220C --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=GObj_SetupGXLink=0x8039069C
          --defsym=TUL_GObj_JObjCallback=0x80391070 --defsym=it_802A2474=0x802A2474
          --defsym=it_802A24A0=0x802A24A0)
