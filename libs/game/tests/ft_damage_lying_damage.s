# The hit on a lying fighter (the damage limit converted through the stack),
# the lying damage's entry and its timer at their guest addresses, written
# from their steps.
        .include "ft_damage_guest.inc"
        .text
        .globl  ftCo_8009F0F0, ftCo_8009F184, ftCo_DownDamage_Anim

# 0x8009F0F0
ftCo_8009F0F0:
        enter   24
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 183
        blt     2f
        cmpwi   %r0, 185
        ble     1f
        cmpwi   %r0, 191
        blt     2f
        cmpwi   %r0, 193
        bgt     2f
1:      lbz     %r0, 0x2224(%r4)
        andi.   %r0, %r0, 0x20
        bne     3f
        common  %r5
        lwz     %r0, 0x428(%r5)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x1838(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     2f
3:      bl      ftCo_8009F184
        li      %r3, 1
        b       4f
2:      li      %r3, 0
4:      leave   24

        .org    0x8009F184 - 0x8009F0F0
ftCo_8009F184:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x10(%r31)
        li      %r4, 193
        cmpwi   %r0, 184
        bne     1f
        li      %r4, 185
1:      lfs     %f1, 0x2C(%r31)
        bl      ftCo_8008DCE0
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCommon_8007E2F4
        lwz     %r31, 20(%r1)
        leave   24

        .org    0x8009F1E0 - 0x8009F0F0
ftCo_DownDamage_Anim:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lying_timer_tick %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        lwz     %r0, 0xE0(%r30)
        cmpwi   %r0, 1
        beq     5f
        lfs     %f1, 0x2340(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        lwz     %r0, 0x10(%r30)
        li      %r4, 194
        cmpwi   %r0, 185
        bne     2f
        li      %r4, 186
2:      bl      ftCo_80098160
        b       9f
3:      bl      ftCo_80097F38
        b       9f
5:      lbz     %r0, 0x2224(%r30)
        andi.   %r0, %r0, 0x20
        beq     6f
        bl      ftCo_80090780
        b       9f
6:      bl      ftCo_Fall_Enter
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
