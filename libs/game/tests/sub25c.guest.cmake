# Guest code of the camera, action-command and demo-facing lockstep benches:
# the functions written from their steps at their guest addresses, and
# logging stand-ins of their callees.
korv_guest_code(TARGET game_test_support NAME sub25c_camera SOURCES sub25c_camera.s BASE 0x80076018
  LDFLAGS --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=Stage_GetCamFixedZoom=0x80224B08
  --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8
  --defsym=ftLib_GetCameraBonePos=0x800866DC --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub25c_camera_callees SOURCES sub25c_camera_callees.s BASE 0x80224A80)
korv_guest_code(TARGET game_test_support NAME sub25c_camera_joint SOURCES sub25c_camera_joint.s BASE 0x800866DC)
korv_guest_code(TARGET game_test_support NAME sub25c_assert SOURCES sub25c_assert.s BASE 0x80388220)
set(sub25c_capsule_callees
  --defsym=ftColl_800768A0=0x800768A0 --defsym=ftParts_GetBoneIndex=0x8007500C --defsym=ftColl_8007ABD0=0x8007ABD0
  --defsym=ftColl_8007AC9C=0x8007AC9C --defsym=ftColl_8007AD18=0x8007AD18 --defsym=ftCommon_80080484=0x80080484)
korv_guest_code(TARGET game_test_support NAME sub25c_capsule_commands SOURCES sub25c_capsule_commands.s BASE 0x8007121C
  LDFLAGS ${sub25c_capsule_callees})
korv_guest_code(TARGET game_test_support NAME sub25c_second_set SOURCES sub25c_second_set.s BASE 0x80071E04
  LDFLAGS ${sub25c_capsule_callees})
korv_guest_code(TARGET game_test_support NAME sub25c_capsule_callees SOURCES sub25c_capsule_callees.s BASE 0x800768A0)
korv_guest_code(TARGET game_test_support NAME sub25c_bone_index SOURCES sub25c_bone_index.s BASE 0x8007500C)
korv_guest_code(TARGET game_test_support NAME sub25c_after_capsule SOURCES sub25c_after_capsule.s BASE 0x80080484)
korv_guest_code(TARGET game_test_support NAME sub25c_anim_commands SOURCES sub25c_anim_commands.s BASE 0x800726F4
  LDFLAGS --defsym=ftAnim_800704F0=0x800704F0 --defsym=ftAnim_ApplyPartAnim=0x80070B88
  --defsym=ftCo_800BFFD0=0x800BFFD0 --defsym=ftCo_800C0200=0x800C0200 --defsym=ftCo_8009E318=0x8009E318
  --defsym=ftCo_800DEE84=0x800DEE84 --defsym=ftCo_800C8B60=0x800C8B60 --defsym=ftCo_8009E714=0x8009E714)
korv_guest_code(TARGET game_test_support NAME sub25c_anim_callees SOURCES sub25c_anim_callees.s BASE 0x800704F0)
korv_guest_code(TARGET game_test_support NAME sub25c_bone_callees SOURCES sub25c_bone_callees.s BASE 0x8009E318)
korv_guest_code(TARGET game_test_support NAME sub25c_colour_callees SOURCES sub25c_colour_callees.s BASE 0x800BFFD0)
korv_guest_code(TARGET game_test_support NAME sub25c_model_byte SOURCES sub25c_model_byte.s BASE 0x800C8B60)
korv_guest_code(TARGET game_test_support NAME sub25c_model_setting SOURCES sub25c_model_setting.s BASE 0x800DEE84)
korv_guest_code(TARGET game_test_support NAME sub25c_facing SOURCES sub25c_facing.s BASE 0x800BEC74
  LDFLAGS --defsym=ftPartSetRotY=0x80075AF0)
korv_guest_code(TARGET game_test_support NAME sub25c_root_offset SOURCES sub25c_root_offset.s BASE 0x8008521C
  LDFLAGS --defsym=__assert=0x80388220)
korv_guest_code(TARGET game_test_support NAME sub25c_rot_y SOURCES sub25c_rot_y.s BASE 0x80075AF0)
korv_guest_code(TARGET game_test_support NAME sub25c_surface_commands SOURCES sub25c_surface_commands.s BASE 0x80072CD8
  LDFLAGS --defsym=ft_80084BFC=0x80084BFC --defsym=ft_80084C38=0x80084C38 --defsym=ftAction_80071B50=0x80071B50
  --defsym=ftCo_8009F834=0x8009F834 --defsym=ft_PlaySFX=0x80088148 --defsym=ftCommon_8007EBAC=0x8007EBAC)
korv_guest_code(TARGET game_test_support NAME sub25c_surface_service SOURCES sub25c_surface_service.s BASE 0x80084BFC)
korv_guest_code(TARGET game_test_support NAME sub25c_effect_spawn SOURCES sub25c_effect_spawn.s BASE 0x8009F834)
korv_guest_code(TARGET game_test_support NAME sub25c_rumble SOURCES sub25c_rumble.s BASE 0x8007EBAC)
