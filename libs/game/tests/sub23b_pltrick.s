# The victim-bit query and the attack-start recorder at their guest
# addresses, written from their blocks; the tally step between them is
# filled with blr.
        .text
        .globl  pl_80037B2C
pl_80037B2C:
        mflr    %r0
        stw     %r0, 4(%r1)
        li      %r0, 0
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r5
        stw     %r30, 32(%r1)
        mr.     %r30, %r4
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        blt     1f
        cmpwi   %r30, 8
        bge     1f
        li      %r0, 1
1:      cmpwi   %r0, 0
        bne     2f
        lis     %r5, 0x803BCEBC@ha
        addi    %r5, %r5, 0x803BCEBC@l
        lis     %r3, 0x803BCEB0@ha
        addi    %r3, %r3, 0x803BCEB0@l
        li      %r4, 137
        bl      __assert
2:      cmpwi   %r31, 100
        bge     3f
        add     %r3, %r29, %r31
        clrlwi  %r0, %r30, 24
        lbz     %r4, 0x504(%r3)
        li      %r3, 1
        slw     %r0, %r3, %r0
        and     %r3, %r0, %r4
3:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .fill   (0x80037C60 - 0x80037B2C - (. - pl_80037B2C)) / 4, 4, 0x4E800020
        .globl  pl_80037C60
pl_80037C60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r4, 12(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r3, 0x0C(%r31)
        bl      Player_GetActionStats
        lwz     %r0, 12(%r1)
        stw     %r0, 24(%r1)
        lbz     %r0, 0x2072(%r31)
        rlwinm. %r0, %r0, 27, 31, 31
        beq     1f
        li      %r4, 1
        lbz     %r0, 0x5BC(%r3)
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0x5BC(%r3)
1:      lbz     %r0, 0x2072(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     2f
        li      %r4, 1
        lbz     %r0, 0x5BC(%r3)
        rlwimi  %r0, %r4, 6, 25, 25
        stb     %r0, 0x5BC(%r3)
2:      lbz     %r0, 0x2072(%r31)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     3f
        li      %r4, 1
        lbz     %r0, 0x5BC(%r3)
        rlwimi  %r0, %r4, 5, 26, 26
        stb     %r0, 0x5BC(%r3)
3:      lbz     %r0, 0x2071(%r31)
        clrlwi. %r0, %r0, 31
        beq     4f
        li      %r4, 1
        lbz     %r0, 0x5BC(%r3)
        rlwimi  %r0, %r4, 4, 27, 27
        stb     %r0, 0x5BC(%r3)
4:      lbz     %r4, 0x2073(%r31)
        cmplwi  %r4, 0
        beq     9f
        lbz     %r0, 27(%r1)
        cmplw   %r4, %r0
        beq     9f
        cmplwi  %r4, 100
        blt     5f
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 29, 31, 31
        bne     9f
        slwi    %r0, %r4, 2
        add     %r4, %r3, %r0
        lwz     %r3, 0x3E8(%r4)
        addi    %r0, %r3, 1
        stw     %r0, 0x3E8(%r4)
        b       9f
5:      lwz     %r0, 0x2070(%r31)
        stw     %r0, 20(%r1)
        lwz     %r4, 0(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 0(%r3)
        lbz     %r0, 23(%r1)
        slwi    %r0, %r0, 2
        add     %r5, %r3, %r0
        lwz     %r4, 4(%r5)
        addi    %r0, %r4, 1
        stw     %r0, 4(%r5)
        lbz     %r0, 22(%r1)
        rlwinm. %r0, %r0, 29, 31, 31
        beq     6f
        lwz     %r4, 404(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 404(%r3)
6:      lbz     %r0, 22(%r1)
        rlwinm. %r0, %r0, 30, 31, 31
        beq     7f
        lwz     %r4, 408(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 408(%r3)
7:      lbz     %r0, 22(%r1)
        clrlwi. %r0, %r0, 31
        beq     8f
        lwz     %r4, 412(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 412(%r3)
8:      lbz     %r0, 22(%r1)
        rlwinm. %r0, %r0, 31, 31, 31
        beq     10f
        lwz     %r4, 416(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 416(%r3)
10:     lbz     %r0, 22(%r1)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     9f
        lwz     %r4, 420(%r3)
        addi    %r0, %r4, 1
        stw     %r0, 420(%r3)
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
