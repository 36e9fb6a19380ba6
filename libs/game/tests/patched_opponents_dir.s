# The direction of the opponents as the guest has it, written from its steps
# (the load of the opponent's X at 0x8008653C, the patch site), and the
# playback code that leaves inactive opponents out of the count.
        .text
        .set    PLINK, -0x3E74
        .set    ZERO, 0x804D83D4 - 0x804DF9E0
        .set    PLUS, 0x804D83D0 - 0x804DF9E0
        .set    MINUS, 0x804D83CC - 0x804DF9E0
        .globl  ftLib_GetOpponentsDir
ftLib_GetOpponentsDir:                  # 0x800864A8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x50(%r1)
        stfd    %f31, 0x48(%r1)
        stmw    %r26, 0x30(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        li      %r28, 0
        li      %r30, 0
        cmplwi  %r4, 0
        beq     1f
        lwz     %r30, 0x2C(%r4)
1:      lwz     %r3, PLINK(%r13)
        lfs     %f31, ZERO(%r2)
        lwz     %r29, 0x20(%r3)
        b       test
loop:   mr      %r3, %r27               # 0x800864E8
        mr      %r4, %r29
        bl      ftLib_IsSamePlayer
        cmpwi   %r3, 0
        bne     next
        lwz     %r31, 0x2C(%r29)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     next
        bl      gm_8016B168
        cmpwi   %r3, 0
        beq     2f
        cmplwi  %r30, 0
        beq     2f
        lbz     %r3, 0x61B(%r31)
        lbz     %r0, 0x61B(%r30)
        cmplw   %r3, %r0
        beq     next
2:      mr      %r3, %r29               # 0x80086530
        addi    %r4, %r1, 0x20
        bl      ftLib_GetCameraBonePos
        lfs     %f1, 0x20(%r1)          # 0x8008653C: the patch site
        lfs     %f0, 0(%r26)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f31
        bnl     3f
        li      %r0, -1
        b       add
3:      li      %r0, 1
add:    add     %r28, %r28, %r0         # 0x8008655C
next:   lwz     %r29, 8(%r29)
test:   cmplwi  %r29, 0                 # 0x80086564
        bne     loop
        cmpwi   %r28, 0
        bne     4f
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r28, -1
        beq     4f
        li      %r28, 1
4:      cmpwi   %r28, 0                 # 0x8008658C
        bge     5f
        lfs     %f1, MINUS(%r2)
        b       6f
5:      lfs     %f1, PLUS(%r2)
6:      lmw     %r26, 0x30(%r1)         # 0x800865A0
        lwz     %r0, 0x54(%r1)
        lfd     %f31, 0x48(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x50
        blr

        # The injected code, copied where a test places it.
        .globl  skip_inactive
skip_inactive:
        lwz     %r12, 0x2C(%r29)
        lwz     %r3, 0x10(%r12)
        cmpwi   %r3, 11
        bgt     1f
        li      %r0, 0
        lis     %r12, 0x8008
        ori     %r12, %r12, 0x655C
        mtctr   %r12
        bctr
1:      lfs     %f1, 0x20(%r1)
        nop
        .long   0
