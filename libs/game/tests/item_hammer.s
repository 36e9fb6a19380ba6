# The hammer's functions at their guest addresses, written from their
# steps: the same loads, stores, compares, single-precision operations (in
# the guest's operand order) and guest calls, frames of the sizes given;
# the head step is written out in every function that ends with it.
# Constants are read through r2 from words the test writes; callees and the
# unit's own entries handed to the item core are linked by address.
        .text
        .set    BASE, 0x80293D94
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    MINUS_ONE, 0x708        # -1.0
        .set    HUNDRED, 0x70C          # 100.0

        .include "item_kind_small_bodies.inc"

        # r31 = GObj
        .macro  enter32
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        .endm
        .macro  leave32
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

        # No head left (+0xD4C at most 0): model joint 3 and all below it
        # hidden. r31 = GObj.
        .macro  head_step
        lwz     %r4, 0x2C(%r31)
        lwz     %r0, 0xD4C(%r4)
        cmpwi   %r0, 0
        bgt     9f
        mr      %r3, %r31
        li      %r4, 3
        bl      it_80272CC0
        bl      it_80272A3C
9:
        .endm

        .macro  enter_then_head state, flags
        enter32
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        head_step
        leave32
        .endm

        at      0x80293D94, it_80293D94
        enter8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDC9(%r4)
        rlwinm. %r5, %r0, 0, 27, 27
        bne     1f
        rlwinm. %r5, %r0, 0, 26, 26
        beq     1f
        bl      it_8026BC14
1:      leave8

        at      0x80293DCC, it_80293DCC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xC4(%r3)
        lwz     %r31, 4(%r3)
        bl      TUL_Randf
        lfs     %f0, 8(%r31)
        lfs     %f2, HUNDRED(%r2)
        fdivs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lwz     %r3, 4(%r31)
        lwz     %r0, 0(%r31)
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        lwz     %r0, 0(%r31)
        add     %r3, %r3, %r0
        b       2f
1:      li      %r3, 0
2:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        at      0x80293E34, it_80293E34
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xD4C(%r30)
        cmpwi   %r3, 0
        ble     5f
        subi    %r0, %r3, 1
        stw     %r0, 0xD4C(%r30)
        mr      %r3, %r31
        li      %r4, 3
        bl      it_80272CC0
        li      %r4, 0
        addi    %r5, %r1, 0x30
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80272CC0
        li      %r4, 0
        addi    %r5, %r1, 0x24
        bl      lb_8000B1CC
        lfs     %f1, 0x30(%r1)
        lfs     %f0, 0x24(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x18(%r1)
        lfs     %f1, 0x34(%r1)
        lfs     %f0, 0x28(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x20(%r1)
        addi    %r3, %r1, 0x18
        bl      lbVector_Normalize
        li      %r29, 0
        lfs     %f1, 0x18(%r1)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        li      %r29, 1
1:      lfs     %f1, 0x18(%r1)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      stfs    %f1, 0x18(%r1)
        cmpwi   %r29, 0
        beq     3f
        lfs     %f1, MINUS_ONE(%r2)
        b       4f
3:      lfs     %f1, ONE(%r2)
4:      lwz     %r3, 0x518(%r30)
        addi    %r4, %r1, 0x30
        addi    %r5, %r1, 0x18
        bl      it_80299C48
5:      head_step
        lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

        at      0x80293F58, itHammer_Logic28_Spawned
        enter8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xD4C(%r4)
        bl      it_8029402C
        leave8

        at      0x80293F84, it_80293F84
        enter32
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        bl      it_8026B390
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        head_step
        leave32

        at      0x80293FF4, itHammer_UnkMotion0_Anim
        zero
        at      0x80293FFC, itHammer_UnkMotion0_Phys
        blr
        at      0x80294000, itHammer_UnkMotion0_Coll
        step    it_8026D62C, it_8029402C
        at      0x8029402C, it_8029402C
        enter_then_head 1, 2
        at      0x80294080, itHammer_UnkMotion4_Anim
        zero
        at      0x802940B8, itHammer_UnkMotion1_Coll
        air_coll it_80293F84

        at      0x802940FC, itHammer_Logic28_PickedUp
        enter32
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, it_80293D94@ha
        addi    %r0, %r3, it_80293D94@l
        lwz     %r4, 0x2C(%r31)
        stw     %r0, 0xD28(%r4)
        head_step
        mr      %r3, %r31
        bl      it_802725D4
        leave32

        at      0x80294170, itHammer_UnkMotion3_Anim
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r4)
        cmpwi   %r0, 0
        bne     1f
        bl      it_802941A4
1:      li      %r3, 0
        leave8

        at      0x802941A4, it_802941A4
        enter_then_head 3, 2
        at      0x802941F8, itHammer_Logic28_Dropped
        enter_then_head 1, 6
        at      0x8029427C, itHammer_UnkMotion4_Coll
        on_floor
        at      0x802942B0, itHammer_Logic28_EnteredAir
        enter_then_head 5, 2
        at      0x80294304, itHammer_UnkMotion5_Anim
        zero
        at      0x8029430C, itHammer_UnkMotion5_Phys
        blr
        at      0x80294310, itHammer_UnkMotion5_Coll
        either_step it_80293F84, it_8029402C
        at      0x80294344, itHammer_Logic28_EvtUnk
        one_call it_8026B894
