# The vector unit's angle functions written from their instructions, each at
# its guest address and within its guest size (sub15_vector.ld places the
# sections), so that every call stands at the function's own site:
# lbVector_Angle and lbVector_AngleXY, and the Euler angles of a full and of
# a partial orthonormal basis.

# `site fn, ret`: pads with nops so that the next instruction, a call, returns
# to \ret; stops the assembler when the code before it has outgrown that.
        .macro  site fn, at, ret
        .if     (\ret - \at - 4) < (. - \fn)
        .error  "the code before the call returning to \ret has outgrown the guest's"
        .endif
        .fill   ((\ret - \at - 4) - (. - \fn)) / 4, 4, 0x60000000
        .endm

# \out = the inline square root of \x (already above the area's 0.0) with
# \n Newton steps and the area's 0.5 and 3.0; f1 to f4 are scratch.
        .macro  root n, x, out
        frsqrte %f2, \x
        lfd     %f4, -0x7F30(%r2)       # 0.5
        lfd     %f3, -0x7F28(%r2)       # 3.0
        .rept   \n - 1
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \x, %f1, %f3
        fmul    %f2, %f2, %f1
        .endr
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \x, %f1, %f3
        fmul    %f1, %f2, %f1
        fmul    \out, \x, %f1
        frsp    \out, \out
        .endm

# When \x is above the area's 0.0 in f1: its root \out, rounded through the
# frame slot \slot into \back. Otherwise \x stands as it is.
        .macro  length_in_slot n, x, out, slot, back
        fcmpu   %cr0, \x, %f1
        bng     1f
        root    \n, \x, \out
        stfs    \out, \slot(%r1)
        lfs     \back, \slot(%r1)
1:
        .endm

# The cosine in f1 clamped to the area's 1.0 (f0 holds it) and its lower
# bound, then handed to acosf from the call returning to \ret.
        .macro  clamped_acos fn, at, ret
        fcmpu   %cr0, %f1, %f0
        bng     1f
        fmr     %f1, %f0
1:      lfs     %f0, -0x7F18(%r2)       # lower bound
        fcmpu   %cr0, %f1, %f0
        bnl     2f
        fmr     %f1, %f0
2:      site    \fn, \at, \ret
        bl      acosf
        .endm

# r3 = A, r4 = B -> f1 = the angle between them; lengths at r1+28 and r1+24.
        .section .text.lbVector_Angle, "ax"
        .globl  lbVector_Angle
lbVector_Angle:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        lfs     %f1, 0(%r3)
        lfs     %f0, 4(%r3)
        fmuls   %f2, %f1, %f1
        lfs     %f3, 8(%r3)
        fmuls   %f0, %f0, %f0
        lfs     %f1, -0x7F38(%r2)       # 0.0
        fmuls   %f3, %f3, %f3
        fadds   %f0, %f2, %f0
        fadds   %f0, %f3, %f0
        length_in_slot 3, %f0, %f0, 28, %f0
        lfs     %f2, 0(%r4)
        lfs     %f1, 4(%r4)
        fmuls   %f3, %f2, %f2
        lfs     %f4, 8(%r4)
        fmuls   %f2, %f1, %f1
        lfs     %f1, -0x7F38(%r2)
        fmuls   %f4, %f4, %f4
        fadds   %f2, %f3, %f2
        fadds   %f5, %f4, %f2
        length_in_slot 3, %f5, %f1, 24, %f5
        fmuls   %f5, %f0, %f5
        lfs     %f0, -0x7F1C(%r2)       # epsilon
        fcmpu   %cr0, %f5, %f0
        bng     .Langle_degenerate
        lfs     %f1, 4(%r3)
        lfs     %f0, 4(%r4)
        lfs     %f2, 0(%r3)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0(%r4)
        lfs     %f4, 8(%r3)
        lfs     %f3, 8(%r4)
        fmadds  %f1, %f2, %f1, %f0
        lfs     %f0, -0x7F20(%r2)       # 1.0
        fmadds  %f1, %f4, %f3, %f1
        fdivs   %f1, %f1, %f5
        clamped_acos lbVector_Angle, 0x8000D620, 0x8000D778
.Langle_return:
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
.Langle_degenerate:
        lfs     %f1, -0x7F38(%r2)
        b       .Langle_return

# The same in the x-y plane, four Newton steps; a product equal to the
# area's 0.0 returns that 0.0.
        .section .text.lbVector_AngleXY, "ax"
        .globl  lbVector_AngleXY
lbVector_AngleXY:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        lfs     %f1, 0(%r3)
        lfs     %f0, 4(%r3)
        fmuls   %f2, %f1, %f1
        lfs     %f1, -0x7F38(%r2)
        fmuls   %f0, %f0, %f0
        fadds   %f0, %f2, %f0
        length_in_slot 4, %f0, %f0, 28, %f0
        lfs     %f1, 0(%r4)
        lfs     %f2, 4(%r4)
        fmuls   %f3, %f1, %f1
        lfs     %f1, -0x7F38(%r2)
        fmuls   %f2, %f2, %f2
        fadds   %f5, %f3, %f2
        length_in_slot 4, %f5, %f1, 24, %f5
        fmuls   %f4, %f0, %f5
        lfs     %f1, -0x7F38(%r2)
        fcmpu   %cr0, %f4, %f1
        beq     .Lxy_return
        lfs     %f1, 4(%r3)
        lfs     %f0, 4(%r4)
        lfs     %f3, 0(%r3)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0(%r4)
        lfs     %f0, -0x7F20(%r2)
        fmadds  %f1, %f3, %f2, %f1
        fdivs   %f1, %f1, %f4
        clamped_acos lbVector_AngleXY, 0x8000D790, 0x8000D8E4
.Lxy_return:
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# The angles of the basis whose x, y and z axes go to \x, \y and \z, stored
# y, x, z into \out; r3 holds the literals' base. At the poles (x.z = -1 or
# 1) the whole turn goes into the angle about x from atan2f's one call.
        .macro  angles_of_basis out, z, x, y
        lfs     %f1, 8(\x)
        lfd     %f0, 0(%r3)             # -1.0
        fcmpu   %cr0, %f1, %f0
        beq     1f
        lfd     %f0, 8(%r3)             # 1.0
        fcmpu   %cr0, %f1, %f0
        bne     3f
1:      lfs     %f1, 8(\x)
        lfd     %f0, 0(%r3)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lfs     %f0, 16(%r3)            # pi/2
        stfs    %f0, 4(\out)
        lfs     %f1, 0(\y)
        b       4f
2:      lfs     %f0, 20(%r3)            # -pi/2
        stfs    %f0, 4(\out)
        lfs     %f1, 0(\y)
        fneg    %f1, %f1
4:      lfs     %f2, 4(\y)
        bl      atan2f
        stfs    %f1, 0(\out)
        li      %r0, 0
        stw     %r0, 8(\out)
        b       5f
3:      lfs     %f1, 8(\x)
        fneg    %f1, %f1
        bl      asinf
        stfs    %f1, 4(\out)
        lfs     %f1, 8(\y)
        lfs     %f2, 8(\z)
        bl      atan2f
        stfs    %f1, 0(\out)
        lfs     %f1, 4(\x)
        lfs     %f2, 0(\x)
        bl      atan2f
        stfs    %f1, 8(\out)
5:
        .endm

# r3 = out, r4 = z image, r5 = x image, r6 = y image -> r3 = out.
        .section .text.lbVector_EulerAnglesFromONB, "ax"
        .globl  lbVector_EulerAnglesFromONB
lbVector_EulerAnglesFromONB:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        lis     %r3, euler_literals@ha
        addi    %r3, %r3, euler_literals@l
        angles_of_basis %r31, %r30, %r29, %r28
        mr      %r3, %r31
        lwz     %r0, 44(%r1)
        lmw     %r28, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# r3 = out, r4 = z image, r5 = y image -> r3 = out; the x image is y x z,
# normalised, at r1+8.
        .section .text.lbVector_EulerAnglesFromPartialONB, "ax"
        .globl  lbVector_EulerAnglesFromPartialONB
lbVector_EulerAnglesFromPartialONB:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r28, %r5
        addi    %r29, %r1, 8
        mr      %r3, %r5
        mr      %r5, %r29
        bl      PSVECCrossProduct
        lfs     %f2, 8(%r29)
        lfs     %f1, 0(%r29)
        fmuls   %f2, %f2, %f2
        lfs     %f0, 4(%r29)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f0, %f1, %f0
        fadds   %f1, %f2, %f0
        bl      sqrtf__Ff
        lis     %r3, euler_literals@ha
        addi    %r3, %r3, euler_literals@l
        lfs     %f0, 24(%r3)            # 0.0
        fcmpu   %cr0, %f1, %f0
        beq     1f
        lfs     %f2, 28(%r3)            # 1.0
        fdivs   %f2, %f2, %f1
        .irp    k, 0, 4, 8
        lfs     %f0, \k(%r29)
        fmuls   %f0, %f0, %f2
        stfs    %f0, \k(%r29)
        .endr
1:      angles_of_basis %r31, %r30, %r29, %r28
        mr      %r3, %r31
        lwz     %r0, 60(%r1)
        lmw     %r28, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .section .rodata.euler_literals, "a"
        .balign 8
euler_literals:
        .double -1.0
        .double 1.0
        .long   0x3FC90FDB              # pi/2 as a single
        .long   0xBFC90FDB
        .float  0.0
        .float  1.0
