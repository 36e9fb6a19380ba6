# Guest code of the second boss's entrance camera lockstep test: the camera
# sequence written from its steps at its guest address, its handlers where the
# stage table points; the callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME skarrum_entrance_camera_lockstep
  SOURCES skarrum_entrance_camera_lockstep.s
  BASE 0x8015B2C0
  LDFLAGS --defsym=ftLib_FindNearestOpponent=0x8008627C --defsym=ftLib_GetPlayerIndex=0x80086BE0
          --defsym=Camera_8002E6FC=0x8002E6FC --defsym=Camera_8002E948=0x8002E948
          --defsym=Camera_8002EB5C=0x8002EB5C --defsym=Camera_8002EC7C=0x8002EC7C
          --defsym=Camera_8002ED9C=0x8002ED9C --defsym=Camera_8002EEC8=0x8002EEC8
          --defsym=Camera_8002EF14=0x8002EF14 --defsym=Camera_8002F0E4=0x8002F0E4
          --defsym=Camera_8002F260=0x8002F260 --defsym=Camera_8002F274=0x8002F274
          --defsym=Camera_SetModeToStandard=0x8002F474)
