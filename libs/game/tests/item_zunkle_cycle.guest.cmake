# Guest code of the walking shell enemy's lockstep test: its damage, walk,
# fall, hurt, landing, defeat and turn functions written from their steps at
# their guest addresses; their callees are host stand-ins or the unit's own
# ports.
korv_guest_code(TARGET game_test_support NAME item_zunkle_cycle SOURCES item_zunkle_cycle.s
  BASE 0x802DC774
  LDFLAGS --defsym=mpCollSetFacingDir=0x800436D8 --defsym=it_8026D5CC=0x8026D5CC --defsym=it_80272C6C=0x80272C6C
          --defsym=it_802750E8=0x802750E8 --defsym=it_80275474=0x80275474 --defsym=it_802756E0=0x802756E0
          --defsym=it_802762BC=0x802762BC --defsym=it_8027B798=0x8027B798 --defsym=it_8027C0A8=0x8027C0A8
          --defsym=it_8027C8D0=0x8027C8D0 --defsym=it_8027CBFC=0x8027CBFC --defsym=it_802DCFBC=0x802DCFBC
          --defsym=it_802DD290=0x802DD290 --defsym=it_802DD2DC=0x802DD2DC --defsym=it_802DD4A8=0x802DD4A8
          --defsym=it_802DD78C=0x802DD78C --defsym=it_802E0100=0x802E0100 --defsym=it_802E0488=0x802E0488
          --defsym=__assert=0x80388220)
