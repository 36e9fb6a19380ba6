# The Wembel written from its steps at its guest addresses, for the
# lockstep tests of its ports: the opponent search, the collision steps of
# the standing states, the ceiling walk and the pause, the pause's walk on,
# the catch from the air, the let-go states and the release.
        .set    BASE, 0x802D9A2C

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # int in \src to a single in \dst through the frame's word pair at 8(r1)
        .macro  to_single dst, src
        xoris   %r0, \src, 0x8000
        stw     %r0, 0xC(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x8(%r1)
        lfd     \dst, 0x8(%r1)
        ld      %f13, SIGNED
        fsubs   \dst, \dst, %f13
        .endm

        .macro  enter3 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .endm
        .macro  leave3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        # r31 = gobj, r30 = item, r29 = attribute block
        .macro  item_and_attrs
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm

        # The collision step of the standing states.
        .macro  standing_collision
        enter3  64
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 1
        bne     1f
        bl      it_80276214
        addi    %r31, %r30, 0x378
        mr      %r3, %r31
        bl      mpColl_8004C750
        lwz     %r0, 4(%r31)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 8(%r31)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 0xC(%r31)
        stw     %r0, 0x54(%r30)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 0x188(%r31)
        stw     %r0, 0xC30(%r30)
2:      mr      %r3, %r29
        bl      it_802762D8
        b       3f
1:      lis     %r4, it_802DAA10@ha
        addi    %r4, %r4, it_802DAA10@l
        mr      %r3, %r29
        bl      it_8026D6F4
3:      mr      %r3, %r29
        bl      it_8027C794
        leave3  64
        .endm

        # The state-0 entry steps, inline, on r31.
        .macro  rest_steps
        mr      %r3, %r31
        bl      it_8027CAD8
        mr      %r3, %r31
        bl      it_8026D5CC
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
        mr      %r3, %r31
        bl      it_80275270
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        .endm

        # A let-go state's animation with its selector.
        .macro  let_go selector
        enter2  56
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xE20(%r30)
        to_single %f1, %r3
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x38(%r4)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        mr      %r3, %r31
        li      %r4, \selector
        li      %r5, 0
        bl      it_802DBAF0
1:      lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 39
        ble     2f
        li      %r0, 120
        stw     %r0, 0xE20(%r30)
        rest_steps
        b       3f
2:      addi    %r3, %r3, 1
        stw     %r3, 0xE20(%r30)
3:      li      %r3, 0
        leave2  56
        .endm

        # The walk entry steps of the pause's end: \first and \second the
        # velocity words stored 0.0 in that order.
        .macro  walk_on first, second, state
        lwz     %r3, 0(%r29)
        lfs     %f0, 4(%r3)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, \first(%r30)
        stw     %r0, \second(%r30)
        mr      %r3, %r31
        bl      it_802756E0
        lwz     %r0, 0x18(%r29)
        stw     %r0, 0xE20(%r30)
        li      %r0, 60
        stw     %r0, 0xE18(%r30)
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, 1
        bl      Item_80268E5C
        .endm

        # The reach goes to an integer and back through the word pair at
        # 8(r1), below the Vec3 and the saved registers.
        .text
        .globl  it_802D9A2C
it_802D9A2C:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stmw    %r27, 36(%r1)
        item_and_attrs
        li      %r0, 0
        stw     %r0, 0xE10(%r30)
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 7
        bne     1f
        lfs     %f0, 0x20(%r29)
        b       2f
1:      lfs     %f0, 0x1C(%r29)
2:      fctiwz  %f0, %f0
        stfd    %f0, 0x8(%r1)
        lwz     %r28, 0xC(%r1)
        addi    %r3, %r30, 0x4C
        li      %r4, 0
        bl      ftLib_FindNearestOpponent
        mr.     %r27, %r3
        beq     9f
        bl      it_8027CA7C
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r27
        addi    %r4, %r1, 0x10
        bl      ftLib_GetPos
        lfs     %f1, 0x10(%r1)
        lfs     %f0, 0x4C(%r30)
        fsubs   %f0, %f1, %f0
        fabs    %f2, %f0
        to_single %f1, %r28
        fcmpo   %cr0, %f2, %f1
        bge     9f
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x50(%r30)
        fsubs   %f0, %f1, %f0
        fabs    %f2, %f0
        lfs     %f1, 0x24(%r29)
        fcmpo   %cr0, %f2, %f1
        bge     9f
        stw     %r27, 0xE24(%r30)
        lfs     %f1, 0x10(%r1)
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f1, %f0
        li      %r0, 1
        bge     3f
        li      %r0, -1
3:      stw     %r0, 0xE10(%r30)
9:      lwz     %r3, 0xE10(%r30)
        lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        at      0x802D9EF4
        .globl  itWembel_UnkMotion0_Coll
itWembel_UnkMotion0_Coll:
        standing_collision

        at      0x802DA05C
        .globl  itWembel_UnkMotion7_Coll
itWembel_UnkMotion7_Coll:
        standing_collision

        at      0x802DA730
        .globl  itWembel_UnkMotion2_Coll
itWembel_UnkMotion2_Coll:
        prologue 64
        mr      %r28, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        addi    %r31, %r30, 0x378
        bl      it_80276214
        mr      %r3, %r31
        bl      mpColl_8004C750
        lwz     %r0, 4(%r31)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 8(%r31)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 0xC(%r31)
        stw     %r0, 0x54(%r30)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x188(%r31)
        stw     %r0, 0xC30(%r30)
1:      mr      %r3, %r28
        bl      it_802762D8
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r28
        bl      it_80276308
        cmpwi   %r3, 0
        beq     3f
2:      lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f1, 0x40(%r30)
        lfs     %f0, -0x23C8(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        b       7f
3:      lfs     %f1, 0xDF4(%r30)
        lfs     %f0, 0x4C(%r30)
        fsubs   %f2, %f1, %f0
        lfs     %f0, -0x23E0(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     4f
        fneg    %f2, %f2
4:      lwz     %r3, 0(%r29)
        lfs     %f3, 4(%r3)
        lfs     %f0, -0x23C4(%r2)
        fmuls   %f3, %f3, %f0
        fcmpo   %cr0, %f2, %f3
        bge     6f
        lfs     %f1, 0xDF8(%r30)
        lfs     %f0, 0x50(%r30)
        fsubs   %f2, %f1, %f0
        lfs     %f0, -0x23E0(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     5f
        fneg    %f2, %f2
5:      fcmpo   %cr0, %f2, %f3
        bge     6f
        lwz     %r3, 0xE1C(%r30)
        cmpwi   %r3, 4
        bge     8f
        addi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        b       7f
8:      lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lwz     %r3, 0(%r29)
        lfs     %f1, 4(%r3)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
6:      li      %r0, 0
        stw     %r0, 0xE1C(%r30)
7:      lwz     %r0, 0x4C(%r30)
        stw     %r0, 0xDF4(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r0, 0xDF8(%r30)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0xDFC(%r30)
        mr      %r3, %r28
        bl      it_8027C794
        epilogue 64

        at      0x802DAEA8
        .globl  itWembel_UnkMotion16_Anim
itWembel_UnkMotion16_Anim:
        enter3  56
        item_and_attrs
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        addi    %r3, %r30, 0x4C
        bl      it_8026B684
        stfs    %f1, 0x2C(%r30)
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 0
        beq     1f
        walk_on 0x44, 0x48, 2
        b       9f
1:      walk_on 0x48, 0x44, 1
9:      li      %r3, 0
        leave3  56

        at      0x802DAFCC
        .globl  itWembel_UnkMotion16_Coll
itWembel_UnkMotion16_Coll:
        enter3  64
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 0
        bne     1f
        lis     %r4, it_802DAA10@ha
        addi    %r4, %r4, it_802DAA10@l
        bl      it_8026D6F4
        b       3f
1:      addi    %r31, %r30, 0x378
        bl      it_80276214
        mr      %r3, %r31
        bl      mpColl_8004C750
        lwz     %r0, 4(%r31)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 8(%r31)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 0xC(%r31)
        stw     %r0, 0x54(%r30)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 0x188(%r31)
        stw     %r0, 0xC30(%r30)
2:      mr      %r3, %r29
        bl      it_802762D8
3:      mr      %r3, %r29
        bl      it_8027C794
        leave3  64

        at      0x802DB2B0
        .globl  itWembel_UnkMotion8_Coll
itWembel_UnkMotion8_Coll:
        standing_collision

        at      0x802DB398
        .globl  it_802DB398
it_802DB398:
        enter3  56
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xE10(%r30)
        to_single %f0, %r3
        stfs    %f0, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0xE24(%r30)
        mr      %r3, %r30
        li      %r4, 313
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r31
        bl      it_80275258
        lfs     %f1, 0x2C(%r30)
        ls      %f0, ONE
        fcmpu   %cr0, %f1, %f0
        mr      %r3, %r31
        li      %r5, 2
        bne     1f
        li      %r4, 11
        bl      Item_80268E5C
        b       2f
1:      li      %r4, 12
        bl      Item_80268E5C
2:      mr      %r3, %r30
        li      %r4, 1
        lis     %r5, it_802DB358@ha
        addi    %r5, %r5, it_802DB358@l
        lis     %r6, ftCo_800C78B0@ha
        addi    %r6, %r6, ftCo_800C78B0@l
        bl      it_80274F28
        leave3  56

        at      0x802DB9F4
        .globl  it_802DB9F4
it_802DB9F4:
        enter3  40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80273454
        li      %r0, 0
        stw     %r0, 0xE20(%r30)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        mr      %r3, %r31
        li      %r5, 2
        beq     1f
        li      %r4, 14
        bl      Item_80268E5C
        b       2f
1:      li      %r4, 15
        bl      Item_80268E5C
2:      leave3  40

        at      0x802DBAF0
        .globl  it_802DBAF0
it_802DBAF0:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stmw    %r27, 48(%r1)
        mr      %r28, %r4
        mr      %r27, %r5
        item_and_attrs
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 8
        beq     9f
        lwz     %r0, 0xD00(%r30)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0xE24(%r30)
        cmplw   %r0, %r3
        bne     9f
        ls      %f0, ZERO
        stfs    %f0, 0x24(%r1)
        lfs     %f1, 0x420(%r30)
        lfs     %f0, 0x428(%r30)
        fadds   %f0, %f1, %f0
        ls      %f1, HALF
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x28(%r1)
        ls      %f0, ZERO
        stfs    %f0, 0x2C(%r1)
        lfs     %f1, 0x24(%r1)
        lfs     %f0, 0x4C(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x24(%r1)
        lfs     %f1, 0x28(%r1)
        lfs     %f0, 0x50(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x28(%r1)
        lfs     %f1, 0x2C(%r1)
        lfs     %f0, 0x54(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2C(%r1)
        mr      %r3, %r31
        li      %r4, 8
        bl      it_80272CC0
        li      %r4, 0
        addi    %r5, %r1, 0x18
        bl      lb_8000B1CC
        cmpwi   %r28, -1
        bne     1f
        lfs     %f1, 0x30(%r29)
        b       3f
1:      cmpwi   %r28, 0
        bne     2f
        ls      %f1, ZERO
        b       3f
2:      lfs     %f1, 0x34(%r29)
3:      cmpwi   %r27, 0
        beq     4f
        addi    %r6, %r29, 0x64
        b       5f
4:      addi    %r6, %r29, 0x40
5:      lwz     %r3, 0xD00(%r30)
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        bl      ftCo_800C7B0C
        li      %r0, 0
        stw     %r0, 0xE24(%r30)
        stw     %r0, 0xD04(%r30)
        stw     %r0, 0xD00(%r30)
        mr      %r3, %r30
        li      %r4, 314
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
9:      lmw     %r27, 48(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        at      0x802DBC68
        .globl  itWembel_UnkMotion14_Anim
itWembel_UnkMotion14_Anim:
        let_go  1

        at      0x802DBD7C
        .globl  itWembel_UnkMotion15_Anim
itWembel_UnkMotion15_Anim:
        let_go  -1

        at      0x802DC268
        .globl  itWembel_UnkMotion6_Coll
itWembel_UnkMotion6_Coll:
        standing_collision
