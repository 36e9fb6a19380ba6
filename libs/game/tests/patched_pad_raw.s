# The raw pad renewal as the guest has it, written from its steps, with its
# load of the write index at 0x80376A88 that
# Playback/Core/FastForward/PadAlwaysUseMasterIndex turns into a load of the
# read index.
        .set    BASE, 0x803769FC
        .text
start:
        .set    TUL_PadRumbleInterpret, start + (0x803786F0 - BASE)
        .set    PADRead, start + (0x8034DA00 - BASE)
        .set    PADReset, start + (0x8034D5E8 - BASE)
        .set    OSGetResetSwitchState, start + (0x80348A70 - BASE)
        .macro  to offset
        .rept   (\offset - (. - TUL_PadRenewRawStatus)) / 4
        nop
        .endr
        .endm
        # (r3 + 1) mod the queue length (a length of 0 gives r3 + 1).
        .macro  next_index
        addi    %r3, %r3, 1
        lbz     %r4, 0(%r31)
        divwu   %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf    %r3, %r5, %r3
        .endm
        # The buttons of the entry at r5 ORed into the entry at r6.
        .macro  or_buttons
        li      %r7, 0
9:      lhzx    %r8, %r5, %r7
        lhzx    %r9, %r6, %r7
        or      %r8, %r8, %r9
        sthx    %r8, %r6, %r7
        addi    %r7, %r7, 12
        cmpwi   %r7, 48
        blt     9b
        .endm

        .globl  TUL_PadRenewRawStatus
TUL_PadRenewRawStatus:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        lis     %r31, 0x804C
        addi    %r31, %r31, 0x1F78      # TUL_PadLibData
        mr      %r30, %r3
        bl      TUL_PadRumbleInterpret  # returns to 0x80376A20
        addi    %r3, %r1, 44
        bl      PADRead                 # returns to 0x80376A28
        cmpwi   %r30, 0
        beq     2f
        li      %r3, 0
1:      mulli   %r4, %r3, 12
        addi    %r4, %r4, 54
        lbzx    %r0, %r1, %r4
        cmpwi   %r0, 0
        beq     2f
        addi    %r3, %r3, 1
        cmpwi   %r3, 4
        blt     1b
        b       .Lend
2:      to      0x8C
        lbz     %r0, 2(%r31)            # 0x80376A88
        lwz     %r3, 8(%r31)
        mulli   %r0, %r0, 48
        add     %r30, %r3, %r0          # the entry
        lbz     %r3, 3(%r31)
        lbz     %r4, 0(%r31)
        cmplw   %r3, %r4
        beq     3f
        addi    %r3, %r3, 1
        stb     %r3, 3(%r31)
        b       .Lstore
3:      lbz     %r0, 4(%r31)
        cmplwi  %r0, 2
        beq     .Lprobe
        cmplwi  %r0, 1
        beq     4f
        cmplwi  %r0, 0
        bne     .Lstore
        lbz     %r3, 1(%r31)
        next_index
        stb     %r3, 1(%r31)
        lwz     %r5, 8(%r31)
        mulli   %r3, %r3, 48
        add     %r6, %r5, %r3           # the entry at the new read index
        lbz     %r4, 0(%r31)
        cmplwi  %r4, 1
        bne     5f
        mr      %r5, %r6
        addi    %r6, %r1, 44
        or_buttons
        b       .Lstore
5:      mr      %r5, %r30
        or_buttons
        b       .Lstore
4:      lbz     %r3, 1(%r31)
        next_index
        stb     %r3, 1(%r31)
.Lstore:
        li      %r7, 0
6:      addi    %r8, %r1, 44
        lwzx    %r0, %r8, %r7
        stwx    %r0, %r30, %r7
        addi    %r7, %r7, 4
        cmpwi   %r7, 48
        blt     6b
        lbz     %r3, 2(%r31)
        next_index
        stb     %r3, 2(%r31)
.Lprobe:
        li      %r3, 0
        li      %r7, 0
        lis     %r8, 0x803C
        addi    %r8, %r8, -0x6A90       # pad_bit
7:      mulli   %r4, %r7, 12
        addi    %r4, %r4, 54
        lbzx    %r0, %r1, %r4
        extsb   %r0, %r0
        cmpwi   %r0, -1
        bne     8f
        slwi    %r4, %r7, 2
        lwzx    %r0, %r8, %r4
        or      %r3, %r3, %r0
8:      addi    %r7, %r7, 1
        cmpwi   %r7, 4
        blt     7b
        cmplwi  %r3, 0
        to      0x2B0
        beq     10f
        nop
        bl      PADReset                # returns to 0x80376CB8
10:     bl      OSGetResetSwitchState   # returns to 0x80376CBC
        cmpwi   %r3, 0
        beq     11f
        li      %r0, 1
        stb     %r0, 0x2A(%r31)
        b       .Lend
11:     lbz     %r0, 0x2A(%r31)
        cmplwi  %r0, 0
        beq     .Lend
        li      %r0, 1
        stb     %r0, 0x2B(%r31)
        li      %r0, 0
        stb     %r0, 0x2A(%r31)
.Lend:  lwz     %r0, 108(%r1)
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
