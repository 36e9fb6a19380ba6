# The reflecting guard written from its steps at its guest addresses: the
# precise-guard test of a raise, the reflect bubble and its callback, both
# entries, the window update, the state's animation and interrupt callbacks,
# the shield's position and size and the precise-guard hit.
        .globl  ftCo_80093694
        .globl  ftCo_8009370C
        .globl  ftCo_80093790
        .globl  ftCo_80093850
        .globl  ftCo_8009388C
        .globl  ftCo_800939B4
        .globl  ftCo_80093A50
        .globl  ftCo_80093BC0
        .globl  ftCo_GuardReflect_Anim
        .globl  ftCo_GuardReflect_IASA
        .globl  ftCo_80094098
        .globl  ftCo_80094138
        .text
        .set    BASE, 0x80093694
        .include "ft_shield_guest.inc"



        # Words 7, 5 and 6 at an entry.
        .macro  windows fp
        li      %r0, 0
        stw     %r0, 0x235C(\fp)
        lwz     %r4, CD(%r13)
        lfs     %f0, 0x2A4(%r4)
        stfs    %f0, 0x2354(\fp)
        lfs     %f0, 0x2B4(%r4)
        stfs    %f0, 0x2358(\fp)
        .endm

        # Lowers the countdown at \word by 1.0 while bit \bit of
        # Fighter+0x221C is set; falls through when it went below zero, else
        # goes to \next.
        .macro  countdown word, bit, fp, next
        lbz     %r0, 0x221C(\fp)
        rlwinm. %r0, %r0, 0, \bit, \bit
        beq     \next
        lfs     %f1, \word(\fp)
        lfs     %f0, C_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \word(\fp)
        lfs     %f1, \word(\fp)
        lfs     %f0, C_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     \next
        .endm

        .macro  window_update d, gobj, fp
        lbz     %r0, 0x221C(\fp)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     200f
        clear_bit 0x221C, 0x10, \fp
200:    countdown 0x2354, 25, \fp, 201f
        clear_bit 0x221C, 0x40, \fp
        clear_bit 0x2218, 0x10, \fp
        shield_bubble \d, \gobj, \fp
201:    countdown 0x2358, 26, \fp, 202f
        clear_bit 0x221C, 0x20, \fp
202:
        .endm

start:
ftCo_80093694:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, CD(%r13)
        lwz     %r6, 0x2A0(%r5)
        xoris   %r0, %r6, 0x8000
        stw     %r0, 0xC(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x8(%r1)
        lfd     %f0, 0x8(%r1)
        lfd     %f1, C_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x2340(%r4)
        fcmpo   %cr0, %f1, %f0
        bnl     1f
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x60
        beq     1f
        lbz     %r0, 0x672(%r4)
        cmpw    %r0, %r6
        bge     1f
        bl      ftCo_80093850
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x8009370C
ftCo_8009370C:
        blr

        pad_to  0x80093790
ftCo_80093790:
        save2   40
        stw     %r29, 0x1C(%r1)
        bl      ftCommon_8007DB24
        shield_joint %r29, %r31
        colour_effect 1050, %r30, %r31, %r29
        set_bit 0x2219, 0x80, %r31
        mr      %r3, %r31
        li      %r4, 128
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r29, 0x1C(%r1)
        restore2 40

        pad_to  0x80093850
ftCo_80093850:
        by_kind ftUv_Shield_8012C850, ftCo_8009388C

        pad_to  0x8009388C
ftCo_8009388C:
        save2   72
        lis     %r5, 0x2000
        ori     %r5, %r5, 2
        mr      %r3, %r30
        li      %r4, 182
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, C_ONE(%r2)
        lfs     %f3, C_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        li      %r0, 254
        stb     %r0, 0x672(%r31)
        clear_bit 0x221A, 0x01, %r31
        clear_bit 0x221B, 0x80, %r31
        set_bit 0x221C, 0x10, %r31
        set_bit 0x221C, 0x40, %r31
        set_bit 0x221C, 0x20, %r31
        windows %r31
        lis     %r5, 0x8009
        addi    %r5, %r5, 0x3790
        reflect_bubble 0x14, 0x38, %r30, %r31
        restore2 72

        pad_to  0x800939B4
ftCo_800939B4:
        save2   24
        by_kind_with_18 ftUv_Shield_8012C914, ftCo_80093A50
        restore2 24

        pad_to  0x80093A50
ftCo_80093A50:
        save2   104
        lis     %r5, 0x2000
        change_state %r30, 182
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r0, 254
        stb     %r0, 0x672(%r31)
        set_bit 0x221C, 0x10, %r31
        set_bit 0x221C, 0x40, %r31
        set_bit 0x221C, 0x20, %r31
        windows %r31
        shield_bubble 0x08, %r30, %r31
        lis     %r5, 0x8009
        addi    %r5, %r5, 0x3790
        reflect_bubble 0x20, 0x48, %r30, %r31
        mr      %r3, %r30
        bl      ftCo_800921DC
        restore2 104

        pad_to  0x80093BC0
ftCo_80093BC0:
        save2   48
        window_update 0x14, %r30, %r31
        restore2 48

        pad_to  0x80093CD0
ftCo_GuardReflect_Anim:
        save2   72
        stw     %r29, 0x3C(%r1)
        window_update 0x24, %r30, %r31
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, C_ONE(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2340(%r31)
        mr      %r3, %r30
        bl      ftCo_800925A4
        cmpwi   %r3, 0
        bne     9f
        lfs     %f1, 0x2340(%r31)
        lfs     %f0, 0x2E8(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     5f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 14
        bne     6f
        mr      %r3, %r30
        bl      ftUv_Shield_8012C1D4
        b       9f
6:      lis     %r5, 0x2000
        change_state %r30, 179
        shield_joint %r29, %r31
        mr      %r3, %r30
        li      %r4, 1048
        mr      %r5, %r29
        bl      ftCo_80092158
        set_bit 0x2219, 0x80, %r31
        mr      %r3, %r30
        bl      ftCo_80092450
        mr      %r3, %r30
        lfs     %f1, C_ONE(%r2)
        bl      ftCo_80091E78
        b       9f
5:      lfs     %f1, 0x2340(%r31)
        lfs     %f0, 0x2E8(%r31)
        fdivs   %f1, %f1, %f0
        mr      %r3, %r30
        bl      ftCo_80091E78
9:      lwz     %r29, 0x3C(%r1)
        restore2 72


        pad_to  0x80093EC0
ftCo_GuardReflect_IASA:
        save2   40
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 0, 0
        bne     1f
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
1:      lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f1, 0x2350(%r31)
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     7f
2:      lbz     %r0, 0x221B(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     3f
        lbz     %r0, 0x2218(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     7f
3:      lwz     %r0, 0x235C(%r31)
        cmpwi   %r0, 0
        beq     4f
        lwz     %r3, 0x235C(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x235C(%r31)
4:      action_test ftCo_8009515C, %r30
        action_test ftCo_8009980C, %r30
        action_test ftCo_8009917C, %r30
        action_test ftCo_800D8B9C, %r30
        action_test ftCo_Catch_CheckInput, %r30
        action_test ftCo_800CB024, %r30
        mr      %r3, %r30
        bl      ftCo_8009A080
        b       9f
7:      drop_shield %r30, %r31, 9f
9:      restore2 40

        pad_to  0x80094098
ftCo_80094098:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 0x24(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r5, %r4
        shield_joint %r3, %r31
        li      %r4, 0
        bl      lb_8000B1CC
        shield_scale %f1, %r31
        lwz     %r31, 0x24(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        pad_to  0x80094138
ftCo_80094138:
        lwz     %r4, CD(%r13)
        lwz     %r0, 0x2B8(%r4)
        stw     %r0, 0x235C(%r3)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x2350(%r3)
        blr
