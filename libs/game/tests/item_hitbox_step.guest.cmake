# Guest code of the hitbox-step lockstep test, laid out from its steps at its
# guest address; the position refresh is a host stand-in.
korv_guest_code(TARGET game_test_support NAME item_hitbox_step SOURCES item_hitbox_step.s BASE 0x8027129C
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC)
