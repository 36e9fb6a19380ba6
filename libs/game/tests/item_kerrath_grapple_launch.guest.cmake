# Guest code of the grapple launch lockstep test: the launch written from
# its steps at its guest address; the item core, joint, chain and scale
# functions it calls are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_kerrath_grapple_launch
  SOURCES item_kerrath_grapple_launch.s BASE 0x802B7C18
  LDFLAGS --defsym=ftLib_GetPartJObj=0x80086630 --defsym=Item_80268B18=0x80268B18
          --defsym=Item_8026A8EC=0x8026A8EC --defsym=Item_8026AB54=0x8026AB54
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=it_802B75FC=0x802B75FC --defsym=it_802A2428=0x802A2428)
