# Guest code of the costume change's lockstep test, written from its steps
# with the costume clash test inline in both loops.
korv_guest_code(TARGET game_test_support NAME css_costume_change_lockstep SOURCES css_costume_change_lockstep.s
  BASE 0x80260094
  LDFLAGS --defsym=gm_GetNumCostumesForCKind=0x80169238 --defsym=mnCharSel_8025DB34=0x8025DB34
          --defsym=lbAudioAx_80024030=0x80024030)
