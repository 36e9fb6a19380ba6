# Guest code of the tether's segment lockstep test: its segment operations
# written from their steps at their guest addresses; the callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME item_hestor_tether_segment SOURCES item_hestor_tether_segment.s
  BASE 0x802A3C98
  LDFLAGS --defsym=mpColl_800471F8=0x800471F8 --defsym=mpColl_8004B108=0x8004B108
          --defsym=mpIsland_8005AB54=0x8005AB54 --defsym=mpLib_80054ED8=0x80054ED8 --defsym=mpGetSpeed=0x800567C0
          --defsym=lbAudioAx_800237A8=0x800237A8)
