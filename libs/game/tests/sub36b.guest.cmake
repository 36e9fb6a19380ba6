# Guest code of the stage library's lockstep tests: the functions at their
# guest addresses, and one logging stand-in at the address of each callee.
korv_guest_code(TARGET game_test_support NAME sub36b_grlib SOURCES sub36b_grlib.s BASE 0x801C96F8
  LDFLAGS --defsym=tul_8039F05C=0x8039F05C --defsym=psAddGeneratorAppSRT_begin=0x803A4294
          --defsym=tul_8039D4DC=0x8039D4DC --defsym=Ground_801C0498=0x801C0498 --defsym=lb_8000FD48=0x8000FD48
          --defsym=lb_80011710=0x80011710 --defsym=GObj_Create=0x803901F0 --defsym=TUL_JObjLoadJoint=0x80370E44
          --defsym=TUL_GObjObject_80390A70=0x80390A70 --defsym=TUL_GObj_SetupProc=0x8038FD54
          --defsym=TUL_JObjAddAnimAll=0x8036FB5C --defsym=TUL_JObjReqAnimAll=0x8036F8BC
          --defsym=TUL_ForeachAnim=0x80364C08 --defsym=itGetKind=0x8026B300)
foreach(callee 8039F05C 803A4294 8039D4DC 801C0498 8000FD48 80011710 803901F0 80370E44 80390A70 8038FD54 8036FB5C
        8036F8BC 80364C08 8026B300)
  korv_guest_code(TARGET game_test_support NAME sub36b_stand_in_${callee} SOURCES sub36b_stand_in.s BASE 0x${callee})
endforeach()
