# The two MCU-row decompressors at their guest layout: the block decoders'
# calls (four for luma, one each for U and V), the loop test and the three
# locked-cache copies stand where the ports place their return points; the
# inverse transforms between them go to the C helper, and the space up to the
# loop test is never run.
        .set    Gbase, 0x804D71C0
        .set    Gwid, 0x804D71E0
        .set    Gq, 0x804D7200
        .set    IdctConstants, 0x804DE1E8

# Gq = the state's dequantisation table of the component whose selector
# byte is at S + sel.
        .macro  select_table S, sel
        lbz     %r9, \sel(\S)
        slwi    %r9, %r9, 8
        addi    %r9, %r9, 1080
        add     %r0, %r9, \S
        lis     %r9, Gq@ha
        stw     %r0, Gq@l(%r9)
        .endm

        .macro  transform S, in, x, lower
        lwz     %r3, \in(\S)
        mr      %r4, \x
        li      %r5, \lower
        lis     %r6, IdctConstants@ha
        addi    %r6, %r6, IdctConstants@l
        bl      zmv_inverse_dct_block
        .endm

        .macro  set_global name, value
        lis     %r9, \name@ha
        stw     \value, \name@l(%r9)
        .endm

# The six blocks of one MCU transformed into the work areas (A), the
# restart countdown stepped and the MCU counter (N) advanced; X is free, and
# luma and chroma put the two widths into r0.
        .macro  mcu_transforms S, N, A, X, luma, chroma
        rlwinm  \X, \N, 4, 20, 27
        lwz     %r0, 0(\A)
        set_global Gbase, %r0
        \luma
        set_global Gwid, %r0
        select_table \S, 2107
        transform \S, 16, \X, 0
        addi    \X, \X, 8
        transform \S, 20, \X, 0
        addi    \X, \X, -8
        transform \S, 24, \X, 1
        addi    \X, \X, 8
        transform \S, 28, \X, 1
        addi    \X, \X, -8
        lwz     %r0, 4(\A)
        set_global Gbase, %r0
        srwi    \X, \X, 1
        \chroma
        set_global Gwid, %r0
        select_table \S, 2151
        transform \S, 32, \X, 0
        lwz     %r0, 8(\A)
        set_global Gbase, %r0
        select_table \S, 2195
        transform \S, 36, \X, 0
        lbz     %r0, 2304(\S)
        cmpwi   %r0, 0
        beq     9f
        lhz     %r4, 2302(\S)
        addi    %r0, %r4, -1
        sth     %r0, 2302(\S)
        lhz     %r0, 2302(\S)
        cmplwi  %r0, 0
        bne     9f
        lhz     %r0, 2300(\S)
        sth     %r0, 2302(\S)
        lwz     %r3, 8(\S)
        addi    %r3, %r3, 6
        rlwinm  %r3, %r3, 0, 0, 28
        addi    %r0, %r3, 1
        stw     %r0, 8(\S)
        lwz     %r0, 8(\S)
        cmplwi  %r0, 32
        ble     8f
        li      %r0, 33
        stw     %r0, 8(\S)
8:      li      %r0, 0
        sth     %r0, 2110(\S)
        sth     %r0, 2154(\S)
        sth     %r0, 2198(\S)
9:      addi    \N, \N, 1
        .endm

        .macro  decode S, in, decoder
        mr      %r3, \S
        lwz     %r4, \in(%r3)
        bl      \decoder
        .endm

        .macro  load_constants
        lfs     %f27, -6136(%r2)
        lfs     %f28, -6132(%r2)
        lfs     %f29, -6128(%r2)
        lfs     %f30, -6124(%r2)
        lfs     %f31, -6120(%r2)
        .endm

        .section .text.__ZMVDecompressiMCURow640x480, "ax"
        .globl  __ZMVDecompressiMCURow640x480
__ZMVDecompressiMCURow640x480:
        mflr    %r0
        lis     %r4, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stfd    %f29, 48(%r1)
        stfd    %f28, 40(%r1)
        stfd    %f27, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        addi    %r30, %r4, 0x7300
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r28, %r3
        li      %r3, 3
        bl      LCQueueWait
        lis     %r3, 0x804A
        load_constants
        addi    %r31, %r3, 0x747C
        li      %r29, 0
        b       2f
1:      decode  %r28, 16, __ZMVHuffDecodeDCTCompY
        decode  %r28, 20, __ZMVHuffDecodeDCTCompY
        decode  %r28, 24, __ZMVHuffDecodeDCTCompY
        decode  %r28, 28, __ZMVHuffDecodeDCTCompY
        decode  %r28, 32, __ZMVHuffDecodeDCTCompU
        decode  %r28, 36, __ZMVHuffDecodeDCTCompV
        mcu_transforms %r28, %r29, %r31, %r30, "li %r0, 640", "li %r0, 320"
        b       2f
        .org    0x80332DDC - 0x80331470
2:      lhz     %r0, 2252(%r28)
        clrlwi  %r3, %r29, 24
        cmplw   %r3, %r0
        blt     1b
        lis     %r4, 0x804A
        addi    %r29, %r4, 0x747C
        lwz     %r3, 2288(%r28)
        li      %r5, 10240
        lwz     %r4, 0(%r29)
        bl      LCStoreData
        lwz     %r3, 2292(%r28)
        li      %r5, 2560
        lwz     %r4, 4(%r29)
        bl      LCStoreData
        lwz     %r3, 2296(%r28)
        li      %r5, 2560
        lwz     %r4, 8(%r29)
        bl      LCStoreData
        lwz     %r3, 2288(%r28)
        addi    %r0, %r3, 10240
        stw     %r0, 2288(%r28)
        lwz     %r3, 2292(%r28)
        addi    %r0, %r3, 2560
        stw     %r0, 2292(%r28)
        lwz     %r3, 2296(%r28)
        addi    %r0, %r3, 2560
        stw     %r0, 2296(%r28)
        lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f29, 48(%r1)
        lfd     %f28, 40(%r1)
        lfd     %f27, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        .section .text.__ZMVDecompressiMCURowNxN, "ax"
        .globl  __ZMVDecompressiMCURowNxN
__ZMVDecompressiMCURowNxN:
        mflr    %r0
        lis     %r5, 0x804A
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stfd    %f29, 56(%r1)
        stfd    %f28, 48(%r1)
        stfd    %f27, 40(%r1)
        stmw    %r26, 16(%r1)
        addi    %r29, %r5, 0x7300
        mr      %r26, %r3
        mr      %r27, %r4
        li      %r3, 3
        bl      LCQueueWait
        lis     %r3, 0x804A
        load_constants
        addi    %r30, %r3, 0x747C
        srwi    %r31, %r27, 1
        li      %r28, 0
        b       2f
1:      decode  %r26, 16, __ZMVHuffDecodeDCTCompY
        decode  %r26, 20, __ZMVHuffDecodeDCTCompY
        decode  %r26, 24, __ZMVHuffDecodeDCTCompY
        decode  %r26, 28, __ZMVHuffDecodeDCTCompY
        decode  %r26, 32, __ZMVHuffDecodeDCTCompU
        decode  %r26, 36, __ZMVHuffDecodeDCTCompV
        mcu_transforms %r26, %r28, %r30, %r29, "mr %r0, %r27", "mr %r0, %r31"
        b       2f

# From the loop test on: placed at its address by the linker script, the
# shared helpers in the space before it.
        .section .text.__ZMVDecompressiMCURowNxN_tail, "ax"
2:      lhz     %r0, 2252(%r26)
        clrlwi  %r3, %r28, 24
        cmplw   %r3, %r0
        blt     1b
        lis     %r4, 0x804A
        addi    %r29, %r4, 0x747C
        srwi    %r28, %r27, 4
        lwz     %r3, 2288(%r26)
        rlwinm  %r5, %r27, 4, 0, 23
        lwz     %r4, 0(%r29)
        bl      LCStoreData
        lwz     %r3, 2292(%r26)
        slwi    %r5, %r28, 6
        lwz     %r4, 4(%r29)
        bl      LCStoreData
        lwz     %r3, 2296(%r26)
        slwi    %r5, %r28, 6
        lwz     %r4, 8(%r29)
        bl      LCStoreData
        lwz     %r4, 2288(%r26)
        slwi    %r3, %r28, 6
        slwi    %r0, %r28, 8
        add     %r0, %r4, %r0
        stw     %r0, 2288(%r26)
        lwz     %r0, 2292(%r26)
        add     %r0, %r0, %r3
        stw     %r0, 2292(%r26)
        lwz     %r0, 2296(%r26)
        add     %r0, %r0, %r3
        stw     %r0, 2296(%r26)
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f29, 56(%r1)
        lfd     %f28, 48(%r1)
        lfd     %f27, 40(%r1)
        lmw     %r26, 16(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
