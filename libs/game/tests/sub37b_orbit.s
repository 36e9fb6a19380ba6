# The two subject-orbit camera modes as guest code at their guest addresses
# (linked at 0x8002D318), written from their steps: the one with shifted
# interest at 0x8002D318 and the one with stage angle limits at 0x8002D85C,
# each its orbit path, else the standard framing; the callees' addresses
# come from the link (sub37b.guest.cmake), constants through r2.
        .text
        .globl  Camera_8002D318, Camera_8002D85C
        .include "sub37b_framing.inc"

# Clamp the angle at \at within [-lower(), upper()], each limit's getter
# called again for the value stored.
        .macro  clamp at, upper, lower
        bl      \upper
        lfs     %f0, \at(%r31)
        fcmpo   %cr0, %f0, %f1
        bng     6f
        bl      \upper
        stfs    %f1, \at(%r31)
        b       7f
6:      bl      \lower
        lfs     %f0, \at(%r31)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bnl     7f
        bl      \lower
        fneg    %f1, %f1
        stfs    %f1, \at(%r31)
7:
        .endm

# The orbit distance into f30: the default for slots without a fighter's
# size, else the size fitted into the target field of view.
        .macro  orbit_distance
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        cmpwi   %r3, 10
        beq     8f
        cmpwi   %r3, 11
        beq     8f
        cmpwi   %r3, 0
        blt     8f
        cmpwi   %r3, 6
        bge     8f
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     8f
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     8f
        mr      %r30, %r3
        lfs     %f1, -31616(%r2)
        lfs     %f0, 0x48(%r31)
        fmuls   %f1, %f1, %f0
        bl      tanf
        lfs     %f2, -31544(%r2)
        lfs     %f0, 0x3C(%r30)
        fmuls   %f0, %f2, %f0
        fdivs   %f30, %f0, %f1
        b       9f
8:
        lfs     %f30, -31620(%r2)
9:
        .endm

# The eye target on the sphere around the target interest, at the orbit
# angles of the record.
        .macro  orbit_eye
        lfs     %f1, 0x2C8(%r31)
        bl      cosf
        fmuls   %f31, %f30, %f1
        lfs     %f1, 0x2CC(%r31)
        bl      sinf
        lfs     %f0, 0x20(%r31)
        fmadds  %f0, %f31, %f1, %f0
        stfs    %f0, 0x38(%r31)
        lfs     %f1, 0x2C8(%r31)
        bl      sinf
        lfs     %f0, 0x24(%r31)
        fmadds  %f0, %f30, %f1, %f0
        stfs    %f0, 0x3C(%r31)
        lfs     %f1, 0x2CC(%r31)
        bl      cosf
        lfs     %f0, 0x28(%r31)
        fmadds  %f0, %f31, %f1, %f0
        stfs    %f0, 0x40(%r31)
        .endm

Camera_8002D318:
        mflr    %r0
        lis     %r3, 0x8045
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stmw    %r26, 136(%r1)
        addi    %r31, %r3, 0x2C68
        addi    %r29, %r3, 0x2F2C
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lframing
        mr      %r30, %r3
        bl      ftLib_IsSleeping
        cmpwi   %r3, 0
        bne     .Lframing
        mr      %r3, %r30
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     .Lframing
        mr      %r30, %r3
        bl      Camera_8002928C
        cmpwi   %r3, 0
        bne     .Lframing
        addi    %r3, %r30, 0x1C
        li      %r4, 0
        bl      Camera_80029124
        cmpwi   %r3, 0
        bne     .Lframing
        lfs     %f1, 0x24(%r30)
        lfs     %f0, -31692(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, -31636(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .Lframing
        bl      Camera_80030DF8
        lis     %r28, 0x803C
        addi    %r28, %r28, -0x3360     # cm_803BCCA0
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lfov
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     .Lfov
        mr      %r30, %r3
        lfs     %f1, -31664(%r2)
        lfs     %f0, 0x3C(%r30)
        fmuls   %f31, %f1, %f0
        lfs     %f1, 0x2CC(%r31)
        bl      cosf
        lfs     %f0, 0x1C(%r30)
        fnmsubs %f0, %f31, %f1, %f0
        stfs    %f0, 0x20(%r31)
        lfs     %f0, 0x20(%r30)
        stfs    %f0, 0x24(%r31)
        lfs     %f1, 0x2CC(%r31)
        bl      sinf
        lfs     %f0, 0x24(%r30)
        fmadds  %f0, %f31, %f1, %f0
        stfs    %f0, 0x28(%r31)
        lfs     %f3, 0x64(%r28)
        ease_vec %r31, 0x14, 0x20
.Lfov:
        lfs     %f0, 0x6C(%r28)
        stfs    %f0, 0x48(%r31)
        lfs     %f1, 0x48(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f0, 0x70(%r28)
        fsubs   %f1, %f1, %f2
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x44(%r31)
        orbit_distance
        orbit_eye
        lfs     %f3, 0x68(%r28)
        ease_vec %r31, 0x2C, 0x38
        b       .Lout
.Lframing:
        standard_framing 44, 68, 128
.Lout:
        lmw     %r26, 136(%r1)
        lwz     %r0, 180(%r1)
        lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        addi    %r1, %r1, 176
        mtlr    %r0
        blr
end:
        .fill   (0x544 - (end - Camera_8002D318)) / 4, 4, 0x4E800020

Camera_8002D85C:
        mflr    %r0
        lis     %r3, 0x8045
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stmw    %r26, 136(%r1)
        addi    %r31, %r3, 0x2C68
        addi    %r29, %r3, 0x2F2C
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .LMframing
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     .LMframing
        mr      %r30, %r3
        addi    %r3, %r30, 0x1C
        li      %r4, 0
        bl      Camera_80029124
        cmpwi   %r3, 0
        bne     .LMframing
        lfs     %f1, 0x24(%r30)
        lfs     %f0, -31692(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, -31600(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .LMframing
        bl      Camera_80030DF8
        lis     %r28, 0x803C
        addi    %r28, %r28, -0x3360     # cm_803BCCA0
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .LMfov
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     .LMfov
        lfs     %f0, 0x1C(%r3)
        stfs    %f0, 0x20(%r31)
        lfs     %f0, 0x20(%r3)
        stfs    %f0, 0x24(%r31)
        lfs     %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r31)
        lfs     %f3, 0x64(%r28)
        ease_vec %r31, 0x14, 0x20
.LMfov:
        lfs     %f0, 0x6C(%r28)
        stfs    %f0, 0x48(%r31)
        lfs     %f1, 0x48(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f0, 0x70(%r28)
        fsubs   %f1, %f1, %f2
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x44(%r31)
        orbit_distance
        clamp   0x2C8, Stage_GetCamAngleRadiansUp, Stage_GetCamAngleRadiansDown
        clamp   0x2CC, Stage_GetCamAngleRadiansLeft, Stage_GetCamAngleRadiansRight
        orbit_eye
        lfs     %f3, 0x68(%r28)
        ease_vec %r31, 0x2C, 0x38
        b       .LMout
.LMframing:
        standard_framing 44, 68, 128
.LMout:
        lmw     %r26, 136(%r1)
        lwz     %r0, 180(%r1)
        lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        addi    %r1, %r1, 176
        mtlr    %r0
        blr
end2:
        .fill   (0x568 - (end - Camera_8002D85C)) / 4, 4, 0x4E800020
