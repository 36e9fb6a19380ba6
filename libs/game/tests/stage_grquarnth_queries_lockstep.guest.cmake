# Guest code of the quarnth stage's fog, hit callback and level query
# lockstep tests, written from the functions' steps at their guest addresses;
# the callees are the tests' stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_grquarnth_queries_lockstep SOURCES stage_grquarnth_queries_lockstep.s
  BASE 0x801DA0C4
  LDFLAGS --defsym=Ground_801C2090=0x801C2090 --defsym=Ground_801C205C=0x801C205C
    --defsym=Ground_801C4368=0x801C4368 --defsym=ftLib_GetPos=0x80086644 --defsym=ftLib_GetPrevPos=0x80086684
    --defsym=Ground_801C43A4=0x801C43A4 --defsym=Ground_801C53EC=0x801C53EC)
