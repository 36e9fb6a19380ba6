# The shield's per-frame press depth, drain and break at its guest address,
# written from its steps. 0.0 and 1.0 lie at r2-0x7430 and r2-0x742C, where
# the tests place them.
        .globl  ftCo_800925A4
        .text
        .set    BASE, 0x800925A4
        .set    zero, -0x7430
        .set    one, -0x742C
        .include "sub24d_guest.inc"

        # f1 = the trigger's quotient (t - z) / (1 - z), cd in r3
        .macro  quotient
        lwz     %r3, -0x514C(%r13)
        lfs     %f1, 0x650(%r31)
        lfs     %f0, 0x10(%r3)
        lfs     %f2, one(%r2)
        fsubs   %f1, %f1, %f0
        fsubs   %f0, %f2, %f0
        fdivs   %f1, %f1, %f0
        .endm

start:
ftCo_800925A4:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     1f
        li      %r3, 0
        b       9f
1:      lfs     %f0, 0x199C(%r31)
        stfs    %f0, 0x236C(%r31)
        quotient
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f1, 0x236C(%r31)
        b       3f
2:      quotient
3:      stfs    %f1, 0x199C(%r31)
        lwz     %r3, -0x514C(%r13)
        lfs     %f3, 0x2F0(%r3)
        lfs     %f0, 0x2EC(%r3)
        lfs     %f2, 0x199C(%r31)
        fsubs   %f3, %f3, %f0
        fmadds  %f0, %f2, %f3, %f0
        lfs     %f2, 0x278(%r3)
        fmuls   %f0, %f2, %f0
        lfs     %f1, 0x1998(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1998(%r31)
        lfs     %f0, 0x1998(%r31)
        lfs     %f1, zero(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        stfs    %f1, 0x1998(%r31)
        li      %r4, 0
        lbz     %r0, 0x221A(%r31)
        rlwimi  %r0, %r4, 0, 31, 31
        stb     %r0, 0x221A(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0x221B(%r31)
        lbz     %r3, 0xC(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r4, %r0, 29, 31, 31
        bl      pl_8003E0E8
        mr      %r3, %r30
        bl      ftCo_80098B20
        mr      %r3, %r31
        lis     %r4, 0
        ori     %r4, %r4, 129
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        li      %r3, 1
        b       9f
4:      lfs     %f1, 0x2350(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     5f
        b       8f
5:      lfs     %f2, one(%r2)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x2350(%r31)
        lfs     %f1, 0x2350(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        stfs    %f0, 0x2350(%r31)
8:      li      %r3, 0
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32
