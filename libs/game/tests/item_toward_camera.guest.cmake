# Guest code of the launch-toward-the-camera lockstep test, laid out from its
# steps at its guest address; its callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME item_toward_camera SOURCES item_toward_camera.s BASE 0x8027BA54
  LDFLAGS --defsym=Camera_GetTransformPosition=0x80030788 --defsym=TUL_Randf=0x80380528
          --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Normalize=0x8000D2EC)
