# The CPU player's fixed roaming behaviour mode, written from its steps:
# fixed permission bits and interest level, the target, the item of
# interest walked to with empty hands, else every 60 frames a roaming goal
# by one draw; then the core step.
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
        .globl  ftCo_800B126C
ftCo_800B126C:                          # 0x800B126C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r30, 0, 31
        stw     %r30, 0x1AB4(%r31)
        bit     0x1B81, %r29, 6, 25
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
        beq     .Lcore
        bit     0x1B82, %r29, 5, 26
        lwz     %r0, 0x1AD4(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCo_800A866C
        b       .Lcore
1:      sixty_or .Lcore
        roam_draw
.Lcore: mr      %r3, %r31
        bl      ftCo_800ADE48
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
