# Guest code of the CPU partner mode's lockstep test: the recorder and the
# compatibility check, written from their steps at their guest addresses;
# they make no calls.
korv_guest_code(TARGET game_test_support NAME cpu_partner_lockstep SOURCES cpu_partner_lockstep.s BASE 0x800B0918)
