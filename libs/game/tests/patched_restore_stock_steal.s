# Playback/Core/RestoreStockSteal, 36 words, written from its steps.
        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm
        .macro  jump target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctr
        .endm
        .set    PLAYBACK, 0x804D6660 - 0x804DB6A0
        .set    FRAME_INDEX, 0x804D6CF4 - 0x804DB6A0
        lwz     %r4, PLAYBACK(%r13)
        lwz     %r4, 4(%r4)
        li      %r5, 0x89
        stb     %r5, 0(%r4)
        lwz     %r5, FRAME_INDEX(%r13)
        stw     %r5, 1(%r4)
        stb     %r3, 5(%r4)
        mr      %r3, %r4
        li      %r4, 6
        li      %r5, 1
        call    0x800055F0
        lwz     %r3, PLAYBACK(%r13)
        lwz     %r3, 4(%r3)
        li      %r4, 1
        li      %r5, 0
        call    0x800055F0
        lwz     %r3, PLAYBACK(%r13)
        lwz     %r3, 4(%r3)
        lbz     %r3, 0(%r3)
        cmpwi   %r3, 0
        beq     1f
        jump    0x8016BA1C
1:      jump    0x8016BAC8
        .long   0
