# The item barrel's states written from their steps at their guest
# addresses: the callbacks, the entry, the countdowns, the accessory, the
# owner credit and the launch.
        .globl  ftCo_Barrel_Enter
        .globl  ftCo_Barrel_Anim
        .globl  ftCo_Barrel_IASA
        .globl  fn_800C9290
        .globl  ftCo_800C92E4
        .text
        .set    BASE, 0x800C9058
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"
        .include "ft_barrel_guest.inc"

start:
ftCo_Barrel_Death2_Cb:
        enter   8
        bl      ftCo_Barrel_Take_Dmg_Cb
        leave   8

        pad_to  0x800C9078
ftCo_Barrel_Enter:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        lwz     %r30, 0x2C(%r3)
        bl      ftCommon_8007DB58
        mr      %r3, %r31
        bl      ftCo_8009750C
        mr      %r3, %r31
        bl      ftCo_800DD168
        mr      %r3, %r31
        li      %r4, 340
        change_to_barrel
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x9058
        stw     %r0, 0x21E4(%r30)
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x9264
        stw     %r0, 0x21B0(%r30)
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x9198
        stw     %r0, 0x21DC(%r30)
        lbz     %r0, 0x221D(%r30)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x221D(%r30)
        mr      %r3, %r29
        bl      it_802960B8
        stw     %r3, 0x2340(%r30)
        mr      %r3, %r29
        bl      it_802960CC
        stw     %r3, 0x2344(%r30)
        stw     %r29, 0x2348(%r30)
        mr      %r3, %r30
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        bl      ftCommon_8007E2FC
        mark_barrel
        mr      %r3, %r30
        li      %r4, 1
        bl      ftCommon_8007EFC0
        lwz     %r3, 0x2348(%r30)
        mr      %r4, %r31
        li      %r5, 0
        bl      ftColl_800787B4
        lwz     %r29, 28(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x800C9198
ftCo_Barrel_Take_Dmg_Cb:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x2348(%r4)
        bl      it_80295F38
        leave   8

        pad_to  0x800C91C0
ftCo_Barrel_Anim:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x2340(%r4)
        cmplwi  %r3, 0
        beq     9f
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r4)
        cmplwi  %r0, 0
        bne     9f
        lwz     %r3, 0x2348(%r4)
        bl      it_80295F38
9:      leave   8

        pad_to  0x800C9208
ftCo_Barrel_IASA:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x2344(%r4)
        cmplwi  %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, 0x2344(%r4)
1:      lwz     %r0, 0x2344(%r4)
        cmplwi  %r0, 0
        bne     9f
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x300
        beq     9f
        lwz     %r3, 0x2348(%r4)
        bl      it_80295F38
9:      leave   8

        pad_to  0x800C925C
        blr
        blr
ftCo_Barrel_Accessory1_Cb:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x2348(%r4)
        addi    %r4, %r4, 0xB0
        bl      it_8026C334
        leave   8

        pad_to  0x800C9290
fn_800C9290:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2348(%r31)
        bl      itGetOwner
        mr      %r30, %r3
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftColl_8007B8CC
9:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800C92E4
        # r3 = gobj, r4 = exit, r5 = barrel position, r6 = hit, f1 = angle
ftCo_800C92E4:
        enter   408
        stmw    %r26, 384(%r1)
        stfd    %f31, 376(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        lwz     %r26, 0x28(%r3)
        cmplwi  %r26, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C98
        li      %r4, 979
        addi    %r5, %r3, 8
        bl      __assert
        # (the assert on the local's address cannot fire)
1:      lwz     %r3, 0x38(%r26)
        lwz     %r4, 0x3C(%r26)
        lwz     %r5, 0x40(%r26)
        stw     %r3, 0x30(%r1)
        stw     %r4, 0x34(%r1)
        stw     %r5, 0x38(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x24
        bl      ftLib_GetCameraBonePos
        lfs     %f0, 0(%r29)
        lfs     %f1, 0x30(%r1)
        fadds   %f0, %f0, %f1
        lfs     %f1, 0x24(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r31)
        lfs     %f0, 4(%r29)
        lfs     %f1, 0x34(%r1)
        fadds   %f0, %f0, %f1
        lfs     %f1, 0x28(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xB4(%r31)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0xB8(%r31)
        addi    %r3, %r31, 0x6F0
        mr      %r4, %r28
        bl      mpColl_80043680
        addi    %r3, %r1, 0x3C
        mr      %r4, %r27
        bl      lbColl_80008D30
        launch_angle
        mr      %r3, %r31
        addi    %r4, %r1, 0x3C
        lwz     %r5, 0x44(%r1)
        bl      ftColl_80079EA8
        stfs    %f1, 0x1850(%r31)
        current_hit 0x18, 0x6C
        lwz     %r3, 0x2348(%r31)
        mr      %r4, %r30
        li      %r5, 0
        bl      ftColl_800787B4
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x9290
        stw     %r0, 0x21EC(%r31)
        knockback_reaction
        lfd     %f31, 376(%r1)
        lmw     %r26, 384(%r1)
        leave   408
