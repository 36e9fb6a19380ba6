# The teammate set-up of a single-player stage at its guest address, written
# from its steps: the count, the list in the frame, the picks and the five
# callbacks through registers with their singles stored as they come.
        .globl  gm_8017DB88
        .text
        .set    BASE, 0x8017DB88
        .include "sub24d_guest.inc"

start:
gm_8017DB88:
        enter   104
        stmw    %r18, 48(%r1)
        mr      %r31, %r3               # out
        mr      %r30, %r4               # flags
        mr      %r29, %r5               # difficulty
        mr      %r28, %r6               # stage
        mr      %r27, %r7               # opponents
        mr      %r26, %r8               # the player's kind
        mr      %r25, %r9               # cbB
        mr      %r24, %r10              # cbC
        lwz     %r23, 112(%r1)          # cbA
        lwz     %r22, 116(%r1)          # cbD
        lwz     %r21, 120(%r1)          # cbE
        clrlwi  %r3, %r30, 24
        mr      %r4, %r27
        bl      fn_8017DE54
        mr      %r20, %r3               # n
        li      %r0, 0x21
        stb     %r0, 0x29(%r1)
        stb     %r0, 0x2A(%r1)
        stb     %r0, 0x2B(%r1)
        stb     %r26, 0x28(%r1)
        li      %r19, 0
        cmpwi   %r20, 0
        ble     6f
1:      addi    %r3, %r1, 0x28
        mr      %r4, %r27
        bl      fn_8017D9C0
        addi    %r5, %r1, 0x29
        stbx    %r3, %r5, %r19
        lbzx    %r0, %r5, %r19
        mulli   %r18, %r19, 12
        add     %r18, %r31, %r18
        stb     %r0, 0(%r18)
        # the three byte callbacks: A, B, C
        li      %r0, 0
        cmplwi  %r23, 0
        beq     2f
        rlwinm  %r12, %r23, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r28
        mr      %r4, %r29
        clrlwi  %r5, %r19, 24
        blrl
        mr      %r0, %r3
2:      stb     %r0, 1(%r18)
        li      %r0, 0
        cmplwi  %r25, 0
        beq     3f
        rlwinm  %r12, %r25, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r28
        mr      %r4, %r29
        clrlwi  %r5, %r19, 24
        blrl
        mr      %r0, %r3
3:      stb     %r0, 2(%r18)
        li      %r0, 0
        cmplwi  %r24, 0
        beq     4f
        rlwinm  %r12, %r24, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r28
        mr      %r4, %r29
        clrlwi  %r5, %r19, 24
        blrl
        mr      %r0, %r3
4:      stb     %r0, 3(%r18)
        # the two singles: D, E
        cmplwi  %r22, 0
        beq     41f
        rlwinm  %r12, %r22, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r28
        mr      %r4, %r29
        blrl
        stfs    %f1, 4(%r18)
        b       42f
41:     li      %r0, 0
        stw     %r0, 4(%r18)
42:     cmplwi  %r21, 0
        beq     43f
        rlwinm  %r12, %r21, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r28
        mr      %r4, %r29
        blrl
        stfs    %f1, 8(%r18)
        b       5f
43:     li      %r0, 0
        stw     %r0, 8(%r18)
5:      addi    %r19, %r19, 1
        cmpw    %r19, %r20
        blt     1b
6:      cmplwi  %r19, 3
        bge     8f
        li      %r0, 0x21
7:      mulli   %r3, %r19, 12
        stbx    %r0, %r31, %r3
        addi    %r19, %r19, 1
        cmplwi  %r19, 3
        blt     7b
8:      mr      %r3, %r20
        lmw     %r18, 48(%r1)
        leave   104
