# Guest code of the trophy scene frame's lockstep test, written from its
# steps at its guest address; its two callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME ty_toy_scene_frame_lockstep SOURCES ty_toy_scene_frame_lockstep.s
  BASE 0x80312018
  LDFLAGS --defsym=_Toy_80311F5C=0x80311F5C --defsym=gm_801A4B60=0x801A4B60)
