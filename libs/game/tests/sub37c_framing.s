# Framing the subjects into a camera transform as guest code at its guest
# address (linked at 0x80029CF8), written from its steps; the callees'
# addresses come from the link (sub37c.guest.cmake). The literals (DEG, 0.5,
# 90.0, 0.0) are read from 0x80713F00, the tuning table from 0x803BCCA0 and
# the aspect ratio from 0x803BCB98.
        .text
        .globl  Camera_80029CF8

# r3 = bounds B (r31), r4 = transform X (r30); r29 = the tuning table, r28
# the literals.
Camera_80029CF8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 120(%r1)
        stfd    %f30, 112(%r1)
        stfd    %f29, 104(%r1)
        stfd    %f28, 96(%r1)
        stfd    %f27, 88(%r1)
        stfd    %f26, 80(%r1)
        stfd    %f25, 72(%r1)
        stfd    %f24, 64(%r1)
        stmw    %r28, 48(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r29, 0x803C
        addi    %r29, %r29, -0x3360     # 0x803BCCA0
        lis     %r28, 0x8071
        addi    %r28, %r28, 0x3F00
        addi    %r3, %r1, 0x24
        bl      Stage_UnkSetVec3TCam_Offset
# Size s (f1) and aim bias k (f2).
        lfs     %f3, 8(%r31)
        lfs     %f4, 0(%r31)
        fsubs   %f3, %f3, %f4           # w
        lfs     %f4, 0xC(%r31)
        lfs     %f5, 4(%r31)
        fsubs   %f4, %f4, %f5           # h
        fcmpo   %cr0, %f3, %f4
        ble     1f
        fmr     %f1, %f3
        b       2f
1:      fmr     %f1, %f4
2:      lfs     %f5, 0x28(%r29)
        fcmpo   %cr0, %f1, %f5
        ble     3f
        lfs     %f2, 0x20(%r29)
        b       5f
3:      lfs     %f6, 0x24(%r29)
        fcmpo   %cr0, %f6, %f1
        ble     4f
        lfs     %f2, 0x1C(%r29)
        b       5f
4:      lfs     %f7, 0x20(%r29)
        lfs     %f8, 0x1C(%r29)
        fsubs   %f7, %f7, %f8
        fsubs   %f9, %f1, %f6
        fsubs   %f10, %f5, %f6
        fdivs   %f9, %f9, %f10
        fmadds  %f2, %f7, %f9, %f8
# Aim height yc (f31).
5:      lfs     %f3, 0x28(%r1)          # O1.y
        lfs     %f4, 4(%r31)
        fsubs   %f4, %f4, %f3
        lfs     %f5, 0xC(%r31)
        fsubs   %f5, %f5, %f3
        fadds   %f4, %f4, %f5           # e
        lfs     %f6, 4(%r28)            # 0.5
        fsubs   %f6, %f6, %f2
        fmadds  %f31, %f4, %f6, %f3
        bl      Stage_GetCamInfoX24
# Vertical angle v (f30), clamped, then p = v + pan.
        lfs     %f0, 8(%r29)
        fadds   %f0, %f31, %f0
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0(%r28)            # DEG
        fmuls   %f30, %f2, %f0
        fneg    %f30, %f30
        lfs     %f3, 0xC(%r29)
        fmuls   %f3, %f2, %f3
        fcmpo   %cr0, %f30, %f3
        ble     6f
        lfs     %f3, 0xC(%r29)
        fmuls   %f30, %f2, %f3
6:      lfs     %f3, 0x10(%r29)
        fmuls   %f3, %f2, %f3
        fcmpo   %cr0, %f3, %f30
        ble     7f
        lfs     %f3, 0x10(%r29)
        fmuls   %f30, %f2, %f3
7:      bl      Stage_GetCamPanAngleRadians
        fadds   %f30, %f30, %f1         # p
# Vertical half-angles up (f29) and dn (f28).
        lfs     %f2, 0(%r28)
        lfs     %f3, 0x30(%r30)
        fmuls   %f3, %f2, %f3
        lfs     %f4, 4(%r28)
        fmadds  %f29, %f4, %f3, %f30
        lfs     %f5, 8(%r28)            # 90.0
        fmuls   %f5, %f5, %f2
        fcmpo   %cr0, %f5, %f29
        bgt     8f
        addi    %r3, %r29, -0xD0        # 0x803BCBD0
        li      %r4, 1274
        addi    %r5, %r3, 0x0C          # 0x803BCBDC
        bl      __assert
8:      lfs     %f2, 0(%r28)
        lfs     %f3, 0x30(%r30)
        fmuls   %f3, %f2, %f3
        lfs     %f4, 4(%r28)
        fmsubs  %f28, %f4, %f3, %f30
        lfs     %f5, 8(%r28)
        fmuls   %f5, %f5, %f2
        fcmpo   %cr0, %f5, %f28
        bgt     9f
        addi    %r3, %r29, -0xD0
        li      %r4, 1275
        addi    %r5, %r3, 0x28          # 0x803BCBF8
        bl      __assert
9:      fmr     %f1, %f29
        bl      tanf
        fmr     %f29, %f1               # tu
        fmr     %f1, %f28
        bl      tanf
        fmr     %f28, %f1               # td
# Vertical fitting distance dv (f27).
        lfs     %f0, 0xC(%r31)
        lfs     %f2, 4(%r31)
        fsubs   %f0, %f0, %f2
        fadds   %f2, %f29, %f28
        fdivs   %f27, %f0, %f2
        bl      Stage_GetCamBoundsBottomOffset
        bl      Stage_GetCamBoundsTopOffset
        fmr     %f1, %f30
        bl      tanf
        fmuls   %f26, %f27, %f1         # fy
        lfs     %f0, 0xC(%r31)
        fnmsubs %f0, %f27, %f29, %f0
        fadds   %f0, %f26, %f0
        stfs    %f0, 0x10(%r30)
        addi    %r3, %r1, 0x14
        bl      Stage_UnkSetVec3TCam_Offset
        lfs     %f0, 0(%r31)
        lfs     %f2, 8(%r31)
        fadds   %f0, %f0, %f2
        lfs     %f2, 4(%r28)
        fmuls   %f25, %f2, %f0          # mx
        bl      Stage_GetCamInfoX20
# Horizontal angle u (f25), clamped.
        lfs     %f0, 0x14(%r1)          # O2.x
        fsubs   %f0, %f25, %f0
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0(%r28)
        fmuls   %f25, %f2, %f0
        fneg    %f25, %f25
        lfs     %f3, 0x14(%r29)
        fmuls   %f3, %f2, %f3
        fcmpo   %cr0, %f25, %f3
        ble     10f
        lfs     %f3, 0x14(%r29)
        fmuls   %f25, %f2, %f3
10:     lfs     %f3, 0x18(%r29)
        fmuls   %f3, %f2, %f3
        fcmpo   %cr0, %f3, %f25
        ble     11f
        lfs     %f3, 0x18(%r29)
        fmuls   %f25, %f2, %f3
# Horizontal half-angles l (f29) and r (f28).
11:     lfs     %f3, 0x30(%r30)
        fmuls   %f3, %f2, %f3
        lfs     %f4, 4(%r28)
        fmsubs  %f29, %f4, %f3, %f25
        lfs     %f5, 8(%r28)
        fmuls   %f5, %f5, %f2
        fcmpo   %cr0, %f5, %f29
        bgt     12f
        addi    %r3, %r29, -0xD0
        li      %r4, 1288
        addi    %r5, %r3, 0x44          # 0x803BCC14
        bl      __assert
12:     lfs     %f2, 0(%r28)
        lfs     %f3, 0x30(%r30)
        fmuls   %f3, %f2, %f3
        lfs     %f4, 4(%r28)
        fmadds  %f28, %f4, %f3, %f25
        lfs     %f5, 8(%r28)
        fmuls   %f5, %f5, %f2
        fcmpo   %cr0, %f5, %f28
        bgt     13f
        addi    %r3, %r29, -0xD0
        li      %r4, 1289
        addi    %r5, %r3, 0x60          # 0x803BCC30
        bl      __assert
13:     fmr     %f1, %f29
        bl      tanf
        lfs     %f0, -0x108(%r29)       # A at 0x803BCB98
        fmuls   %f29, %f0, %f1          # tl
        fmr     %f1, %f28
        bl      tanf
        lfs     %f0, -0x108(%r29)
        fmuls   %f28, %f0, %f1          # tr
        lfs     %f0, 8(%r31)
        lfs     %f2, 0(%r31)
        fsubs   %f0, %f0, %f2
        fadds   %f2, %f29, %f28
        fdivs   %f24, %f0, %f2          # dh
        bl      Stage_GetCamBoundsLeftOffset
        bl      Stage_GetCamBoundsRightOffset
        fmr     %f1, %f25
        bl      tanf
        fmuls   %f1, %f24, %f1
        lfs     %f0, -0x108(%r29)
        fmuls   %f25, %f0, %f1          # fx
        lfs     %f0, 8(%r31)
        fnmsubs %f0, %f24, %f29, %f0
        fsubs   %f0, %f0, %f25
        stfs    %f0, 0xC(%r30)
        lfs     %f0, 0xC(%r28)          # 0.0
        stfs    %f0, 0x14(%r30)
# Distance d (f31), between the stage's limits.
        fcmpo   %cr0, %f27, %f24
        ble     14f
        fmr     %f31, %f27
        b       15f
14:     fmr     %f31, %f24
15:     bl      Stage_GetCamZoomRate
        fcmpo   %cr0, %f1, %f31
        ble     16f
        bl      Stage_GetCamZoomRate
        fmr     %f31, %f1
16:     bl      Stage_GetCamMaxDepth
        fcmpo   %cr0, %f31, %f1
        ble     17f
        bl      Stage_GetCamMaxDepth
        fmr     %f31, %f1
17:     lfs     %f0, 0xC(%r30)
        fadds   %f0, %f0, %f25
        stfs    %f0, 0x24(%r30)
        lfs     %f0, 0x10(%r30)
        fsubs   %f0, %f0, %f26
        stfs    %f0, 0x28(%r30)
        lfs     %f0, 0x14(%r30)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x2C(%r30)
        lmw     %r28, 48(%r1)
        lfd     %f24, 64(%r1)
        lfd     %f25, 72(%r1)
        lfd     %f26, 80(%r1)
        lfd     %f27, 88(%r1)
        lfd     %f28, 96(%r1)
        lfd     %f29, 104(%r1)
        lfd     %f30, 112(%r1)
        lfd     %f31, 120(%r1)
        lwz     %r0, 132(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr
end:
        .fill   (968 - (end - Camera_80029CF8)) / 4, 4, 0x4E800020
