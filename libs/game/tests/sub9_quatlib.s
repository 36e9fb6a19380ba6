# The quaternion unit as guest code at its guest addresses, written from the
# steps of each function (the same single- and double-precision operations
# in the same operand order), for the lockstep tests of its ports. The
# interpolation reads its constants through r2 as the guest code does; the
# ports' immediates are read through r2 from past the game's constants (the
# tests write both). sinf, cosf, acosf and atan2f are linked by address.

        .set    C1, -4776
        .set    C2, -4756
        .set    C3, -4752
        .set    C4, -4772
        .set    C5, -4736
        .set    C6, -4744

        .set    Q_ZERO, 0x600           # doubles 0, 0.5, 3, 1e-5, 2^-126
        .set    Q_HALF, 0x608
        .set    Q_THREE, 0x610
        .set    Q_1EM5, 0x618
        .set    Q_TINY, 0x620
        .set    Q_ONE_S, 0x628          # singles 1, 0.5
        .set    Q_HALF_S, 0x62C

        .globl  MatToQuat, TUL_QuatLib_8037EB28, TUL_QuatLib_8037EC4C, TUL_QuatLib_8037ECE0
        .globl  EulerToQuat, TUL_QuatLib_8037EF28

# fx = the guest's inline square root of fx: fx itself unless above zero;
# else the reciprocal-root estimate, three Newton steps in double, x times
# the estimate rounded to single. Uses f9-f13, cr1, CTR and r0.
        .macro  gsqrt fx
        lfd     %f13, Q_ZERO(%r2)
        fcmpu   %cr1, \fx, %f13
        ble     %cr1, .Lsq\@
        frsqrte %f10, \fx
        lfd     %f11, Q_HALF(%r2)
        lfd     %f12, Q_THREE(%r2)
        li      %r0, 3
        mtctr   %r0
.Lsqstep\@:
        fmul    %f13, %f10, %f10        # a = g g
        fmul    %f9, %f11, %f10         # h = 0.5 g
        fnmsub  %f13, \fx, %f13, %f12   # b = -(x a - 3)
        fmul    %f10, %f9, %f13         # g = h b
        bdnz    .Lsqstep\@
        fmul    \fx, \fx, %f10
        frsp    \fx, \fx
.Lsq\@:
        .endm

# fd = R(r, c) = m[r][c] / s_c (s_c read back from its stack word).
        .macro  rr fd, r, c
        lfs     \fd, 16*\r+4*\c(%r3)
        lfs     %f8, 36+4*\c(%r1)
        fdivs   \fd, \fd, %f8
        .endm

# The same with 16 r and 4 c in registers and r12 = r1 + 36. Uses r11 and
# f8.
        .macro  rx fd, ra16, rc4
        add     %r11, \ra16, \rc4
        lfsx    \fd, %r3, %r11
        lfsx    %f8, %r12, \rc4
        fdivs   \fd, \fd, %f8
        .endm

# r3 = matrix, r4 = quaternion out -> r3 = 0.
        .section .t_mat_to_quat, "ax"
MatToQuat:
        stwu    %r1, -72(%r1)
        li      %r0, 1
        stw     %r0, 48(%r1)
        li      %r0, 2
        stw     %r0, 52(%r1)
        li      %r0, 0
        stw     %r0, 56(%r1)
        li      %r5, 0                  # 4 c
3:      addi    %r6, %r5, 32
        lfsx    %f0, %r3, %r6
        fmuls   %f0, %f0, %f0           # m[2][c]^2
        lfsx    %f1, %r3, %r5
        fmuls   %f1, %f1, %f1
        addi    %r6, %r5, 16
        lfsx    %f2, %r3, %r6
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fadds   %f0, %f0, %f1
        gsqrt   %f0
        addi    %r6, %r5, 36
        stfsx   %f0, %r1, %r6           # s_c
        addi    %r5, %r5, 4
        cmpwi   %r5, 12
        blt     3b
        rr      %f1, 2, 2
        rr      %f2, 0, 0
        rr      %f3, 1, 1
        fadds   %f2, %f2, %f3
        fadds   %f1, %f1, %f2           # tr
        lfd     %f13, Q_ZERO(%r2)
        fcmpu   %cr0, %f1, %f13
        ble     .Lmq_negative
        lfs     %f2, Q_ONE_S(%r2)
        fadds   %f1, %f2, %f1
        gsqrt   %f1                     # s
        lfs     %f2, Q_HALF_S(%r2)
        fmuls   %f3, %f2, %f1
        stfs    %f3, 12(%r4)            # w = 0.5 s
        fdivs   %f4, %f2, %f1           # s' = 0.5 / s
        rr      %f5, 2, 1
        rr      %f6, 1, 2
        fsubs   %f5, %f5, %f6
        fmuls   %f5, %f4, %f5
        stfs    %f5, 0(%r4)
        rr      %f5, 0, 2
        rr      %f6, 2, 0
        fsubs   %f5, %f5, %f6
        fmuls   %f5, %f4, %f5
        stfs    %f5, 4(%r4)
        rr      %f5, 1, 0
        rr      %f6, 0, 1
        fsubs   %f5, %f5, %f6
        fmuls   %f5, %f4, %f5
        stfs    %f5, 8(%r4)
        b       .Lmq_done
.Lmq_negative:
        rr      %f5, 1, 1
        rr      %f6, 0, 0
        rr      %f7, 2, 2
        addi    %r12, %r1, 36
        li      %r5, 0
        fcmpu   %cr0, %f5, %f6
        ble     1f
        li      %r5, 1
1:      slwi    %r8, %r5, 4
        slwi    %r9, %r5, 2
        rx      %f6, %r8, %r9           # R(i, i) again
        fcmpu   %cr0, %f7, %f6
        ble     2f
        li      %r5, 2
2:      slwi    %r11, %r5, 2
        addi    %r11, %r11, 48
        lwzx    %r6, %r1, %r11          # j
        slwi    %r11, %r6, 2
        addi    %r11, %r11, 48
        lwzx    %r7, %r1, %r11          # k
        slwi    %r8, %r5, 4             # 16 i, 16 j, 16 k
        slwi    %r9, %r6, 4
        slwi    %r10, %r7, 4
        slwi    %r5, %r5, 2             # 4 i, 4 j, 4 k
        slwi    %r6, %r6, 2
        slwi    %r7, %r7, 2
        rx      %f1, %r8, %r5
        rx      %f2, %r9, %r6
        fsubs   %f1, %f1, %f2
        rx      %f2, %r10, %r7
        fsubs   %f1, %f1, %f2
        lfs     %f2, Q_ONE_S(%r2)
        fadds   %f1, %f2, %f1
        gsqrt   %f1                     # s
        lfs     %f2, Q_HALF_S(%r2)
        fdivs   %f4, %f2, %f1           # s'
        fmuls   %f3, %f2, %f1
        addi    %r11, %r5, 60
        stfsx   %f3, %r1, %r11
        addi    %r12, %r1, 36
        rx      %f5, %r10, %r6          # R(k, j)
        rx      %f6, %r9, %r7           # R(j, k)
        fsubs   %f5, %f5, %f6
        fmuls   %f5, %f4, %f5
        stfs    %f5, 12(%r4)            # w
        rx      %f5, %r9, %r5           # R(j, i)
        rx      %f6, %r8, %r6           # R(i, j)
        fadds   %f5, %f5, %f6
        fmuls   %f5, %f4, %f5
        addi    %r11, %r6, 60
        stfsx   %f5, %r1, %r11
        rx      %f5, %r10, %r5          # R(k, i)
        rx      %f6, %r8, %r7           # R(i, k)
        fadds   %f5, %f5, %f6
        fmuls   %f5, %f4, %f5
        addi    %r11, %r7, 60
        stfsx   %f5, %r1, %r11
        lfs     %f0, 60(%r1)
        stfs    %f0, 0(%r4)
        lfs     %f0, 64(%r1)
        stfs    %f0, 4(%r4)
        lfs     %f0, 68(%r1)
        stfs    %f0, 8(%r4)
.Lmq_done:
        addi    %r1, %r1, 72
        li      %r3, 0
        blr

# r3 = matrix, r4 = Euler angles out -> r3 = 0.
        .section .t_mat_to_euler, "ax"
TUL_QuatLib_8037EB28:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lfs     %f0, 0(%r3)
        fmuls   %f0, %f0, %f0
        lfs     %f1, 16(%r3)
        fmuls   %f1, %f1, %f1
        fadds   %f31, %f0, %f1
        gsqrt   %f31                    # c
        lfd     %f0, Q_1EM5(%r2)
        fcmpu   %cr0, %f31, %f0
        ble     1f
        lfs     %f1, 36(%r31)
        lfs     %f2, 40(%r31)
        bl      atan2f
        stfs    %f1, 0(%r30)
        lfs     %f1, 32(%r31)
        fneg    %f1, %f1
        fmr     %f2, %f31
        bl      atan2f
        stfs    %f1, 4(%r30)
        lfs     %f1, 16(%r31)
        lfs     %f2, 0(%r31)
        bl      atan2f
        stfs    %f1, 8(%r30)
        b       2f
1:      lfs     %f1, 24(%r31)
        fneg    %f1, %f1
        lfs     %f2, 20(%r31)
        bl      atan2f
        stfs    %f1, 0(%r30)
        lfs     %f1, 32(%r31)
        fneg    %f1, %f1
        fmr     %f2, %f31
        bl      atan2f
        stfs    %f1, 4(%r30)
        li      %r0, 0
        stw     %r0, 8(%r30)
2:      li      %r3, 0
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# r3 = a, r4 = b, r5 = out -> r3 = 0.
        .section .t_quat_mul, "ax"
TUL_QuatLib_8037EC4C:
        stwu    %r1, -56(%r1)
        lfs     %f0, 0(%r3)             # a
        lfs     %f1, 4(%r3)
        lfs     %f2, 8(%r3)
        lfs     %f3, 12(%r3)
        lfs     %f4, 0(%r4)             # b
        lfs     %f5, 4(%r4)
        lfs     %f6, 8(%r4)
        lfs     %f7, 12(%r4)
        # x = fma(b.w, a.x, a.w b.x) + fms(a.y, b.z, b.y a.z)
        fmuls   %f12, %f3, %f4
        fmadds  %f12, %f7, %f0, %f12
        fmuls   %f13, %f5, %f2
        fmsubs  %f13, %f1, %f6, %f13
        fadds   %f8, %f12, %f13
        # y = fma(b.w, a.y, a.w b.y) + fms(b.x, a.z, a.x b.z)
        fmuls   %f12, %f3, %f5
        fmadds  %f12, %f7, %f1, %f12
        fmuls   %f13, %f0, %f6
        fmsubs  %f13, %f4, %f2, %f13
        fadds   %f9, %f12, %f13
        # z = fma(b.w, a.z, a.w b.z) + fms(a.x, b.y, b.x a.y)
        fmuls   %f12, %f3, %f6
        fmadds  %f12, %f7, %f2, %f12
        fmuls   %f13, %f4, %f1
        fmsubs  %f13, %f0, %f5, %f13
        fadds   %f10, %f12, %f13
        # w = fms(a.w, b.w, fma(a.z, b.z, fma(a.x, b.x, a.y b.y)))
        fmuls   %f12, %f1, %f5
        fmadds  %f12, %f0, %f4, %f12
        fmadds  %f12, %f2, %f6, %f12
        fmsubs  %f11, %f3, %f7, %f12
        stfs    %f8, 0(%r5)
        stfs    %f9, 4(%r5)
        stfs    %f10, 8(%r5)
        stfs    %f11, 12(%r5)
        addi    %r1, %r1, 56
        li      %r3, 0
        blr

# r3 = axis, r4 = quaternion out, f1 = angle -> r3 = 0, or -1 for a short
# axis.
        .section .t_axis_angle, "ax"
TUL_QuatLib_8037ECE0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stfd    %f30, 32(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f30, %f1
        lfs     %f0, 8(%r3)
        fmuls   %f0, %f0, %f0
        lfs     %f2, 0(%r3)
        fmuls   %f2, %f2, %f2
        lfs     %f3, 4(%r3)
        fmuls   %f3, %f3, %f3
        fadds   %f2, %f2, %f3
        fadds   %f0, %f0, %f2
        gsqrt   %f0                     # len
        fabs    %f2, %f0
        lfd     %f3, Q_TINY(%r2)
        fcmpu   %cr0, %f3, %f2
        ble     1f
        li      %r3, -1
        b       2f
1:      lfs     %f2, Q_ONE_S(%r2)
        fdivs   %f31, %f2, %f0          # inv
        lfs     %f2, Q_HALF_S(%r2)
        fmuls   %f30, %f2, %f30         # h = 0.5 angle
        fmr     %f1, %f30
        bl      cosf
        stfs    %f1, 12(%r30)
        fmr     %f1, %f30
        bl      sinf
        .irp    off, 0, 4, 8
        lfs     %f0, \off(%r31)
        fmuls   %f0, %f31, %f0
        fmuls   %f0, %f1, %f0
        stfs    %f0, \off(%r30)
        .endr
        li      %r3, 0
2:      lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lfd     %f30, 32(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

# f = fn(0.5 x) of the angle at off(r31).
        .macro  half_angle fn, off, fd
        lfs     %f0, Q_HALF_S(%r2)
        lfs     %f1, \off(%r31)
        fmuls   %f1, %f0, %f1
        bl      \fn
        .ifnc   \fd, %f1
        fmr     \fd, %f1
        .endif
        .endm

# r3 = Euler angles, r4 = quaternion out -> r3 = 0.
        .section .t_euler, "ax"
EulerToQuat:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stfd    %f29, 40(%r1)
        stfd    %f28, 32(%r1)
        stfd    %f27, 24(%r1)
        stw     %r31, 12(%r1)
        stw     %r30, 8(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        half_angle cosf, 0, %f31        # cx
        half_angle cosf, 4, %f30        # cy
        half_angle cosf, 8, %f29        # cz
        half_angle sinf, 0, %f28        # sx
        half_angle sinf, 4, %f27        # sy
        half_angle sinf, 8, %f1         # sz
        fmuls   %f0, %f27, %f1         # A = sy sz
        fmuls   %f2, %f30, %f29         # B = cy cz
        fmuls   %f3, %f28, %f0
        fmadds  %f3, %f31, %f2, %f3
        stfs    %f3, 12(%r30)           # w = fma(cx, B, sx A)
        fmuls   %f3, %f31, %f0
        fmsubs  %f3, %f28, %f2, %f3
        stfs    %f3, 0(%r30)            # x = fms(sx, B, cx A)
        fmuls   %f3, %f28, %f30
        fmuls   %f3, %f1, %f3
        fmuls   %f4, %f31, %f27
        fmadds  %f3, %f29, %f4, %f3
        stfs    %f3, 4(%r30)            # y = fma(cz, cx sy, sz (sx cy))
        fmuls   %f3, %f28, %f27
        fmuls   %f3, %f29, %f3
        fmuls   %f4, %f31, %f30
        fmsubs  %f3, %f1, %f4, %f3
        stfs    %f3, 8(%r30)            # z = fms(sz, cx cy, cz (sx sy))
        li      %r3, 0
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f29, 40(%r1)
        lfd     %f28, 32(%r1)
        lfd     %f27, 24(%r1)
        lwz     %r31, 12(%r1)
        lwz     %r30, 8(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

# The blend out = fma(wa, q1, wb q2) per component, q2's component loaded
# first, into fa (the q1 load) and f0.
        .macro  blend wa, wb, fa
        .irp    off, 0, 4, 8, 12
        lfs     %f0, \off(%r30)
        lfs     \fa, \off(%r29)
        fmuls   %f0, \wb, %f0
        fmadds  %f0, \wa, \fa, %f0
        stfs    %f0, \off(%r31)
        .endr
        .endm

# The two sines of the opposite case, u in f30 (t or t - C4); each case has
# its own copy.
        .macro  opposite_sines
        lfs     %f0, C5(%r2)
        lfd     %f1, C6(%r2)
        fmuls   %f29, %f0, %f30
        fsubs   %f0, %f3, %f29
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        bl      sinf
        lfd     %f0, C6(%r2)
        fmr     %f30, %f1
        fmul    %f1, %f0, %f29
        frsp    %f1, %f1
        bl      sinf
        blend   %f30, %f1, %f2
        .endm

# r3 = q1, r4 = q2, r5 = out, f1 = t -> r3 = 0.
        .section .t_slerp, "ax"
TUL_QuatLib_8037EF28:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        fmr     %f30, %f1
        stfd    %f29, 48(%r1)
        stfd    %f28, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r5
        stw     %r30, 32(%r1)
        mr      %r30, %r4
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        lfs     %f7, 4(%r3)
        lfs     %f0, 4(%r4)
        lfs     %f2, 0(%r3)
        fmuls   %f0, %f7, %f0
        lfs     %f1, 0(%r4)
        lfs     %f4, 8(%r3)
        lfs     %f6, 12(%r3)
        fmadds  %f0, %f2, %f1, %f0
        lfs     %f1, 8(%r4)
        lfs     %f5, 12(%r4)
        fmadds  %f0, %f4, %f1, %f0
        lfs     %f3, C1(%r2)
        lfs     %f2, C2(%r2)
        fmadds  %f1, %f6, %f5, %f0      # c
        fadds   %f0, %f3, %f1
        fcmpo   %cr0, %f0, %f2
        ble     .Ls_opposite
        fsubs   %f0, %f3, %f1
        fcmpo   %cr0, %f0, %f2
        ble     .Ls_near
        bl      acosf
        fmr     %f28, %f1               # omega
        bl      sinf
        lfs     %f0, C1(%r2)
        fmr     %f29, %f1               # sin omega
        fsubs   %f0, %f0, %f30
        fmuls   %f1, %f0, %f28
        bl      sinf
        fdivs   %f31, %f1, %f29
        fmuls   %f1, %f30, %f28
        bl      sinf
        fdivs   %f2, %f1, %f29
        b       .Ls_blend
.Ls_near:
        lfd     %f0, C3(%r2)
        fmr     %f2, %f30
        fsub    %f31, %f0, %f30
        frsp    %f31, %f31
.Ls_blend:
        blend   %f31, %f2, %f1
        b       .Ls_return
.Ls_opposite:
        fneg    %f0, %f7
        stfs    %f0, 0(%r31)
        lfs     %f0, 0(%r29)
        stfs    %f0, 4(%r31)
        lfs     %f0, 12(%r29)
        fneg    %f0, %f0
        stfs    %f0, 8(%r31)
        lfs     %f0, 8(%r29)
        stfs    %f0, 12(%r31)
        lfs     %f0, C4(%r2)
        fcmpo   %cr0, %f30, %f0
        bge     1f
        opposite_sines
        b       .Ls_return
1:      fsubs   %f30, %f30, %f0
        opposite_sines
.Ls_return:
        lwz     %r0, 76(%r1)
        li      %r3, 0
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f29, 48(%r1)
        lfd     %f28, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

