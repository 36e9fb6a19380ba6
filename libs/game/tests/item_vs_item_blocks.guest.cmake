# Guest code of the item-versus-item pass on the port's blocks: the pass
# written from its steps to the guest's size, callees as host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_vs_item_blocks SOURCES item_vs_item_blocks.s BASE 0x802706D0
  LDFLAGS --defsym=ftLib_IsFighter=0x80086960 --defsym=ftLib_IsSamePlayer=0x80086FD4
    --defsym=gm_8016B168=0x8016B168 --defsym=gm_8016B0D4=0x8016B0D4 --defsym=lbColl_8000ACFC=0x8000ACFC
    --defsym=lbColl_80007AFC=0x80007AFC --defsym=it_8026FE68=0x8026FE68 --defsym=lbColl_80008248=0x80008248
    --defsym=lbColl_8000805C=0x8000805C --defsym=it_8026FAC4=0x8026FAC4 --defsym=it_8026F9AC=0x8026F9AC
    --defsym=it_8027B408=0x8027B408 --defsym=lbAudioAx_800237A8=0x800237A8 --defsym=lbColl_80005BB0=0x80005BB0)
