# Guest code of the quarnth escape route's lockstep test: the exit object's
# process, written from its steps at its guest address; its callees are host
# stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_quarnth_route_lockstep SOURCES stage_quarnth_route_lockstep.s
  BASE 0x8020B42C
  LDFLAGS --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644 --defsym=Ground_801C38BC=0x801C38BC
          --defsym=Camera_RequestQuake=0x80030E44 --defsym=lb_800115F4=0x800115F4)
