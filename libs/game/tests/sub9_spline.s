# The spline unit as guest code at its guest addresses, written from the
# steps of each function (the same single- and double-precision operations
# in the same operand order), for the lockstep tests of its ports. The
# unit's constants are read through r2 as the guest code does; the tests
# write them. sqrtf__Ff is linked by address.

        .set    K2, -5056
        .set    K3, -5052
        .set    K1, -5048
        .set    K16, -5044
        .set    K4, -5040
        .set    K6, -5036
        .set    K0, -5032
        .set    C52, -5024
        .set    KN, -5016
        .set    KH, -5012
        .set    KM, -5008
        .set    KE, -5004
# Where the tests put the 2, 3 and 1 that the Hermite port holds as
# immediates.
        .set    HELMITE, 0x520

        .globl  splGetHelmite, splGetSplinePoint, splArcLengthGetParameter, splArcLengthPoint

# f1 = a, f2 = b, f3 = p0, f4 = p1, f5 = d0, f6 = d1 -> f1.
        .section .t_helmite, "ax"
splGetHelmite:
        fmuls   %f7, %f2, %f2           # bb
        fmuls   %f8, %f1, %f1           # aa
        fmuls   %f9, %f7, %f1           # l = bb a
        fmuls   %f10, %f7, %f2
        fmuls   %f10, %f8, %f10         # m = aa (bb b)
        lfs     %f11, HELMITE(%r2)      # 2
        fmuls   %f11, %f11, %f10
        fmuls   %f11, %f11, %f1         # o = (2 m) a
        lfs     %f12, HELMITE+4(%r2)    # 3
        fmuls   %f12, %f12, %f7
        fmuls   %f12, %f12, %f8         # r = (3 bb) aa
        fsubs   %f13, %f10, %f9         # e = m - l
        fsubs   %f0, %f13, %f9
        fadds   %f0, %f2, %f0           # g = b + (e - l)
        lfs     %f10, HELMITE+8(%r2)    # 1
        fsubs   %f7, %f11, %f12
        fadds   %f7, %f10, %f7          # h = 1 + (o - r)
        fneg    %f11, %f11
        fadds   %f11, %f11, %f12
        fmuls   %f11, %f4, %f11         # k = p1 ((-o) + r)
        fmadds  %f11, %f3, %f7, %f11
        fmadds  %f11, %f5, %f0, %f11
        fmadds  %f1, %f6, %f13, %f11
        blr

# The weighted sum of four points at r8 (stride 12) with weights f10..f13
# (B0..B3) into the point at r3: fma(q3, B3, fma(q2, B2, fma(q0, B0, q1 B1))).
        .macro  four_point off
        lfs     %f0, 12+\off(%r8)
        fmuls   %f0, %f0, %f11
        lfs     %f2, \off(%r8)
        fmadds  %f0, %f2, %f10, %f0
        lfs     %f2, 24+\off(%r8)
        fmadds  %f0, %f2, %f12, %f0
        lfs     %f2, 36+\off(%r8)
        fmadds  %f0, %f2, %f13, %f0
        stfs    %f0, \off(%r3)
        .endm

# A point's three words copied from r8 to r3.
        .macro  copy_point
        lwz     %r0, 0(%r8)
        stw     %r0, 0(%r3)
        lwz     %r0, 4(%r8)
        stw     %r0, 4(%r3)
        lwz     %r0, 8(%r8)
        stw     %r0, 8(%r3)
        .endm

# r3 = out, r4 = spline, f1 = t.
        .section .t_point, "ax"
splGetSplinePoint:
        stwu    %r1, -88(%r1)
        lfs     %f9, K0(%r2)
        fcmpo   %cr0, %f1, %f9
        blt     .Lp_exit
        lfs     %f8, K1(%r2)
        fcmpo   %cr0, %f1, %f8
        bgt     .Lp_exit
        fcmpo   %cr0, %f1, %f8
        bge     .Lp_end
        # Segment and local parameter.
        lis     %r6, 0x4330
        lfd     %f4, C52(%r2)
        lha     %r5, 2(%r4)
        subi    %r5, %r5, 1
        xoris   %r5, %r5, 0x8000
        stw     %r6, 80(%r1)
        stw     %r5, 84(%r1)
        lfd     %f3, 80(%r1)
        fsubs   %f3, %f3, %f4           # segs
        fmuls   %f5, %f1, %f3           # v = t segs
        fctiwz  %f6, %f5
        stfd    %f6, 64(%r1)
        stfd    %f6, 72(%r1)
        lwz     %r7, 68(%r1)
        lwz     %r0, 76(%r1)
        extsh   %r7, %r7                # seg
        extsh   %r0, %r0
        xoris   %r0, %r0, 0x8000
        stw     %r6, 56(%r1)
        stw     %r0, 60(%r1)
        lfd     %f6, 56(%r1)
        fsubs   %f6, %f6, %f4           # fs
        fsubs   %f7, %f5, %f6           # u = v - fs
        lwz     %r8, 8(%r4)
        lbz     %r0, 0(%r4)
        cmpwi   %r0, 2
        beq     .Lp_bspline
        blt     .Lp_low
        cmpwi   %r0, 4
        blt     .Lp_cardinal
        b       .Lp_exit
.Lp_low:
        cmpwi   %r0, 0
        beq     .Lp_poly
        blt     .Lp_exit
        # Kind 1: Bezier.
        mulli   %r9, %r7, 36
        add     %r8, %r8, %r9
        fsubs   %f0, %f8, %f7           # w = K1 - u
        fmuls   %f2, %f7, %f7           # uu
        fmuls   %f3, %f0, %f0           # ww
        lfs     %f4, K3(%r2)
        fmuls   %f11, %f4, %f7
        fmuls   %f11, %f11, %f3         # B1 = (K3 u) ww
        fmuls   %f10, %f3, %f0          # B0 = ww w
        fmuls   %f12, %f4, %f2
        fmuls   %f12, %f12, %f0         # B2 = (K3 uu) w
        fmuls   %f13, %f2, %f7          # B3 = uu u
        b       .Lp_sum
.Lp_poly:
        mulli   %r9, %r7, 12
        add     %r8, %r8, %r9
        .irp    off, 0, 4, 8
        lfs     %f0, \off(%r8)
        lfs     %f2, 12+\off(%r8)
        fsubs   %f2, %f2, %f0
        fmadds  %f0, %f7, %f2, %f0
        stfs    %f0, \off(%r3)
        .endr
        b       .Lp_exit
.Lp_bspline:
        mulli   %r9, %r7, 12
        add     %r8, %r8, %r9
        fmuls   %f2, %f7, %f7           # uu
        fsubs   %f0, %f8, %f7           # w
        fmuls   %f3, %f2, %f7           # uuu
        lfs     %f4, K16(%r2)
        fmuls   %f10, %f4, %f0
        fmuls   %f10, %f0, %f10
        fmuls   %f10, %f0, %f10         # B0 = w (w (K16 w))
        lfs     %f5, K6(%r2)
        fmuls   %f5, %f5, %f2
        lfs     %f6, K3(%r2)
        fmsubs  %f5, %f6, %f3, %f5
        lfs     %f11, K4(%r2)
        fadds   %f11, %f11, %f5
        fmuls   %f11, %f4, %f11         # B1 = K16 (K4 + fms(K3, uuu, K6 uu))
        fneg    %f12, %f3
        fadds   %f12, %f12, %f2
        fadds   %f12, %f7, %f12
        fmadds  %f12, %f6, %f12, %f8
        fmuls   %f12, %f4, %f12         # B2 = K16 fma(K3, u + ((-uuu) + uu), K1)
        fmuls   %f13, %f4, %f3          # B3 = K16 uuu
        b       .Lp_sum
.Lp_cardinal:
        mulli   %r9, %r7, 12
        add     %r8, %r8, %r9
        lfs     %f4, 4(%r4)             # tension
        fmuls   %f2, %f7, %f7           # uu
        fmuls   %f3, %f2, %f7           # uuu
        lfs     %f5, K2(%r2)
        lfs     %f6, K3(%r2)
        fneg    %f10, %f3
        fmadds  %f10, %f5, %f2, %f10
        fsubs   %f10, %f10, %f7
        fmuls   %f10, %f4, %f10         # B0 = tau (fma(K2, uu, -uuu) - u)
        fsubs   %f11, %f5, %f4
        fsubs   %f0, %f4, %f6
        fmuls   %f0, %f0, %f2
        fmadds  %f11, %f11, %f3, %f0
        fadds   %f11, %f8, %f11         # B1 = K1 + fma(K2 - tau, uuu, (tau - K3) uu)
        fnmsubs %f0, %f5, %f4, %f6
        fmuls   %f0, %f0, %f2
        fsubs   %f12, %f4, %f5
        fmadds  %f12, %f12, %f3, %f0
        fmadds  %f12, %f4, %f7, %f12    # B2 = fma(tau, u, fma(tau - K2, uuu, nfms(K2, tau, K3) uu))
        fsubs   %f13, %f3, %f2
        fmuls   %f13, %f4, %f13         # B3 = tau (uuu - uu)
.Lp_sum:
        four_point 0
        four_point 4
        four_point 8
        b       .Lp_exit
        # End point.
.Lp_end:
        lbz     %r0, 0(%r4)
        lha     %r7, 2(%r4)
        subi    %r7, %r7, 1
        extsh   %r7, %r7                # e
        lwz     %r8, 8(%r4)
        cmpwi   %r0, 2
        beq     .Lp_end_bspline
        blt     .Lp_end_low
        cmpwi   %r0, 4
        bge     .Lp_exit
        addi    %r7, %r7, 1             # kind 3: point e + 1
        mulli   %r9, %r7, 12
        add     %r8, %r8, %r9
        copy_point
        b       .Lp_exit
.Lp_end_low:
        cmpwi   %r0, 0
        blt     .Lp_exit
        mulli   %r9, %r7, 12            # kind 0: point e
        beq     1f
        mulli   %r9, %r7, 36            # kind 1: point 3e
1:      add     %r8, %r8, %r9
        copy_point
        b       .Lp_exit
.Lp_end_bspline:
        subi    %r7, %r7, 1
        mulli   %r9, %r7, 12
        add     %r8, %r8, %r9
        fneg    %f0, %f8
        fadds   %f0, %f0, %f8           # z = (-K1) + K1
        fadds   %f0, %f8, %f0           # one = K1 + z
        lfs     %f4, K3(%r2)
        fmadds  %f0, %f4, %f0, %f8
        lfs     %f11, K16(%r2)
        fmuls   %f12, %f11, %f0         # W2
        fmr     %f10, %f9               # K0
        fmr     %f13, %f11
        four_point 0
        four_point 4
        four_point 8
.Lp_exit:
        addi    %r1, %r1, 88
        blr

# P*(x) of the row at r30 into f1, x in \x: the polynomial, then a value
# below K0 and above KN taken as K0.
        .macro  squared_speed x
        fmuls   %f2, \x, \x             # xx
        fmuls   %f3, %f2, \x            # xxx
        fmuls   %f4, %f3, \x            # xxxx
        lfs     %f5, 4(%r30)
        fmuls   %f1, %f5, %f3           # c1 xxx
        lfs     %f5, 0(%r30)
        fmadds  %f1, %f5, %f4, %f1
        lfs     %f5, 8(%r30)
        fmadds  %f1, %f5, %f2, %f1
        lfs     %f5, 12(%r30)
        fmadds  %f1, %f5, \x, %f1
        lfs     %f5, 16(%r30)
        fadds   %f1, %f5, %f1
        fcmpo   %cr0, %f1, %f20
        bge     9f
        fcmpo   %cr0, %f1, %f27
        ble     9f
        fmr     %f1, %f21
9:
        .endm

        # nops up to addr inside splArcLengthGetParameter
        .macro  arc_pad_to addr
        .if     (. - splArcLengthGetParameter) > (\addr - 0x80378F38)
        .error  "the code runs past \addr"
        .endif
        .rept   (\addr - 0x80378F38 - (. - splArcLengthGetParameter)) / 4
        nop
        .endr
        .endm

# r3 = spline, f1 = s -> f1 = t.
        .section .t_arc, "ax"
splArcLengthGetParameter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -224(%r1)
        stfd    %f31, 216(%r1)
        .irp    n, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15
        stfd    %f\n, 88+8*(\n-15)(%r1)
        .endr
        stmw    %r27, 68(%r1)
        mr      %r27, %r3
        li      %r28, 0
        lfs     %f31, K0(%r2)           # a
        lfs     %f30, K1(%r2)           # b
        fcmpo   %cr0, %f1, %f31
        cror    2, 0, 2
        bne     1f
        fmr     %f1, %f31
        b       .La_return
1:      fcmpo   %cr0, %f1, %f30
        cror    2, 1, 2
        bne     1f
        fmr     %f1, %f30
        b       .La_return
1:      lwz     %r4, 16(%r27)
        b       2f
1:      addi    %r4, %r4, 4
        addi    %r28, %r28, 1
2:      lfs     %f0, 4(%r4)
        fcmpo   %cr0, %f0, %f1
        blt     1b
        lfs     %f2, 0(%r4)             # Li
        lbz     %r0, 0(%r27)
        cmpwi   %r0, 0
        beq     .La_poly
        blt     .La_final
        cmpwi   %r0, 4
        bge     .La_final
        b       .La_setup
        arc_pad_to 0x80379000
.La_poly:
        lfs     %f3, 4(%r4)             # L(i+1)
        fsubs   %f0, %f1, %f2
        fsubs   %f3, %f3, %f2
        fdivs   %f29, %f0, %f3
        b       .La_final
        arc_pad_to 0x80379020
.La_setup:
        lfs     %f3, 12(%r27)
        fsubs   %f4, %f1, %f2
        fmuls   %f22, %f3, %f4          # R
        mulli   %r29, %r28, 20
        lwz     %r0, 20(%r27)
        add     %r30, %r0, %r29
        lfs     %f27, KN(%r2)
        lfs     %f26, K4(%r2)
        lfs     %f28, K2(%r2)
        lfs     %f18, KE(%r2)
        lfs     %f17, KM(%r2)
        lfs     %f16, KH(%r2)
        lfs     %f15, K3(%r2)
        lfs     %f25, K0(%r2)
        fmr     %f20, %f25
        fmr     %f21, %f25
        b       .La_test
.La_step:
        fadds   %f0, %f31, %f30
        fmuls   %f29, %f0, %f17         # mid = u
        fsubs   %f0, %f29, %f31
        fmuls   %f23, %f0, %f16         # h
        lfs     %f24, K0(%r2)           # sum
        fadds   %f19, %f31, %f23        # x
        li      %r31, 2
        # The loop's blocks at the guest's addresses: an even and an odd
        # path, each with its own call.
        arc_pad_to 0x8037908C
1:      andi.   %r0, %r31, 1
        bne     2f
        squared_speed %f19
        bl      sqrtf__Ff
        fmadds  %f24, %f26, %f1, %f24
        b       3f
2:      squared_speed %f19
        bl      sqrtf__Ff
        fmadds  %f24, %f28, %f1, %f24
3:      addi    %r31, %r31, 1
        fadds   %f19, %f19, %f23
        cmpwi   %r31, 8
        ble     1b
        squared_speed %f31
        bl      sqrtf__Ff
        fmr     %f19, %f1               # ga
        squared_speed %f29
        bl      sqrtf__Ff
        fadds   %f0, %f24, %f19
        fadds   %f0, %f0, %f1
        fmuls   %f0, %f23, %f0
        fdivs   %f0, %f0, %f15          # Lseg
        fadds   %f2, %f18, %f0
        fcmpo   %cr0, %f22, %f2
        bge     1f
        fmr     %f30, %f29              # b = mid
        b       .La_test
1:      fmr     %f31, %f29              # a = mid
        fsubs   %f22, %f22, %f0
.La_test:
        fsubs   %f0, %f31, %f30
        fcmpo   %cr0, %f0, %f25
        bge     1f
        fneg    %f0, %f0
1:      fcmpo   %cr0, %f0, %f18
        cror    2, 1, 2
        beq     .La_step
.La_final:
        lis     %r0, 0x4330
        stw     %r0, 56(%r1)
        xoris   %r3, %r28, 0x8000
        stw     %r3, 60(%r1)
        lha     %r3, 2(%r27)
        xoris   %r3, %r3, 0x8000
        stw     %r0, 48(%r1)
        stw     %r3, 52(%r1)
        lfd     %f4, C52(%r2)
        lfd     %f2, 56(%r1)
        fsubs   %f2, %f2, %f4           # fi
        lfd     %f3, 48(%r1)
        fsubs   %f3, %f3, %f4           # fn
        lfs     %f0, K1(%r2)
        fadds   %f2, %f29, %f2
        fsubs   %f3, %f3, %f0
        fdivs   %f1, %f2, %f3
.La_return:
        lmw     %r27, 68(%r1)
        lfd     %f31, 216(%r1)
        .irp    n, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15
        lfd     %f\n, 88+8*(\n-15)(%r1)
        .endr
        lwz     %r0, 228(%r1)
        addi    %r1, %r1, 224
        mtlr    %r0
        blr

# r3 = out, r4 = spline, f1 = s.
        .section .t_arc_point, "ax"
splArcLengthPoint:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r4
        mr      %r30, %r3
        mr      %r3, %r4
        bl      splArcLengthGetParameter
        mr      %r3, %r30
        mr      %r4, %r31
        bl      splGetSplinePoint
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

