# The text windows' creation, scrolling, erasing, cursor, scale, position,
# colour-index and printing functions as guest code at their guest addresses,
# written from their steps, for the lockstep tests of their ports. The
# clearing, copying, formatting, report and assertion helpers are linked by
# address.

        .set    BASE, 0x80302834
        .set    DRAWLIST, 0x804D6E18 - 0x804DB6A0
        .set    POOLHEAD, 0x804D6E38 - 0x804DB6A0
        .set    EXPRESSION, 0x804D5A00 - 0x804DB6A0
        .set    CYAN, 0x804DDC88
        .set    WHITE, 0x804DDC8C

        .globl  DevText_Create, DevText_Printf, DevText_EraseFirstLine, DevText_SetCursorXY, DevText_SetCursorX, DevText_SetScale
        .globl  DevText_SetXY, DevText_StoreColorIndex, DevText_Erase, DevText_Print

# A palette colour k: through its frame slot into the window in r31.
        .macro  palette k
        lwz     %r0, 4*\k(%r11)
        stw     %r0, 12+4*\k(%r1)
        lwz     %r0, 12+4*\k(%r1)
        stw     %r0, 20+4*\k(%r31)
        .endm

# r3 id, r4 x, r5 y, r6 columns, r7 rows, r8 buffer -> r3 window or 0.
DevText_Create:
        stwu    %r1, -96(%r1)
        mflr    %r0
        stw     %r0, 100(%r1)
        stw     %r31, 92(%r1)
        lis     %r9, CYAN@ha
        lwz     %r0, CYAN@l(%r9)
        stw     %r0, 52(%r1)
        lwz     %r9, DRAWLIST(%r13)
        clrlwi  %r10, %r3, 24
        b       2f
1:      lbz     %r0, 36(%r9)
        cmplw   %r0, %r10
        beq     .Lc_refuse
        lwz     %r9, 48(%r9)
2:      cmplwi  %r9, 0
        bne     1b
        lwz     %r31, POOLHEAD(%r13)
        cmplwi  %r31, 0
        beq     .Lc_empty
        lwz     %r0, 48(%r31)
        stw     %r0, POOLHEAD(%r13)
        sth     %r4, 0(%r31)
        sth     %r5, 2(%r31)
        stb     %r6, 4(%r31)
        stb     %r7, 5(%r31)
        li      %r0, 0
        stb     %r0, 6(%r31)
        stb     %r0, 7(%r31)
        lis     %r0, 0x4120
        stw     %r0, 8(%r31)
        lis     %r0, 0x4180
        stw     %r0, 12(%r31)
        lwz     %r0, 52(%r1)
        stw     %r0, 8(%r1)
        lwz     %r0, 8(%r1)
        stw     %r0, 16(%r31)
        lis     %r11, WHITE@ha
        addi    %r11, %r11, WHITE@l
        palette 0
        palette 1
        palette 2
        palette 3
        stb     %r3, 36(%r31)
        li      %r0, 10
        stb     %r0, 37(%r31)
        li      %r0, 0x10
        stb     %r0, 38(%r31)
        lbz     %r0, 39(%r31)
        rlwinm  %r0, %r0, 0, 30, 31
        stb     %r0, 39(%r31)
        lbz     %r0, 39(%r31)
        rlwinm  %r0, %r0, 0, 24, 29
        stb     %r0, 39(%r31)
        li      %r0, 0
        stw     %r0, 44(%r31)
        stw     %r0, 48(%r31)
        stw     %r8, 40(%r31)
        mullw   %r4, %r6, %r7
        slwi    %r4, %r4, 1
        mr      %r3, %r8
        bl      memzero
        mr      %r3, %r31
        b       .Lc_end
.Lc_empty:
        lis     %r3, 0x803FDC80@ha
        addi    %r3, %r3, 0x803FDC80@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803FDC98@ha
        addi    %r3, %r3, 0x803FDC98@l
        li      %r4, 309
        addi    %r5, %r13, EXPRESSION
        bl      __assert
.Lc_refuse:
        li      %r3, 0
.Lc_end:
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

# r3 = window: rows 1.. move up one row, the last is cleared.
        .org    0x803029B4 - BASE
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

# r3 = window, r4 = format, then the variable arguments.
        .org    0x80302D4C - BASE
DevText_Printf:
        stwu    %r1, -200(%r1)
        mflr    %r0
        stw     %r0, 204(%r1)
        stw     %r3, 8(%r1)
        stw     %r4, 12(%r1)
        stw     %r5, 16(%r1)
        stw     %r6, 20(%r1)
        stw     %r7, 24(%r1)
        stw     %r8, 28(%r1)
        stw     %r9, 32(%r1)
        stw     %r10, 36(%r1)
        bne     %cr1, 1f
        stfd    %f1, 40(%r1)
        stfd    %f2, 48(%r1)
        stfd    %f3, 56(%r1)
        stfd    %f4, 64(%r1)
        stfd    %f5, 72(%r1)
        stfd    %f6, 80(%r1)
        stfd    %f7, 88(%r1)
        stfd    %f8, 96(%r1)
1:      lis     %r0, 0x0200
        stw     %r0, 168(%r1)
        addi    %r0, %r1, 208
        stw     %r0, 172(%r1)
        addi    %r0, %r1, 8
        stw     %r0, 176(%r1)
        addi    %r3, %r1, 104
        li      %r4, -1
        lwz     %r5, 12(%r1)
        addi    %r6, %r1, 168
        bl      vsnprintf
        lwz     %r3, 8(%r1)
        addi    %r4, %r1, 104
        bl      DevText_Print
        lwz     %r0, 204(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr
        .org    0x80302DF0 - BASE
