# Bootloader/main, the code list loader that runs at TUL_OSInit's call of
# OSSetArenaLo, written from its steps: 160 words, its last the branch back;
# the code writer at +0x18C is an entry of its own.
        .text
        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm
        .set    NEXT_LO, 0x804D76B8 - 0x804DB6A0
        .set    SCENE_BUFFER, 0x804D6664 - 0x804DB6A0

        .globl  bootloader_main
bootloader_main:
        call    0x803444E0              # OSSetArenaLo, the call the branch replaced
        mflr    %r0                     # +0x10
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        mr      %r3, %r31               # +0x20: the command heap
        addi    %r4, %r31, 0x40
        call    0x803440E8              # OSCreateHeap
        mr      %r26, %r3
        mr      %r3, %r26
        li      %r4, 0x20
        call    0x80343EF0              # OSAllocFromHeap
        mr      %r25, %r3
        li      %r3, 0xD3               # +0x58: the list's length
        stb     %r3, 0(%r25)
        mr      %r3, %r25
        li      %r4, 1
        li      %r5, 1
        call    0x800055F0
        mr      %r3, %r25
        li      %r4, 4
        li      %r5, 0
        call    0x800055F0
        lwz     %r28, 0(%r25)
        mr      %r3, %r26               # +0x9C
        call    0x80344154              # OSDestroyHeap
        addi    %r28, %r28, 31          # +0xB0: the list's heap
        clrrwi  %r28, %r28, 5
        mr      %r3, %r31
        add     %r31, %r31, %r28
        addi    %r31, %r31, 0xC0
        mr      %r4, %r31
        call    0x803440E8              # OSCreateHeap
        mr      %r26, %r3
        mr      %r3, %r26               # +0xDC
        mr      %r4, %r28
        call    0x80343EF0              # OSAllocFromHeap
        mr      %r25, %r3
        li      %r3, 0xD4               # +0xF8: the list
        stb     %r3, 0(%r25)
        stw     %r25, 1(%r25)
        mr      %r3, %r25
        li      %r4, 5
        li      %r5, 1
        call    0x800055F0
        mr      %r3, %r25
        mr      %r4, %r28
        li      %r5, 0
        call    0x800055F0
        stw     %r31, NEXT_LO(%r13)     # +0x13C
        lis     %r3, 0x8000
        ori     %r3, %r3, 0x5600
        stw     %r25, 0(%r3)
        addi    %r3, %r25, 8            # +0x14C
        bl      1f
        mflr    %r4                     # +0x154: the writer's address
        call    0x800055FC              # ProcessCodeList
        mr      %r3, %r26               # +0x168
        li      %r4, 0x80
        call    0x80343EF0              # OSAllocFromHeap
        stw     %r3, SCENE_BUFFER(%r13)
        b       3f
1:      blrl                            # +0x188
        # +0x18C: writes one code (r3 type, r4 the code, r5 the bytes).
        cmpwi   %r5, 0
        beq     2f
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 0(%r30)
        clrlwi  %r28, %r28, 7
        oris    %r28, %r28, 0x8000
        cmpwi   %r31, 0x06
        beq     10f
        cmpwi   %r31, 0xC2
        beq     11f
        addi    %r27, %r30, 4
        b       12f
10:     addi    %r27, %r30, 8
        b       12f
11:     addi    %r3, %r30, 8
        subf    %r3, %r28, %r3
        rlwinm  %r3, %r3, 0, 6, 29
        oris    %r3, %r3, 0x4800
        stw     %r3, 8(%r1)
        addi    %r27, %r1, 8
        lwz     %r4, 4(%r30)
        slwi    %r4, %r4, 3
        add     %r4, %r30, %r4
        addi    %r5, %r28, 4
        subf    %r5, %r4, %r5
        rlwinm  %r5, %r5, 0, 6, 29
        oris    %r5, %r5, 0x4800
        subi    %r5, %r5, 4
        stw     %r5, 4(%r4)
12:     mr      %r3, %r28
        mr      %r4, %r27
        mr      %r5, %r29
        call    0x800031F4              # memcpy
        mr      %r3, %r28
        mr      %r4, %r29
        call    0x80328F50              # TRK_flush_cache
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        nop
2:      blr                             # +0x260
3:      lmw     %r20, 0xB0(%r1)         # +0x264
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lwz     %r31, NEXT_LO(%r13)
        nop
        .long   0                       # the branch back
