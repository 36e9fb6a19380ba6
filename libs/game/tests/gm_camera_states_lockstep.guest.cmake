# Guest code of the camera snapshot states' lockstep test, written from their
# steps at their guest addresses; callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME gm_camera_states_lockstep SOURCES gm_camera_states_lockstep.s
  BASE 0x801A2798
  LDFLAGS --defsym=lbSnap_8001D338=0x8001D338 --defsym=lbAudioAx_80024030=0x80024030
          --defsym=lb_80011E24=0x80011E24 --defsym=__assert=0x80388220 --defsym=TUL_JObjSetMtxDirtySub=0x803732E8
          --defsym=lbCardNew_CompleteNextTask=0x8001B6F8)
