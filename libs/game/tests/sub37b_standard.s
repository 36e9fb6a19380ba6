# The standard two-view camera update as guest code at its guest address
# (linked at 0x8002B3D4), written from its steps; the callees' addresses
# come from the link (sub37b.guest.cmake), constants through r2.
        .text
        .globl  Camera_8002B3D4

# Is player 1 beyond the play plane? r0 = 1 or 0; the position at \pos.
        .macro  depth_hold pos
        bl      Camera_80030AF8
        li      %r0, 0
        cmpwi   %r3, 0
        beq     1f
        bl      Ground_GetP1Fighter
        li      %r0, 0
        cmpwi   %r3, 0
        beq     1f
        addi    %r4, %r1, \pos
        bl      ftLib_GetPos
        lfs     %f1, \pos+8(%r1)
        lfs     %f0, -31692(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      lfs     %f0, -31600(%r2)
        fcmpo   %cr0, %f1, %f0
        mfcr    %r0
        rlwinm  %r0, %r0, 2, 31, 31     # greater than
1:
        .endm

# Frame one transform (r = \t) with the bounds at \b.
        .macro  frame_view t, b, pos
        addi    %r3, %r1, \b
        mr      %r4, \t
        bl      Camera_8002958C
        lfs     %f0, 0(%r29)
        addi    %r3, %r1, \b
        mr      %r4, \t
        stfs    %f0, 0x34(\t)
        lfs     %f1, 0x34(\t)
        lfs     %f2, 0x30(\t)
        lfs     %f0, 0(%r28)
        fsubs   %f1, %f1, %f2
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x30(\t)
        bl      Camera_80029BC4
        depth_hold \pos
        cmpwi   %r0, 0
        bne     3f
        addi    %r3, %r1, \b
        mr      %r4, \t
        bl      Camera_80029CF8
        mr      %r3, \t
        li      %r4, 0
        bl      Camera_8002A768
3:
        .endm

        .macro  smooth t, b
        bl      Stage_GetCamTrackSmooth
        addi    %r3, %r1, \b
        mr      %r4, \t
        bl      Camera_80029AAC
        bl      Stage_GetCamTrackSmooth
        addi    %r3, %r1, \b
        mr      %r4, \t
        bl      Camera_80029C88
        .endm

Camera_8002B3D4:
        mflr    %r0
        lis     %r3, 0x8045
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stmw    %r27, 108(%r1)
        addi    %r31, %r3, 11368
        bl      Camera_80030DF8
        bl      Camera_800293E0
        bl      Camera_8002B0E0
        addi    %r30, %r31, 0x14
        lis     %r29, 0x803C
        addi    %r29, %r29, -0x3320     # cm_803BCCA0 + 0x40
        addi    %r28, %r29, 4
        frame_view %r30, 68, 28
        addi    %r27, %r31, 0x4C
        frame_view %r27, 44, 12
        lfs     %f1, -31708(%r2)
        lfs     %f0, 0x2BC(%r31)
        fcmpo   %cr0, %f1, %f0
        bne     .Lno_base
        lfs     %f3, 0x38(%r31)
        lfs     %f2, 0x20(%r31)
        lfs     %f1, 0x3C(%r31)
        fsubs   %f4, %f3, %f2
        lfs     %f0, 0x24(%r31)
        lfs     %f2, 0x40(%r31)
        fsubs   %f3, %f1, %f0
        lfs     %f0, 0x28(%r31)
        fsubs   %f2, %f2, %f0
        fmuls   %f1, %f4, %f4
        fmuls   %f0, %f3, %f3
        fmuls   %f2, %f2, %f2
        fadds   %f0, %f1, %f0
        fadds   %f1, %f2, %f0
        bl      sqrtf__Ff
        stfs    %f1, 0x2C0(%r31)
.Lno_base:
        mr      %r3, %r30
        bl      Camera_8002B1F8
        smooth  %r30, 68
        smooth  %r27, 44
        addi    %r3, %r1, 68
        bl      Camera_UpdateQuakes
        addi    %r3, %r1, 68
        mr      %r4, %r30
        bl      Camera_ApplyQuake
        addi    %r27, %r31, 0x2B8
        lha     %r0, 0(%r27)
        cmpwi   %r0, 1000
        ble     .Lsample
        lfs     %f0, 0x2B0(%r31)
        li      %r0, 1
        stfs    %f0, 0x2B4(%r31)
        sth     %r0, 0(%r27)
.Lsample:
        bl      Stage_GetCamBoundsLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsRightOffset
        fsubs   %f1, %f1, %f31
        lfs     %f0, 0x2B4(%r31)
        lis     %r0, 0x4330
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x2B4(%r31)
        lha     %r3, 0(%r27)
        addi    %r3, %r3, 1
        sth     %r3, 0(%r27)
        lha     %r3, 0(%r27)
        lfd     %f1, -31680(%r2)
        xoris   %r3, %r3, 0x8000
        lfs     %f2, 0x2B4(%r31)
        stw     %r3, 100(%r1)
        stw     %r0, 96(%r1)
        lfd     %f0, 96(%r1)
        fsubs   %f0, %f0, %f1
        fdivs   %f0, %f2, %f0
        stfs    %f0, 0x2B0(%r31)
        lmw     %r27, 108(%r1)
        lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr
end:
        .fill   (0x2C0 - (end - Camera_8002B3D4)) / 4, 4, 0x4E800020
