# The results screen's panel process, its reveal of the players' panels and
# its wait for a press, as guest code at their guest addresses written from
# their steps, for the lockstep tests of their ports. The read-only
# constants are read from their guest addresses (the test writes them).
# Callees are linked by address.

        .set    STATE, 0x8046DBE8       # ResultsState
        .set    K_REVEAL, 0x804DA378    # model frame of the reveal, single
        .set    K_END, 0x804DA37C       # model frame that ends the opening, single
        .set    K_RESTART, 0x804DA380   # frame given when the opening ends, single
        .set    K_PRESSED, 0x804DA384   # frame given on a press, single
        .set    RATE, 0x804DA368        # rate of the revealed joints, double
        .set    BIAS, 0x804DA370        # integer-to-float constant, double
        .set    SET_RATE, 0x8036530C
        .set    SET_FRAME, 0x8036533C
        .set    MASTER_PADS, 0x804C1FAC
        .set    COPY_PADS, 0x804C20BC

        .globl  fn_80177748, fn_80177920, fn_80179350

# TUL_ForeachAnim (joint in r3, the applied function in a register, value
# in f1); r25 holds the mask 0xFFFF.
        .macro  foreach_anim fn
        li      %r4, 6
        mr      %r5, %r25
        mr      %r6, \fn
        li      %r7, 1
        creqv   6, 6, 6
        bl      TUL_ForeachAnim
        .endm

# The reveal: r21..r31 and f30, f31 kept; r26 = state, r31 = match result,
# r30 = slot, r29 = panel, r28 = player entry, r27 = kind, r24 = result frame,
# r23 and r22 the two applied functions.
        .section .t_reveal, "ax"
fn_80177748:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stfd    %f30, 0x40(%r1)
        stmw    %r21, 0x14(%r1)
        lis     %r26, STATE@h
        ori     %r26, %r26, STATE@l
        bl      fn_80174274
        mr      %r31, %r3
        lis     %r3, RATE@ha
        lfd     %f31, RATE@l(%r3)
        li      %r25, 0
        ori     %r25, %r25, 0xFFFF
        lis     %r23, SET_RATE@h
        ori     %r23, %r23, SET_RATE@l
        lis     %r22, SET_FRAME@h
        ori     %r22, %r22, SET_FRAME@l
        li      %r30, 0
        addi    %r29, %r26, 0x98
        addi    %r28, %r31, 0x58
.Lr_slot:
        lbz     %r0, 0(%r28)
        cmplwi  %r0, 3
        beq     .Lr_next
        lbz     %r0, 1(%r28)
        extsb   %r27, %r0
        lwz     %r3, 0x90(%r29)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r27
        li      %r4, 0
        li      %r5, 0
        bl      gm_80168B34
        fmr     %f30, %f1
        lwz     %r3, 0x90(%r29)
        fmr     %f1, %f31
        foreach_anim %r23
        lwz     %r3, 0x90(%r29)
        fmr     %f1, %f30
        foreach_anim %r22
        lwz     %r3, 0x90(%r29)
        bl      TUL_JObjAnimAll
        lwz     %r3, 0xA0(%r29)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lbz     %r3, 4(%r31)
        bl      gm_WasMatchCanceled
        cmpwi   %r3, 0
        beq     1f
        li      %r24, 4
        b       .Lr_pose
1:      lbz     %r0, 6(%r31)
        cmplwi  %r0, 0
        bne     2f
        lbz     %r0, 6(%r28)
        li      %r24, 5
        cmplwi  %r0, 0
        beq     .Lr_pose
        lbz     %r24, 5(%r28)
        b       .Lr_pose
2:      cmplwi  %r0, 1
        bne     .Lr_pose
        lbz     %r0, 6(%r26)
        li      %r24, 5
        cmpw    %r0, %r30
        beq     .Lr_pose
        lbz     %r0, 7(%r28)
        mulli   %r0, %r0, 12
        add     %r3, %r31, %r0
        lbz     %r24, 0x24(%r3)
.Lr_pose:
        lwz     %r3, 0xA0(%r29)
        fmr     %f1, %f31
        foreach_anim %r23
        xoris   %r0, %r24, 0x8000
        stw     %r0, 0x0C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x08(%r1)
        lfd     %f0, 0x08(%r1)
        lis     %r3, BIAS@ha
        lfd     %f2, BIAS@l(%r3)
        fsubs   %f1, %f0, %f2
        lwz     %r3, 0xA0(%r29)
        foreach_anim %r22
        lwz     %r3, 0xA0(%r29)
        bl      TUL_JObjAnimAll
.Lr_next:
        addi    %r30, %r30, 1
        addi    %r29, %r29, 216
        addi    %r28, %r28, 168
        cmpwi   %r30, 4
        blt     .Lr_slot
        lmw     %r21, 0x14(%r1)
        lfd     %f30, 0x40(%r1)
        lfd     %f31, 0x48(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

# The wait for a press: r31 = the GObj, r30 = the match result; the passes
# call nothing and work in volatile registers.
        .section .t_continue, "ax"
fn_80177920:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r31, %r3
        bl      fn_80174274
        mr      %r30, %r3
        lis     %r10, STATE@h
        ori     %r10, %r10, STATE@l
        li      %r5, 0                  # humans with a controller
        li      %r6, 0
.Lc_first:
        mulli   %r7, %r6, 168
        add     %r7, %r30, %r7
        lbz     %r0, 0x58(%r7)
        cmplwi  %r0, 0
        bne     1f
        mulli   %r8, %r6, 68
        lis     %r9, MASTER_PADS@h
        ori     %r9, %r9, MASTER_PADS@l
        add     %r9, %r9, %r8
        lbz     %r0, 0x41(%r9)
        extsb   %r0, %r0
        cmpwi   %r0, 0
        bne     1f
        addi    %r5, %r5, 1
        lis     %r9, COPY_PADS@h
        ori     %r9, %r9, COPY_PADS@l
        add     %r9, %r9, %r8
        lwz     %r0, 8(%r9)
        cmplwi  %r0, 0
        beq     1f
        li      %r0, 3
        stb     %r0, 1(%r10)
        b       .Lc_pressed
1:      addi    %r6, %r6, 1
        cmpwi   %r6, 4
        blt     .Lc_first
        cmpwi   %r5, 0
        bne     .Lc_pressed
        li      %r6, 0
.Lc_second:
        mulli   %r8, %r6, 68
        lis     %r9, MASTER_PADS@h
        ori     %r9, %r9, MASTER_PADS@l
        add     %r9, %r9, %r8
        lbz     %r0, 0x41(%r9)
        extsb   %r0, %r0
        cmpwi   %r0, 0
        bne     1f
        lis     %r9, COPY_PADS@h
        ori     %r9, %r9, COPY_PADS@l
        add     %r9, %r9, %r8
        lwz     %r0, 8(%r9)
        cmplwi  %r0, 0
        beq     1f
        li      %r0, 3
        stb     %r0, 1(%r10)
        b       .Lc_pressed
1:      addi    %r6, %r6, 1
        cmpwi   %r6, 4
        blt     .Lc_second
.Lc_pressed:
        lbz     %r0, 1(%r10)
        cmplwi  %r0, 3
        bne     1f
        lwz     %r3, 0x28(%r31)
        lis     %r4, K_PRESSED@ha
        lfs     %f1, K_PRESSED@l(%r4)
        bl      lb_8000BA0C
        bl      fn_80177748
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# The process: r31 = the GObj, r30 = state, r29 = match result, r28 = panel
# index, r27 = panel; f31 = the model's frame.
        .section .t_process, "ax"
fn_80179350:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 0x30(%r1)
        stmw    %r27, 0x1C(%r1)
        mr      %r31, %r3
        lis     %r30, STATE@h
        ori     %r30, %r30, STATE@l
        bl      fn_80174274
        mr      %r29, %r3
        li      %r28, 0
        mr      %r27, %r30
.Lp_origin:
        lwz     %r3, 0x158(%r27)
        cmplwi  %r3, 0
        beq     1f
        li      %r4, 0
        addi    %r5, %r27, 0x164
        bl      lb_8000B1CC
1:      addi    %r28, %r28, 1
        addi    %r27, %r27, 216
        cmpwi   %r28, 6
        blt     .Lp_origin
        lwz     %r0, 8(%r30)
        cmplwi  %r0, 0
        bne     1f
        lbz     %r0, 0(%r30)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        li      %r3, 0
        bl      gm_SetDbPauseFlag
1:      lwz     %r0, 8(%r30)
        cmplwi  %r0, 162
        beq     .Lp_162
        cmplwi  %r0, 2
        beq     .Lp_2
        cmplwi  %r0, 154
        beq     .Lp_154
        b       .Lp_steps
.Lp_162:
        lbz     %r3, 4(%r29)
        bl      gm_WasMatchCanceled
        cmpwi   %r3, 0
        bne     .Lp_steps
        li      %r3, 181
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Lp_steps
.Lp_2:
        lbz     %r3, 4(%r29)
        bl      gm_WasMatchCanceled
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        ori     %r3, %r3, 50005
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r3, 324
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Lp_steps
1:      li      %r3, 328
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Lp_steps
.Lp_154:
        lbz     %r3, 4(%r29)
        bl      gm_WasMatchCanceled
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 0
        ori     %r3, %r3, 50000
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Lp_steps
1:      lbz     %r0, 6(%r30)
        mulli   %r0, %r0, 168
        add     %r7, %r29, %r0
        lbz     %r3, 0x59(%r7)
        lbz     %r4, 0x5A(%r7)
        lbz     %r5, 0x5F(%r7)
        lbz     %r0, 6(%r29)
        li      %r6, 0
        cmplwi  %r0, 1
        bne     2f
        li      %r6, 1
2:      bl      fn_80168E54
.Lp_steps:
        lbz     %r0, 1(%r30)
        cmplwi  %r0, 0
        bne     1f
        bl      fn_801791E4
        cmpwi   %r3, 0
        beq     .Lp_count
        mr      %r3, %r31
        bl      fn_80178BB4
        b       .Lp_count
1:      lwz     %r3, 0x28(%r31)
        bl      TUL_JObjAnimAll
        lbz     %r0, 1(%r30)
        cmplwi  %r0, 1
        beq     .Lp_opening
        cmplwi  %r0, 2
        beq     .Lp_wait
        cmplwi  %r0, 3
        beq     .Lp_panels
        cmplwi  %r0, 4
        beq     .Lp_leave
        b       .Lp_count
.Lp_opening:
        lwz     %r3, 0x28(%r31)
        bl      lbGetJObjCurrFrame
        fmr     %f31, %f1
        lis     %r4, K_REVEAL@ha
        lfs     %f0, K_REVEAL@l(%r4)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     1f
        lbz     %r0, 0(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     1f
        bl      fn_80177748
        lbz     %r0, 0(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0(%r30)
1:      lis     %r3, K_END@ha
        lfs     %f0, K_END@l(%r3)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     .Lp_count
        lwz     %r3, 0x28(%r31)
        lis     %r4, K_RESTART@ha
        lfs     %f1, K_RESTART@l(%r4)
        bl      lb_8000BA0C
        li      %r0, 2
        stb     %r0, 1(%r30)
        b       .Lp_count
.Lp_wait:
        mr      %r3, %r31
        bl      fn_80177920
        b       .Lp_count
.Lp_panels:
        mr      %r3, %r31
        bl      fn_80178050
        b       .Lp_count
.Lp_leave:
        lbz     %r3, 3(%r30)
        cmplwi  %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stb     %r0, 3(%r30)
        b       .Lp_count
1:      bl      gm_801A4B60
.Lp_count:
        lwz     %r3, 8(%r30)
        cmpwi   %r3, -1
        beq     1f
        addi    %r0, %r3, 1
        stw     %r0, 8(%r30)
1:      lmw     %r27, 0x1C(%r1)
        lfd     %f31, 0x30(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
