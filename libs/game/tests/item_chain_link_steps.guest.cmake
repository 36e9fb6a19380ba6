# Guest code of the chain's link steps lockstep test, written from their
# steps; the callees outside the steps are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_chain_link_steps SOURCES item_chain_link_steps.s BASE 0x802BB938
  LDFLAGS --defsym=it_802A4420=0x802A4420 --defsym=it_802A3C98=0x802A3C98 --defsym=it_802A43B8=0x802A43B8
    --defsym=it_802A43EC=0x802A43EC --defsym=mpColl_80048844=0x80048844
    --defsym=lbAudioAx_800237A8=0x800237A8)
