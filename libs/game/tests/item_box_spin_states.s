# The box's falling and carried physics at their guest addresses, written
# from their steps: gravity, the depth damping of a stage box, the random
# wander of the spin rates with their limits, and the joint spin step (the
# rotation copied out, both axes turned and wrapped by 2 pi, copied back,
# the matrix marked dirty unless the joint's flags say otherwise).
        .text
        .globl  itBox_UnkMotion1_Phys, itBox_UnkMotion8_Phys
        .set    BASE, 0x802865A0
        .set    POOL, 0x804DC918

# The joint spin step; r30 = joint, r31 = Item, r29 = the constants' base
# (2 pi at +0, -2 pi at +8). Opens no frame of its own: it uses its
# function's at sp+0x14.
        .macro  spin_axis rot, rate
        lfs     %f1, \rot(%r1)
        lfs     %f0, \rate(%r31)
        fadds   %f1, %f1, %f0
        stfs    %f1, \rot(%r1)
        lfs     %f1, \rot(%r1)
        lfd     %f2, 0(%r29)
        fcmpo   %cr0, %f1, %f2
        ble     1f
        fsub    %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, \rot(%r1)
        b       2f
1:      lfd     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bge     2f
        fadd    %f0, %f1, %f2
        frsp    %f0, %f0
        stfs    %f0, \rot(%r1)
2:
        .endm

        .macro  joint_spin extra_assert
        cmpwi   %r30, 0
        bne     3f
        lis     %r3, 0x804D5230@ha
        addi    %r3, %r3, 0x804D5230@l
        li      %r4, 699
        lis     %r5, 0x804D5238@ha
        addi    %r5, %r5, 0x804D5238@l
        bl      __assert
3:      lwz     %r0, 0x1C(%r30)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x20(%r30)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x24(%r30)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0x28(%r30)
        stw     %r0, 0x20(%r1)
        spin_axis 0x14, 0xDE0
        spin_axis 0x18, 0xDE4
        cmpwi   %r30, 0
        bne     4f
        lis     %r3, 0x804D5230@ha
        addi    %r3, %r3, 0x804D5230@l
        li      %r4, 618
        lis     %r5, 0x804D5238@ha
        addi    %r5, %r5, 0x804D5238@l
        bl      __assert
4:      lwz     %r0, 0x14(%r1)
        stw     %r0, 0x1C(%r30)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x20(%r30)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x24(%r30)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x28(%r30)
        .if \extra_assert
        cmpwi   %r30, 0
        bne     5f
        lis     %r3, 0x804D5230@ha
        addi    %r3, %r3, 0x804D5230@l
        li      %r4, 564
        lis     %r5, 0x804D5238@ha
        addi    %r5, %r5, 0x804D5238@l
        bl      __assert
5:
        .endif
        lwz     %r0, 0x14(%r30)
        andis.  %r4, %r0, 0x0200
        bne     9f
        andis.  %r4, %r0, 0x0080
        bne     6f
        andi.   %r4, %r0, 0x40
        bne     9f
6:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
        .endm

        .macro  prologue
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        .endm

        .macro  epilogue
9:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
        .endm

itBox_UnkMotion1_Phys:
        prologue
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r0, 0xDDC(%r31)
        cmpwi   %r0, 0
        beq     9f
        lis     %r29, falling_consts@ha
        addi    %r29, %r29, falling_consts@l
        lfs     %f0, 0x48(%r31)
        lfs     %f1, 16(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r31)
        joint_spin 0
        epilogue

        .balign 8
falling_consts:
        .long   0x401921FB, 0x54442D18, 0xC01921FB, 0x54442D18
        .long   0x3F733333

# The random change of one spin rate; r29 = the pool.
        .macro  wander rate
        bl      TUL_Randf
        lfs     %f3, 0x28(%r29)
        fsubs   %f1, %f1, %f3
        lfd     %f2, 0x20(%r29)
        lfs     %f4, \rate(%r31)
        fmadd   %f1, %f2, %f1, %f4
        frsp    %f1, %f1
        stfs    %f1, \rate(%r31)
        lfs     %f1, \rate(%r31)
        lfd     %f2, 0x30(%r29)
        fcmpo   %cr0, %f1, %f2
        ble     7f
        lfs     %f0, 0x38(%r29)
        stfs    %f0, \rate(%r31)
        b       8f
7:      lfd     %f2, 0x40(%r29)
        fcmpo   %cr0, %f1, %f2
        bge     8f
        lfs     %f0, 0x48(%r29)
        stfs    %f0, \rate(%r31)
8:
        .endm

        .org    0x8028710C - BASE
itBox_UnkMotion8_Phys:
        prologue
        lis     %r29, POOL@ha
        addi    %r29, %r29, POOL@l
        wander  0xDE0
        wander  0xDE4
        joint_spin 1
        epilogue
