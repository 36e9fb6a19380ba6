# The boss library's approach of a target point, written from its steps at
# its guest address, for the approach lockstep test: the difference vector in
# the frame at sp+0x2C, its squared length, the inline square root (three
# Newton steps from the estimate), the snap inside the radius, and the share
# of the distance per frame. The immediates the port builds in (0.0, 0.5,
# 3.0) come from a pool after the code.
        .text
        .globl  ftBossLib_8015BE40
ftBossLib_8015BE40:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        fmr     %f30, %f1
        fmr     %f31, %f2
        mr      %r30, %r5
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r4
        addi    %r4, %r31, 0xB0
        addi    %r5, %r1, 0x2C
        bl      lbVector_Diff
        lfs     %f3, 0x34(%r1)
        lfs     %f1, 0x2C(%r1)
        lfs     %f2, 0x30(%r1)
        fmuls   %f3, %f3, %f3
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fadds   %f4, %f3, %f1
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        lfs     %f0, 0(%r12)
        fcmpo   %cr0, %f4, %f0
        ble     1f
        frsqrte %f5, %f4
        lfd     %f6, 8(%r12)
        lfd     %f7, 16(%r12)
        .rept   3
        fmul    %f8, %f5, %f5
        fmul    %f9, %f6, %f5
        fnmsub  %f8, %f4, %f8, %f7
        fmul    %f5, %f9, %f8
        .endr
        fmul    %f4, %f4, %f5
        frsp    %f4, %f4
1:      fcmpo   %cr0, %f30, %f4
        ble     2f
        stfs    %f0, 0(%r30)
        b       3f
2:      stfs    %f4, 0(%r30)
        fmr     %f30, %f4
        addi    %r3, %r1, 0x2C
        bl      lbVector_Normalize
        fmuls   %f1, %f30, %f31
        lfs     %f2, 0x2C(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 0x2C(%r1)
        lfs     %f2, 0x30(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 0x30(%r1)
        lfs     %f2, 0x34(%r1)
        fmuls   %f2, %f2, %f1
        stfs    %f2, 0x34(%r1)
3:      lfs     %f1, 0x2C(%r1)
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0x30(%r1)
        stfs    %f1, 0x84(%r31)
        lwz     %r30, 64(%r1)
        lwz     %r31, 68(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f31, 80(%r1)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        .balign 8
pool:
        .float  0.0
        .float  0.0
        .double 0.5
        .double 3.0
