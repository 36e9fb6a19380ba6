# The dynamic-attribute query at its guest address, written from its steps:
# the saved registers and constants of its prologue, the walk of the active
# list, the squared distance, the inline square root and the radius test.
        .text
        .globl  grDynamicAttr_801CA284
grDynamicAttr_801CA284:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stfd    %f29, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lfs     %f29, -0x4C50(%r2)
        lfd     %f30, -0x4C48(%r2)
        lfd     %f31, -0x4C40(%r2)
        lwz     %r31, -0x4D40(%r13)
        b       3f
0:      mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        bl      mpLinesConnected
        cmpwi   %r3, 0
        beq     2f
        lfs     %f1, 0(%r29)
        lfs     %f0, 8(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 4(%r29)
        lfs     %f0, 12(%r31)
        fsubs   %f2, %f2, %f0
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f29
        ble     1f
        frsqrte %f0, %f1
        .rept   3
        fmul    %f2, %f0, %f0
        fmul    %f3, %f30, %f0
        fnmsub  %f2, %f1, %f2, %f31
        fmul    %f0, %f3, %f2
        .endr
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x14(%r1)
        lfs     %f1, 0x14(%r1)
1:      lfs     %f0, 0x18(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lwz     %r3, 4(%r31)
        b       4f
2:      lwz     %r31, 0(%r31)
3:      cmplwi  %r31, 0
        bne     0b
        li      %r3, 0
4:      lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f29, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
        .rept   (0x801CA394 - 0x801CA284 - (. - grDynamicAttr_801CA284)) / 4
        blr
        .endr
