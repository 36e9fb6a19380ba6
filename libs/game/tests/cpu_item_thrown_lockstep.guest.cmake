# Guest code of the thrown-item choice's lockstep test, written from its steps at
# its guest address; the pick-up test and the blast-zone getters are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_item_thrown_lockstep SOURCES cpu_item_thrown_lockstep.s
  BASE 0x800A61D8
  LDFLAGS --defsym=Item_IsGrabbable=0x8026B1A4
          --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68)
