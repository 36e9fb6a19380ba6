# Guest code of the chain whip step's lockstep test, written from its steps;
# the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_chain_whip_step SOURCES item_chain_whip_step.s BASE 0x802BC080
  LDFLAGS --defsym=it_802A4420=0x802A4420 --defsym=it_802A3C98=0x802A3C98
    --defsym=ftVm_SpecialS_80110F58=0x80110F58 --defsym=ftVm_SpecialS_80110F64=0x80110F64
    --defsym=it_802BBAEC=0x802BBAEC)
