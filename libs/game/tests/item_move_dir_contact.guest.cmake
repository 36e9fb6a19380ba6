# Guest code of the stage-contact test in the direction of motion, written
# from its steps at the two guest addresses that share it; the collision
# step is a host stand-in.
korv_guest_code(TARGET game_test_support NAME item_move_dir_contact_charge_shot
  SOURCES item_move_dir_contact_charge_shot.s BASE 0x802B5518 LDFLAGS --defsym=it_8026DA08=0x8026DA08)
korv_guest_code(TARGET game_test_support NAME item_move_dir_contact_shadow_ball
  SOURCES item_move_dir_contact_shadow_ball.s BASE 0x802C4F50 LDFLAGS --defsym=it_8026DA08=0x8026DA08)
