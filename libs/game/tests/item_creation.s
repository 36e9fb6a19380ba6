# Item creation at its guest addresses, written from its steps: the class of
# a kind, the class limit check through its jump table, the creation function
# and its three entry points. The gaps are filled with blr.
        .globl  Item_802674AC
        .globl  Item_8026784C
        .globl  limit_class0
        .globl  limit_class1
        .globl  limit_class2
        .globl  limit_class3
        .globl  limit_class5
        .globl  limit_class7
        .globl  limit_class9
        .globl  limit_class10
        .globl  limit_class11
        .globl  limit_class12
        .globl  limit_none
        .globl  Item_8026862C
        .globl  Item_80268B18
        .globl  Item_80268B5C
        .globl  Item_80268B9C
        .text
        .set    BASE, 0x802674AC
        .include "sub24d_guest.inc"

        # r0 = the word at \table + 4 * (r0 - \first)
        .macro  render_cb table, first
        subi    %r0, %r3, \first
        lis     %r4, \table@ha
        addi    %r4, %r4, \table@l
        slwi    %r0, %r0, 2
        lwzx    %r4, %r4, %r0
        .endm

        .macro  set_class value
        li      %r0, \value
        stw     %r0, 0xC(%r3)
        blr
        .endm

        .macro  proc fn, priority
        mr      %r3, %r31
        lis     %r4, \fn@ha
        addi    %r4, %r4, \fn@l
        li      %r5, \priority
        bl      TUL_GObj_SetupProc
        .endm

start:
Item_802674AC:
        lwz     %r4, 8(%r3)
        cmpwi   %r4, 160
        bne     1f
        set_class 3
1:      cmpwi   %r4, 18
        bne     2f
        set_class 2
2:      cmpwi   %r4, 35
        bge     3f
        set_class 0
3:      cmpwi   %r4, 43
        bge     4f
        set_class 1
4:      cmpwi   %r4, 47
        bge     5f
        set_class 6
5:      bne     6f
        set_class 7
6:      cmpwi   %r4, 158
        bge     7f
        set_class 8
7:      bne     8f
        set_class 12
8:      cmpwi   %r4, 159
        bne     9f
        set_class 11
9:      cmpwi   %r4, 191
        bge     10f
        set_class 9
10:     cmpwi   %r4, 208
        bge     11f
        set_class 10
11:     cmpwi   %r4, 234
        bge     12f
        set_class 4
12:     set_class 5

        # counter +\c with limit +\c+4 (from the counters at r5 + 0x84)
        .macro  below_limit c
        lwz     %r3, 0x84 + \c(%r5)
        lwz     %r0, 0x88 + \c(%r5)
        cmpw    %r3, %r0
        blt     limit_none
        li      %r6, 1
        b       limit_none
        .endm

        pad_to  0x8026784C
Item_8026784C:
        li      %r6, 0
        lis     %r5, 0x804A
        addi    %r5, %r5, 0x0BE0
        cmplwi  %r3, 12
        bgt     limit_none
        lis     %r4, 0x803F
        addi    %r4, %r4, 0x124C
        slwi    %r0, %r3, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        bctr
limit_class0:
        below_limit 0x00
limit_class1:
        below_limit 0x08
limit_class2:
        below_limit 0x10
limit_class3:
        below_limit 0x58
limit_class5:
        below_limit 0x40
limit_class7:
        below_limit 0x34
limit_class10:
        below_limit 0x24
limit_class11:
        below_limit 0x48
limit_class12:
        below_limit 0x50
limit_class9:
        lwz     %r3, 0x84 + 0x1C(%r5)
        lwz     %r0, 0x84 + 0x20(%r5)
        cmpw    %r3, %r0
        ble     limit_none
        subi    %r0, %r3, 1
        stw     %r0, 0x84 + 0x1C(%r5)
        li      %r6, 1
limit_none:
        mr      %r3, %r6
        blr

        pad_to  0x8026862C
Item_8026862C:
        enter   80
        stmw    %r29, 0x44(%r1)
        mr      %r30, %r3
        lwz     %r3, 0xC(%r30)
        lwz     %r4, 8(%r30)
        bl      Item_8026784C
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 0
        b       99f
1:      li      %r3, 6
        li      %r4, 9
        li      %r5, 0
        bl      GObj_Create
        mr.     %r31, %r3
        bne     2f
        li      %r3, 0
        b       99f
2:      lwz     %r3, 8(%r30)
        cmpwi   %r3, 43
        bge     3f
        render_cb it_803F1418, 0
        b       6f
3:      cmpwi   %r3, 161
        bge     4f
        render_cb it_803F2F28, 43
        b       6f
4:      cmpwi   %r3, 208
        bge     5f
        render_cb it_803F2310, 161
        b       6f
5:      render_cb it_803F4CA8, 208
6:      mr      %r3, %r31
        li      %r5, 6
        li      %r6, 0
        bl      GObj_SetupGXLink
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x0BE0
        bl      TUL_ObjAlloc
        mr.     %r6, %r3
        bne     7f
        mr      %r3, %r31
        bl      TUL_GObjFree
        li      %r3, 0
        b       99f
7:      mr      %r3, %r31
        li      %r4, 6
        lis     %r5, Item_OnUserDataRemove@ha
        addi    %r5, %r5, Item_OnUserDataRemove@l
        bl      GObj_InitUserData
        mr      %r3, %r31
        mr      %r4, %r30
        bl      Item_80267AA8
        lwz     %r3, 0x2C(%r31)
        lwz     %r3, 0xC8(%r3)
        cmplwi  %r3, 0
        beq     8f
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        b       9f
8:      bl      TUL_JObjAlloc
        mr      %r29, %r3
        addi    %r3, %r3, 0x44
        bl      PSMTXIdentity
        li      %r0, 0
        stw     %r0, 0x74(%r29)
9:      lis     %r4, 0x804D
        lbz     %r4, 0x7849(%r4)
        mr      %r3, %r31
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        bl      Item_802682F0
        cmpwi   %r3, 0
        bne     10f
        mr      %r3, %r31
        bl      TUL_GObjFree
        li      %r3, 0
        b       99f
10:     mr      %r3, %r31
        bl      Item_8026814C
        lwz     %r4, 0x2C(%r31)
        lwz     %r29, 0x28(%r31)
        lfs     %f0, 0x38(%r4)
        stfs    %f0, 0x34(%r1)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
        cmplwi  %r29, 0
        bne     11f
        addi    %r3, %r13, -0x6558
        li      %r4, 760
        addi    %r5, %r13, -0x6550
        bl      __assert
11:     lwz     %r3, 0x2C(%r1)
        lwz     %r0, 0x30(%r1)
        stw     %r3, 0x2C(%r29)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x34(%r29)
        cmplwi  %r29, 0
        bne     12f
        addi    %r3, %r13, -0x6558
        li      %r4, 564
        addi    %r5, %r13, -0x6550
        bl      __assert
12:     lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     14f
        cmplwi  %r29, 0
        beq     14f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     13f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     14f
13:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
14:     mr      %r3, %r31
        bl      it_8027163C
        mr      %r3, %r31
        bl      Item_80268560
        proc    Item_802693E4, 0
        proc    Item_80269528, 1
        proc    Item_802697D4, 4
        proc    Item_80269978, 5
        proc    Item_80269A9C, 9
        proc    Item_80269B60, 11
        proc    Item_80269BE4, 12
        proc    Item_80269C5C, 13
        proc    Item_8026A294, 14
        proc    Item_8026A788, 16
        mr      %r3, %r31
        mr      %r4, %r30
        bl      Item_80267130
        mr      %r3, %r31
        bl      Item_8026A810
        lwz     %r29, 0x2C(%r31)
        lwz     %r0, 0x14(%r29)
        cmpwi   %r0, 0
        beq     20f
        cmpwi   %r0, 6
        bne     21f
20:     lwz     %r0, 0xD0C(%r29)
        cmpwi   %r0, 2
        bne     22f
        lbz     %r0, 0xDD0(%r29)
        ori     %r0, %r0, 1
        stb     %r0, 0xDD0(%r29)
22:     lwz     %r3, -0x4978(%r13)
        lis     %r0, 0x4330
        lwz     %r3, 0x2C(%r3)
        stw     %r0, 0x38(%r1)
        stw     %r3, 0x3C(%r1)
        lfd     %f1, 0x38(%r1)
        lfd     %f0, -0x33A0(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD40(%r29)
        lbz     %r0, 0xDD0(%r29)
        li      %r3, 1
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0xDD0(%r29)
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r29
        li      %r4, 3
        li      %r5, 0
        bl      it_80279B88
        b       23f
21:     lfs     %f0, -0x33A8(%r2)
        stfs    %f0, 0xD40(%r29)
        lbz     %r0, 0xDD0(%r29)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0xDD0(%r29)
23:     mr      %r3, %r31
        bl      Item_802676F4
        lwz     %r29, 0x2C(%r31)
        lwz     %r0, 0x10(%r29)
        cmpwi   %r0, 48
        blt     24f
        cmpwi   %r0, 158
        bge     24f
        lwz     %r3, 0x518(%r29)
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     24f
        lbz     %r0, 0xDC9(%r29)
        ori     %r0, %r0, 2
        stb     %r0, 0xDC9(%r29)
        lwz     %r3, 0x518(%r29)
        bl      ftLib_GetKind
        stw     %r3, 0x514(%r29)
        lwz     %r3, 0x514(%r29)
        bl      ftLib_IncFighterRefCount
24:     lwz     %r29, 0x2C(%r31)
        lbz     %r0, 0xDCD(%r29)
        rlwinm  %r0, %r0, 26, 30, 31
        cmpwi   %r0, 0
        beq     25f
        cmpwi   %r0, 1
        bne     26f
        li      %r3, 0
        bl      Camera_80029044
        b       27f
26:     li      %r3, 2
        bl      Camera_80029044
27:     stw     %r3, 0x520(%r29)
        lwz     %r3, 0x520(%r29)
        cmplwi  %r3, 0
        beq     25f
        lwz     %r4, -0x4978(%r13)
        lfs     %f0, 0x14C(%r4)
        stfs    %f0, 0x40(%r3)
        lfs     %f0, 0x150(%r4)
        stfs    %f0, 0x44(%r3)
        lfs     %f0, 0x154(%r4)
        stfs    %f0, 0x48(%r3)
        lfs     %f0, 0x158(%r4)
        stfs    %f0, 0x4C(%r3)
25:     mr      %r3, %r31
99:     lmw     %r29, 0x44(%r1)
        leave   80

        # an entry point: the two descriptor words, the class, then creation
        .macro  entry coll_mode, spawn
        enter   24
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        li      %r0, \coll_mode
        stw     %r0, 0x48(%r31)
        .if     \spawn != \coll_mode
        li      %r0, \spawn
        .endif
        stw     %r0, 0x10(%r31)
        bl      Item_802674AC
        mr      %r3, %r31
        bl      Item_8026862C
        lwz     %r31, 0x14(%r1)
        leave   24
        .endm

        pad_to  0x80268B18
Item_80268B18:
        entry   1, 0
        pad_to  0x80268B5C
Item_80268B5C:
        entry   0, 0
        pad_to  0x80268B9C
Item_80268B9C:
        entry   0, 1
