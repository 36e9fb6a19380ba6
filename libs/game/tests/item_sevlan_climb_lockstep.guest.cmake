# Guest code of the climbing creature's climb animation and physics, written
# from their steps.
korv_guest_code(TARGET game_test_support NAME item_sevlan_climb_lockstep
  SOURCES item_sevlan_climb_lockstep.s
  BASE 0x802CCCC4
  LDFLAGS --defsym=it_8027A160=0x8027A160 --defsym=it_80272C6C=0x80272C6C --defsym=Item_80268E5C=0x80268E5C
    --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=it_8027A344=0x8027A344)
