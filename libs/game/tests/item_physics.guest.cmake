# Guest code of the item physics lockstep tests: the blast-zone test and the
# physics process written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME item_physics SOURCES item_physics.s BASE 0x802696CC
  LDFLAGS --defsym=PSVECAdd=0x80342D54 --defsym=it_8027737C=0x8027737C --defsym=it_80274A64=0x80274A64
    --defsym=grLib_801C9E60=0x801C9E60 --defsym=it_80273484=0x80273484 --defsym=mpGetSpeed=0x800567C0
    --defsym=it_8027346C=0x8027346C --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
    --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80
    --defsym=Item_8026A8EC=0x8026A8EC --defsym=it_8026D604=0x8026D604 --defsym=it_802714C0=0x802714C0)
