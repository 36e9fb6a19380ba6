# The shield stun written from its steps at its guest addresses: the
# shield-hit callback, the stun length, the stun entry, the two stick nudges,
# the stun animation and its collision callback.
        .globl  ftCo_80092E50
        .globl  ftCo_80092ED8
        .globl  ftCo_80092F2C
        .globl  ftCo_80093240
        .globl  ftCo_800932DC
        .globl  ftCo_GuardSetOff_Anim
        .globl  ftCo_GuardSetOff_Coll
        .text
        .set    BASE, 0x80092E50
        .include "ft_shield_guest.inc"

        # f1 = the stun length for the damage in r3 and the press depth in
        # f1; the conversion double at \conv(r1); r4, f0, f2, f3 are used.
        .macro  stun_length conv
        lwz     %r4, CD(%r13)
        lfs     %f2, 0x2E8(%r4)
        lfs     %f3, 0x2E4(%r4)
        fsubs   %f2, %f2, %f3
        fmadds  %f2, %f1, %f2, %f3
        lfs     %f0, C_ONE(%r2)
        fsubs   %f2, %f0, %f2
        xoris   %r0, %r3, 0x8000
        stw     %r0, \conv + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \conv(%r1)
        lfd     %f0, \conv(%r1)
        lfd     %f3, C_BIAS(%r2)
        fsubs   %f0, %f0, %f3
        fmuls   %f2, %f0, %f2
        lfs     %f0, 0x28C(%r4)
        lfs     %f3, 0x290(%r4)
        fmadds  %f1, %f0, %f2, %f3
        .endm

start:
ftCo_80092E50:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r5, 0x19B0(%r30)
        lwz     %r0, 4(%r30)
        li      %r4, 0
        cmpwi   %cr1, %r5, 10
        bne     %cr1, 1f
        li      %r4, 1
1:      cmpwi   %r0, 14
        bne     2f
        bl      ftUv_Shield_8012C600
        b       3f
2:      bl      ftCo_80092F2C
3:      lwz     %r0, 0x19B0(%r30)
        cmpwi   %r0, 10
        bne     9f
        mr      %r3, %r31
        bl      ftCo_800C36DC
9:      lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x80092ED8
ftCo_80092ED8:
        stwu    %r1, -24(%r1)
        stun_length 0x10
        addi    %r1, %r1, 24
        blr

        pad_to  0x80092F2C
ftCo_80092F2C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 0x70(%r1)
        stw     %r31, 0x64(%r1)
        stw     %r30, 0x60(%r1)
        stw     %r29, 0x5C(%r1)
        stw     %r28, 0x58(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        li      %r5, 0
        change_state %r30, 181
        lis     %r3, 0x8009
        addi    %r3, %r3, 0x3240
        stw     %r3, 0x21D0(%r31)
        li      %r0, 254
        stb     %r0, 0x670(%r31)
        lis     %r3, 0x8009
        addi    %r3, %r3, 0x32DC
        stw     %r3, 0x21D8(%r31)
        lbz     %r0, 0x221C(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     1f
        shield_joint %r28, %r31
        colour_effect 1049, %r30, %r31, %r28
        set_bit 0x2219, 0x80, %r31
1:      lwz     %r3, 0x19A4(%r31)
        lfs     %f1, 0x199C(%r31)
        stun_length 0x50
        fmr     %f31, %f1
        lwz     %r3, 0x28(%r30)
        bl      lbGetJObjEndFrame
        lfs     %f0, C_TENTH(%r2)
        fadds   %f1, %f0, %f1
        fdivs   %f1, %f1, %f31
        mr      %r3, %r30
        bl      ftAnim_SetAnimRate
        cmpwi   %r29, 0
        bne     2f
        lwz     %r4, CD(%r13)
        lfs     %f0, 0x294(%r4)
        fmuls   %f1, %f31, %f0
        lbz     %r0, 0x221C(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     3f
        lwz     %r4, CD(%r13)
        lfs     %f0, 0x2BC(%r4)
        fmuls   %f1, %f1, %f0
3:      lwz     %r4, CD(%r13)
        lfs     %f0, 0x298(%r4)
        fcmpo   %cr0, %f0, %f1
        bnl     4f
        fmr     %f1, %f0
4:      lfs     %f0, 0x19AC(%r31)
        lfs     %f2, C_ZERO(%r2)
        fcmpo   %cr0, %f0, %f2
        blt     5f
        fneg    %f1, %f1
5:      stfs    %f1, 0xEC(%r31)
2:      shield_bubble 0x38, %r30, %r31
        shield_scale %f0, %r31
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
        shield_joint %r28, %r31
        set_scale %r28, 0x2C
        lfd     %f31, 0x70(%r1)
        lwz     %r31, 0x64(%r1)
        lwz     %r30, 0x60(%r1)
        lwz     %r29, 0x5C(%r1)
        lwz     %r28, 0x58(%r1)
        lwz     %r0, 124(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

        # The nudge along the floor by the stick times ftCommonData+\per.
        .macro  nudge per
        lfs     %f1, 0x620(%r4)
        lfs     %f0, \per(%r5)
        fmuls   %f0, %f1, %f0
        lfs     %f2, 0x4C0(%r5)
        fmuls   %f0, %f2, %f0
        lfs     %f1, 0x848(%r4)
        lfs     %f2, 0xB0(%r4)
        fmadds  %f1, %f1, %f0, %f2
        stfs    %f1, 0xB0(%r4)
        lfs     %f1, 0x844(%r4)
        fneg    %f1, %f1
        lfs     %f2, 0xB4(%r4)
        fmadds  %f1, %f1, %f0, %f2
        stfs    %f1, 0xB4(%r4)
        .endm

        # Returns unless |stick x| is at least ftCommonData+0x4B0; r5 = cd.
        .macro  stick_far_enough
        lfs     %f1, 0x620(%r4)
        lfs     %f0, C_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     100f
        fneg    %f1, %f1
100:    lwz     %r5, CD(%r13)
        lfs     %f0, 0x4B0(%r5)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bnelr
        .endm

        pad_to  0x80093240
ftCo_80093240:
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221A(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        beqlr
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        bnelr
        stick_far_enough
        lbz     %r0, 0x670(%r4)
        lwz     %r6, 0x4B4(%r5)
        cmpw    %r0, %r6
        bgelr
        nudge   0x4B8
        li      %r0, 254
        stb     %r0, 0x670(%r4)
        blr

        pad_to  0x800932DC
ftCo_800932DC:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        bnelr
        stick_far_enough
        nudge   0x4BC
        blr

        pad_to  0x80093354
ftCo_GuardSetOff_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 0x64(%r1)
        stw     %r30, 0x60(%r1)
        stw     %r29, 0x5C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftCo_80093BC0
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        beq     1f
        shield_scale %f0, %r31
        stfs    %f0, 0x50(%r1)
        stfs    %f0, 0x4C(%r1)
        stfs    %f0, 0x48(%r1)
        shield_joint %r29, %r31
        set_scale %r29, 0x48
        b       9f
1:      lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     2f
        drop_shield %r30, %r31, 9f
        b       9f
2:      lwz     %r0, 4(%r31)
        cmpwi   %r0, 14
        bne     4f
        mr      %r3, %r30
        bl      ftUv_Shield_8012C1D4
        b       9f
4:      hold_shield %r30, %r31, %r29, 0x30
9:      lwz     %r31, 0x64(%r1)
        lwz     %r30, 0x60(%r1)
        lwz     %r29, 0x5C(%r1)
        lwz     %r0, 108(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr

        pad_to  0x8009365C
ftCo_GuardSetOff_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221A(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     1f
        bl      ft_80084104
        b       2f
1:      bl      ft_800845B4
2:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
