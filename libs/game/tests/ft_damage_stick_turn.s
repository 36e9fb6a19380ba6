# The turn of the knockback velocity toward the control stick at its guest
# address, written from its steps, with its constants below r2.
        .globl  ftCo_8008E5A4
        .text
        .set    BASE, 0x8008E5A4
        .set    K0, -0x750C
        .set    EPS, -0x7530
        .set    PIDEG, -0x752C
        .set    H, -0x7528
        .set    T, -0x7520
        .set    CD, -0x514C
        .include "ft_damage_hit_guest.inc"

start:
ftCo_8008E5A4:
        enter   88
        stfd    %f31, 0x50(%r1)
        stfd    %f30, 0x48(%r1)
        stfd    %f29, 0x40(%r1)
        stfd    %f28, 0x38(%r1)
        stfd    %f27, 0x30(%r1)
        stw     %r31, 0x2C(%r1)
        mr      %r31, %r3
        lfs     %f1, 0x620(%r31)
        lfs     %f2, 0x624(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bne     1f
        fcmpo   %cr0, %f2, %f0
        beq     9f
1:      lfs     %f31, 0x8C(%r31)
        lfs     %f30, 0x90(%r31)
        fneg    %f3, %f31
        fmuls   %f4, %f30, %f30
        fmadds  %f29, %f3, %f3, %f4
        lfs     %f0, EPS(%r2)
        fcmpo   %cr0, %f29, %f0
        blt     9f
        fmuls   %f4, %f3, %f2
        fmadds  %f4, %f30, %f1, %f4
        fmuls   %f4, %f4, %f4
        fdivs   %f28, %f4, %f29
        stfs    %f1, 0x20(%r1)
        stfs    %f2, 0x24(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x28(%r1)
        addi    %r3, %r31, 0x8C
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x14
        bl      PSVECCrossProduct
        fmr     %f1, %f30
        fmr     %f2, %f31
        bl      atan2f
        fmr     %f27, %f1
        fmuls   %f0, %f30, %f30
        fmadds  %f1, %f31, %f31, %f0
        inline_sqrtf H, T
        fmr     %f29, %f1
        lfs     %f0, 0x1C(%r1)
        lfs     %f2, K0(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     3f
        fneg    %f28, %f28
3:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x1A8(%r3)
        lfs     %f1, PIDEG(%r2)
        fmuls   %f0, %f1, %f0
        fmadds  %f28, %f0, %f28, %f27
        fmr     %f1, %f28
        bl      cosf
        fmuls   %f0, %f29, %f1
        stfs    %f0, 0x8C(%r31)
        fmr     %f1, %f28
        bl      sinf
        fmuls   %f0, %f29, %f1
        stfs    %f0, 0x90(%r31)
9:      lwz     %r31, 0x2C(%r1)
        lfd     %f31, 0x50(%r1)
        lfd     %f30, 0x48(%r1)
        lfd     %f29, 0x40(%r1)
        lfd     %f28, 0x38(%r1)
        lfd     %f27, 0x30(%r1)
        leave   88
        pad_to  0x8008E714
