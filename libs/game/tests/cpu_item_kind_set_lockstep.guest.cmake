# Guest code of the fixed-kind-set item scan's lockstep test, written from its
# steps at its guest address; the blast-zone getters are host stand-ins.
korv_guest_code(TARGET game_test_support NAME cpu_item_kind_set_lockstep SOURCES cpu_item_kind_set_lockstep.s
  BASE 0x800A648C
  LDFLAGS --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
          --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80 --defsym=Stage_GetBlastZoneTopOffset=0x80224B68)
