# The CPU player's roaming behaviour mode with its stage-situation and
# special-target branches, written from its steps: the target, the item
# of interest, the walk to it, and every 60 frames a roaming goal and seven
# permission bits drawn at random; then the core step.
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
        .macro  sixty_or done           # on to `done` unless the counter is a multiple of 60
        lwz     %r3, 0x1B04(%r31)
        li      %r4, 60
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf.   %r0, %r0, %r3
        bne     \done
        .endm
        .macro  roam_draw               # a draw below the threshold picks a roaming goal
        bl      TUL_Randf
        lfd     %f0, HALF(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .Lr\@
        bun     .Lr\@
        mr      %r3, %r31
        bl      ftCo_800A8940
.Lr\@:
        .endm
        .macro  drawn_bit offset, shift, mb     # the bit := the next draw > the threshold
        bl      TUL_Randf
        lfd     %f0, HALF(%r2)
        li      %r4, 0
        fcmpo   %cr0, %f1, %f0
        ble     .Lb\@
        bun     .Lb\@
        li      %r4, 1
.Lb\@:  bit     \offset, %r4, \shift, \mb
        .endm
        .globl  ftCo_800B00F8
ftCo_800B00F8:                          # 0x800B00F8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        addi    %r4, %r1, 40
        bl      ftCo_800A229C
        cmpwi   %r3, 0
        beq     1f
        mr      %r5, %r3
        mr      %r3, %r31
        addi    %r4, %r1, 40
        bl      ftCo_800AE7AC
        b       .Lend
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
        b       .Lend
2:      mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        item_of_interest ftCo_800A61D8, nop
        mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     .Lcore
        bit     0x1B82, %r29, 5, 26
        lwz     %r0, 0x1AD4(%r31)
        cmplwi  %r0, 0
        beq     4f
        mr      %r3, %r31
        bl      ftCo_800A866C
        b       .Lcore
4:      sixty_or .Lcore
        roam_draw
        drawn_bit 0x1B80, 7, 24
        drawn_bit 0x1B81, 5, 26
        drawn_bit 0x1B81, 3, 28
        drawn_bit 0x1B81, 4, 27
        drawn_bit 0x1B81, 2, 29
        drawn_bit 0x1B81, 1, 30
        drawn_bit 0x1B81, 0, 31
        bit     0x1B81, %r29, 6, 25
.Lcore: mr      %r3, %r31
        bl      ftCo_800ADE48
.Lend:  lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
