# Guest code of the camera, action-command and demo-facing lockstep benches:
# the functions written from their steps at their guest addresses, and
# logging stand-ins of their callees.
korv_guest_code(TARGET game_tests NAME sub25c_camera SOURCES sub25c_camera.s BASE 0x80076018
  LDFLAGS --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=Stage_GetCamFixedZoom=0x80224B08
  --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8
  --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_tests NAME sub25c_camera_callees SOURCES sub25c_camera_callees.s BASE 0x80224A80)
korv_guest_code(TARGET game_tests NAME sub25c_camera_joint SOURCES sub25c_camera_joint.s BASE 0x800866DC)
korv_guest_code(TARGET game_tests NAME sub25c_assert SOURCES sub25c_assert.s BASE 0x80388220)
