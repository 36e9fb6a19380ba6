# Lattik's death and load hooks at their guest addresses, written from their
# steps: eleven part-group resets from sites of their own and the words
# reset after them; the flag bits, the attribute copy, the outline colour,
# the costume's model colour and ten item kinds filed from their own sites.
        .text
        .globl  ftLt_Init_OnDeath, ftLt_Init_OnLoad

        .macro  group g, v
        mr      %r3, %r31
        li      %r4, \g
        li      %r5, \v
        bl      ftParts_80074A4C
        .endm

        .macro  item i, k
        lwz     %r3, 4*\i(%r29)
        li      %r4, \k
        bl      it_8026B3F8
        .endm

ftLt_Init_OnDeath:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        group   0, 0
        group   1, -1
        group   2, 0
        group   3, 0
        group   4, -1
        group   5, -1
        group   6, -1
        group   7, -1
        group   8, -1
        group   9, -1
        group   10, -1
        lwz     %r3, 0x2C(%r31)
        li      %r0, 1
        stw     %r0, 0x222C(%r3)
        li      %r4, 0
        stw     %r4, 0x2230(%r3)
        stw     %r4, 0x2234(%r3)
        stw     %r4, 0x223C(%r3)
        stw     %r0, 0x2240(%r3)
        li      %r5, 3
        stw     %r5, 0x2244(%r3)
        .irp    o, 0x2248, 0x224C, 0x2250, 0x2254, 0x2258, 0x225C, 0x2260, 0x2264, 0x2268, 0x226C
        stw     %r4, \o(%r3)
        .endr
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8014A37C - 0x8014A250
ftLt_Init_OnLoad:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x10C(%r31)
        lwz     %r29, 0x48(%r4)
        lbz     %r0, 0x2222(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x2222(%r31)
        lbz     %r0, 0x2223(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2223(%r31)
        lbz     %r0, 0x2224(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2224(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D8(%r31)
        li      %r0, 37
        mtctr   %r0
        addi    %r4, %r4, -4
        addi    %r5, %r5, -4
1:      lwzu    %r0, 4(%r4)
        stwu    %r0, 4(%r5)
        bdnz    1b
        lwz     %r0, 0x2D8(%r31)
        stw     %r0, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2238(%r31)
        lwz     %r3, 0x2D4(%r31)
        lfs     %f0, 0(%r3)
        stfs    %f0, 0x3C(%r31)
        lwz     %r0, 0x14(%r3)
        stw     %r0, 0x614(%r31)
        lbz     %r0, 0x619(%r31)
        lwz     %r4, 0x2D4(%r31)
        slwi    %r0, %r0, 2
        add     %r4, %r4, %r0
        addi    %r4, %r4, 4
        mr      %r3, %r30
        bl      ftMaterial_800BFB4C
        lwz     %r0, 0x28(%r29)
        stw     %r0, 0x5C8(%r31)
        item    0, 114
        item    1, 115
        item    2, 116
        item    3, 117
        item    4, 118
        item    5, 119
        item    6, 120
        item    7, 121
        item    8, 122
        item    9, 124
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .org    0x8014A4CC - 0x8014A250
