# The hit recording and the crediting of a fighter at their guest addresses,
# written from their steps.
        .text
        .globl  pl_80038144
pl_80038144:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stmw    %r20, 72(%r1)
        stw     %r5, 8(%r1)
        mr      %r29, %r6
        mr      %r28, %r7
        mr      %r27, %r9
        li      %r31, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r31, 0x2C(%r3)
1:      lwz     %r30, 0x2C(%r4)
        lbz     %r26, 11(%r1)
        li      %r25, 0
        lbz     %r21, 0x0C(%r30)
        lbz     %r0, 0x221F(%r30)
        rlwinm  %r20, %r0, 29, 31, 31
        cmplwi  %r31, 0
        beq     2f
        lbz     %r23, 0x0C(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r22, %r0, 29, 31, 31
        cmplwi  %r26, 0
        beq     2f
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, 0xB0(%r31)
        lfs     %f2, 0xB0(%r30)
        fmuls   %f1, %f0, %f1
        fmuls   %f2, %f0, %f2
        fcmpo   %cr0, %f1, %f2
        bnl     3f
        cmplwi  %r26, 96
        beq     3f
        cmplwi  %r26, 97
        beq     3f
        cmplwi  %r26, 51
        blt     4f
        cmplwi  %r26, 61
        ble     3f
4:      li      %r25, 1
3:      mr      %r3, %r23
        mr      %r4, %r22
        mr      %r5, %r21
        mr      %r6, %r20
        mr      %r7, %r26
        bl      pl_800410F4
2:      cmplwi  %r28, 0
        beq     5f
        lhz     %r0, 0x18EC(%r30)
        cmplw   %r28, %r0
        beq     7f
5:      lwz     %r0, 8(%r1)
        stw     %r0, 0x18D4(%r30)
        sth     %r28, 0x18EC(%r30)
        cmplwi  %r31, 0
        beq     7f
        lbz     %r0, 0x18D7(%r30)
        cmplwi  %r0, 0
        beq     7f
        bl      gm_8016B168
        cmpwi   %r3, 0
        beq     6f
        bl      gm_8016B0D4
        cmpwi   %r3, 0
        beq     6f
        lbz     %r0, 0x61B(%r31)
        lbz     %r3, 0x61B(%r30)
        cmplw   %r0, %r3
        bne     6f
        mr      %r3, %r23
        mr      %r4, %r22
        bl      pl_80040D8C
6:      cmplwi  %r26, 100
        bge     7f
        mr      %r3, %r23
        bl      Player_GetActionStats
        mr      %r24, %r3
        mr      %r3, %r23
        bl      Player_GetActionStats
        lwz     %r0, 0x18D4(%r30)
        stw     %r0, 12(%r1)
        addi    %r3, %r24, 0x1AC
        addi    %r4, %r1, 12
        bl      pl_80037BC0
        cmplwi  %r29, 0
        beq     8f
        lbz     %r0, 16(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     8f
        lwz     %r3, 0x1AC + 424(%r24)
        addi    %r3, %r3, 1
        stw     %r3, 0x1AC + 424(%r24)
8:      cmplwi  %r26, 99
        bne     9f
        mr      %r3, %r23
        mr      %r4, %r22
        bl      pl_8003FE40
9:      lbz     %r0, 16(%r29)
        andi.   %r0, %r0, 0x01
        bne     10f
        slwi    %r0, %r26, 2
        add     %r3, %r24, %r0
        lwz     %r4, 0x358 + 4(%r3)
        lwz     %r5, 4(%r3)
        cmplw   %r4, %r5
        bge     10f
        lwz     %r0, 0x18D4(%r30)
        stw     %r0, 16(%r1)
        addi    %r3, %r24, 0x358
        addi    %r4, %r1, 16
        bl      pl_80037BC0
        lbz     %r0, 16(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     11f
        lwz     %r3, 0x358 + 424(%r24)
        addi    %r3, %r3, 1
        stw     %r3, 0x358 + 424(%r24)
11:     mr      %r3, %r23
        mr      %r4, %r22
        mr      %r5, %r26
        bl      pl_8003DFF4
10:     cmpwi   %r25, 0
        beq     12f
        lwz     %r3, 0x56C(%r24)
        addi    %r3, %r3, 1
        stw     %r3, 0x56C(%r24)
        b       13f
12:     lwz     %r3, 0x568(%r24)
        addi    %r3, %r3, 1
        stw     %r3, 0x568(%r24)
13:     cmplwi  %r26, 8
        beq     14f
        cmplwi  %r26, 11
        beq     14f
        lwz     %r3, 0x570(%r24)
        addi    %r3, %r3, 1
        stw     %r3, 0x570(%r24)
        b       15f
14:     lwz     %r3, 0x574(%r24)
        addi    %r3, %r3, 1
        stw     %r3, 0x574(%r24)
15:     lbz     %r3, 0x0C(%r30)
        cmplwi  %r3, 8
        blt     16f
        lis     %r3, 0x803BCEB0@ha
        addi    %r3, %r3, 0x803BCEB0@l
        li      %r4, 126
        lis     %r5, 0x803BCEBC@ha
        addi    %r5, %r5, 0x803BCEBC@l
        bl      __assert
16:     lbz     %r3, 0x0C(%r30)
        lbz     %r4, 0x18D7(%r30)
        cmplwi  %r4, 99
        bgt     17f
        add     %r5, %r24, %r4
        lbz     %r0, 0x504(%r5)
        li      %r6, 1
        slw     %r6, %r6, %r3
        or      %r0, %r0, %r6
        stb     %r0, 0x504(%r5)
17:     mr      %r3, %r23
        mr      %r4, %r22
        bl      pl_8003FE64
        mr      %r3, %r23
        mr      %r4, %r22
        mr      %r5, %r21
        mr      %r6, %r20
        lfs     %f1, 0x1830(%r30)
        bl      pl_8003ED0C
        mr      %r3, %r23
        mr      %r4, %r22
        mr      %r5, %r21
        mr      %r6, %r20
        lwz     %r7, 12(%r29)
        bl      pl_8003EA40
        mr      %r3, %r23
        mr      %r4, %r22
        mr      %r5, %r21
        mr      %r6, %r20
        lbz     %r7, 0x18D7(%r30)
        bl      pl_800403FC
        mr      %r3, %r23
        mr      %r4, %r22
        mr      %r5, %r21
        mr      %r6, %r20
        lbz     %r7, 0x18D7(%r30)
        bl      pl_80040FBC
7:      mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        mr      %r6, %r25
        mr      %r7, %r27
        bl      fn_80037F00
        lmw     %r20, 72(%r1)
        lwz     %r0, 124(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
        .fill   (0x800384DC - 0x80038144 - (. - pl_80038144)) / 4, 4, 0x4E800020
        .globl  pl_800384DC
pl_800384DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r26, 56(%r1)
        stw     %r4, 8(%r1)
        lwz     %r0, 8(%r1)
        stw     %r0, 12(%r1)
        mr      %r29, %r5
        lwz     %r31, 0x2C(%r3)
        lbz     %r30, 11(%r1)
        lbz     %r28, 0x0C(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm  %r27, %r0, 29, 31, 31
        cmplwi  %r30, 0
        beq     7f
        cmplwi  %r30, 99
        bgt     7f
        mr      %r3, %r28
        bl      Player_GetActionStats
        mr      %r26, %r3
        lwz     %r0, 12(%r1)
        stw     %r0, 16(%r1)
        addi    %r3, %r26, 0x1AC
        addi    %r4, %r1, 16
        bl      pl_80037BC0
        cmplwi  %r29, 0
        beq     1f
        lbz     %r0, 16(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        lwz     %r3, 0x1AC + 424(%r26)
        addi    %r3, %r3, 1
        stw     %r3, 0x1AC + 424(%r26)
1:      cmplwi  %r30, 99
        bne     2f
        mr      %r3, %r28
        mr      %r4, %r27
        bl      pl_8003FE40
2:      lbz     %r0, 16(%r29)
        andi.   %r0, %r0, 0x01
        bne     7f
        slwi    %r0, %r30, 2
        add     %r3, %r26, %r0
        lwz     %r4, 0x358 + 4(%r3)
        lwz     %r5, 4(%r3)
        cmplw   %r4, %r5
        bge     7f
        lwz     %r0, 12(%r1)
        stw     %r0, 20(%r1)
        addi    %r3, %r26, 0x358
        addi    %r4, %r1, 20
        bl      pl_80037BC0
        lbz     %r0, 16(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     3f
        lwz     %r3, 0x358 + 424(%r26)
        addi    %r3, %r3, 1
        stw     %r3, 0x358 + 424(%r26)
3:      mr      %r3, %r28
        mr      %r4, %r27
        mr      %r5, %r30
        bl      pl_8003DFF4
7:      lbz     %r0, 0x2084(%r31)
        ori     %r0, %r0, 0x01
        stb     %r0, 0x2084(%r31)
        lmw     %r26, 56(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
