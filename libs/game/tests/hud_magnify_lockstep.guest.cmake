# Guest code of the magnifier's lockstep tests: the bubble's edge clamp,
# written from its steps.
korv_guest_code(TARGET game_test_support NAME hud_magnify_lockstep SOURCES hud_magnify_lockstep.s
  BASE 0x802FB73C)
