# The race track's platform slots: the next-mode choice, the acceleration and
# sound level by mode, the frame step with its spacing passes, and the ground
# drift vector, written from their steps at their guest addresses; their
# callees are stand-ins of the test.
        .text
        .globl  grTremlow_801EDF44
        .globl  grTremlow_801EEF00
        .globl  grTremlow_801EF424
        .globl  grTremlow_801EF7D8
        .set    BASE, 0x801EDF44

        # rD := the stage parameter block's address.
        .macro  param_block rD
        lis     \rD, 0x804D
        lwz     \rD, 0x69C8(\rD)
        .endm

        # fD := the constant at label.
        .macro  konst fD, label
        lis     %r12, \label@ha
        lfs     \fD, \label@l(%r12)
        .endm

        # r0 := the `mode` of the slot at rS (the top six bits of its first byte).
        .macro  mode_of rS
        lbz     %r0, 0(\rS)
        srwi    %r0, %r0, 2
        .endm

# Next mode: r3 = GObj, r4 = slot index; r3 = the mode to start, or 0.
# The counts of the other slots live in volatile registers (no call in
# their loops); f31 keeps the blast-zone offset across the scale call.
grTremlow_801EDF44:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stmw    %r26, 24(%r1)
        lwz     %r31, 0x2C(%r3)           # g
        mr      %r30, %r4                 # i
        slwi    %r0, %r4, 6
        add     %r29, %r31, %r0
        addi    %r29, %r29, 0xD4          # this slot
        mode_of %r29
        mr      %r28, %r0
        cmplwi  %r28, 2
        blt     n_zero
        cmplwi  %r28, 10
        bgt     n_zero
        cmplwi  %r28, 7
        beq     n_right
        cmplwi  %r28, 8
        beq     n_left
        cmplwi  %r28, 9
        beq     n_fading
        # Modes 2-6 and 10: the timer.
        lwz     %r27, 0x1C(%r29)
        subi    %r0, %r27, 1
        stw     %r0, 0x1C(%r29)
        li      %r26, 0                   # r
        cmpwi   %r27, 0
        bge     n_override
n_draw:
        li      %r3, 4
        bl      TUL_Randi
        cmplwi  %r3, 3
        blt     n_anchor
        bgt     n_draw
        # k = 3: count the others.
        li      %r7, 0                    # right
        li      %r8, 0                    # left
        li      %r9, 0                    # right, mode 10
        li      %r10, 0                   # left, mode 10
        li      %r11, 0                   # j
        addi    %r6, %r31, 0xD4
n_count:
        cmpw    %r11, %r30
        beq     n_count_next
        mode_of %r6
        cmplwi  %r0, 1
        beq     n_count_next
        cmplwi  %r0, 7
        beq     n_count_next
        cmplwi  %r0, 8
        beq     n_count_next
        lfs     %f0, 0x0C(%r6)
        lfs     %f1, 0x0C(%r29)
        fcmpo   %cr0, %f0, %f1
        bgt     n_count_right
        bge     n_count_next              # equal (greater taken above)
        blt     n_count_left
        b       n_count_next
n_count_right:
        cmplwi  %r0, 10
        bne     1f
        addi    %r9, %r9, 1
        b       n_count_next
1:      addi    %r7, %r7, 1
        b       n_count_next
n_count_left:
        cmplwi  %r0, 10
        bne     1f
        addi    %r10, %r10, 1
        b       n_count_next
1:      addi    %r8, %r8, 1
n_count_next:
        addi    %r11, %r11, 1
        addi    %r6, %r6, 0x40
        cmpwi   %r11, 4
        blt     n_count
        cmpwi   %r7, 0
        bne     n_some_right
        cmpwi   %r8, 0
        beq     n_draw
        li      %r26, 7
        b       n_override
n_some_right:
        cmpwi   %r8, 0
        bne     n_both
        li      %r26, 8
        b       n_override
n_both:
        cmpwi   %r9, 0
        beq     n_no_right10
        cmpwi   %r10, 0
        bne     n_draw
        li      %r26, 8
        b       n_override
n_no_right10:
        cmpwi   %r10, 0
        beq     n_toss
        li      %r26, 7
        b       n_override
n_toss:
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r26, 7
        bne     n_override
        li      %r26, 8
        b       n_override
n_anchor:
        li      %r26, 4
n_override:
        li      %r11, 0
        addi    %r6, %r31, 0xD4
n_over:
        cmpw    %r11, %r30
        beq     n_over_next
        mode_of %r6
        lfs     %f0, 0x0C(%r6)
        lfs     %f1, 0x0C(%r29)
        cmplwi  %r0, 8
        bne     1f
        fcmpo   %cr0, %f0, %f1
        ble     1f
        li      %r26, 8
1:      mode_of %r6
        cmplwi  %r0, 7
        bne     n_over_next
        fcmpo   %cr0, %f0, %f1
        bge     n_over_next
        li      %r26, 7
n_over_next:
        addi    %r11, %r11, 1
        addi    %r6, %r6, 0x40
        cmpwi   %r11, 4
        blt     n_over
        lfs     %f0, 0x10(%r29)
        konst   %f1, k_depth
        fcmpo   %cr0, %f0, %f1
        bge     n_result
        li      %r26, 1
n_result:
        mr      %r3, %r26
        b       n_out
n_right:
        bl      Stage_GetBlastZoneRightOffset
        fmr     %f31, %f1
        bl      Ground_801C0498
        param_block %r3
        lfs     %f0, 0x68(%r3)
        fmadds  %f0, %f0, %f1, %f31
        lfs     %f2, 0x0C(%r29)
        fcmpo   %cr0, %f2, %f0
        ble     n_zero
        b       n_gone
n_left:
        bl      Stage_GetBlastZoneLeftOffset
        fmr     %f31, %f1
        bl      Ground_801C0498
        param_block %r3
        lfs     %f0, 0x68(%r3)
        fnmsubs %f0, %f0, %f1, %f31
        lfs     %f2, 0x0C(%r29)
        fcmpo   %cr0, %f0, %f2
        ble     n_zero
n_gone:
        lfs     %f0, 0x18(%r29)
        konst   %f1, k_zero
        fcmpu   %cr0, %f0, %f1
        li      %r3, 1
        beq     n_out
        li      %r3, 9
        b       n_out
n_fading:
        lfs     %f0, 0x18(%r29)
        konst   %f1, k_zero
        fcmpu   %cr0, %f0, %f1
        li      %r3, 1
        beq     n_out
n_zero:
        li      %r3, 0
n_out:
        lmw     %r26, 24(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x801EEF00 - BASE
# Acceleration and sound level: r3 = GObj, r4 = slot index; r3 = 0 parked, else 1.
# f31 = t, r29 = the slot, r31 = g, r30 = i.
grTremlow_801EEF00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stmw    %r27, 44(%r1)
        lis     %r27, k_zero@ha
        addi    %r27, %r27, k_zero@l
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        slwi    %r0, %r4, 6
        add     %r29, %r31, %r0
        addi    %r29, %r29, 0xD4
        li      %r28, 1
        mode_of %r29
        cmplwi  %r0, 1
        beq     a_parked
        cmplwi  %r0, 2
        beq     a_drive_right
        cmplwi  %r0, 3
        beq     a_drive_left
        cmplwi  %r0, 4
        beq     a_anchor
        cmplwi  %r0, 5
        beq     a_entering
        cmplwi  %r0, 6
        beq     a_entering
        cmplwi  %r0, 7
        beq     a_leave_right
        cmplwi  %r0, 8
        beq     a_leave_left
        cmplwi  %r0, 9
        beq     a_fading
        cmplwi  %r0, 10
        beq     a_short
        b       a_out
a_parked:
        li      %r28, 0
        b       a_out

        # f1 := a, one call of the scale.
        .macro  accel
        bl      Ground_801C0498
        param_block %r3
        lfs     %f0, 0x28(%r3)
        fmuls   %f1, %f0, %f1
        .endm
        # f31 := t = |speed_x| / a.
        .macro  stop_time
        accel
        lfs     %f0, 0x28(%r29)
        lfs     %f2, k_zero-k_zero(%r27)
        fcmpo   %cr0, %f0, %f2
        bge     1f
        fneg    %f0, %f0
1:      fdivs   %f31, %f0, %f1
        .endm
        # cr0 := t against the timer as a single.
        .macro  t_vs_timer
        lwz     %r0, 0x1C(%r29)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, k_bias-k_zero(%r27)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f31, %f0
        .endm
        .macro  konst_d fD, label
        lis     %r12, \label@ha
        lfd     \fD, \label@l(%r12)
        .endm
        .macro  store_plus
        accel
        stfs    %f1, 0x2C(%r29)
        b       a_out
        .endm
        .macro  store_minus
        accel
        fneg    %f1, %f1
        stfs    %f1, 0x2C(%r29)
        b       a_out
        .endm

a_drive_right:
        stop_time
        t_vs_timer
        bge     2f
        bl      Stage_GetCamBoundsRightOffset
        lfs     %f0, 0x0C(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        store_plus
2:      store_minus
a_drive_left:
        stop_time
        t_vs_timer
        bge     2f
        bl      Stage_GetCamBoundsLeftOffset
        lfs     %f0, 0x0C(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        store_minus
2:      store_plus
a_anchor:
        stop_time
        lfs     %f0, 0x04(%r29)
        lfs     %f2, 0x0C(%r29)
        fcmpo   %cr0, %f0, %f2
        ble     a_anchor_left
        lfs     %f0, 0x28(%r29)
        lfs     %f2, k_zero-k_zero(%r27)
        fcmpo   %cr0, %f0, %f2
        bge     1f
        store_plus
1:      accel
        lfs     %f2, k_half-k_zero(%r27)
        fmuls   %f2, %f2, %f1
        fmuls   %f30, %f31, %f2
        b       a_anchor_stop
a_anchor_left:
        lfs     %f0, 0x28(%r29)
        lfs     %f2, k_zero-k_zero(%r27)
        fcmpo   %cr0, %f0, %f2
        ble     1f
        store_minus
1:      accel
        fneg    %f1, %f1
        lfs     %f2, k_half-k_zero(%r27)
        fmuls   %f2, %f2, %f1
        fmuls   %f30, %f31, %f2
a_anchor_stop:
        lfs     %f0, 0x28(%r29)
        lfs     %f2, 0x0C(%r29)
        fmadds  %f0, %f0, %f31, %f2
        fnmsubs %f0, %f31, %f30, %f0
        lfs     %f2, 0x04(%r29)
        fcmpo   %cr0, %f2, %f0
        ble     1f
        store_plus
1:      store_minus
a_entering:
        lfs     %f0, k_zero-k_zero(%r27)
        stfs    %f0, 0x2C(%r29)
        lfs     %f0, k_one-k_zero(%r27)
        lfs     %f2, k_sixty-k_zero(%r27)
        fdivs   %f0, %f0, %f2
        lfs     %f2, 0x18(%r29)
        fadds   %f2, %f2, %f0
        stfs    %f2, 0x18(%r29)
        lfs     %f2, 0x18(%r29)
        lfs     %f0, k_one-k_zero(%r27)
        fcmpo   %cr0, %f2, %f0
        ble     1f
        stfs    %f0, 0x18(%r29)
1:      mr      %r3, %r31
        mr      %r4, %r30
        lfs     %f1, 0x18(%r29)
        bl      Ground_801C5630
        b       a_out
a_leave_right:
        store_plus
a_leave_left:
        store_minus
a_fading:
        lfs     %f0, k_one-k_zero(%r27)
        lfs     %f2, k_sixty-k_zero(%r27)
        fdivs   %f0, %f0, %f2
        lfs     %f2, 0x18(%r29)
        fsubs   %f2, %f2, %f0
        stfs    %f2, 0x18(%r29)
        lfs     %f2, 0x18(%r29)
        lfs     %f0, k_zero-k_zero(%r27)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        stfs    %f0, 0x18(%r29)
1:      mr      %r3, %r31
        mr      %r4, %r30
        lfs     %f1, 0x18(%r29)
        bl      Ground_801C5630
        b       a_out
a_short:
        stop_time
        lfs     %f0, 0x0C(%r29)
        lfs     %f2, k_zero-k_zero(%r27)
        fcmpo   %cr0, %f0, %f2
        ble     a_short_left
        t_vs_timer
        bge     1f
        store_minus
1:      store_plus
a_short_left:
        t_vs_timer
        bge     1f
        store_plus
1:      store_minus
a_out:
        mr      %r3, %r28
        lmw     %r27, 44(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

        .org    0x801EF424 - BASE
# Frame step: r3 = GObj. r31 = GObj, r30 = g, r29 = pass, r28 = changed,
# r27 = a, r26 = slot a, r25 = b, r24 = slot b; f31 = dx.
grTremlow_801EF424:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stfd    %f30, 80(%r1)
        stmw    %r24, 48(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      grTremlow_801ECB50
        mr      %r3, %r31
        li      %r4, 0
        bl      grTremlow_801ED694
        mr      %r3, %r31
        li      %r4, 1
        bl      grTremlow_801ED694
        mr      %r3, %r31
        li      %r4, 2
        bl      grTremlow_801ED694
        mr      %r3, %r31
        li      %r4, 3
        bl      grTremlow_801ED694
        li      %r29, 0

        # f1 := (f32)(P + 0x20) x s, with s from the call just made.
        .macro  spacing
        param_block %r3
        lwz     %r0, 0x20(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        konst_d %f2, k_bias
        fsubs   %f0, %f0, %f2
        fmuls   %f1, %f0, %f1
        .endm

s_pass:
        li      %r28, 0
        li      %r27, 0
        addi    %r26, %r30, 0xD4
s_a:
        mode_of %r26
        cmplwi  %r0, 1
        beq     s_a_next
        li      %r25, 0
        addi    %r24, %r30, 0xD4
s_b:
        cmpw    %r25, %r27
        beq     s_b_next
        mode_of %r24
        cmplwi  %r0, 1
        beq     s_b_next
        lfs     %f0, 0x0C(%r26)
        lfs     %f2, 0x0C(%r24)
        fsubs   %f31, %f0, %f2
        bl      Ground_801C0498
        spacing
        fmr     %f2, %f31
        konst   %f0, k_zero
        fcmpo   %cr0, %f31, %f0
        bge     1f
        fneg    %f2, %f31
1:      fcmpo   %cr0, %f1, %f2
        ble     s_b_next
        bl      Ground_801C0498
        spacing
        konst   %f0, k_zero
        fcmpo   %cr0, %f31, %f0
        bgt     1f
        fneg    %f1, %f1
1:      fsubs   %f0, %f31, %f1
        konst_d %f2, k_half_d
        fmul    %f0, %f0, %f2
        frsp    %f0, %f0
        lfs     %f2, 0x08(%r26)
        fsubs   %f2, %f2, %f0
        stfs    %f2, 0x08(%r26)
        lfs     %f2, 0x0C(%r26)
        fsubs   %f2, %f2, %f0
        stfs    %f2, 0x0C(%r26)
        lfs     %f2, 0x08(%r24)
        fadds   %f2, %f2, %f0
        stfs    %f2, 0x08(%r24)
        lfs     %f2, 0x0C(%r24)
        fadds   %f2, %f2, %f0
        stfs    %f2, 0x0C(%r24)
        li      %r28, 1
s_b_next:
        addi    %r25, %r25, 1
        addi    %r24, %r24, 0x40
        cmpwi   %r25, 4
        blt     s_b
s_a_next:
        addi    %r27, %r27, 1
        addi    %r26, %r26, 0x40
        cmpwi   %r27, 4
        blt     s_a
        addi    %r29, %r29, 1
        cmpwi   %r29, 9
        bgt     s_done
        cmpwi   %r28, 0
        bne     s_pass
s_done:
        lmw     %r24, 48(%r1)
        lfd     %f30, 80(%r1)
        lfd     %f31, 88(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

        .org    0x801EF7D8 - BASE
# Drift vector: r3 = the output vector.
grTremlow_801EF7D8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r3, 34
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     d_none
        lwz     %r0, 0x2C(%r3)
        cmplwi  %r0, 0
        beq     d_none
        konst   %f0, k_drift
        stfs    %f0, 0(%r31)
        konst   %f0, k_zero
        stfs    %f0, 4(%r31)
        stfs    %f0, 8(%r31)
        b       d_out
d_none:
        konst   %f0, k_zero
        stfs    %f0, 8(%r31)
        stfs    %f0, 4(%r31)
        stfs    %f0, 0(%r31)
d_out:
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# Constants, past the last function.
        .org    0x801EF860 - BASE
k_zero:  .float 0.0
k_half:  .float 0.5
k_one:   .float 1.0
k_sixty: .float 60.0
k_depth: .float -2000.0
k_drift: .float -10.0
k_bias:  .long 0x43300000, 0x80000000
k_half_d: .double 0.5

