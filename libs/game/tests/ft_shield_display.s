# The shield joint's scale and the per-frame shield display written from
# their steps at their guest addresses.
        .globl  ftCo_80091D58
        .globl  ftCo_80091E78
        .text
        .set    BASE, 0x80091D58
        .include "ft_shield_guest.inc"

        # r5 = joint data A of the Fighter in r31
        .macro  joint_data_a
        lwz     %r5, 0x10C(%r31)
        lwz     %r5, 0x20(%r5)
        lwz     %r5, 0(%r5)
        lwz     %r5, 8(%r5)
        .endm

start:
ftCo_80091D58:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r31, %r3
        shield_scale %f0, %r31
        stfs    %f0, 0x20(%r1)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        shield_joint %r30, %r31
        set_scale %r30, 0x18
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        pad_to  0x80091E78
ftCo_80091E78:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 0x58(%r1)
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        stw     %r29, 0x4C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        fmr     %f31, %f1
        lbz     %r0, 0x2218(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     1f
        lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     9f
1:      mr      %r3, %r31
        bl      ftCo_80091BC4
        lfs     %f0, 0x2344(%r31)
        lfs     %f1, C_ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        beq     2f
        lwz     %r29, 0x8AC(%r31)
        mr      %r3, %r31
        li      %r4, 38
        bl      ftData_80085E50
        mr      %r5, %r3
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006F4C8
        mr      %r3, %r29
        lfs     %f1, 0x2348(%r31)
        bl      ftAnim_80070710
        lwz     %r5, 0x108(%r31)
        lwz     %r5, 8(%r5)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FB88
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        lfs     %f2, 0x2344(%r31)
        lfs     %f0, C_ONE(%r2)
        fcmpo   %cr0, %f2, %f0
        bnl     3f
        fsubs   %f1, %f0, %f2
        joint_data_a
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070108
3:      lfs     %f0, C_ONE(%r2)
        fcmpo   %cr0, %f31, %f0
        bnl     4f
        fmr     %f1, %f31
        fsubs   %f2, %f0, %f31
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FE9C
        b       5f
4:      mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FF74
        b       5f
2:      lfs     %f0, C_ONE(%r2)
        fcmpo   %cr0, %f31, %f0
        bnl     6f
        fmr     %f1, %f31
        fsubs   %f2, %f0, %f31
        joint_data_a
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070010
        b       5f
6:      joint_data_a
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FA58
5:      shield_scale %f0, %r31
        stfs    %f0, 0x2C(%r1)
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        shield_joint %r29, %r31
        set_scale %r29, 0x24
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 14
        beq     9f
        lwz     %r4, CD(%r13)
        lfs     %f2, 0x2F4(%r4)
        lfs     %f0, C_255(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f1, 0x199C(%r31)
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x40(%r1)
        lwz     %r0, 0x44(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x3C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x38(%r1)
        lfd     %f0, 0x38(%r1)
        lfd     %f3, C_BIAS(%r2)
        fsub    %f0, %f0, %f3
        fadds   %f0, %f2, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x30(%r1)
        lwz     %r4, 0x34(%r1)
        clrlwi  %r4, %r4, 24
        mr      %r3, %r30
        bl      efLib_SetParamAlpha
9:      lfd     %f31, 0x58(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        lwz     %r29, 0x4C(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
