# Guest code of the cape's lockstep test: its functions written from their
# steps at their guest addresses; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_cape SOURCES item_cape.s BASE 0x802B2560
  LDFLAGS --defsym=efAsync_Spawn=0x800676F0 --defsym=ftLib_GetGroundAir=0x800865CC
          --defsym=ftBl_SpecialS_Reset=0x800E132C --defsym=ftBl_SpecialS_CheckItemCapeRemove=0x800E1428
          --defsym=db_80225DD8=0x80225DD8 --defsym=Item_80268B18=0x80268B18 --defsym=Item_80268E5C=0x80268E5C
          --defsym=Item_802694CC=0x802694CC --defsym=Item_8026A8EC=0x8026A8EC --defsym=Item_8026AB54=0x8026AB54
          --defsym=it_8026B724=0x8026B724 --defsym=it_8026B73C=0x8026B73C --defsym=it_8026B894=0x8026B894
          --defsym=it_80274574=0x80274574)
