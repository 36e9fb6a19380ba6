# Guest code of the shrine route's gate-removal lockstep test: the removal of
# an entered gate, written from its steps at its guest address; its callees
# are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_shrine_route_gate_removal_lockstep
  SOURCES stage_shrine_route_gate_removal_lockstep.s
  BASE 0x8020AF38
  LDFLAGS --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=Ground_801C2CF4=0x801C2CF4 --defsym=efSync_Spawn=0x8005FDDC
          --defsym=Ground_801C4A08=0x801C4A08 --defsym=ftLib_StartRumble=0x80086C18)
