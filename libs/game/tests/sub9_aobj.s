# The animation state's per-frame advance and the unit's remainder as guest
# code at their guest addresses, written from their steps (the same
# single-precision operations and compares, the same reads of the state's
# fields), for the lockstep tests of their ports. Callees are linked by
# address: the track-chain functions and the C runtime's conversions.

        .set    REWIND_RATE, -5544      # 0x804DE438
        .set    STOPPED_COUNT, -16500   # 0x804D762C
        .set    RUNNING_COUNT, -16496   # 0x804D7630

        .globl  TUL_AObjInterpretAnim, fmodf

# r3 = state, r4 = object, r5 = update callback.
        .section .t_interpret, "ax"
TUL_AObjInterpretAnim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr.     %r31, %r3
        mr      %r30, %r5
        mr      %r29, %r4
        beq     .Li_return
        lwz     %r0, 0(%r31)
        andis.  %r3, %r0, 0x4000
        bne     .Li_return
        andis.  %r3, %r0, 0x0800
        beq     1f
        rlwinm  %r0, %r0, 0, 5, 3       # & 0xF7FFFFFF
        stw     %r0, 0(%r31)
        lfs     %f1, REWIND_RATE(%r2)
        b       2f
1:      lfs     %f1, 16(%r31)           # r = rate
        lfs     %f0, 4(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 4(%r31)
2:      lwz     %r0, 0(%r31)
        andis.  %r3, %r0, 0x2000
        beq     .Li_not_reached
        lfs     %f2, 12(%r31)           # end
        lfs     %f0, 4(%r31)            # current
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        bne     .Li_not_reached
        lfs     %f3, 8(%r31)            # rewind
        fcmpo   %cr0, %f3, %f2
        bge     .Li_hold
        lwz     %r3, 20(%r31)
        mr      %r4, %r29
        mr      %r5, %r30
        bl      TUL_FObjStopAnimAll
        lfs     %f0, 12(%r31)
        lfs     %f3, 8(%r31)
        fsubs   %f2, %f0, %f3           # d = end - rewind
        lfs     %f0, 4(%r31)
        fsubs   %f1, %f0, %f3           # n = current - rewind
        bl      fmodf
        lfs     %f0, 8(%r31)
        fadds   %f0, %f0, %f1           # rewind + m
        stfs    %f0, 4(%r31)
        lwz     %r3, 20(%r31)
        lfs     %f1, 4(%r31)
        bl      TUL_FObjReqAnimAll
        b       .Li_end_reached
.Li_hold:
        stfs    %f2, 4(%r31)
.Li_end_reached:
        lwz     %r0, 0(%r31)
        oris    %r0, %r0, 0x0400
        stw     %r0, 0(%r31)
        lfs     %f1, REWIND_RATE(%r2)
        b       .Li_tracks
.Li_not_reached:
        lwz     %r0, 0(%r31)
        rlwinm  %r0, %r0, 0, 6, 4       # & 0xFBFFFFFF
        stw     %r0, 0(%r31)
.Li_tracks:
        lwz     %r0, 0(%r31)
        lwz     %r3, 20(%r31)
        mr      %r4, %r29
        mr      %r5, %r30
        andis.  %r0, %r0, 0x1000
        beq     1f
        li      %r5, 0
1:      bl      TUL_FObjInterpretAnimAll
        lwz     %r0, 0(%r31)
        andis.  %r0, %r0, 0x2000
        bne     .Li_count
        lfs     %f2, 12(%r31)
        lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f2, %f0
        cror    2, 0, 2
        bne     .Li_count
        lwz     %r3, 20(%r31)
        mr      %r4, %r29
        mr      %r5, %r30
        lfs     %f1, 16(%r31)
        bl      TUL_FObjStopAnimAll
        lwz     %r0, 0(%r31)
        oris    %r0, %r0, 0x4000
        stw     %r0, 0(%r31)
.Li_count:
        lwz     %r0, 0(%r31)
        andis.  %r0, %r0, 0x4000
        beq     1f
        lwz     %r3, STOPPED_COUNT(%r13)
        addi    %r3, %r3, 1
        stw     %r3, STOPPED_COUNT(%r13)
        b       .Li_return
1:      lwz     %r3, RUNNING_COUNT(%r13)
        addi    %r3, %r3, 1
        stw     %r3, RUNNING_COUNT(%r13)
.Li_return:
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# f1 = x, f2 = y -> f1.
        .section .t_fmodf, "ax"
fmodf:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        fmr     %f31, %f2
        fmr     %f30, %f1
        fabs    %f0, %f2
        fabs    %f3, %f1
        fcmpo   %cr0, %f0, %f3
        bgt     1f
        fdivs   %f1, %f30, %f31
        bl      __cvt_dbl_usll
        bl      __cvt_sll_flt
        fnmsubs %f1, %f31, %f1, %f30
1:      lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
