# The CPU state initialisation at its guest address, written from its steps;
# the constants in small data at r2.
        .globl  ftCo_800A101C
        .text
        .set    ZERO, -0x100
        .set    ONE, -0xFC
        .set    HALF, -0xF8
        .set    TWO, -0xF4
        .set    C5, -0xF0
        .set    C10, -0xEC
        .set    C15, -0xE8
        .set    C40, -0xE4
        .set    C50, -0xE0
        .set    C1000, -0xDC
        .set    C8_5, -0xD8
        .set    C3_5, -0xD4
        .set    C17, -0xD0
        .set    EPS, -0xCC
        .set    C10_D, -0xC8
        .set    TWO_D, -0xC0

        # history entry r28: no buttons or sticks
        .macro  entry_pad
        li      %r0, 0
        stw     %r0, 0(%r28)
        stb     %r0, 6(%r28)
        stb     %r0, 7(%r28)
        stb     %r0, 4(%r28)
        stb     %r0, 5(%r28)
        .endm

ftCo_800A101C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x78(%r1)
        stmw    %r27, 0x64(%r1)
        mr      %r31, %r3
        lwz     %r0, 4(%r3)
        cmpwi   %r0, 11
        bne     1f
        lbz     %r0, 0x1B81(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x1B81(%r31)
        li      %r0, 6
        stw     %r0, 0x1A94(%r31)
        lfs     %f0, C15(%r2)
        stfs    %f0, 0x1AC4(%r31)
        b       2f
1:      stw     %r4, 0x1A94(%r31)
        lfs     %f0, C40(%r2)
        stfs    %f0, 0x1AC4(%r31)
2:      stw     %r5, 0x1A98(%r31)
        stw     %r6, 0x1A9C(%r31)
        lwz     %r0, 0x1A94(%r31)
        cmpwi   %r0, 1
        beq     11f
        cmpwi   %r0, 25
        beq     11f
        cmpwi   %r0, 3
        beq     12f
        cmpwi   %r0, 15
        beq     13f
        li      %r3, 1
        li      %r4, 1
        li      %r5, 10
        b       3f
11:     li      %r3, 12
        li      %r4, 12
        li      %r5, 0
        b       3f
12:     li      %r3, 1
        li      %r4, 1
        li      %r5, 11
        b       3f
13:     li      %r3, 0
        li      %r4, 0
        li      %r5, 0
3:      stw     %r3, 0x1AA0(%r31)
        stw     %r4, 0x1AA4(%r31)
        stw     %r5, 0x1AA8(%r31)
        li      %r0, 300
        stw     %r0, 0x1AAC(%r31)
        li      %r0, 0
        stw     %r0, 0x1AB0(%r31)
        li      %r0, 5
        stw     %r0, 0x1AB4(%r31)
        li      %r0, 0
        stw     %r0, 0x1AB8(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x1B81(%r31)
        lfs     %f0, C5(%r2)
        stfs    %f0, 0x1AC0(%r31)
        lfs     %f0, C50(%r2)
        stfs    %f0, 0x1AC8(%r31)
        li      %r0, 0
        stw     %r0, 0x1ACC(%r31)
        stw     %r0, 0x1AD0(%r31)
        stw     %r0, 0x1AD8(%r31)
        lwz     %r3, 0xB0(%r31)
        lwz     %r4, 0xB4(%r31)
        lwz     %r5, 0xB8(%r31)
        stw     %r3, 0x1B20(%r31)
        stw     %r4, 0x1B24(%r31)
        stw     %r5, 0x1B28(%r31)
        li      %r0, -1
        stw     %r0, 0x34(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfs     %f1, 0xB0(%r31)
        lfs     %f2, 0xB4(%r31)
        lfs     %f0, C10(%r2)
        fadds   %f2, %f2, %f0
        lfs     %f4, 0xB4(%r31)
        lfs     %f0, C1000(%r2)
        fsubs   %f4, %f4, %f0
        fmr     %f3, %f1
        lfs     %f5, ZERO(%r2)
        addi    %r3, %r1, 0x50
        addi    %r4, %r1, 0x34
        addi    %r5, %r1, 0x30
        addi    %r6, %r1, 0x44
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     4f
        lwz     %r3, 0x34(%r1)
        bl      ftCo_800A1B38
        cmpwi   %r3, 0
        bne     4f
        lfs     %f0, 0x50(%r1)
        stfs    %f0, 0x1ADC(%r31)
        stfs    %f0, 0x1AEC(%r31)
        lfs     %f0, 0x54(%r1)
        stfs    %f0, 0x1AE0(%r31)
        stfs    %f0, 0x1AF0(%r31)
        b       5f
4:      lfs     %f0, 0xB0(%r31)
        stfs    %f0, 0x1ADC(%r31)
        stfs    %f0, 0x1AEC(%r31)
        lfs     %f0, 0xB4(%r31)
        stfs    %f0, 0x1AE0(%r31)
        stfs    %f0, 0x1AF0(%r31)
5:      li      %r0, 0
        stw     %r0, 0x1AE8(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1B00(%r31)
        stfs    %f0, 0x1AFC(%r31)
        stfs    %f0, 0x1AF8(%r31)
        stfs    %f0, 0x1AF4(%r31)
        lbz     %r0, 0x1B80(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x1B80(%r31)
        lbz     %r0, 0x1B80(%r31)
        rlwinm  %r0, %r0, 0, 27, 24
        stb     %r0, 0x1B80(%r31)
        bl      TUL_Randf
        lfd     %f0, C10_D(%r2)
        fmul    %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x58(%r1)
        lwz     %r0, 0x5C(%r1)
        stw     %r0, 0x1B04(%r31)
        stw     %r0, 0x1B08(%r31)
        li      %r0, 0
        stw     %r0, 0x1B0C(%r31)
        stw     %r0, 0x1B18(%r31)
        stw     %r0, 0x1B10(%r31)
        stw     %r0, 0x1B14(%r31)
        stw     %r0, 0x1ED8(%r31)
        stw     %r0, 0x1ED4(%r31)
        addi    %r3, %r31, 0x1EDC
        stw     %r3, 0x1FDC(%r31)
        stw     %r0, 0x1B2C(%r31)
        stb     %r0, 0x1B50(%r31)
        stb     %r0, 0x1B74(%r31)
        lbz     %r0, 0x1B80(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x1B80(%r31)
        lbz     %r0, 0x1B80(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x1B80(%r31)
        lbz     %r0, 0x1B80(%r31)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x1B80(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x1B81(%r31)
        li      %r0, 0
        stw     %r0, 0x1A88(%r31)
        stb     %r0, 0x1A8C(%r31)
        stb     %r0, 0x1A8D(%r31)
        stb     %r0, 0x1A8E(%r31)
        stb     %r0, 0x1A8F(%r31)
        stb     %r0, 0x1A91(%r31)
        stb     %r0, 0x1A90(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0x1B81(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x1B81(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0x1B81(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x1B81(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x1B81(%r31)
        lbz     %r0, 0x1B81(%r31)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x1B81(%r31)
        lbz     %r0, 0x1B82(%r31)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x1B82(%r31)
        lbz     %r0, 0x1B83(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x1B83(%r31)
        li      %r0, 0
        stw     %r0, 0x1B1C(%r31)
        lbz     %r0, 0x1B82(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x1B82(%r31)
        lbz     %r0, 0x1B82(%r31)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0x1B82(%r31)
        lbz     %r0, 0x1B82(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 3, 27, 28
        stb     %r0, 0x1B82(%r31)
        lbz     %r0, 0x1B82(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x1B82(%r31)
        lbz     %r0, 0x1B82(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x1B82(%r31)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x1FE4(%r31)
        stfs    %f0, 0x1FE8(%r31)
        lfs     %f1, 0x1FE4(%r31)
        lfs     %f0, 0x1FE8(%r31)
        fadds   %f0, %f1, %f0
        lfs     %f1, HALF(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x1FEC(%r31)
        lfs     %f0, TWO(%r2)
        stfs    %f0, 0x1FF0(%r31)
        addi    %r0, %r31, 0x1C10
        stw     %r0, 0x1ECC(%r31)
        addi    %r0, %r31, 0x1B84
        stw     %r0, 0x1ED0(%r31)
        li      %r27, 0
        addi    %r28, %r31, 0x1B84
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 11
        beq     7f
6:      entry_pad
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 12(%r28)
        stfs    %f0, 16(%r28)
        stfs    %f0, 20(%r28)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 24(%r28)
        addi    %r27, %r27, 1
        addi    %r28, %r28, 28
        cmpwi   %r27, 30
        blt     6b
        b       8f
7:      mr      %r3, %r31
        bl      ftCo_800A589C
        mr      %r29, %r3
14:     entry_pad
        lwz     %r3, 0xB0(%r29)
        lwz     %r4, 0xB4(%r29)
        lwz     %r5, 0xB8(%r29)
        stw     %r3, 12(%r28)
        stw     %r4, 16(%r28)
        stw     %r5, 20(%r28)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 24(%r28)
        addi    %r27, %r27, 1
        addi    %r28, %r28, 28
        cmpwi   %r27, 30
        blt     14b
8:      lfs     %f1, 0x16C(%r31)
        fabs    %f0, %f1
        lfs     %f2, EPS(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     9f
        lfs     %f0, C10(%r2)
        stfs    %f0, 0x1FE0(%r31)
        b       10f
9:      lfs     %f2, 0x150(%r31)
        lfs     %f3, 0x160(%r31)
        fmuls   %f2, %f2, %f3
        fmuls   %f2, %f2, %f2
        lfd     %f3, TWO_D(%r2)
        fmul    %f3, %f3, %f1
        fdiv    %f2, %f2, %f3
        frsp    %f2, %f2
        stfs    %f2, 0x1FE0(%r31)
10:     lfs     %f0, C10(%r2)
        stfs    %f0, 0x1FFC(%r31)
        stfs    %f0, 0x2000(%r31)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x1FF8(%r31)
        mr      %r3, %r31
        bl      ftCo_800B9704
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 3
        beq     15f
        cmpwi   %r0, 5
        beq     15f
        cmpwi   %r0, 11
        beq     16f
        cmpwi   %r0, 31
        beq     17f
        lfs     %f0, C3_5(%r2)
        b       18f
15:     lfs     %f0, C8_5(%r2)
        b       18f
16:     lfs     %f0, ONE(%r2)
        b       18f
17:     lfs     %f0, C17(%r2)
18:     stfs    %f0, 0x1FF4(%r31)
        lmw     %r27, 0x64(%r1)
        lwz     %r0, 0x7C(%r1)
        addi    %r1, %r1, 0x78
        mtlr    %r0
        blr
