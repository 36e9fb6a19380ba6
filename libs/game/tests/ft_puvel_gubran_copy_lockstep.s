# The copying kind's charged punch at its guest address, written from its
# steps: the ground punch's effect stage, its damages latched by truncation
# and set with the level, its lunge and its end; the callees are the test's
# stand-ins.
        .text
        .globl  ftPv_GuSpecialN_Anim
        .set    BASE, 0x800FFC94
        .set    KBIAS, -0x7000          # double 2^52 + 2^31

ftPv_GuSpecialN_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r3, 0x2348(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2348(%r31)
1:      lwz     %r0, 0x2348(%r31)
        cmplwi  %r0, 1
        bne     2f
        lwz     %r3, 0x2348(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2348(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        li      %r3, 1193
        bne     3f
        li      %r3, 1194
3:      lwz     %r5, 0x5E8(%r31)
        lwz     %r5, 0(%r5)
        mr      %r4, %r30
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
2:      lwz     %r0, 0x914(%r31)
        cmplwi  %r0, 0
        beq     4f
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 0
        bne     5f
        li      %r0, 1
        stw     %r0, 0x2344(%r31)
5:      lwz     %r0, 0x2350(%r31)
        cmpwi   %r0, -1
        bne     6f
        lfs     %f0, 0x920(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x2350(%r31)
6:      lwz     %r4, 0x2350(%r31)
        lwz     %r5, 0x234C(%r31)
        lwz     %r0, 0x194(%r29)
        mullw   %r0, %r5, %r0
        add     %r4, %r4, %r0
        addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0
        lwz     %r0, 0x2354(%r31)
        cmpwi   %r0, -1
        bne     7f
        lfs     %f0, 0xA58(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x2354(%r31)
7:      lwz     %r4, 0x2354(%r31)
        lwz     %r5, 0x234C(%r31)
        lwz     %r0, 0x194(%r29)
        mullw   %r0, %r5, %r0
        add     %r4, %r4, %r0
        addi    %r3, %r31, 0xA4C
        mr      %r5, %r30
        bl      ftColl_8007ABD0
4:      lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 1
        bne     8f
        li      %r0, 2
        stw     %r0, 0x2344(%r31)
        lwz     %r3, 0x2C(%r30)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f2, 0x2C(%r3)
        lfs     %f1, 0x198(%r4)
        lwz     %r0, 0x234C(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfd     %f3, KBIAS(%r2)
        fsubs   %f0, %f0, %f3
        fmuls   %f0, %f1, %f0
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0xEC(%r3)
8:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        li      %r0, 0
        stw     %r0, 0x22E8(%r31)
        lwz     %r3, 0x2C(%r30)
        stw     %r0, 0x21D4(%r3)
        stw     %r0, 0x21D8(%r3)
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
