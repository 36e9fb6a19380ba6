# Guest code of the CPU player's leaf queries' lockstep test: the target-ahead
# tests, the climb test, the slot partner lookup and the pacing gate, written
# from their steps at their guest addresses.
korv_guest_code(TARGET game_test_support NAME cpu_situation_lockstep SOURCES cpu_situation_lockstep.s
  BASE 0x800A2BD4)
