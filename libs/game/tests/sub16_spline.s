# The spline tangent of the shadow unit, written from its steps at its guest
# address: the lockstep oracle of its port. The rest of its range is blr words.

        .set    BASE, 0x8000E9F0
        .set    NEXT, 0x8000ED54
        .set    A30, -0x7EB0                    # 0x804D7B30 through r2
        .set    A34, -0x7EAC
        .set    HI, -0x7EA8
        .set    A3C, -0x7EA4
        .set    A40, -0x7EA0
        .set    A44, -0x7E9C
        .set    LO, -0x7E98
        .set    M, -0x7E90                      # f64

        .include "sub11_guest.inc"

        .text
.Lstart:

        # O = sum of the four control points from r5 on (stride \stride)
        # weighted by f10..f13
        .macro  accumulate stride
        .irp    c, 0, 4, 8
        lfs     %f0, \stride+\c(%r5)
        fmuls   %f0, %f0, %f11
        lfs     %f3, \c(%r5)
        fmadds  %f0, %f3, %f10, %f0
        lfs     %f3, 2*\stride+\c(%r5)
        fmadds  %f0, %f3, %f12, %f0
        lfs     %f3, 3*\stride+\c(%r5)
        fmadds  %f0, %f3, %f13, %f0
        stfs    %f0, \c(%r3)
        .endr
        .endm

        # f20..f23 = A30, A34, A3C, A40
        .macro  basis
        lfs     %f20, A30(%r2)
        lfs     %f21, A34(%r2)
        lfs     %f22, A3C(%r2)
        lfs     %f23, A40(%r2)
        .endm

        # r5 = the point array + \size times the low half of the index r8
        .macro  points size
        extsh   %r0, %r8
        mulli   %r0, %r0, \size
        lwz     %r5, 8(%r4)
        add     %r5, %r5, %r0
        .endm

        func    lbShadow_8000E9F0, 0x8000E9F0
        stwu    %r1, -0x48(%r1)
        lfs     %f0, LO(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     .Lexit
        lfs     %f0, HI(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lexit
        lha     %r5, 2(%r4)
        lbz     %r6, 0(%r4)
        fmr     %f2, %f1
        addi    %r0, %r5, -1
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x40(%r1)
        lfd     %f0, M(%r2)
        lfd     %f3, 0x40(%r1)
        fsubs   %f3, %f3, %f0
        fmuls   %f4, %f1, %f3
        fctiwz  %f0, %f4
        stfd    %f0, 0x30(%r1)
        lwz     %r7, 0x34(%r1)
        stfd    %f0, 0x38(%r1)
        lwz     %r8, 0x3C(%r1)
        extsh   %r0, %r7
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lfd     %f3, 0x28(%r1)
        lfd     %f0, M(%r2)
        fsubs   %f5, %f3, %f0
        fsubs   %f6, %f4, %f5                   # u
        lfs     %f7, HI(%r2)                    # h
        cmplwi  %r6, 0
        beq     .Lkind0
        cmplwi  %r6, 1
        beq     .Lkind1
        cmplwi  %r6, 2
        beq     .Lkind2
        cmplwi  %r6, 3
        beq     .Lkind3
        b       .Lexit

.Lkind0:
        fcmpo   %cr0, %f2, %f7
        bne     1f
        addi    %r8, %r8, -1
1:      points  12
        .irp    c, 0, 4, 8
        lfs     %f0, 12+\c(%r5)
        lfs     %f3, \c(%r5)
        fsubs   %f0, %f0, %f3
        stfs    %f0, \c(%r3)
        .endr
        b       .Lexit

.Lkind1:
        basis
        fmuls   %f8, %f6, %f6                   # u2
        fnmsubs %f9, %f21, %f6, %f7             # a
        fmuls   %f13, %f22, %f8                 # q = w3
        fsubs   %f24, %f6, %f7                  # m
        fadds   %f25, %f9, %f13                 # b
        fmsubs  %f26, %f23, %f6, %f13           # g
        fmuls   %f27, %f20, %f24                # r
        fmuls   %f11, %f22, %f25
        fmuls   %f10, %f27, %f24
        fmuls   %f12, %f22, %f26
        points  36
        b       .Lsum

.Lkind2:
        basis
        lfs     %f28, A44(%r2)
        fmuls   %f8, %f6, %f6                   # u2
        fmuls   %f9, %f21, %f6                  # p
        fmsubs  %f24, %f22, %f8, %f9            # w1'
        fsubs   %f25, %f7, %f6                  # m
        fneg    %f26, %f28                      # nh
        fmuls   %f27, %f23, %f6                 # q
        fmuls   %f29, %f26, %f25                # r
        fmuls   %f11, %f28, %f24                # w1
        fmadds  %f30, %f20, %f8, %f27           # e
        fmuls   %f10, %f25, %f29                # w0
        fadds   %f31, %f7, %f30                 # g
        fmuls   %f12, %f28, %f31                # w2
        fmuls   %f13, %f28, %f8                 # w3
        points  12
        b       .Lsum

.Lkind3:
        basis
        lfs     %f19, 4(%r4)                    # k3
        fmuls   %f8, %f6, %f6                   # u2
        fsubs   %f24, %f19, %f22                # a
        fsubs   %f25, %f23, %f19                # b
        fnmsubs %f26, %f23, %f19, %f22          # e
        fmuls   %f27, %f21, %f6                 # p
        fmuls   %f28, %f23, %f24                # a2
        fsubs   %f29, %f19, %f23                # dk
        fmadds  %f30, %f20, %f8, %f27           # r
        fmuls   %f31, %f23, %f26                # e2
        fmuls   %f18, %f22, %f25                # b2
        fmuls   %f17, %f28, %f6                 # a3
        fsubs   %f16, %f30, %f7                 # r2
        fmuls   %f15, %f23, %f6                 # q
        fmadds  %f11, %f18, %f8, %f17           # w1
        fmuls   %f14, %f22, %f29                # d2
        fmuls   %f9, %f31, %f6                  # e3
        fmsubs  %f24, %f22, %f8, %f15           # g
        fmuls   %f10, %f19, %f16                # w0
        fmadds  %f25, %f14, %f8, %f9            # e4
        fmuls   %f13, %f19, %f24                # w3
        fadds   %f12, %f19, %f25                # w2
        points  12
.Lsum:  accumulate 12

.Lexit:
        addi    %r1, %r1, 0x48
        blr

        func    ShadowUnitNext, NEXT
