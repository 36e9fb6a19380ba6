# The CPU player's stage danger check at its guest address, written from its
# steps; every call sits where its return block lies.
        .globl  ftCo_800A229C
        .text
        .set    BASE, 0x800A229C
        .set    HAZARD_X, 0x804D88E0 - 0x804DF9E0
        .set    LIMIT, 0x804D8828 - 0x804DF9E0
        .set    MIDDLE, 0x804D8868 - 0x804DF9E0
        .set    ZERO, 0x804D87D8 - 0x804DF9E0
        .set    SIDE, 0x804D88E8 - 0x804DF9E0
        .set    BAND, 0x804D88EC - 0x804DF9E0
        .set    TILT, 0x804D88F0 - 0x804DF9E0

        # the fighter's position into the vector as words, r3 := \result
        .macro  exit_with result
        lwz     %r4, 0xB0(%r30)
        li      %r3, \result
        lwz     %r0, 0xB4(%r30)
        stw     %r4, 0(%r31)
        stw     %r0, 4(%r31)
        lwz     %r0, 0xB8(%r30)
        stw     %r0, 8(%r31)
        b       epilogue
        .endm

        # a call whose return block starts at \at
        .macro  call_to fn, at
        .org    \at - 4 - BASE
        bl      \fn
        .endm

ftCo_800A229C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stfd    %f30, 80(%r1)
        stfd    %f29, 72(%r1)
        stw     %r31, 68(%r1)
        mr      %r31, %r4
        stw     %r30, 64(%r1)
        mr      %r30, %r3
        stw     %r29, 60(%r1)
        call_to grOlvastra_801F66A4, 0x800A22CC
        cmpwi   %r3, 0
        beq     castle
        lfs     %f1, 0xB0(%r30)
        lfd     %f0, HAZARD_X(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     castle
        exit_with 2
castle:
        mr      %r3, %r31
        call_to grCastle_801CDF54, 0x800A230C
        cmpwi   %r3, 0
        beq     stage_id
        li      %r3, 1
        b       epilogue
stage_id:
        lis     %r3, 0x804A
        addi    %r3, %r3, -0x1938
        addi    %r29, %r3, 0x88
        lwz     %r0, 0x88(%r3)
        cmpwi   %r0, 8
        beq     bottom_point
        li      %r0, 0
        b       point_test
bottom_point:
        addi    %r3, %r1, 24
        addi    %r4, %r1, 28
        call_to Ground_801C4368, 0x800A2348
        call_to Stage_GetBlastZoneBottomOffset, 0x800A234C
        fmr     %f31, %f1
        lfs     %f0, 24(%r1)
        fcmpu   %cr0, %f0, %f31
        ble     no_point
        call_to Stage_GetBlastZoneRightOffset, 0x800A2360
        fmr     %f30, %f1
        call_to Stage_GetBlastZoneLeftOffset, 0x800A2368
        fadds   %f1, %f1, %f30
        lfs     %f0, MIDDLE(%r2)
        li      %r0, 1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0(%r31)
        stfs    %f31, 4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 8(%r31)
        b       point_test
no_point:
        li      %r0, 0
point_test:
        cmpwi   %r0, 0
        beq     stage_vector
        li      %r3, 1
        b       epilogue
stage_vector:
        lwz     %r29, 0(%r29)
        addi    %r3, %r1, 44
        call_to grLib_801C9E60, 0x800A23AC
        cmpwi   %r29, 3
        bne     not_3
        call_to Stage_GetBlastZoneLeftOffset, 0x800A23B8
        fmr     %f30, %f1
        call_to Stage_GetBlastZoneRightOffset, 0x800A23C0
        lfs     %f2, 44(%r1)
        fsubs   %f31, %f1, %f30
        lfd     %f0, LIMIT(%r2)
        fcmpu   %cr0, %f2, %f0
        bge     right_test
        call_to Stage_GetBlastZoneLeftOffset, 0x800A23D8
        lfs     %f2, SIDE(%r2)
        lfs     %f0, 0xB0(%r30)
        fmadds  %f1, %f2, %f31, %f1
        fcmpu   %cr0, %f0, %f1
        bge     vertical
        exit_with 2
right_test:
        call_to Stage_GetBlastZoneRightOffset, 0x800A2410
        lfs     %f2, SIDE(%r2)
        lfs     %f0, 0xB0(%r30)
        fnmsubs %f1, %f2, %f31, %f1
        fcmpu   %cr0, %f0, %f1
        ble     vertical
        exit_with 2
vertical:
        call_to Stage_GetBlastZoneBottomOffset, 0x800A2448
        fmr     %f30, %f1
        call_to Stage_GetBlastZoneTopOffset, 0x800A2450
        lfs     %f2, 48(%r1)
        fsubs   %f29, %f1, %f30
        lfd     %f0, LIMIT(%r2)
        fcmpu   %cr0, %f2, %f0
        ble     bottom_test
        call_to Stage_GetBlastZoneTopOffset, 0x800A2468
        lfs     %f2, SIDE(%r2)
        lfs     %f0, 0xB4(%r30)
        fnmsubs %f1, %f2, %f29, %f1
        fcmpu   %cr0, %f0, %f1
        ble     band
        exit_with 2
bottom_test:
        call_to Stage_GetBlastZoneBottomOffset, 0x800A24A0
        lfs     %f2, SIDE(%r2)
        lfs     %f0, 0xB4(%r30)
        fmadds  %f1, %f2, %f29, %f1
        fcmpu   %cr0, %f0, %f1
        bge     band
        exit_with 2
band:
        call_to Stage_GetBlastZoneLeftOffset, 0x800A24D8
        lfs     %f2, BAND(%r2)
        lfs     %f0, 0xB0(%r30)
        fmuls   %f30, %f2, %f31
        fadds   %f1, %f30, %f1
        fcmpu   %cr0, %f0, %f1
        blt     band_exit
        call_to Stage_GetBlastZoneRightOffset, 0x800A24F4
        fsubs   %f1, %f1, %f30
        lfs     %f0, 0xB0(%r30)
        fcmpu   %cr0, %f0, %f1
        bgt     band_exit
        call_to Stage_GetBlastZoneTopOffset, 0x800A2508
        lfs     %f2, BAND(%r2)
        lfs     %f0, 0xB4(%r30)
        fmuls   %f30, %f2, %f29
        fsubs   %f1, %f1, %f30
        fcmpu   %cr0, %f0, %f1
        bgt     band_exit
        call_to Stage_GetBlastZoneBottomOffset, 0x800A2524
        fadds   %f1, %f30, %f1
        lfs     %f0, 0xB4(%r30)
        fcmpu   %cr0, %f0, %f1
        bge     camera
band_exit:
        exit_with 2
not_3:
        cmpwi   %r29, 19
        bne     not_19
        call_to Stage_GetBlastZoneLeftOffset, 0x800A2560
        fmr     %f31, %f1
        call_to Stage_GetBlastZoneRightOffset, 0x800A2568
        fsubs   %f30, %f1, %f31
        call_to Stage_GetBlastZoneBottomOffset, 0x800A2570
        fmr     %f31, %f1
        call_to Stage_GetBlastZoneTopOffset, 0x800A2578
        fsubs   %f31, %f1, %f31
        call_to Stage_GetBlastZoneLeftOffset, 0x800A2580
        lfs     %f2, BAND(%r2)
        lfs     %f0, 0xB0(%r30)
        fmuls   %f30, %f2, %f30
        fadds   %f1, %f30, %f1
        fcmpu   %cr0, %f0, %f1
        blt     plain_exit
        call_to Stage_GetBlastZoneRightOffset, 0x800A259C
        fsubs   %f1, %f1, %f30
        lfs     %f0, 0xB0(%r30)
        fcmpu   %cr0, %f0, %f1
        bgt     plain_exit
        call_to Stage_GetBlastZoneTopOffset, 0x800A25B0
        lfs     %f2, BAND(%r2)
        lfs     %f0, 0xB4(%r30)
        fmuls   %f30, %f2, %f31
        fsubs   %f1, %f1, %f30
        fcmpu   %cr0, %f0, %f1
        bgt     plain_exit
        call_to Stage_GetBlastZoneBottomOffset, 0x800A25CC
        fadds   %f1, %f30, %f1
        lfs     %f0, 0xB4(%r30)
        fcmpu   %cr0, %f0, %f1
        bge     camera
plain_exit:
        exit_with 2
not_19:
        cmpwi   %r29, 22
        bne     camera
        call_to Stage_GetBlastZoneBottomOffset, 0x800A2608
        fmr     %f31, %f1
        call_to Stage_GetBlastZoneTopOffset, 0x800A2610
        fsubs   %f30, %f1, %f31
        addi    %r3, %r1, 32
        call_to grLib_801C9E60, 0x800A261C
        lfs     %f3, 36(%r1)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f3, %f0
        bge     1f
        fneg    %f2, %f3
        b       2f
1:      fmr     %f2, %f3
2:      lfd     %f1, TILT(%r2)
        lfd     %f0, LIMIT(%r2)
        fmadd   %f29, %f1, %f2, %f1
        frsp    %f29, %f29
        fcmpu   %cr0, %f3, %f0
        bge     tilt_high
        call_to Stage_GetBlastZoneBottomOffset, 0x800A2654
        fmadds  %f1, %f30, %f29, %f1
        lfs     %f0, 0xB4(%r30)
        fcmpu   %cr0, %f0, %f1
        bge     camera
        exit_with 2
tilt_high:
        call_to Stage_GetBlastZoneTopOffset, 0x800A2688
        fnmsubs %f1, %f30, %f29, %f1
        lfs     %f0, 0xB4(%r30)
        fcmpu   %cr0, %f0, %f1
        ble     camera
        exit_with 2
camera:
        addi    %r3, %r30, 0xB0
        lfs     %f1, ZERO(%r2)
        call_to Camera_8003118C, 0x800A26C4
        cmpwi   %r3, 0
        bne     inside
        exit_with -1
inside:
        li      %r3, 0
epilogue:
        lwz     %r0, 100(%r1)
        lfd     %f31, 88(%r1)
        lfd     %f30, 80(%r1)
        lfd     %f29, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
