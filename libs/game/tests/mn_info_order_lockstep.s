# The information page's display order as guest code at its guest address,
# written from its steps: the order set to 0..65, the listed entries moved
# to the front by one pair of loops and sorted by their time stamps
# (unsigned) by another, each check asked afresh of the current order.

        .globl  mnInfo_80251AFC

# Swaps the order's bytes i (r30) and j (r29); the order at r31.
        .macro  swap
        lbzx    %r0, %r31, %r30
        lbzx    %r4, %r31, %r29
        stbx    %r4, %r31, %r30
        stbx    %r0, %r31, %r29
        .endm

mnInfo_80251AFC:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r28, 32(%r1)
        lis     %r31, 0x804A0968@ha
        addi    %r31, %r31, 0x804A0968@l
        li      %r3, 0
1:      stbx    %r3, %r31, %r3
        addi    %r3, %r3, 1
        cmpwi   %r3, 66
        blt     1b
        li      %r30, 0
2:      addi    %r29, %r30, 1
        b       4f
3:      lbzx    %r3, %r31, %r30
        bl      mnInfo_80251A08
        cmplwi  %r3, 0
        bne     31f
        swap
31:     addi    %r29, %r29, 1
4:      cmpwi   %r29, 66
        blt     3b
        addi    %r30, %r30, 1
        cmpwi   %r30, 66
        blt     2b
        li      %r30, 0
5:      addi    %r29, %r30, 1
        b       8f
6:      lbzx    %r3, %r31, %r29
        bl      mnInfo_80251A08
        cmplwi  %r3, 0
        beq     7f
        lbzx    %r3, %r31, %r30
        bl      mnInfo_80251A08
        cmplwi  %r3, 0
        beq     61f
        lbzx    %r3, %r31, %r29
        bl      gmMainLib_8015D804
        lwz     %r28, 0(%r3)
        lbzx    %r3, %r31, %r30
        bl      gmMainLib_8015D804
        lwz     %r0, 0(%r3)
        cmplw   %r28, %r0
        bge     7f
61:     swap
7:      addi    %r29, %r29, 1
8:      cmpwi   %r29, 66
        blt     6b
        addi    %r30, %r30, 1
        cmpwi   %r30, 66
        blt     5b
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
