# Guest code of the match camera's framing lockstep tests: the framing, the
# subject bounds, the view bounds correction, the follow limits and the
# zoom and orbit maths written from their steps at their guest addresses,
# linked with the callees' guest addresses.
set(sub37c_callees
    --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8 --defsym=Stage_GetCamInfoX24=0x80224AF8
    --defsym=Stage_GetCamPanAngleRadians=0x80224AB0 --defsym=Stage_GetCamInfoX20=0x80224AE8
    --defsym=Stage_GetCamZoomRate=0x80224AD8 --defsym=Stage_GetCamMaxDepth=0x80224AC8
    --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54 --defsym=Stage_GetCamBoundsRightOffset=0x80224A68
    --defsym=Stage_GetCamBoundsTopOffset=0x80224A80 --defsym=Stage_GetCamBoundsBottomOffset=0x80224A98
    --defsym=Stage_GetBlastZoneLeftOffset=0x80224B50 --defsym=Stage_GetBlastZoneRightOffset=0x80224B38
    --defsym=Stage_GetBlastZoneTopOffset=0x80224B68 --defsym=Stage_GetBlastZoneBottomOffset=0x80224B80
    --defsym=Stage_GetCamTrackRatio=0x80224B18 --defsym=Ground_801C4368=0x801C4368
    --defsym=Camera_8002928C=0x8002928C --defsym=Camera_80029124=0x80029124
    --defsym=__assert=0x80388220 --defsym=tanf=0x803261BC --defsym=atan2f=0x80022C30
    --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Add=0x8000D46C --defsym=lbVector_Sub=0x8000D4C4
    --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_Rotate=0x8000DB00
    --defsym=lbVector_RotateAboutUnitAxis=0x8000D8F4 --defsym=PSVECCrossProduct=0x80342E58
    --defsym=gm_IsCurrently1PMode_inline=0x8016B41C --defsym=Player_GetPadPort=0x8003345C
    --defsym=Player_GetEntity=0x80034110 --defsym=ftLib_GetCameraSubject=0x80086B74
    --defsym=ftLib_IsDead=0x8008732C --defsym=Player_GetPlayerCharacter=0x80032330)
korv_guest_code(TARGET game_test_support NAME sub37c_framing SOURCES sub37c_framing.s BASE 0x80029CF8
                LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_subject_bounds SOURCES sub37c_subject_bounds.s BASE 0x8002958C
                LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_follow_limits SOURCES sub37c_follow_limits.s BASE 0x8002C5B4
                LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_view_correction SOURCES sub37c_view_correction.s BASE 0x8002A768
                LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_zoom SOURCES sub37c_zoom.s BASE 0x8002B0E0 LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_orbit_maths SOURCES sub37c_orbit_maths.s BASE 0x8002BA00
                LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_side_test SOURCES sub37c_side_test.s BASE 0x80029124
                LDFLAGS ${sub37c_callees})
korv_guest_code(TARGET game_test_support NAME sub37c_scaled_bounds SOURCES sub37c_scaled_bounds.s BASE 0x8002F908
                LDFLAGS ${sub37c_callees})
