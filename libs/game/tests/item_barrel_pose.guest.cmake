# Guest code of the barrel pose lockstep test: the pose update written from
# its steps at its guest address, with the joint header's setters inline;
# the assert and the dirty marking are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_barrel_pose SOURCES item_barrel_pose.s BASE 0x80287690
  LDFLAGS --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8)
