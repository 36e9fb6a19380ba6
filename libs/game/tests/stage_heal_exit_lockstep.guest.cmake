# Guest code of the rest area's exit-spot lockstep test, written from the
# steps of its three functions at their guest addresses; their callees are
# host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_heal_exit_lockstep SOURCES stage_heal_exit_lockstep.s
  BASE 0x8021F424
  LDFLAGS --defsym=Ground_GetMapGObj=0x801C2BA4 --defsym=Ground_801C3D44=0x801C3D44
          --defsym=lb_800115F4=0x800115F4)
