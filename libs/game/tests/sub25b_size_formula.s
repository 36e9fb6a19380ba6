# The size-scaling formula: value f1, scale f2, weight f3; result f1.
        .text
        .globl  ftCo_CalcYScaledKnockback
ftCo_CalcYScaledKnockback:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stfd    %f29, 32(%r1)
        fmr     %f31, %f1
        fmr     %f30, %f2
        fmr     %f29, %f3
        lis     %r12, consts@ha
        addi    %r12, %r12, consts@l
        lfs     %f0, 0(%r12)
        fcmpu   %cr0, %f30, %f0
        bne     1f
        lis     %r3, 0x803C
        ori     %r3, %r3, 0x6F78
        li      %r4, 30
        lis     %r5, 0x803C
        ori     %r5, %r5, 0x6F88
        bl      __assert
1:      lis     %r12, consts@ha
        addi    %r12, %r12, consts@l
        lfs     %f0, 0(%r12)
        fcmpu   %cr0, %f29, %f0
        bne     2f
        fmr     %f1, %f31
        b       9f
2:      bge     3f
        fneg    %f3, %f29
        lfs     %f1, 4(%r12)
        fmr     %f2, %f30
        bl      ftCo_CalcYScaledKnockback
        fdivs   %f1, %f31, %f1
        b       9f
3:      lfs     %f0, 4(%r12)
        fcmpo   %cr0, %f30, %f0
        cror    2, 1, 2
        beq     4f
        fcmpo   %cr0, %f29, %f0
        cror    2, 0, 2
        beq     4f
        fmuls   %f0, %f31, %f30
        fdivs   %f1, %f0, %f29
        b       9f
4:      fsubs   %f0, %f30, %f0
        fmuls   %f0, %f0, %f31
        fmadds  %f1, %f29, %f0, %f31
9:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lfd     %f30, 40(%r1)
        lfd     %f29, 32(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        .balign 4
consts: .float  0.0
        .float  1.0
        .fill   (340 - (. - ftCo_CalcYScaledKnockback)) / 4, 4, 0x4E800020
