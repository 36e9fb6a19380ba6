# TUL_OSInit as the guest has it, written from its steps, with its call of
# OSSetArenaLo at 0x80375380 where Bootloader/main branches to its code.
        .set    BASE, 0x80375304
        .text
start:
        .set    OSGetArenaLo, start + (0x803444D0 - BASE)
        .set    OSGetArenaHi, start + (0x803444C8 - BASE)
        .set    OSGetPhysicalMemSize, start + (0x80347BE4 - BASE)
        .set    OSInitAlloc, start + (0x80344078 - BASE)
        .set    OSSetArenaLo, start + (0x803444E0 - BASE)
        .set    OSCreateHeap, start + (0x803440E8 - BASE)
        .set    OSSetCurrentHeap, start + (0x80344068 - BASE)
        .set    TUL_ObjSetHeap, start + (0x8037A94C - BASE)
        .set    HEAP_MAX, 0x804D5E14 - 0x804DB6A0
        .set    AUDIO_SIZE, 0x804D5E18 - 0x804DB6A0
        .set    SYNTH_HEAP, 0x804D6018 - 0x804DB6A0
        .set    CURRENT_HEAP, 0x804D5E00 - 0x804DB6A0
        .set    NEXT_LO, 0x804D76B8 - 0x804DB6A0
        .set    NEXT_HI, 0x804D76BC - 0x804DB6A0

        .globl  TUL_OSInit
TUL_OSInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stmw    %r28, 8(%r1)
        lis     %r3, 0x804C
        addi    %r30, %r3, 0x0948       # memReport - 12
        bl      OSGetArenaLo
        mr      %r29, %r3
        bl      OSGetArenaHi
        mr      %r28, %r3
        bl      OSGetPhysicalMemSize
        stw     %r3, 12(%r30)
        bl      OSGetArenaLo
        mr      %r31, %r3
        bl      OSGetArenaHi
        lwz     %r0, 12(%r30)
        subf    %r0, %r3, %r0
        add     %r0, %r31, %r0
        lwz     %r3, 20(%r30)
        subf    %r0, %r3, %r0
        lwz     %r3, 24(%r30)
        subf    %r0, %r3, %r0
        stw     %r0, 16(%r30)
        mr      %r3, %r29
        mr      %r4, %r28
        lwz     %r5, HEAP_MAX(%r13)
        bl      OSInitAlloc
        mr      %r31, %r3
        nop
        nop
        nop
        bl      OSSetArenaLo            # 0x80375380: b to Bootloader/main
        addi    %r0, %r31, 31
        clrrwi  %r31, %r0, 5
        clrrwi  %r28, %r28, 5
        lwz     %r0, AUDIO_SIZE(%r13)
        mr      %r3, %r31
        add     %r4, %r31, %r0
        bl      OSCreateHeap
        stw     %r3, SYNTH_HEAP(%r13)
        lwz     %r0, AUDIO_SIZE(%r13)
        add     %r31, %r31, %r0
        stw     %r31, NEXT_LO(%r13)
        stw     %r28, NEXT_HI(%r13)
        mr      %r3, %r31
        mr      %r4, %r28
        bl      OSCreateHeap
        stw     %r3, CURRENT_HEAP(%r13)
        bl      OSSetCurrentHeap
        subf    %r3, %r31, %r28
        stw     %r3, 28(%r30)
        li      %r4, 0
        bl      TUL_ObjSetHeap
        mr      %r3, %r28
        bl      OSSetArenaLo
        lmw     %r28, 8(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
