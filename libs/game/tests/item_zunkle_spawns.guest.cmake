# Guest code of the walking shell enemy's spawns lockstep test: its creation
# and floor probe and the two shells' spawns written from their steps at
# their guest addresses; their callees are host stand-ins or the units' own
# ports.
korv_guest_code(TARGET game_test_support NAME item_zunkle_spawns SOURCES item_zunkle_spawns.s
  BASE 0x802DD7F0
  LDFLAGS --defsym=mpCollSetFacingDir=0x800436D8 --defsym=mpColl_800471F8=0x800471F8
          --defsym=Item_80268E5C=0x80268E5C --defsym=it_8026B390=0x8026B390 --defsym=it_80274C88=0x80274C88
          --defsym=it_80274CAC=0x80274CAC --defsym=it_80275444=0x80275444 --defsym=it_802754D4=0x802754D4
          --defsym=it_802756E0=0x802756E0 --defsym=it_802762B0=0x802762B0 --defsym=it_802762BC=0x802762BC
          --defsym=it_80277040=0x80277040 --defsym=it_8027B5B0=0x8027B5B0 --defsym=it_8027C0A8=0x8027C0A8
          --defsym=it_8027C56C=0x8027C56C --defsym=it_8027CAD8=0x8027CAD8 --defsym=it_802DE0F0=0x802DE0F0
          --defsym=it_802DE320=0x802DE320 --defsym=it_2725_Logic11_EnteredAir=0x802DEEF4
          --defsym=TUL_JObjAnimAll=0x80370928 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8 --defsym=__assert=0x80388220)
