# Guest code of the Umvari stage's lockstep test: the platforms' touch
# callback and speed step, written from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME stage_oldumvari_lockstep SOURCES stage_oldumvari_lockstep.s
  BASE 0x8020F2A8)
