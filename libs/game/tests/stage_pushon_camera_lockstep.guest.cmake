# Guest code of the push-on stage's lockstep test: the camera process and the
# fighter-device callback, written from their steps at their guest
# addresses; their callees are host stand-ins.
korv_guest_code(TARGET game_test_support NAME stage_pushon_camera_lockstep SOURCES stage_pushon_camera_lockstep.s
  BASE 0x802186C8
  LDFLAGS --defsym=Ground_801C3D44=0x801C3D44 --defsym=Ground_GetP1Fighter=0x801C57A4
          --defsym=ftLib_GetPos=0x80086644 --defsym=Ground_801C0498=0x801C0498 --defsym=Ground_801C38BC=0x801C38BC
          --defsym=lb_800115F4=0x800115F4 --defsym=fn_80218678=0x80218678)
korv_guest_code(TARGET game_test_support NAME stage_pushon_device_lockstep SOURCES stage_pushon_device_lockstep.s
  BASE 0x802192A4
  LDFLAGS --defsym=Ground_801C0498=0x801C0498 --defsym=ftLib_GetPos=0x80086644)
