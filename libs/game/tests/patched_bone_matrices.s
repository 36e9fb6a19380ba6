# The fighter's dynamic-bone step as the guest has it, written from its
# steps (its register restore at 0x8009E090, the patch site), and the
# playback code that sets up every dirty joint of the skeleton there.
        .text
        .set    STAGE_INFO, 0x8049E6C8
        .globl  ftCo_8009DD94
ftCo_8009DD94:                          # 0x8009DD94
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stmw    %r24, 0x28(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        lwz     %r30, 0x2C(%r3)
        lwz     %r31, 0x3E0(%r30)
        addi    %r29, %r30, 0x2F0
        cmpwi   %r31, 0                 # the stage-27 root scale
        beq     2f
        lis     %r3, STAGE_INFO@ha
        lwz     %r0, STAGE_INFO@l+0x88(%r3)
        cmpwi   %r0, 27
        bne     2f
        lwz     %r24, 0x28(%r27)
        lfs     %f31, 0x2C(%r24)
        lfs     %f0, 0x38(%r30)
        stfs    %f0, 0x2C(%r24)
        cmpwi   %r24, 0
        beq     2f
        lwz     %r0, 0x14(%r24)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     1f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     2f
1:      mr      %r3, %r24
        bl      TUL_JObjSetMtxDirtySub
2:      lfs     %f0, 0x38(%r30)         # G
        lfs     %f1, -29300(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     4f
        bgt     4f
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 16
        bne     3f
        lwz     %r3, 0x10(%r30)
        cmpwi   %r3, 223
        blt     3f
        cmpwi   %r3, 232
        bgt     3f
        li      %r24, 1
        b       5f
3:      lwz     %r3, 0xE0(%r30)
        cmpwi   %r3, 1
        beq     4f
        cmpwi   %r0, 5
        beq     4f
        cmpwi   %r0, 31
        beq     4f
        li      %r24, 1
        b       5f
4:      li      %r24, 0
5:      mr      %r3, %r27
        bl      ftColl_8007AF60
        mr      %r3, %r30
        bl      ftCo_8009E614
        .macro  chain_step mode
        addi    %r3, %r26, 4
        addi    %r4, %r30, 0x1670
        lbz     %r5, 0x166C(%r30)
        mr      %r6, %r28
        lwz     %r7, 0(%r26)
        li      %r8, \mode
        mr      %r9, %r24
        lfs     %f1, 0xB4(%r30)
        bl      lb_8001044C
        .endm
        li      %r25, 0
        mr      %r26, %r29
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 9
        bne     8f
        addi    %r27, %r31, -1          # kind 9: all but the last with mode 3
        b       7f
6:      chain_step 3
        addi    %r25, %r25, 1
        addi    %r26, %r26, 24
7:      cmpw    %r25, %r27
        blt     6b
        chain_step 0
        b       12f
8:      cmpwi   %r0, 16
        bne     10f
        b       9f
11:     chain_step 8
        addi    %r25, %r25, 1
        addi    %r26, %r26, 24
9:      cmpw    %r25, %r31
        blt     11b
        b       12f
13:     chain_step 0
        addi    %r25, %r25, 1
        addi    %r26, %r26, 24
10:     cmpw    %r25, %r31
        blt     13b
12:     cmpwi   %r31, 0
        beq     15f
        lis     %r3, STAGE_INFO@ha
        lwz     %r0, STAGE_INFO@l+0x88(%r3)
        cmpwi   %r0, 27
        bne     15f
        lwz     %r3, 0(%r30)            # the root again, through the fighter's GObj
        lwz     %r3, 0x28(%r3)
        stfs    %f31, 0x2C(%r3)
        cmpwi   %r3, 0
        beq     15f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     14f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     15f
14:     bl      TUL_JObjSetMtxDirtySub
15:     li      %r26, 0                 # each chain's last joint
        b       19f
16:     mulli   %r3, %r26, 24
        add     %r3, %r29, %r3
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
17:     lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 0
        beq     18f
        mr      %r3, %r0
        b       17b
18:     cmpwi   %r3, 0
        beq     20f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     20f
        rlwinm. %r4, %r0, 0, 25, 25
        beq     20f
        bl      TUL_JObjSetupMatrixSub
20:     addi    %r26, %r26, 1
19:     cmpw    %r26, %r31
        blt     16b
        b       site
        .org    0x8009E090 - 0x8009DD94
site:   lmw     %r24, 0x28(%r1)         # 0x8009E090: the patch site
        lwz     %r0, 0x54(%r1)
        lfd     %f31, 0x48(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  skeleton_setup
skeleton_setup:
        lwz     %r3, 0(%r30)
        lwz     %r3, 0x28(%r3)
        bl      1f
        b       9f
1:      mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x14(%r31)
        rlwinm. %r0, %r3, 0, 8, 8
        bne     2f
        rlwinm. %r0, %r3, 0, 25, 25
        beq     2f
        mr      %r3, %r31
        lis     %r12, 0x8037
        ori     %r12, %r12, 0x3078
        mtctr   %r12
        bctrl
2:      lwz     %r3, 0x10(%r31)
        cmpwi   %r3, 0
        beq     3f
        bl      1b
3:      lwz     %r3, 0x8(%r31)
        cmpwi   %r3, 0
        beq     4f
        bl      1b
4:      lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
9:      lmw     %r24, 0x28(%r1)
        .long   0
