# The tivvery block driver, written from its steps at its guest address; its
# callees are stand-ins of the test.
        .text
        .globl  grTivvery_802166C4
        .set    BASE, 0x802166C4

        .macro  fail line, cond
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7728
        li      %r4, \line
        lis     %r5, 0x803E
        addi    %r5, %r5, \cond
        bl      __assert
        .endm
        # r3 := block (r27, r28) of the Ground record in r30.
        .macro  block_at
        lwz     %r3, 0xCC(%r30)
        mulli   %r0, %r27, 192
        add     %r3, %r3, %r0
        slwi    %r0, %r28, 5
        add     %r3, %r3, %r0
        .endm
        # x in r4 less column \c's weight; r28 := \c when it went negative.
        .macro  walk c
        lbz     %r0, 0x28+\c(%r1)
        subf    %r4, %r0, %r4
        cmpwi   %r4, 0
        li      %r28, \c
        blt     d_row
        .endm
        # The last candidate \c: chosen when x is below its weight (unsigned).
        .macro  last c, line, cond
        lbz     %r0, 0x28+\c(%r1)
        cmplw   %r4, %r0
        li      %r28, \c
        blt     d_row
        fail    \line, \cond
        li      %r28, \c
        b       d_row
        .endm
        # r4 := TUL_Randi of the sum in r3, or 0 for a sum of 0.
        .macro  draw
        li      %r4, 0
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        mr      %r4, %r3
1:
        .endm

# r3 = the block system: spawning, the blocks' frames and the removals.
grTivvery_802166C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x48(%r1)
        stmw    %r26, 0x30(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r29, 0x804D
        lwz     %r29, 0x6AA8(%r29)
        lwz     %r3, 0xD0(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xD0(%r30)
        cmpwi   %r3, 0
        bge     d_steps
        li      %r28, 0
d_weights:
        lbz     %r0, 0x1F(%r29)
        addi    %r3, %r1, 0x28
        stbx    %r0, %r3, %r28
        li      %r27, 4
1:
        block_at
        lbz     %r0, 0(%r3)
        srwi.   %r0, %r0, 4
        beq     2f
        slwi    %r0, %r27, 2
        subf    %r3, %r0, %r29
        lbz     %r0, 0x1B(%r3)
        addi    %r3, %r1, 0x28
        stbx    %r0, %r3, %r28
        b       3f
2:
        subi    %r27, %r27, 1
        cmpwi   %r27, 0
        bge     1b
3:
        addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     d_weights
        li      %r26, 0
        lbz     %r0, 0x28(%r1)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r0, 0x29(%r1)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r0, 0x2A(%r1)
        cmpwi   %r0, 0
        bne     2f
1:
        li      %r26, 1
2:
        li      %r27, 0
        lbz     %r0, 0x2B(%r1)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r0, 0x2C(%r1)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r0, 0x2D(%r1)
        cmpwi   %r0, 0
        bne     2f
1:
        li      %r27, 1
2:
        and.    %r0, %r26, %r27
        bne     d_timer
        cmpwi   %r26, 0
        bne     d_right
        cmpwi   %r27, 0
        bne     d_left
        b       d_all
d_right:
        lbz     %r3, 0x2B(%r1)
        lbz     %r4, 0x2C(%r1)
        add     %r3, %r3, %r4
        lbz     %r4, 0x2D(%r1)
        add     %r3, %r3, %r4
        draw
        walk    3
        walk    4
        last    5, 1711, 0x7908
d_left:
        lbz     %r3, 0x28(%r1)
        lbz     %r4, 0x29(%r1)
        add     %r3, %r3, %r4
        lbz     %r4, 0x2A(%r1)
        add     %r3, %r3, %r4
        draw
        walk    0
        walk    1
        last    2, 1702, 0x7924
d_all:
        lbz     %r3, 0x28(%r1)
        lbz     %r4, 0x29(%r1)
        add     %r3, %r3, %r4
        lbz     %r4, 0x2A(%r1)
        add     %r3, %r3, %r4
        lbz     %r4, 0x2B(%r1)
        add     %r3, %r3, %r4
        lbz     %r4, 0x2C(%r1)
        add     %r3, %r3, %r4
        lbz     %r4, 0x2D(%r1)
        add     %r3, %r3, %r4
        draw
        walk    0
        walk    1
        walk    2
        walk    3
        walk    4
        last    5, 1693, 0x7908
d_row:
        li      %r27, 3
1:
        block_at
        lbz     %r0, 0(%r3)
        srwi.   %r0, %r0, 4
        bne     2f
        subi    %r27, %r27, 1
        cmpwi   %r27, 0
        bge     1b
2:
        addi    %r27, %r27, 1
        lwz     %r3, 0x20(%r29)
        cmpwi   %r3, 0
        li      %r6, 2
        beq     3f
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r6, 2
        beq     3f
        li      %r6, 1
3:
        mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r27
        li      %r7, 1
        bl      grTivvery_80215358
d_timer:
        lwz     %r3, 0x00(%r29)
        lwz     %r4, 0x04(%r29)
        cmpw    %r3, %r4
        ble     1f
        mr      %r26, %r4
        subf    %r3, %r4, %r3
        bl      TUL_Randi
        add     %r3, %r26, %r3
        b       3f
1:
        beq     3f
        mr      %r26, %r3
        subf    %r3, %r3, %r4
        bl      TUL_Randi
        add     %r3, %r26, %r3
3:
        stw     %r3, 0xD0(%r30)
d_steps:
        li      %r27, 0
1:
        li      %r28, 0
2:
        mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r27
        bl      grTivvery_80215ED8
        addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     2b
        addi    %r27, %r27, 1
        cmpwi   %r27, 5
        blt     1b
d_scan:
        li      %r27, 0
1:
        li      %r28, 0
2:
        block_at
        mr      %r26, %r3
        lbz     %r0, 1(%r26)
        andi.   %r0, %r0, 0x10
        beq     3f
        lbz     %r0, 1(%r26)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 1(%r26)
        lbz     %r0, 1(%r26)
        ori     %r0, %r0, 0x02
        stb     %r0, 1(%r26)
        lbz     %r0, 0(%r26)
        clrlwi  %r0, %r0, 28
        stb     %r0, 0(%r26)
        lwz     %r3, 0x0C(%r26)
        bl      Ground_801C4A08
        lwz     %r3, 0x10(%r26)
        bl      grMaterial_801C8CDC
        lwz     %r3, 0x14(%r26)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r27
        bl      grTivvery_80215D54
        b       d_scan
3:
        addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     2b
        addi    %r27, %r27, 1
        cmpwi   %r27, 5
        blt     1b
        lmw     %r26, 0x30(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr
        .org    0x80216C20 - BASE
