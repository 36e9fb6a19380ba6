# The race-track cars' launch control, written from its steps with each of
# its calls at its guest address (the code between them placed freely, the
# gaps padded with no-ops): the pool's census and fix, the busy cars, the
# marked car, the countdown, the launch and the new countdown.
        .text
        .globl  grTremlow_801ECB50
        .set    BASE, 0x801ECB50
        .set    PARAM, -0x4CD8
        .set    K_START, -0x4640        # 0x804DB3A0
        .set    K_ZERO, -0x46EC         # 0x804DB2F4
        .set    K_MIN, -0x465C          # 0x804DB384

        .macro  at addr
        .rept   ((\addr - BASE) - (. - grTremlow_801ECB50)) / 4
        nop
        .endr
        .endm

        # r3 = pick; the pick-th pool entry of value \value (from 0): the
        # walk ends at \found with r5 its index, or at \none.
        .macro  walk value, found, none
        li      %r5, 0
1:      lwz     %r4, 0xCC(%r31)
        lbzx    %r0, %r4, %r5
        cmpwi   %r0, \value
        bne     2f
        subic.  %r3, %r3, 1
        blt     \found
2:      addi    %r5, %r5, 1
        cmpwi   %r5, 30
        blt     1b
        b       \none
        .endm

        # r0 := the state of car \k; to \skip when it is 1, 7 or 8.
        .macro  state_or_skip k, skip
        lbz     %r0, 0xD4 + 64 * \k(%r31)
        srwi    %r0, %r0, 2
        cmpwi   %r0, 1
        beq     \skip
        cmpwi   %r0, 7
        beq     \skip
        cmpwi   %r0, 8
        beq     \skip
        .endm

grTremlow_801ECB50:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r30, %r3
        li      %r29, 0
        li      %r28, 0
        li      %r27, 0
        lwz     %r31, 0x2C(%r3)
        li      %r5, 0
census:
        lwz     %r4, 0xCC(%r31)
        lbzx    %r0, %r4, %r5
        cmpwi   %r0, 0
        bne     1f
        addi    %r28, %r28, 1
        b       2f
1:      cmpwi   %r0, 2
        bne     2f
        addi    %r27, %r27, 1
2:      addi    %r5, %r5, 1
        cmpwi   %r5, 30
        blt     census
        cmpwi   %r28, 0
        bne     1f
        li      %r3, 0
        cmpwi   %r27, 0
        beq     walk_a
        mr      %r3, %r27
        b       call_a
1:      cmpwi   %r27, 0
        bne     step2
        mr      %r3, %r28
        b       call_b

        at 0x801ECC88
call_a: bl      TUL_Randi
walk_a: walk    2, found_a, step2
found_a:
        li      %r0, 0
        stbx    %r0, %r4, %r5
        addi    %r28, %r28, 1
        b       step2

        at 0x801ECE9C
call_b: bl      TUL_Randi
        walk    0, found_b, step2
found_b:
        li      %r0, 2
        stbx    %r0, %r4, %r5
        addi    %r27, %r27, 1

step2:  li      %r29, 0
        .irp    k, 0, 1, 2, 3
        state_or_skip \k, 1f
        addi    %r29, %r29, 1
1:
        .endr
        cmpwi   %r29, 1
        bne     step3
        lha     %r3, 0xD0(%r31)
        subi    %r3, %r3, 1
        sth     %r3, 0xD0(%r31)

step3:  lfs     %f1, K_START(%r2)
        li      %r7, -1
        .irp    k, 0, 1, 2, 3
        lbz     %r0, 0xD4 + 64 * \k(%r31)
        srwi    %r0, %r0, 2
        cmpwi   %r0, 10
        beq     step4
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 7
        beq     1f
        cmpwi   %r0, 8
        beq     1f
        lfs     %f0, 0xE0 + 64 * \k(%r31)
        lfs     %f2, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f2
        bnl     2f
        fneg    %f0, %f0
2:      lfs     %f2, K_MIN(%r2)
        fcmpo   %cr0, %f0, %f2
        bng     step4
        fcmpo   %cr0, %f1, %f0
        bng     1f
        fmr     %f1, %f0
        li      %r7, \k
1:
        .endr
        cmpwi   %r7, -1
        beq     step4
        slwi    %r8, %r7, 6
        add     %r8, %r31, %r8
        lbz     %r0, 0xD4(%r8)
        andi.   %r0, %r0, 3
        ori     %r0, %r0, 10 << 2
        stb     %r0, 0xD4(%r8)
        .irp    k, 0, 1, 2, 3
        lbz     %r0, 0xD4 + 64 * \k(%r31)
        srwi    %r0, %r0, 2
        cmpwi   %r0, 7
        bne     2f
        lfs     %f0, 0xE0 + 64 * \k(%r31)
        lfs     %f2, 0xE0(%r8)
        fcmpo   %cr0, %f0, %f2
        bnl     1f
        b       3f
2:      cmpwi   %r0, 8
        bne     1f
        lfs     %f0, 0xE0 + 64 * \k(%r31)
        lfs     %f2, 0xE0(%r8)
        fcmpo   %cr0, %f0, %f2
        bng     1f
3:      lbz     %r0, 0xD4 + 64 * \k(%r31)
        andi.   %r0, %r0, 3
        ori     %r0, %r0, 4 << 2
        stb     %r0, 0xD4 + 64 * \k(%r31)
1:
        .endr

step4:  lha     %r3, 0xD0(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 0xD0(%r31)
        cmpwi   %r3, 0
        bge     done
        li      %r29, -1
        .irp    k, 3, 2, 1, 0
        lbz     %r0, 0xD4 + 64 * \k(%r31)
        srwi    %r0, %r0, 2
        cmpwi   %r0, 1
        bne     1f
        li      %r29, \k
1:
        .endr
        cmpwi   %r29, -1
        beq     done
        li      %r6, 0
        li      %r7, 0
        .irp    k, 0, 1, 2, 3
        lbz     %r0, 0xD4 + 64 * \k(%r31)
        srwi    %r0, %r0, 2
        cmpwi   %r0, 7
        bne     1f
        addi    %r6, %r6, 1
1:      cmpwi   %r0, 8
        bne     2f
        addi    %r7, %r7, 1
2:
        .endr
        cmpwi   %r6, 0
        bne     minus_dir
        cmpwi   %r7, 0
        bne     plus_dir
        li      %r3, 2
        b       call_side

        at 0x801ED4C4
call_side:
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     plus_dir
        b       minus_dir
plus_dir:
        li      %r3, 0
        cmpwi   %r28, 0
        beq     walk_plus
        mr      %r3, %r28
        b       call_plus
minus_dir:
        li      %r3, 0
        cmpwi   %r27, 0
        beq     walk_minus
        mr      %r3, %r27
        b       call_minus

        .macro  launch value, state
        walk    \value, 3f, done
3:      mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, \state
        .endm

        .macro  rearm above, below
        cmpwi   %r3, 0
        beq     done
        lwz     %r3, PARAM(%r13)
        lwz     %r28, 0x10(%r3)
        lwz     %r27, 0x14(%r3)
        cmpw    %r28, %r27
        ble     4f
        subf    %r3, %r27, %r28
        at      \above
        bl      TUL_Randi
        add     %r28, %r3, %r27
        b       store_timer
4:      beq     store_timer
        subf    %r3, %r28, %r27
        at      \below
        bl      TUL_Randi
        add     %r28, %r28, %r3
        b       store_timer
        .endm

        at 0x801ED518
call_plus:
        bl      TUL_Randi
walk_plus:
        launch  0, 5
        bl      grTremlow_801EE398
        rearm   0x801ED57C, 0x801ED59C

        at 0x801ED5D8
call_minus:
        bl      TUL_Randi
walk_minus:
        launch  2, 6
        bl      grTremlow_801EE398
        rearm   0x801ED63C, 0x801ED65C

store_timer:
        sth     %r28, 0xD0(%r31)
done:   lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
