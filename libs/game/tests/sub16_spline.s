# The spline tangent of the shadow unit, written from its steps at its guest
# address: the lockstep oracle of its port. The rest of its range is blr words.
# It works in the volatile registers only: its frame holds no saved ones.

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
        # weighted by f8..f11
        .macro  accumulate stride
        .irp    c, 0, 4, 8
        lfs     %f0, \stride+\c(%r5)
        fmuls   %f0, %f0, %f9
        lfs     %f3, \c(%r5)
        fmadds  %f0, %f3, %f8, %f0
        lfs     %f3, 2*\stride+\c(%r5)
        fmadds  %f0, %f3, %f10, %f0
        lfs     %f3, 3*\stride+\c(%r5)
        fmadds  %f0, %f3, %f11, %f0
        stfs    %f0, \c(%r3)
        .endr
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
        lfs     %f1, A34(%r2)
        lfs     %f2, A3C(%r2)
        lfs     %f3, A40(%r2)
        lfs     %f4, A30(%r2)
        fmuls   %f5, %f6, %f6                   # u2
        fnmsubs %f0, %f1, %f6, %f7              # a
        fmuls   %f11, %f2, %f5                  # q = w3
        fsubs   %f1, %f6, %f7                   # m
        fadds   %f0, %f0, %f11                  # b
        fmsubs  %f5, %f3, %f6, %f11             # g
        fmuls   %f3, %f4, %f1                   # r
        fmuls   %f9, %f2, %f0                   # w1
        fmuls   %f8, %f3, %f1                   # w0
        fmuls   %f10, %f2, %f5                  # w2
        points  36
        b       .Lsum

.Lkind2:
        lfs     %f1, A44(%r2)
        fmuls   %f5, %f6, %f6                   # u2
        lfs     %f2, A34(%r2)
        fmuls   %f2, %f2, %f6                   # p
        lfs     %f3, A3C(%r2)
        fmsubs  %f3, %f3, %f5, %f2              # w1'
        fsubs   %f4, %f7, %f6                   # m
        fneg    %f0, %f1                        # nh
        lfs     %f2, A40(%r2)
        fmuls   %f2, %f2, %f6                   # q
        fmuls   %f0, %f0, %f4                   # r
        fmuls   %f9, %f1, %f3                   # w1
        lfs     %f3, A30(%r2)
        fmadds  %f3, %f3, %f5, %f2              # e
        fmuls   %f8, %f4, %f0                   # w0
        fadds   %f3, %f7, %f3                   # g
        fmuls   %f10, %f1, %f3                  # w2
        fmuls   %f11, %f1, %f5                  # w3
        points  12
        b       .Lsum

.Lkind3:
        lfs     %f1, 4(%r4)                     # k3
        lfs     %f2, A3C(%r2)
        lfs     %f3, A40(%r2)
        fmuls   %f5, %f6, %f6                   # u2
        fsubs   %f0, %f1, %f2                   # a
        fsubs   %f4, %f3, %f1                   # b
        fnmsubs %f11, %f3, %f1, %f2             # e
        lfs     %f10, A34(%r2)
        fmuls   %f10, %f10, %f6                 # p
        fmuls   %f0, %f3, %f0                   # a2
        fsubs   %f9, %f1, %f3                   # dk
        lfs     %f8, A30(%r2)
        fmadds  %f10, %f8, %f5, %f10            # r
        fmuls   %f11, %f3, %f11                 # e2
        fmuls   %f4, %f2, %f4                   # b2
        fmuls   %f0, %f0, %f6                   # a3
        fsubs   %f10, %f10, %f7                 # r2
        fmuls   %f3, %f3, %f6                   # q
        fmadds  %f4, %f4, %f5, %f0              # w1
        fmuls   %f9, %f2, %f9                   # d2
        fmuls   %f11, %f11, %f6                 # e3
        fmsubs  %f3, %f2, %f5, %f3              # g
        fmuls   %f8, %f1, %f10                  # w0
        fmadds  %f10, %f9, %f5, %f11            # e4
        fmuls   %f11, %f1, %f3                  # w3
        fadds   %f10, %f1, %f10                 # w2
        fmr     %f9, %f4                        # w1
        points  12
.Lsum:  accumulate 12

.Lexit:
        addi    %r1, %r1, 0x48
        blr

        func    ShadowUnitNext, NEXT
