# The gildwater main object's pivot contact callback, written from its steps
# at its guest address; its callees are stand-ins of the test.
        .text
        .globl  grGildwater_80200578
        .set    BASE, 0x80200578

        # One Newton step of the reciprocal root g (f1) of x (f4).
        .macro  refine
        fmul    %f0, %f1, %f1
        fmul    %f1, %f2, %f1
        fnmsub  %f0, %f4, %f0, %f3
        fmul    %f1, %f1, %f0
        .endm

        # r3 = the GObj, r5 = the contact's collision record, r6 = its weight.
grGildwater_80200578:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 0x5C(%r1)
        stw     %r30, 0x58(%r1)
        stw     %r29, 0x54(%r1)
        stw     %r28, 0x50(%r1)
        stw     %r27, 0x4C(%r1)
        stfd    %f31, 0x40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r29, %r5
        mr      %r28, %r6
        li      %r4, 8
        bl      Ground_801C3FA4
        mr      %r27, %r3
        lbz     %r0, 0x34(%r29)
        rlwinm  %r0, %r0, 29, 28, 31
        cmplwi  %r0, 1
        beq     1f
        cmplwi  %r0, 2
        beq     1f
        cmplwi  %r0, 3
        bne     9f
1:      lis     %r9, k_1000@ha
        cmpwi   %r28, 1000
        ble     2f
        lfs     %f31, k_1000@l(%r9)
        b       3f
2:      xoris   %r0, %r28, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        lfd     %f1, k_magic@l(%r9)
        fsubs   %f31, %f0, %f1
3:      mr      %r3, %r27
        li      %r4, 0
        addi    %r5, %r1, 0x2C
        bl      lb_8000B1CC
        lfs     %f0, 0x2C(%r1)
        lfs     %f1, 4(%r29)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0x30(%r1)
        lfs     %f1, 8(%r29)
        fsubs   %f3, %f0, %f1
        fmuls   %f2, %f2, %f2
        fmadds  %f4, %f3, %f3, %f2
        lis     %r9, k_zero@ha
        lfs     %f0, k_zero@l(%r9)
        fcmpo   %cr0, %f4, %f0
        fmr     %f5, %f4
        bng     4f
        frsqrte %f1, %f4
        lfd     %f2, k_half@l(%r9)
        lfd     %f3, k_three@l(%r9)
        refine
        refine
        refine
        fmul    %f1, %f4, %f1
        frsp    %f5, %f1
4:      lfs     %f0, k_four@l(%r9)
        fcmpo   %cr0, %f5, %f0
        bng     8f
        lfs     %f0, 0x2C(%r1)
        lfs     %f1, 4(%r29)
        fcmpo   %cr0, %f1, %f0
        addi    %r3, %r31, 0xEC
        bng     5f
        addi    %r3, %r31, 0xE8
5:      lfs     %f0, k_1000@l(%r9)
        fdivs   %f0, %f31, %f0
        lfs     %f1, 0(%r3)
        fmadds  %f0, %f5, %f0, %f1
        stfs    %f0, 0(%r3)
8:      lwz     %r3, 0xF8(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0xF8(%r31)
9:      lfd     %f31, 0x40(%r1)
        lwz     %r27, 0x4C(%r1)
        lwz     %r28, 0x50(%r1)
        lwz     %r29, 0x54(%r1)
        lwz     %r30, 0x58(%r1)
        lwz     %r31, 0x5C(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        # Constants, in the sinking blocks' per-frame place (not under test).
        .org    0x80200C08 - BASE
k_magic:
        .long   0x43300000, 0x80000000
k_half:
        .double 0.5
k_three:
        .double 3.0
k_zero:
        .float  0.0
k_four:
        .float  4.0
k_1000:
        .float  1000.0
