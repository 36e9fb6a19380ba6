# The CPU partner's own behaviour step, written from its steps: the bits,
# the target and the item of interest, the detour reset, the move (to the
# island end while separated, else the planner) unless in mode 4, and the
# core step.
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

        .globl  ftCo_800B0760
ftCo_800B0760:                          # 0x800B0760
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r31, %r3
        li      %r29, 0
        li      %r28, 1
        bit     0x1B80, %r28, 7, 24
        bit     0x1B81, %r28, 5, 26
        bit     0x1B81, %r28, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r29, 2, 29
        bit     0x1B81, %r29, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r29, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        item_of_interest ftCo_800A5F4C, "li %r4, 35"
        mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        detour_reset
        mr      %r30, %r31
        addi    %r31, %r30, 0x1A88
        lwz     %r0, 0x1AA0(%r30)
        cmpwi   %r0, 4
        beq     2f
        lbz     %r0, 0x1B82(%r30)
        rlwimi  %r0, %r29, 5, 26, 26
        stb     %r0, 0x1B82(%r30)
        lbz     %r0, 0x1B83(%r30)
        rlwinm. %r0, %r0, 0, 24, 24
        mr      %r3, %r30
        beq     1f
        bl      ftCo_800A8DE4
        b       2f
1:      bl      ftCo_800A7AAC
2:      mr      %r3, %r30
        bl      ftCo_800ADE48
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
