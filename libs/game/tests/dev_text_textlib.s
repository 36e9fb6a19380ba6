# The text windows' scrolling, erasing, cursor, scale, position, colour-index
# and printing functions as guest code at their guest addresses, written from
# their steps, for the lockstep tests of their ports. The clearing and
# copying helpers are linked by address.

        .set    BASE, 0x803029B4

        .globl  DevText_EraseFirstLine, DevText_SetCursorXY, DevText_SetCursorX, DevText_SetScale
        .globl  DevText_SetXY, DevText_StoreColorIndex, DevText_Erase, DevText_Print

# r3 = window: rows 1.. move up one row, the last is cleared.
DevText_EraseFirstLine:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r28, %r3
        lwz     %r30, 40(%r3)
        lbz     %r0, 4(%r3)
        slwi    %r29, %r0, 1
        li      %r31, 0
        b       2f
1:      mr      %r3, %r30
        add     %r4, %r30, %r29
        mr      %r5, %r29
        bl      memcpy
        add     %r30, %r30, %r29
        addi    %r31, %r31, 1
2:      lbz     %r5, 5(%r28)
        subi    %r5, %r5, 1
        cmpw    %r31, %r5
        blt     1b
        mr      %r3, %r30
        mr      %r4, %r29
        bl      memzero
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# \reg clamped to 0 .. (byte \limit of the window) - 1 into byte \field.
        .macro  clamp reg, limit, field
        lbz     %r7, \limit(%r3)
        cmpw    \reg, %r7
        blt     1f
        subi    \reg, %r7, 1
        b       2f
1:      srawi   %r6, \reg, 31
        andc    \reg, \reg, %r6
2:      stb     \reg, \field(%r3)
        .endm

# r3 = window, r4 = column, r5 = row.
        .org    0x80302A3C - BASE
DevText_SetCursorXY:
        clamp   %r4, 4, 6
        clamp   %r5, 5, 7
        blr

        .org    0x80302A88 - BASE
DevText_SetCursorX:
        clamp   %r4, 4, 6
        blr

# r3 = window, f1, f2: stored as singles.
        .org    0x80302B10 - BASE
DevText_SetScale:
        stfs    %f1, 8(%r3)
        stfs    %f2, 12(%r3)
        blr

# r3 = window, r4 = x, r5 = y: each at least 8.
        .org    0x80302B1C - BASE
DevText_SetXY:
        cmpwi   %r4, 8
        bge     1f
        li      %r4, 8
1:      cmpwi   %r5, 8
        bge     2f
        li      %r5, 8
2:      sth     %r4, 0(%r3)
        sth     %r5, 2(%r3)
        blr

# r3 = window, r4 = index -> r3 = the previous index.
        .org    0x80302B48 - BASE
DevText_StoreColorIndex:
        lbz     %r5, 39(%r3)
        clrlwi  %r6, %r5, 30
        rlwimi  %r5, %r4, 0, 30, 31
        stb     %r5, 39(%r3)
        mr      %r3, %r6
        blr

# r3 = window: the whole grid cleared.
        .org    0x80302BB0 - BASE
DevText_Erase:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lbz     %r4, 4(%r3)
        lbz     %r0, 5(%r3)
        lwz     %r3, 40(%r3)
        mullw   %r4, %r4, %r0
        slwi    %r4, %r4, 1
        bl      memzero
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

# A line break of the window in r31: column 0, then the next row or, on the
# last row, a scroll from its own site.
        .macro  line_break
        li      %r0, 0
        stb     %r0, 6(%r31)
        lbz     %r5, 7(%r31)
        lbz     %r7, 5(%r31)
        subi    %r7, %r7, 1
        cmpw    %r5, %r7
        bge     1f
        addi    %r5, %r5, 1
        stb     %r5, 7(%r31)
        b       .Lp_advance
1:      mr      %r3, %r31
        bl      DevText_EraseFirstLine
        b       .Lp_advance
        .endm

# r3 = window, r4 = string.
        .org    0x80302BE4 - BASE
DevText_Print:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr.     %r30, %r4
        mr      %r31, %r3
        beq     .Lp_end
        b       .Lp_next
.Lp_char:
        cmpwi   %r0, 10
        beq     .Lp_newline
        lbz     %r5, 6(%r31)
        lbz     %r6, 7(%r31)
        lbz     %r7, 4(%r31)
        lwz     %r8, 40(%r31)
        mullw   %r6, %r6, %r7
        add     %r6, %r6, %r5
        slwi    %r6, %r6, 1
        stbx    %r0, %r8, %r6
        lwz     %r8, 40(%r31)
        lbz     %r7, 39(%r31)
        add     %r8, %r8, %r6
        lbz     %r5, 1(%r8)
        rlwimi  %r5, %r7, 6, 24, 25
        stb     %r5, 1(%r8)
        lbz     %r5, 6(%r31)
        lbz     %r7, 4(%r31)
        subi    %r7, %r7, 1
        cmpw    %r5, %r7
        bge     1f
        addi    %r5, %r5, 1
        stb     %r5, 6(%r31)
        b       .Lp_advance
1:      lbz     %r0, 38(%r31)
        andi.   %r0, %r0, 0x20
        bne     .Lp_advance
        b       .Lp_wrap
.Lp_newline:
        line_break
.Lp_wrap:
        line_break
.Lp_advance:
        addi    %r30, %r30, 1
.Lp_next:
        lbz     %r0, 0(%r30)
        cmpwi   %r0, 0
        bne     .Lp_char
.Lp_end:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
        .org    0x80302D0C - BASE
