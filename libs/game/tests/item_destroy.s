# Item class counting, destruction and the user-data remove function at
# their guest addresses, written from their steps. The gaps are filled with
# blr.
        .globl  Item_802675A8
        .globl  Item_802676F4
        .globl  Item_8026A8EC
        .globl  Item_OnUserDataRemove
        .text
        .set    BASE, 0x802675A8
        .include "sub24d_guest.inc"

        # r4 = the counter table
        .macro  counters
        lis     %r4, 0x804A
        addi    %r4, %r4, 0x0C64
        .endm

        # the class counter of r0 (0..12) moved by \delta
        .macro  count delta
        counters
        lis     %r5, class_counters@ha
        addi    %r5, %r5, class_counters@l
        slwi    %r6, %r0, 2
        lwzx    %r5, %r5, %r6
        lwzx    %r3, %r4, %r5
        addi    %r3, %r3, \delta
        stwx    %r3, %r4, %r5
        .endm

        # the extra counter of spawn_flag 1 in mode 28, moved by \delta
        .macro  count_extra delta
        bl      gm_8018841C
        cmpwi   %r3, 0
        beq     9f
        lwz     %r0, 0x18(%r31)
        cmplwi  %r0, 1
        bne     9f
        counters
        lwz     %r3, 0x60(%r4)
        addi    %r3, %r3, \delta
        stw     %r3, 0x60(%r4)
        .endm

start:
Item_802675A8:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x14(%r31)
        cmplwi  %r0, 12
        bgt     2f
        count   -1
2:      count_extra -1
9:      lwz     %r31, 20(%r1)
        leave   24

class_counters:
        .long   0x00, 0x08, 0x10, 0x58, 0x3C, 0x40, 0x2C, 0x34, 0x18, 0x1C, 0x24, 0x48, 0x50

        pad_to  0x802676F4
Item_802676F4:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x14(%r31)
        cmplwi  %r0, 12
        bgt     2f
        cmpwi   %r0, 9
        beq     2f
        count   1
        lwz     %r0, 0x14(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 34
        bne     2f
        counters
        lwz     %r3, 0x1C(%r4)
        addi    %r3, %r3, 1
        stw     %r3, 0x1C(%r4)
        b       2f
1:      cmpwi   %r0, 2
        bne     2f
        bl      it_80274EE8
2:      count_extra 1
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8026A8EC
Item_8026A8EC:
        enter   56
        stmw    %r28, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_80272D1C
        cmpwi   %r3, 0
        beq     1f
        cmplwi  %r31, 0
        bne     2f
1:      lis     %r3, 0x803F
        addi    %r3, %r3, 0x12B4
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -25928
        li      %r4, 2405
        addi    %r5, %r13, -25920
        bl      __assert
2:      mr      %r3, %r30
        bl      it_802725D4
        mr      %r3, %r30
        bl      Item_802675A8
        lwz     %r29, 0x2C(%r30)
        lbz     %r0, 0xDC9(%r29)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     3f
        lwz     %r3, 0x514(%r29)
        bl      ftLib_DecFighterRefCount
        lbz     %r0, 0xDC9(%r29)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0xDC9(%r29)
        li      %r0, -1
        stw     %r0, 0x514(%r29)
3:      mr      %r3, %r30
        bl      efLib_DestroyAll
        lbz     %r0, 0xDCF(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     5f
        lbz     %r0, 0xDCA(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     4f
        lwz     %r0, 0x518(%r31)
        cmplwi  %r0, 0
        bne     5f
4:      lwz     %r4, 0x2C(%r30)
        lwz     %r0, 0xD60(%r4)
        cmpwi   %r0, 3
        bge     5f
        cmpwi   %r0, 0
        blt     5f
        bne     41f
        mr      %r3, %r30
        lwz     %r6, 0xCC(%r4)
        lwz     %r5, 0xD7C(%r4)
        lwz     %r4, 0x64(%r6)
        bl      it_8027327C
        b       5f
41:     mr      %r3, %r30
        lwz     %r6, 0xCC(%r4)
        lwz     %r5, 0xD80(%r4)
        lwz     %r4, 0x68(%r6)
        bl      it_8027327C
5:      lwz     %r3, 0x2C(%r30)
        lwz     %r3, 0xB8(%r3)
        lwz     %r12, 8(%r3)
        cmplwi  %r12, 0
        beq     6f
        mtlr    %r12
        mr      %r3, %r30
        blrl
6:      lbz     %r0, 0xDCA(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     8f
        lwz     %r3, 0x518(%r31)
        cmplwi  %r3, 0
        beq     8f
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     8f
        lwz     %r29, 0x518(%r31)
        lwz     %r4, 0x2C(%r30)
        lwz     %r0, 0x14(%r4)
        cmpwi   %r0, 8
        bne     7f
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 58
        beq     7f
        cmpwi   %r0, 59
        beq     7f
        cmpwi   %r0, 99
        beq     7f
        cmpwi   %r0, 103
        beq     7f
        mr      %r3, %r29
        bl      ftLib_GetHeldSpecialItem
        cmplw   %r3, %r30
        bne     8f
        mr      %r3, %r29
        bl      ftLib_ClearHeldSpecialItem
        b       8f
7:      mr      %r3, %r29
        mr      %r4, %r30
        bl      ftLib_IsHoldingItem
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftLib_ReleaseItem
8:      li      %r29, 0
        stw     %r29, 0x518(%r31)
        lwz     %r28, 0x2C(%r30)
        lbz     %r0, 0xDCD(%r28)
        rlwinm. %r0, %r0, 26, 30, 31
        beq     9f
        lwz     %r3, 0x520(%r28)
        cmplwi  %r3, 0
        beq     9f
        bl      Camera_800290D4
        li      %r0, 0
        stw     %r0, 0x520(%r28)
        lbz     %r0, 0xDCD(%r28)
        rlwinm  %r0, %r0, 0, 26, 31
        stb     %r0, 0xDCD(%r28)
9:      li      %r29, 0
        b       11f
10:     mulli   %r0, %r29, 28
        add     %r3, %r31, %r0
        addi    %r3, %r3, 0xDC
        bl      lb_8000FD18
        addi    %r29, %r29, 1
11:     lwz     %r0, 0x374(%r31)
        cmpw    %r29, %r0
        blt     10b
        mr      %r3, %r30
        bl      Item_8026B0B4
        addi    %r3, %r31, 0xBC0
        bl      efAsync_QueueClear
        mr      %r3, %r30
        bl      TUL_GObjFree
        lmw     %r28, 40(%r1)
        leave   56

        pad_to  0x8026AE10
Item_OnUserDataRemove:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0xBBC(%r31)
        cmplwi  %r4, 0
        beq     1f
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x0C0C
        bl      TUL_ObjFree
1:      lis     %r3, 0x804A
        addi    %r3, %r3, 0x0BE0
        mr      %r4, %r31
        bl      TUL_ObjFree
        lwz     %r31, 20(%r1)
        leave   24
