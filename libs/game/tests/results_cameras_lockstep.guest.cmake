# Guest code of the results cameras' lockstep test: the panel camera and the
# winner camera, written from their steps at their guest addresses (the
# integer-to-single table and conversion constant from a pool the test
# writes below r2; the callees are stand-ins of the test).
korv_guest_code(TARGET game_test_support NAME results_cameras_lockstep
  SOURCES results_cameras_lockstep.s BASE 0x8017A078
  LDFLAGS -T ${CMAKE_CURRENT_SOURCE_DIR}/results_cameras_lockstep.ld
  --defsym=fn_801795D4=0x801795D4 --defsym=fn_801796F0=0x801796F0 --defsym=GObj_Create=0x803901F0
  --defsym=TUL_CObjLoadDesc=0x8036A590 --defsym=TUL_GObjObject_80390A70=0x80390A70
  --defsym=TUL_CObjSetEyePosition=0x803687F0 --defsym=TUL_CObjSetInterest=0x80368718
  --defsym=TUL_CObjSetScissor=0x80369FF4 --defsym=GObj_SetupGXLinkMax=0x8039075C
  --defsym=Player_800360D8=0x800360D8)
