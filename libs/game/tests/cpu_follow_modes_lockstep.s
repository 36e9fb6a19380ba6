# The CPU player's follow modes and the partner's own step, written from
# their steps: the hand-over of a fighter in the special state, the stage
# situation and the special target of the slot mode, the bits, target and
# item, the walk towards the chosen fighter (else the target), and for the
# partner's step the island-end move while separated; then the core step.
        .text
        .set    HALF, -0x71B0           # 0x804D8830 from r2: the draws' threshold
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .macro  detour_reset
        lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA8(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        lwz     %r0, 0x1AA4(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        stw     %r29, 0x1AE8(%r31)
.Ld\@:
        .endm
        .macro  item_of_interest search, args
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     .Li1\@
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     .Li1\@
        cmpwi   %r0, 9
        beq     .Li1\@
        cmpwi   %r0, 18
        beq     .Li1\@
        stw     %r29, 0x1AD4(%r31)
        b       .Li2\@
.Li1\@: lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     .Li3\@
        stw     %r29, 0x1AD4(%r31)
        b       .Li2\@
.Li3\@: mr      %r3, %r31
        \args
        bl      \search
        stw     %r3, 0x1AD4(%r31)
.Li2\@:
        .endm
        .macro  walk_to chooser, args
        mr      %r3, %r31
        \args
        bl      \chooser
        mr.     %r4, %r3
        bne     .Lw\@
        lwz     %r4, 0x1ACC(%r31)
.Lw\@:  mr      %r3, %r31
        bl      ftCo_800A75DC
        .endm
        .macro  chase_tail chooser, args
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        item_of_interest ftCo_800A5F4C, "li %r4, 35"
        mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     .Lc\@
        bit     0x1B82, %r29, 5, 26
        walk_to \chooser, "\args"
.Lc\@:  mr      %r3, %r31
        bl      ftCo_800ADE48
        .endm

        .globl  ftCo_800AFC40
ftCo_800AFC40:                          # 0x800AFC40
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r27, 44(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        lbz     %r0, 0x221D(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     1f
        lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r0, 0x2338(%r31)
        cmpwi   %r0, 0
        bne     2f
1:      mr      %r3, %r31
        bl      ftCo_800AECF0
        b       3f
2:      bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r30, 5, 26
        bit     0x1B81, %r30, 3, 28
        bit     0x1B81, %r30, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r29, 6, 25
        chase_tail ftCo_800A50D4, nop
3:      lmw     %r27, 44(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    508
        .globl  ftCo_800AFE3C
ftCo_800AFE3C:                          # 0x800AFE3C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        mr      %r31, %r3
        mr      %r27, %r4
        li      %r30, 1
        li      %r29, 0
        addi    %r4, %r1, 44
        bl      ftCo_800A229C
        cmpwi   %r3, 0
        beq     1f
        mr      %r5, %r3
        mr      %r3, %r31
        addi    %r4, %r1, 44
        bl      ftCo_800AE7AC
        b       9f
1:      mr      %r3, %r31
        bl      ftCo_800A5CE0
        stw     %r3, 0x1ACC(%r31)
        cmplwi  %r3, 0
        beq     2f
        bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r29, 2, 29
        bit     0x1B81, %r29, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r30, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A20A0
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     3f
        bit     0x1B82, %r29, 5, 26
        mr      %r3, %r31
        bl      ftCo_800A80E4
3:      mr      %r3, %r31
        bl      ftCo_800ADE48
        b       9f
2:      bit     0x1B80, %r29, 7, 24
        bit     0x1B81, %r30, 5, 26
        bit     0x1B81, %r30, 3, 28
        bit     0x1B81, %r30, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r30, 0, 31
        bit     0x1B81, %r29, 6, 25
        chase_tail ftCo_800A5294, "mr %r4, %r27"
9:      lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
