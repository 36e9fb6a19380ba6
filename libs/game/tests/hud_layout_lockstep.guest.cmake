# Guest code of the damage-panel layout's lockstep test: the positions of the
# panels for n players, written from its steps at its guest address.
korv_guest_code(TARGET game_test_support NAME hud_layout_lockstep SOURCES hud_layout_lockstep.s
  BASE 0x802F343C
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=lb_80011E24=0x80011E24)
