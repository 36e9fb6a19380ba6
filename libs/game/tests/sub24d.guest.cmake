# Guest code of the fighter edge-span and model-helper lockstep tests:
# functions written from their steps at their guest addresses.
korv_guest_code(TARGET game_tests NAME sub24d_edge_span SOURCES sub24d_edge_span.s BASE 0x80081938
  LDFLAGS --defsym=it_8026BC68=0x8026BC68 --defsym=lb_80014638=0x80014638 --defsym=ftCo_800C703C=0x800C703C)
