# Guest code of the information page's display order lockstep test, written
# from its steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME mn_info_order_lockstep SOURCES mn_info_order_lockstep.s
  BASE 0x80251AFC
  LDFLAGS --defsym=mnInfo_80251A08=0x80251A08 --defsym=gmMainLib_8015D804=0x8015D804)
