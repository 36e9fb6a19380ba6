# More of the Wembel written from its steps at its guest addresses, for the
# lockstep tests of its ports: the turn, the setup, the damage reaction, the
# floor walk, the ceiling walk's drop test, the surface-leaving entries, the
# rise with its joint steps, the lunge, the catch and hold steps, the recoil
# and the spawn.
        .set    BASE, 0x802D9B78

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    FIFTEEN, 0x7100
        .set    TWO_S, 0x7104
        .set    FORTY, 0x7108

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

        .macro  item_and_attrs
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm
        .macro  item_only
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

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

        .macro  state gobj, n, bits
        mr      %r3, \gobj
        li      %r4, \n
        li      %r5, \bits
        bl      Item_80268E5C
        .endm

        # The box of Item+0xC1C turned over into the local at \at (the
        # copy's second word is overwritten at once, so it is not copied).
        .macro  turned_box at
        lwz     %r0, 0xC1C(%r30)
        stw     %r0, \at(%r1)
        lwz     %r0, 0xC24(%r30)
        stw     %r0, \at+8(%r1)
        lwz     %r0, 0xC28(%r30)
        stw     %r0, \at+12(%r1)
        lwz     %r0, \at(%r1)
        stw     %r0, \at+4(%r1)
        lwz     %r0, 0xC20(%r30)
        stw     %r0, \at(%r1)
        .endm

        # The steps of the drop entry on r31 (gobj) and r30 (item).
        .macro  drop_steps at
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 1
        bl      it_802DBAF0
        mr      %r3, %r30
        bl      it_802762BC
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 1
        bne     10f
        turned_box \at
        mr      %r3, %r31
        addi    %r4, %r1, \at
        bl      it_80275D5C
10:     mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        stw     %r0, 0xE20(%r30)
        mr      %r3, %r31
        bl      it_80273454
        state   %r31, 5, 2
        .endm

        # The joint steps of the rise on the root joint of r31.
        .macro  rise_steps
        lwz     %r29, 0x28(%r31)
        cmplwi  %r29, 0
        bne     11f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5650
        li      %r4, 681
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5658
        bl      __assert
11:     lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     12f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5650
        li      %r4, 682
        lis     %r5, 0x803F
        ori     %r5, %r5, 0x85C8
        bl      __assert
12:     lis     %r0, 0x4049
        ori     %r0, %r0, 0x0FDB
        stw     %r0, 0x24(%r29)
        cmplwi  %r29, 0
        beq     14f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     14f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     13f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     14f
13:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
14:     lbz     %r0, 0xDCE(%r30)
        ori     %r0, %r0, 1
        stb     %r0, 0xDCE(%r30)
        state   %r31, 3, 2
        .endm

        # The turn on Item+0x70 and the walking steps along the surface.
        .macro  turn_test
        lfs     %f1, 0x2C(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     20f
        lfs     %f2, 0x70(%r30)
        fcmpo   %cr0, %f2, %f0
        blt     21f
        b       22f
20:     fcmpo   %cr0, %f1, %f0
        bge     22f
        lfs     %f2, 0x70(%r30)
        fcmpo   %cr0, %f2, %f0
        ble     22f
21:     fneg    %f1, %f1
        stfs    %f1, 0x2C(%r30)
        lfs     %f1, 0x40(%r30)
        ls      %f0, MINUS_ONE
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
22:     addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        .endm

        # |a - b| of two singles into f2, negated below zero (b at \boff of \base).
        .macro  abs_diff a, aoff, b, boff
        lfs     %f1, \aoff(\a)
        lfs     %f0, \boff(\b)
        fsubs   %f2, %f1, %f0
        ls      %f0, ZERO
        fcmpo   %cr0, %f2, %f0
        bge     30f
        fneg    %f2, %f2
30:
        .endm

        .text
        .globl  it_802D9B78
it_802D9B78:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x2C(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r4)
        lwz     %r3, 0(%r5)
        lfs     %f1, 4(%r3)
        lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        blr

        .globl  it_802D9BA8
it_802D9BA8:
        enter3  40
        item_and_attrs
        bl      it_8027B730
        addi    %r3, %r30, 0x4C
        bl      it_8026B684
        stfs    %f1, 0x2C(%r30)
        mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lbz     %r0, 0xDCA(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDCA(%r30)
        mr      %r3, %r31
        bl      it_8027542C
        mr      %r3, %r31
        bl      it_80275270
        li      %r0, 1
        stw     %r0, 0xE18(%r30)
        li      %r0, 0
        stw     %r0, 0xE20(%r30)
        stw     %r0, 0xE24(%r30)
        mr      %r3, %r31
        li      %r4, 0
        addi    %r5, %r30, 0xE28
        bl      it_80271590
        lwz     %r0, 0x4C(%r30)
        stw     %r0, 0xDF4(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r0, 0xDF8(%r30)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0xDFC(%r30)
        li      %r3, 2
        bl      TUL_Randi
        stw     %r3, 0xE0C(%r30)
        lfs     %f1, 0x50(%r30)
        ls      %f0, FORTY
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x50(%r30)
        lwz     %r3, 0xC(%r29)
        lwz     %r0, 8(%r29)
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        lwz     %r0, 8(%r29)
        add     %r0, %r3, %r0
        stw     %r0, 0xE20(%r30)
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 0
        mr      %r3, %r31
        beq     1f
        bl      it_802DAD18
        b       2f
1:      bl      it_802DA960
2:      leave3  40

        at      0x802D9CC4
        .globl  it_2725_Logic5_DmgReceived
it_2725_Logic5_DmgReceived:
        enter3  64
        item_and_attrs
        li      %r4, 0
        li      %r5, 1
        bl      it_802DBAF0
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x30(%r30)
        mr      %r3, %r31
        bl      it_8027CBFC
        lwz     %r3, 0xC9C(%r30)
        to_single %f0, %r3
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0xC9C(%r30)
        lwz     %r3, 0xC9C(%r30)
        lwz     %r4, 0(%r29)
        lwz     %r0, 0(%r4)
        cmpw    %r3, %r0
        bgt     1f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 19
        beq     1f
        mr      %r3, %r31
        bl      it_802DC0AC
        b       9f
1:      mr      %r3, %r30
        bl      it_8027C9D8
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_80275474
        mr      %r3, %r31
        bl      it_8027CE44
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        bl      TUL_Randf
        lis     %r3, 0x804D
        lwz     %r3, 0x6D40(%r3)
        lfs     %f0, 8(%r3)
        fcmpo   %cr0, %f1, %f0
        mr      %r3, %r31
        bge     2f
        bl      it_802DC3DC
        b       9f
2:      bl      it_802DC310
9:      li      %r3, 0
        leave3  64

        at      0x802DA1DC
        .globl  itWembel_UnkMotion1_Phys
itWembel_UnkMotion1_Phys:
        enter3  48
        item_and_attrs
        lwz     %r3, 0xE18(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        b       2f
1:      lbz     %r3, 0x3C(%r29)
        extsb   %r3, %r3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r31
        bl      it_80273454
        lwz     %r0, 0x18(%r29)
        stw     %r0, 0xE20(%r30)
        state   %r31, 7, 2
        b       9f
3:      li      %r3, 60
2:      stw     %r3, 0xE18(%r30)
        lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r31
        bl      it_802D9A2C
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r31
        bl      it_802DB074
        b       9f
5:      li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     6f
        mr      %r3, %r31
        bl      it_802DAE6C
        b       9f
6:      lwz     %r3, 0x18(%r29)
        b       7f
4:      subi    %r3, %r3, 1
7:      stw     %r3, 0xE20(%r30)
        turn_test
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
9:      leave3  48

        at      0x802DA348
        .globl  itWembel_UnkMotion1_Coll
itWembel_UnkMotion1_Coll:
        enter3  40
        item_and_attrs
        lis     %r4, it_802D9B78@ha
        addi    %r4, %r4, it_802D9B78@l
        bl      it_8026D8A4
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802DAA10
        b       6f
1:      mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      it_802D9B78
        b       6f
2:      lwz     %r3, 0(%r29)
        lfs     %f3, 4(%r3)
        ls      %f0, HALF
        fmuls   %f3, %f3, %f0
        abs_diff %r30, 0xDF4, %r30, 0x4C
        fcmpo   %cr0, %f2, %f3
        bge     5f
        abs_diff %r30, 0xDF8, %r30, 0x50
        fcmpo   %cr0, %f2, %f3
        bge     5f
        lwz     %r3, 0xE1C(%r30)
        cmpwi   %r3, 4
        bge     7f
        addi    %r3, %r3, 1
        stw     %r3, 0xE1C(%r30)
        b       6f
7:      mr      %r3, %r31
        bl      it_802D9B78
5:      li      %r0, 0
        stw     %r0, 0xE1C(%r30)
6:      lwz     %r0, 0x4C(%r30)
        stw     %r0, 0xDF4(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r0, 0xDF8(%r30)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0xDFC(%r30)
        mr      %r3, %r31
        bl      it_8027C794
        leave3  40

        at      0x802DA598
        .globl  itWembel_UnkMotion2_Phys
itWembel_UnkMotion2_Phys:
        enter3  48
        item_and_attrs
        lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE20(%r30)
        b       6f
1:      addi    %r3, %r30, 0x4C
        li      %r4, 0
        bl      ftLib_FindNearestOpponent
        cmpwi   %r3, 0
        beq     4f
        addi    %r4, %r1, 0x14
        bl      ftLib_GetPos
        addi    %r3, %r1, 0x14
        abs_diff %r3, 0, %r30, 0x4C
        lfs     %f0, 0x28(%r29)
        fcmpo   %cr0, %f2, %f0
        bge     4f
        addi    %r3, %r1, 0x14
        abs_diff %r3, 4, %r30, 0x50
        lfs     %f0, 0x2C(%r29)
        fcmpo   %cr0, %f2, %f0
        bge     4f
        li      %r0, 1
        stw     %r0, 0xE10(%r30)
        mr      %r3, %r31
        bl      it_802DAA10
        b       9f
4:      li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     5f
        mr      %r3, %r31
        bl      it_802DAE6C
        b       9f
5:      lwz     %r0, 0x18(%r29)
        stw     %r0, 0xE20(%r30)
6:      lwz     %r3, 0(%r29)
        lfs     %f0, 4(%r3)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        turn_test
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0CC
9:      leave3  48

        at      0x802DA8D8
        .globl  it_802DA8D8
it_802DA8D8:
        enter2  48
        item_only
        mr      %r3, %r30
        bl      it_802762B0
        turned_box 0x10
        mr      %r3, %r31
        addi    %r4, %r1, 0x10
        bl      it_80275D5C
        state   %r31, 0, 2
        leave2  48

        at      0x802DA960
        .globl  it_802DA960
it_802DA960:
        enter2  56
        item_only
        mr      %r3, %r30
        bl      it_802762BC
        lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 1
        bne     1f
        turned_box 0x18
        mr      %r3, %r31
        addi    %r4, %r1, 0x18
        bl      it_80275D5C
        mr      %r3, %r31
        ls      %f1, ZERO
        bl      it_8027C56C
1:      li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        mr      %r3, %r31
        bl      it_80273454
        state   %r31, 4, 2
        leave2  56

        at      0x802DAA10
        .globl  it_802DAA10
it_802DAA10:
        enter2  56
        item_only
        drop_steps 0x18
        leave2  56

        at      0x802DAAD8
        .globl  itWembel_UnkMotion5_Phys
itWembel_UnkMotion5_Phys:
        enter2  32
        item_only
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 5
        bne     1f
        bl      it_802D9A2C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_802DB398
        b       2f
1:      lwz     %r4, 0xCC(%r30)
        mr      %r3, %r31
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
2:      leave2  32

        at      0x802DAD18
        .globl  it_802DAD18
it_802DAD18:
        enter3  72
        item_only
        rise_steps
        leave3  72

        at      0x802DB074
        .globl  it_802DB074
it_802DB074:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE10(%r4)
        to_single %f0, %r0
        stfs    %f0, 0x2C(%r4)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r5, 0(%r5)
        lfs     %f1, 4(%r5)
        lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        ls      %f1, TWO_S
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r4)
        li      %r0, 30
        stw     %r0, 0xE20(%r4)
        li      %r4, 8
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        at      0x802DB138
        .globl  itWembel_UnkMotion8_Phys
itWembel_UnkMotion8_Phys:
        enter2  80
        item_only
        lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0xE24(%r30)
        rest_steps
        b       9f
1:      subi    %r3, %r3, 1
        stw     %r3, 0xE20(%r30)
        lwz     %r3, 0xE24(%r30)
        cmpwi   %r3, 0
        bne     2f
        li      %r0, 120
        stw     %r0, 0xE20(%r30)
        rest_steps
        b       9f
2:      addi    %r4, %r1, 0x30
        bl      ftLib_GetPos
        addi    %r3, %r1, 0x30
        abs_diff %r30, 0x4C, %r3, 0
        ls      %f0, FIFTEEN
        fcmpo   %cr0, %f2, %f0
        bge     5f
        mr      %r3, %r31
        bl      it_80275258
        lwz     %r0, 0xE10(%r30)
        cmpwi   %r0, 1
        mr      %r3, %r31
        bne     4f
        bl      it_802DB5F0
        b       9f
4:      bl      it_802DB74C
        b       9f
5:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0CC
9:      leave2  80

        at      0x802DB500
        .globl  itWembel_UnkMotion12_Phys
itWembel_UnkMotion12_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xC0(%r5)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r4, 0xCC(%r5)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        b       2f
1:      addi    %r3, %r5, 0x40
        addi    %r4, %r5, 0x4CC
        lfs     %f1, 0x2C(%r5)
        bl      it_8027C8D0
        mr      %r3, %r31
        ls      %f1, ZERO
        ls      %f2, FIVE
        bl      it_8027C0A8
2:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802DB95C
        .globl  itWembel_UnkMotion13_Phys
itWembel_UnkMotion13_Phys:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xE20(%r4)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE20(%r4)
        b       2f
1:      lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lbz     %r0, 0x3D(%r5)
        extsb   %r0, %r0
        stw     %r0, 0xE20(%r4)
        lwz     %r3, 0xD00(%r4)
        lbz     %r4, 0x3E(%r5)
        extsb   %r4, %r4
        bl      ftCo_800C7C60
2:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x802DC11C
        .globl  itWembel_UnkMotion6_Phys
itWembel_UnkMotion6_Phys:
        enter3  80
        item_and_attrs
        lwz     %r3, 0xE20(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xE20(%r30)
        b       9f
1:      lwz     %r0, 0xE0C(%r30)
        cmpwi   %r0, 0
        beq     3f
        drop_steps 0x2C
        b       9f
3:      lwz     %r3, 0(%r29)
        lfs     %f0, 4(%r3)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        stw     %r0, 0x44(%r30)
        mr      %r3, %r31
        bl      it_802756E0
        lwz     %r0, 0x18(%r29)
        stw     %r0, 0xE20(%r30)
        li      %r0, 60
        stw     %r0, 0xE18(%r30)
        li      %r0, 0
        stw     %r0, 0xE1C(%r30)
        state   %r31, 1, 1
9:      leave3  80

        at      0x802DC4BC
        .globl  it_802DC4BC
it_802DC4BC:
        stwu    %r1, -112(%r1)
        mflr    %r0
        stw     %r0, 116(%r1)
        stmw    %r28, 96(%r1)
        mr      %r28, %r3
        lis     %r5, 0x803B
        ori     %r5, %r5, 0x86D8
        lwz     %r0, 0(%r5)
        stw     %r0, 0x50(%r1)
        lwz     %r0, 4(%r5)
        stw     %r0, 0x54(%r1)
        lwz     %r0, 8(%r5)
        stw     %r0, 0x58(%r1)
        li      %r3, 213
        li      %r5, 0
        addi    %r6, %r1, 0x50
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r31, %r3
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r30, 0x2C(%r31)
        stw     %r28, 0xE0C(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        cmpwi   %r28, 0
        beq     5f
        rise_steps
        b       8f
5:      drop_steps 0x40
8:      mr      %r3, %r31
9:      lmw     %r28, 96(%r1)
        lwz     %r0, 116(%r1)
        mtlr    %r0
        addi    %r1, %r1, 112
        blr
