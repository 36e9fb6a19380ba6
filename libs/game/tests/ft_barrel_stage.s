# The stage barrel's states written from their steps at their guest
# addresses: the entry, the fire button, the accessory and the launch.
        .globl  ftCo_8009EB18
        .globl  ftCo_BarrelWait_IASA
        .globl  ftCo_8009EC44
        .globl  ftCo_8009EC70
        .text
        .set    BASE, 0x8009EB18
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"
        .include "ft_barrel_guest.inc"

start:
ftCo_8009EB18:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      ftCommon_8007DB58
        mr      %r3, %r31
        bl      ftCo_8009750C
        mr      %r3, %r31
        bl      ftCo_800DD168
        mr      %r3, %r31
        li      %r4, 293
        change_to_barrel
        lis     %r0, 0x8009
        ori     %r0, %r0, 0xEAF8
        stw     %r0, 0x21E4(%r30)
        lis     %r0, 0x8009
        ori     %r0, %r0, 0xEC44
        stw     %r0, 0x21B0(%r30)
        mr      %r3, %r31
        bl      ftCommon_8007E2FC
        mark_barrel
        lwz     %r3, CD(%r13)
        lwz     %r4, 0x890(%r30)
        lwz     %r5, 0x4DC(%r3)
        lwz     %r6, 0x4E0(%r3)
        stw     %r5, 0x40(%r4)
        stw     %r6, 0x44(%r4)
        lwz     %r5, 0x4E4(%r3)
        lwz     %r6, 0x4E8(%r3)
        lwz     %r7, 0x4EC(%r3)
        stw     %r5, 0x48(%r4)
        stw     %r6, 0x4C(%r4)
        stw     %r7, 0x50(%r4)
        mr      %r3, %r30
        li      %r4, 1
        bl      ftCommon_8007EFC0
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8009EC08
        blr
ftCo_BarrelWait_IASA:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x300
        beq     9f
        bl      Ground_801C4DD0
9:      leave   8

        pad_to  0x8009EC3C
        blr
        blr
ftCo_8009EC44:
        enter   24
        lwz     %r3, 0x2C(%r3)
        addi    %r3, %r3, 0xB0
        addi    %r4, %r1, 0x10
        bl      Ground_801C4DA0
        leave   24

        pad_to  0x8009EC70
        # r3 = gobj, r4 = exit, r5 = hit, f1 = angle
ftCo_8009EC70:
        enter   368
        stmw    %r28, 352(%r1)
        stfd    %f31, 344(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x5E0(%r3)
        stw     %r0, 0x232C(%r31)
        lwz     %r3, 0(%r29)
        lwz     %r4, 4(%r29)
        lwz     %r5, 8(%r29)
        stw     %r3, 0xB0(%r31)
        stw     %r4, 0xB4(%r31)
        stw     %r5, 0xB8(%r31)
        addi    %r3, %r31, 0x6F0
        mr      %r4, %r29
        bl      mpColl_80043680
        mr      %r3, %r31
        bl      ftCamera_80076064
        addi    %r3, %r1, 0x1C
        mr      %r4, %r28
        bl      lbColl_80008D30
        mr      %r3, %r30
        bl      ftColl_800788D4
        launch_angle
        mr      %r3, %r31
        addi    %r4, %r1, 0x1C
        lwz     %r5, 0x24(%r1)
        bl      ftColl_80079EA8
        stfs    %f1, 0x1850(%r31)
        current_hit 0x10, 0x4C
        mr      %r3, %r31
        lfs     %f1, 0x28(%r1)
        bl      Fighter_UnkTakeDamage_8006CC30
        knockback_reaction
        lfd     %f31, 344(%r1)
        lmw     %r28, 352(%r1)
        leave   368
