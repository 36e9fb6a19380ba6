# Guest code of the match camera's lockstep tests: the mode updates and
# blend steps written from their steps at their guest addresses, all linked
# with the callees' guest addresses.
set(sub37b_callees
    --defsym=Camera_80030DF8=0x80030DF8 --defsym=Camera_800293E0=0x800293E0
    --defsym=Camera_8002B0E0=0x8002B0E0 --defsym=Camera_8002958C=0x8002958C
    --defsym=Camera_80029BC4=0x80029BC4 --defsym=Camera_80030AF8=0x80030AF8
    --defsym=Ground_GetP1Fighter=0x801C57A4 --defsym=ftLib_GetPos=0x80086644
    --defsym=Camera_80029CF8=0x80029CF8 --defsym=Camera_8002A768=0x8002A768
    --defsym=sqrtf__Ff=0x8000D5BC --defsym=Camera_8002B1F8=0x8002B1F8
    --defsym=Stage_GetCamTrackSmooth=0x80224B28 --defsym=Camera_80029AAC=0x80029AAC
    --defsym=Camera_80029C88=0x80029C88 --defsym=Camera_UpdateQuakes=0x8002A28C
    --defsym=Camera_ApplyQuake=0x8002A0C0 --defsym=Stage_GetCamBoundsLeftOffset=0x80224A54
    --defsym=Stage_GetCamBoundsRightOffset=0x80224A68 --defsym=Stage_80224CAC=0x80224CAC
    --defsym=Stage_GetCamFixedFov=0x80224DB8 --defsym=Stage_SetVecToFixedCamPos=0x80224D94
    --defsym=lbVector_Diff=0x8000D4F8 --defsym=lbVector_Add=0x8000D46C
    --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_Rotate=0x8000DB00
    --defsym=Player_GetEntity=0x80034110 --defsym=ftLib_GetCameraSubject=0x80086B74
    --defsym=Camera_8002C1A8=0x8002C1A8 --defsym=Stage_UnkSetVec3TCam_Offset=0x80224BF8
    --defsym=Camera_8002BA00=0x8002BA00 --defsym=Camera_8002C5B4=0x8002C5B4
    --defsym=Stage_GetCamAngleRadiansUp=0x80224C4C --defsym=Stage_GetCamAngleRadiansDown=0x80224C64
    --defsym=Stage_GetCamAngleRadiansLeft=0x80224C7C --defsym=Stage_GetCamAngleRadiansRight=0x80224C94
    --defsym=ftLib_IsSleeping=0x8008701C --defsym=Camera_8002928C=0x8002928C
    --defsym=Camera_80029124=0x80029124 --defsym=cosf=0x80326240 --defsym=sinf=0x803263D4
    --defsym=tanf=0x803261BC --defsym=Camera_8002CB0C=0x8002CB0C)
korv_guest_code(TARGET game_test_support NAME sub37b_transition SOURCES sub37b_transition.s BASE 0x8002DDC4 LDFLAGS ${sub37b_callees})
korv_guest_code(TARGET game_test_support NAME sub37b_standard SOURCES sub37b_standard.s BASE 0x8002B3D4 LDFLAGS ${sub37b_callees})
korv_guest_code(TARGET game_test_support NAME sub37b_follow SOURCES sub37b_follow.s BASE 0x8002C908 LDFLAGS ${sub37b_callees})
korv_guest_code(TARGET game_test_support NAME sub37b_orbit SOURCES sub37b_orbit.s BASE 0x8002D318 LDFLAGS ${sub37b_callees})
korv_guest_code(TARGET game_test_support NAME sub37b_pad_subject SOURCES sub37b_pad_subject.s BASE 0x8002CDDC LDFLAGS ${sub37b_callees})
