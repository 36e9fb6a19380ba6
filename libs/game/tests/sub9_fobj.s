# The keyframe stream functions as guest code at their guest addresses,
# written from their steps (the same byte reads, integer-to-float
# conversions, single-precision operations and compares, the same order of
# guest calls), for the lockstep tests of their ports. The unit's constants
# are read through r2 as the guest code does; the 1.0 of the Hermite
# reciprocal, which the port holds as an immediate, is read from past them.
# The track-state functions, the assertion and the Hermite value are linked
# by address.

        .set    RESET, -5392            # kReset, f32
        .set    SIGNED_BIAS, -5384      # f64
        .set    UNSIGNED_BIAS, -5376    # f64
        .set    TIME_FLOOR, -5360       # f64
        .set    ONE_D, 0x600            # 1.0 as a double
        .set    FILE, 0x804D5D58
        .set    KIND_TEXT, 0x80406368

        .globl  parseFloat, parsePackInfo, FObjLaunchKeyData, FObjUpdateAnim, TUL_FObjInterpretAnim

# r3 = address of the cursor, r4 = format -> f1.
        .section .t_parse_float, "ax"
parseFloat:
        clrlwi. %r4, %r4, 24
        stwu    %r1, -32(%r1)
        bne     .Lf_other
        # float32_le: four bytes, least significant first, gathered at sp+16.
        lwz     %r6, 0(%r3)
        addi    %r0, %r6, 1
        stw     %r0, 0(%r3)
        lbz     %r5, 0(%r6)
        stw     %r5, 16(%r1)
        .irp    shift, 8, 16, 24
        lwz     %r6, 0(%r3)
        lwz     %r5, 16(%r1)
        addi    %r0, %r6, 1
        stw     %r0, 0(%r3)
        lbz     %r0, 0(%r6)
        slwi    %r0, %r0, \shift
        or      %r0, %r0, %r5
        stw     %r0, 16(%r1)
        .endr
        lfs     %f1, 16(%r1)
        b       .Lf_done
.Lf_other:
        rlwinm  %r0, %r4, 0, 24, 26     # type
        clrlwi  %r4, %r4, 27            # fraction
        li      %r5, 1
        slw     %r7, %r5, %r4
        cmpwi   %r0, 0x60
        beq     .Lf_int8
        cmpwi   %r0, 0x40
        beq     .Lf_uint16
        cmpwi   %r0, 0x20
        beq     .Lf_int16
        cmpwi   %r0, 0x80
        beq     .Lf_uint8
        lfs     %f1, RESET(%r2)
        b       .Lf_done
.Lf_int16:
        lwz     %r5, 0(%r3)
        lis     %r4, 0x4330
        lfd     %f1, SIGNED_BIAS(%r2)
        lbz     %r6, 1(%r5)
        addi    %r0, %r5, 2
        extsb   %r6, %r6
        lbz     %r5, 0(%r5)
        slwi    %r6, %r6, 8
        or      %r5, %r5, %r6
        b       .Lf_signed
.Lf_uint16:
        lwz     %r5, 0(%r3)
        lis     %r4, 0x4330
        lfd     %f1, SIGNED_BIAS(%r2)
        lbz     %r6, 1(%r5)
        addi    %r0, %r5, 2
        lbz     %r5, 0(%r5)
        slwi    %r6, %r6, 8
        clrlwi  %r6, %r6, 16
        or      %r5, %r5, %r6
        b       .Lf_signed
.Lf_int8:
        lwz     %r6, 0(%r3)
        lis     %r4, 0x4330
        lfd     %f1, SIGNED_BIAS(%r2)
        lbz     %r5, 0(%r6)
        extsb   %r5, %r5
        addi    %r0, %r6, 1
.Lf_signed:
        stw     %r0, 0(%r3)
        xoris   %r0, %r5, 0x8000
        stw     %r0, 28(%r1)
        stw     %r4, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f2, %f0, %f1
        b       .Lf_scale
.Lf_uint8:
        lwz     %r6, 0(%r3)
        lis     %r4, 0x4330
        lfd     %f1, UNSIGNED_BIAS(%r2)
        lbz     %r5, 0(%r6)
        addi    %r0, %r6, 1
        stw     %r5, 28(%r1)
        stw     %r4, 24(%r1)
        lfd     %f0, 24(%r1)
        stw     %r0, 0(%r3)
        fsubs   %f2, %f0, %f1
.Lf_scale:
        xoris   %r0, %r7, 0x8000
        lfd     %f1, SIGNED_BIAS(%r2)
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f1           # the divisor
        fdivs   %f1, %f2, %f0
.Lf_done:
        addi    %r1, %r1, 32
        blr

# r3 = address of the cursor -> r3 = the group's key count.
        .section .t_parse_pack_info, "ax"
parsePackInfo:
        lwz     %r7, 0(%r3)
        addi    %r8, %r7, 1
        stw     %r8, 0(%r3)
        lbz     %r0, 0(%r7)
        rlwinm  %r4, %r0, 28, 29, 31    # (b >> 4) & 7
        addi    %r5, %r4, 1
        li      %r6, 3
        b       2f
1:      lwz     %r7, 0(%r3)
        addi    %r8, %r7, 1
        stw     %r8, 0(%r3)
        lbz     %r0, 0(%r7)
        clrlwi  %r4, %r0, 25
        slw     %r4, %r4, %r6
        add     %r5, %r5, %r4
        addi    %r6, %r6, 7
2:      andi.   %r7, %r0, 0x80
        bne     1b
        mr      %r3, %r5
        blr

# r3 = track.
        .section .t_launch, "ax"
FObjLaunchKeyData:
        lbz     %r0, 16(%r3)
        andi.   %r4, %r0, 0x40
        beqlr
        lbz     %r4, 17(%r3)
        stb     %r4, 18(%r3)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 16(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 16(%r3)
        lfs     %f0, 36(%r3)
        stfs    %f0, 32(%r3)
        blr

# f0 = segment_frames of r31 as a float, through the conversion words at
# sp+32 and sp+36 (f7 = the unsigned bias).
        .macro  frames_as_float
        lhz     %r0, 26(%r31)
        stw     %r0, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f0, 32(%r1)
        fsubs   %f0, %f0, %f7
        .endm

# r3 = track, r4 = object, r5 = update callback.
        .section .t_update, "ax"
FObjUpdateAnim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        cmplwi  %r5, 0
        beq     .Lu_return
        lfd     %f7, UNSIGNED_BIAS(%r2)
        lbz     %r6, 18(%r31)
        cmpwi   %r6, 1
        beq     .Lu_step
        cmpwi   %r6, 2
        beq     .Lu_linear
        cmpwi   %r6, 6
        beq     .Lu_one_shot
        subi    %r0, %r6, 3
        cmplwi  %r0, 2
        ble     .Lu_hermite
        b       .Lu_call                # no value
.Lu_step:
        frames_as_float
        lfs     %f1, 28(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        lfs     %f1, 32(%r31)
        bne     .Lu_store
        lfs     %f1, 36(%r31)
        b       .Lu_store
.Lu_linear:
        lbz     %r6, 16(%r31)
        andi.   %r0, %r6, 0x20
        beq     2f
        andi.   %r0, %r6, 0xDF
        stb     %r0, 16(%r31)
        lhz     %r0, 26(%r31)
        cmplwi  %r0, 0
        beq     1f
        frames_as_float
        lfs     %f2, 36(%r31)
        lfs     %f3, 32(%r31)
        fsubs   %f2, %f2, %f3
        fdivs   %f2, %f2, %f0
        stfs    %f2, 40(%r31)
        b       2f
1:      li      %r0, 0
        stw     %r0, 40(%r31)
        lfs     %f0, 36(%r31)
        stfs    %f0, 32(%r31)
2:      lfs     %f1, 40(%r31)
        lfs     %f2, 28(%r31)
        lfs     %f3, 32(%r31)
        fmadds  %f1, %f1, %f2, %f3
        b       .Lu_store
.Lu_hermite:
        lhz     %r0, 26(%r31)
        cmplwi  %r0, 0
        lfs     %f1, 36(%r31)
        beq     .Lu_store
        frames_as_float
        lfd     %f1, ONE_D(%r2)
        fdiv    %f1, %f1, %f0
        frsp    %f1, %f1
        lfs     %f2, 28(%r31)
        lfs     %f3, 32(%r31)
        lfs     %f4, 36(%r31)
        lfs     %f5, 40(%r31)
        lfs     %f6, 44(%r31)
        bl      splGetHelmite
        frsp    %f1, %f1
        b       .Lu_store
.Lu_one_shot:
        lbz     %r6, 16(%r31)
        andi.   %r0, %r6, 0x80
        beq     .Lu_return
        lfs     %f1, 32(%r31)
        stfs    %f1, 20(%r1)
        andi.   %r0, %r6, 0x7F
        stb     %r0, 16(%r31)
        b       .Lu_call
.Lu_store:
        stfs    %f1, 20(%r1)
.Lu_call:
        lis     %r0, 0x8036
        ori     %r0, %r0, 0xB014
        stw     %r0, 4(%r1)
        rlwinm  %r12, %r29, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r30
        lbz     %r4, 19(%r31)
        addi    %r5, %r1, 20
        nop                             # the game's call returns to 0x8036B014
        blrl
.Lu_return:
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 56
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr

# Inline set of state \n (a register or an immediate): the low four bits of
# flags, r3 = n afterwards.
        .macro  set_state n
        lbz     %r0, 16(%r31)
        rlwinm  %r0, %r0, 0, 24, 27
        .ifc    \n, %r26
        or      %r0, %r0, %r26
        mr      %r3, %r26
        .else
        ori     %r0, %r0, \n
        li      %r3, \n
        .endif
        stb     %r0, 16(%r31)
        .endm

# The stream test: exhausted when cursor - stream >= stream_size.
        .macro  exhausted target
        lwz     %r0, 4(%r31)
        lwz     %r4, 8(%r31)
        subf    %r0, %r4, %r0
        lwz     %r4, 12(%r31)
        cmplw   %r0, %r4
        bge     \target
        .endm

# The kind check of a key: r26 = the stored state; __assert unless it is 1
# or 2; then r26 = 3 after state 1, 4 otherwise.
        .macro  kind_check line
        lbz     %r26, 16(%r31)
        clrlwi  %r26, %r26, 28
        subi    %r0, %r26, 1
        cmplwi  %r0, 2
        blt     1f
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        addi    %r5, %r30, KIND_TEXT - 0x80406350
        bl      __assert
1:      cmpwi   %r26, 1
        li      %r26, 4
        bne     2f
        li      %r26, 3
2:
        .endm

# f1 = the value of the format at byte \format of the track.
        .macro  parse format
        addi    %r3, %r31, 4
        lbz     %r4, \format(%r31)
        bl      parseFloat
        .endm

        .macro  update
        mr      %r3, %r31
        mr      %r4, %r28
        mr      %r5, %r27
        bl      FObjUpdateAnim
        .endm

# r3 = track, r4 = object, r5 = update callback, f1 = rate.
        .section .t_interpret, "ax"
TUL_FObjInterpretAnim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stmw    %r26, 120(%r1)
        mr.     %r31, %r3
        mr      %r28, %r4
        mr      %r27, %r5
        lis     %r30, 0x8040
        addi    %r30, %r30, 0x6350
        fmr     %f30, %f1
        lfs     %f29, RESET(%r2)        # last_wait
        beq     .Li_return
        bl      TUL_FObjGetState
        cmpwi   %r3, 0
        beq     .Li_return
        lfs     %f0, 28(%r31)
        fadds   %f0, %f0, %f30
        stfs    %f0, 28(%r31)
        lfs     %f0, 28(%r31)
        lfd     %f1, TIME_FLOOR(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     .Li_return
        lfd     %f31, UNSIGNED_BIAS(%r2)
        lis     %r29, 0x4330
        lfs     %f30, RESET(%r2)
.Li_dispatch:
        cmplwi  %r3, 6
        bgt     .Li_return
        cmpwi   %r3, 0
        beq     .Li_return
        cmpwi   %r3, 3
        beq     .Li_read_wait
        blt     .Li_read_key
        cmpwi   %r3, 4
        beq     .Li_check
        cmpwi   %r3, 6
        beq     .Li_stream_end
        set_state 4
        b       .Li_check

.Li_read_key:
        exhausted .Li_stream_end
        lbz     %r0, 17(%r31)
        stb     %r0, 18(%r31)           # segment_op = group_op
        lhz     %r0, 22(%r31)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r4, 4(%r31)
        lbz     %r0, 0(%r4)
        clrlwi  %r0, %r0, 28
        stb     %r0, 17(%r31)
        addi    %r3, %r31, 4
        bl      parsePackInfo
        sth     %r3, 22(%r31)
1:      lhz     %r3, 22(%r31)
        subi    %r3, %r3, 1
        sth     %r3, 22(%r31)
        lbz     %r0, 17(%r31)
        cmpwi   %r0, 1
        beq     .Li_kind1
        cmpwi   %r0, 2
        beq     .Li_kind2
        cmpwi   %r0, 3
        beq     .Li_kind3
        cmpwi   %r0, 4
        beq     .Li_kind4
        cmpwi   %r0, 5
        beq     .Li_kind5
        cmpwi   %r0, 6
        beq     .Li_kind6
        li      %r3, 0                  # kinds 0 and 7-15
        b       .Li_return
.Li_kind1:
        kind_check 383
        b       .Li_step_linear
.Li_kind2:
        kind_check 403
.Li_step_linear:
        lfs     %f0, 36(%r31)
        stfs    %f0, 32(%r31)
        parse   20
        stfs    %f1, 36(%r31)
        lbz     %r0, 18(%r31)
        cmpwi   %r0, 5
        beq     1f
        lfs     %f0, 44(%r31)
        stfs    %f0, 40(%r31)
        stfs    %f30, 44(%r31)
1:      set_state %r26
        b       .Li_dispatch
.Li_kind3:
        kind_check 423
        lfs     %f0, 36(%r31)
        stfs    %f0, 32(%r31)
        lfs     %f0, 44(%r31)
        stfs    %f0, 40(%r31)
        parse   20
        stfs    %f1, 36(%r31)
        stfs    %f30, 44(%r31)
        b       .Li_set_state_call
.Li_kind4:
        kind_check 441
        lfs     %f0, 36(%r31)
        stfs    %f0, 32(%r31)
        parse   20
        stfs    %f1, 36(%r31)
        lfs     %f0, 44(%r31)
        stfs    %f0, 40(%r31)
        parse   21
        stfs    %f1, 44(%r31)
        b       .Li_set_state_call
.Li_kind5:
        kind_check 460
        lfs     %f0, 44(%r31)
        stfs    %f0, 40(%r31)
        parse   21
        stfs    %f1, 44(%r31)
        mr      %r3, %r31
        bl      TUL_FObjGetState
        b       .Li_dispatch
.Li_kind6:
        kind_check 489
        mr      %r3, %r31
        bl      FObjLaunchKeyData
        parse   20
        stfs    %f1, 36(%r31)
        lbz     %r0, 16(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 16(%r31)
.Li_set_state_call:
        mr      %r3, %r31
        mr      %r4, %r26
        bl      TUL_FObjSetState
        b       .Li_dispatch

.Li_read_wait:
        lbz     %r0, 16(%r31)
        andi.   %r0, %r0, 0x80
        beq     1f
        update
1:      lbz     %r0, 16(%r31)
        clrlwi  %r0, %r0, 28
        cmpwi   %r0, 3
        beq     2f
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, 364
        mr      %r5, %r30
        bl      __assert
2:      exhausted .Li_stream_end
        li      %r4, 0
        li      %r5, 0
3:      lwz     %r6, 4(%r31)
        addi    %r7, %r6, 1
        stw     %r7, 4(%r31)
        lbz     %r0, 0(%r6)
        clrlwi  %r7, %r0, 25
        slw     %r7, %r7, %r4
        or      %r5, %r5, %r7
        addi    %r4, %r4, 7
        andi.   %r0, %r0, 0x80
        bne     3b
        sth     %r5, 26(%r31)
        lbz     %r0, 16(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 16(%r31)
        set_state 2
        b       .Li_dispatch

.Li_check:
        lhz     %r0, 26(%r31)
        stw     %r0, 116(%r1)
        stw     %r29, 112(%r1)
        lfd     %f0, 112(%r1)
        fsubs   %f0, %f0, %f31          # L
        lfs     %f1, 28(%r31)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     .Li_not_over
        lhz     %r0, 26(%r31)
        stw     %r0, 108(%r1)
        stw     %r29, 104(%r1)
        lfd     %f2, 104(%r1)
        fsubs   %f2, %f2, %f31          # L'
        lhz     %r0, 26(%r31)
        stw     %r0, 116(%r1)
        stw     %r29, 112(%r1)
        lfs     %f3, 28(%r31)
        fsubs   %f3, %f3, %f2           # time - L'
        lfd     %f1, 112(%r1)
        fsubs   %f29, %f1, %f31         # last_wait
        stfs    %f3, 28(%r31)
        set_state 3
        b       .Li_dispatch
.Li_not_over:
        update
        set_state 5
        b       .Li_return

.Li_stream_end:
        lfs     %f0, 28(%r31)
        fadds   %f0, %f0, %f29
        stfs    %f0, 28(%r31)
        lbz     %r0, 16(%r31)
        andi.   %r0, %r0, 0x40
        beq     1f
        lbz     %r0, 17(%r31)
        stb     %r0, 18(%r31)
        lbz     %r0, 16(%r31)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 16(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 16(%r31)
        lfs     %f0, 36(%r31)
        stfs    %f0, 32(%r31)
1:      update

.Li_return:
        lmw     %r26, 120(%r1)
        lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lwz     %r0, 172(%r1)
        mtlr    %r0
        addi    %r1, %r1, 168
        blr
