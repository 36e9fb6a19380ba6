# Guest code of the thrown egg's lockstep test, written from its steps; the
# callees outside the unit are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_egg_throw SOURCES item_egg_throw.s BASE 0x802B2890
  LDFLAGS --defsym=Item_8026A8EC=0x8026A8EC --defsym=it_8027429C=0x8027429C --defsym=it_8026B3A8=0x8026B3A8
    --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=it_80274658=0x80274658
    --defsym=Item_80268E5C=0x80268E5C --defsym=it_80275158=0x80275158 --defsym=it_8026BB44=0x8026BB44
    --defsym=it_80273598=0x80273598 --defsym=it_8026BD24=0x8026BD24 --defsym=it_8027518C=0x8027518C
    --defsym=it_80273454=0x80273454 --defsym=efAsync_Spawn=0x800676F0 --defsym=Item_8026AE84=0x8026AE84)
