# Playback/Core/FetchGameFrame (44 words), Playback/Core/RestoreLRAStart (18)
# and Common/IncrementFrameIndex (12), written from their steps.
        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm
        .set    PLAYBACK, 0x804D6660 - 0x804DB6A0
        .set    FRAME_INDEX, 0x804D6CF4 - 0x804DB6A0
        .globl  fetch_game_frame
fetch_game_frame:
        lbz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     3f
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lwz     %r27, PLAYBACK(%r13)
        lwz     %r27, 0(%r27)
1:      li      %r3, 0x76
        stb     %r3, 0(%r27)
        lwz     %r3, FRAME_INDEX(%r13)
        stw     %r3, 1(%r27)
        mr      %r3, %r27
        li      %r4, 5
        li      %r5, 1
        call    0x800055F0
        mr      %r3, %r27
        li      %r4, 0x1A7
        li      %r5, 0
        call    0x800055F0
        lbz     %r3, 0(%r27)
        cmpwi   %r3, 0
        bne     2f
        call    0x8034F314              # VIWaitForRetrace
        li      %r3, 0
        lis     %r4, 0x804C
        stb     %r3, 0x1F7B(%r4)        # the raw pad queue's count
        b       1b
2:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
3:      lbz     %r0, 8(%r31)
        .long   0
        .globl  restore_lra_start
restore_lra_start:
        lwz     %r3, PLAYBACK(%r13)
        lwz     %r3, 0(%r3)
        lbz     %r3, 0(%r3)
        cmpwi   %r3, 2
        bne     1f
        li      %r3, -1
        li      %r4, 7
        call    0x8016CF4C
        lis     %r12, 0x8016
        ori     %r12, %r12, 0xD30C
        mtctr   %r12
        bctr
1:      mr      %r3, %r31
        nop
        .long   0
        .globl  increment_frame_index
increment_frame_index:
        stb     %r3, 8(%r31)
        lis     %r3, 0x8048
        lwz     %r3, -0x62A8(%r3)       # the scene frame counter
        cmpwi   %r3, 0
        bne     1f
        li      %r3, -123
        stw     %r3, FRAME_INDEX(%r13)
        b       2f
1:      lwz     %r3, FRAME_INDEX(%r13)
        addi    %r3, %r3, 1
        stw     %r3, FRAME_INDEX(%r13)
2:      .long   0
