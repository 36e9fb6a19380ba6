# Guest code of the crowd reaction levels' lockstep tests, written from their
# steps at their guest addresses; the reaction player is a host stand-in.
korv_guest_code(TARGET game_test_support NAME vs_flow_crowd_levels_lockstep SOURCES vs_flow_crowd_levels_lockstep.s
  BASE 0x80322258 LDFLAGS --defsym=un_8032201C=0x8032201C)
