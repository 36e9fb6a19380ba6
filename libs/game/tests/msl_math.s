# The C library's single-precision math (frexp, fabsf, tanf, cos/sin wrappers,
# cosf, sinf, the trig start-up copy and logf) written from their operation
# sequences, each at its real address, as the oracle of the lockstep tests.
# The tables and constants they read are fixture data at their game addresses;
# the constants built into the ports live in the pool at the end. What does
# not fit a wrapper's size sits after logf; the prologues (the runtime looks
# at them) and every call of a guest function stay inside their functions.

        .set    tmp_float, 0x803B8F40
        .set    __ln_F, 0x803B8F50
        .set    __one_over_F, 0x803B9154
        .set    __sincos_on_quadrant, 0x803B9358
        .set    __sincos_poly, 0x803B9378
        .set    __four_over_pi_m1, 0x80400778
        .set    frexp_scale, 0x804DE190
        .set    cosf_multiplier, 0x804DE198
        .set    cosf_offset, 0x804DE19C
        .set    cosf_threshold, 0x804DE1A0
        .set    cosf_bias, 0x804DE1A8
        .set    MSL_Math_804DE1B0, 0x804DE1B0
        .set    MSL_Math_804DE1B4, 0x804DE1B4
        .set    __float_nan, 0x804DE1B8
        .set    __float_huge, 0x804DE1BC

        .set    BASE, 0x80326118

# sinf's and cosf's frame: LR, f31 and r31 saved, x stored as a single at r1+8.
        .macro  trig_prologue
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stfs    %f1, 8(%r1)
        .endm

        .macro  trig_epilogue
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 40
        blr
        .endm

# sin__Ff and cos__Ff: an 8-byte frame, f1 rounded, the call, the exit.
        .macro  float_wrapper callee
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      .Lround_f1
        bl      \callee
        b       .Lwrapper_exit
        .endm

# y = fsubs(x, m) then fmadds(ci, x, y) for c0..c3 of __four_over_pi_m1.
        .macro  reduce y, x, m
        lis     %r7, __four_over_pi_m1@ha
        addi    %r7, %r7, __four_over_pi_m1@l
        lfs     %f6, 0(%r7)
        lfs     %f7, 4(%r7)
        lfs     %f8, 8(%r7)
        lfs     %f9, 12(%r7)
        fsubs   \y, \x, \m
        fmadds  \y, %f6, \x, \y
        fmadds  \y, %f7, \x, \y
        fmadds  \y, %f8, \x, \y
        fmadds  \y, %f9, \x, \y
        .endm

# n (r5) = fctiwz(t) through the stfd at r1+16, then m = the single of 2n
# through the integer-to-float words at r1+16/r1+20 less the bias double.
        .macro  quadrant_of t, m, bias
        fctiwz  \t, \t
        stfd    \t, 16(%r1)
        lwz     %r5, 20(%r1)
        add     %r6, %r5, %r5
        xoris   %r6, %r6, 0x8000
        stw     %r6, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     \m, 16(%r1)
        fsubs   \m, \m, \bias
        .endm

# q0 (f2), q1 (f3) = pair r31 AND 3 of __sincos_on_quadrant.
        .macro  quadrant_pair
        lis     %r7, __sincos_on_quadrant@ha
        addi    %r7, %r7, __sincos_on_quadrant@l
        clrlwi  %r8, %r31, 30
        slwi    %r8, %r8, 3
        add     %r7, %r7, %r8
        lfs     %f2, 0(%r7)
        lfs     %f3, 4(%r7)
        .endm

# d = p_first·s + p_(first+2), then s·d + p for the next three even/odd
# coefficients (r7 = __sincos_poly); the last step is `last` (fmadds or fnmadds).
        .macro  poly d, s, first, last
        lfs     %f10, (4 * \first)(%r7)
        lfs     %f11, (4 * \first + 8)(%r7)
        lfs     %f12, (4 * \first + 16)(%r7)
        lfs     %f13, (4 * \first + 24)(%r7)
        lfs     %f0, (4 * \first + 32)(%r7)
        fmadds  \d, %f10, \s, %f11
        fmadds  \d, \s, \d, %f12
        fmadds  \d, \s, \d, %f13
        \last   \d, \s, \d, %f0
        .endm

        # A section of its own, so that a disc image can place it at its address
        # beside a program's code.
        .section .msl_code, "ax"
        .globl  frexp, fabsf__Ff, tanf, cos__Ff, sin__Ff, cosf, sinf, __sinit_trigf_c, logf

frexp:                                  # 0x80326118
        stwu    %r1, -24(%r1)
        stfd    %f1, 8(%r1)
        lwz     %r5, 8(%r1)             # hx
        lwz     %r6, 12(%r1)            # lx
        clrlwi  %r7, %r5, 1             # ix
        li      %r0, 0
        stw     %r0, 0(%r3)
        lis     %r8, 0x7FF0
        cmpw    %r7, %r8
        bge     .Lfrexp_same            # infinity or NaN
        or.     %r8, %r7, %r6
        beq     .Lfrexp_same            # zero
        lis     %r8, 0x0010
        cmpw    %r7, %r8
        bge     .Lfrexp_normal
        lis     %r8, frexp_scale@ha
        lfd     %f0, frexp_scale@l(%r8)
        fmul    %f1, %f1, %f0
        stfd    %f1, 8(%r1)
        lwz     %r5, 8(%r1)
        clrlwi  %r7, %r5, 1
        li      %r0, -54
        stw     %r0, 0(%r3)
.Lfrexp_normal:
        lwz     %r0, 0(%r3)
        srawi   %r8, %r7, 20
        addi    %r8, %r8, -1022
        add     %r0, %r0, %r8
        stw     %r0, 0(%r3)
        rlwinm  %r5, %r5, 0, 12, 0      # hx AND 0x800FFFFF
        oris    %r5, %r5, 0x3FE0
        stw     %r5, 8(%r1)
.Lfrexp_same:
        lfd     %f1, 8(%r1)
        addi    %r1, %r1, 24
        blr

        .org    0x803261B4 - BASE
fabsf__Ff:
        fabs    %f1, %f1
        blr

        .org    0x803261BC - BASE
tanf:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 24(%r1)
        stfd    %f30, 16(%r1)
        bl      .Lround_f1
        fmr     %f31, %f1               # x
        bl      cos__Ff
        fmr     %f30, %f1               # C
        fmr     %f1, %f31
        bl      sin__Ff
        fdivs   %f1, %f1, %f30
        b       .Ltanf_exit

        .org    0x80326200 - BASE
cos__Ff:
        float_wrapper cosf

        .org    0x80326220 - BASE
sin__Ff:
        float_wrapper sinf

        .org    0x80326240 - BASE
cosf:
        trig_prologue
        lwz     %r3, 8(%r1)             # x for the sign
        lfs     %f2, 8(%r1)             # x
        lis     %r4, cosf_multiplier@ha
        lfs     %f0, cosf_multiplier@l(%r4)
        fmuls   %f0, %f0, %f2           # z = K·x
        lfs     %f3, cosf_offset@l(%r4)
        cmpwi   %r3, 0
        bge     1f
        fsubs   %f0, %f0, %f3
        b       2f
1:      fadds   %f0, %f3, %f0
2:      lfd     %f5, cosf_bias@l(%r4)
        quadrant_of %f0, %f4, %f5
        clrlwi  %r31, %r5, 30
        reduce  %f31, %f2, %f4
        fmr     %f1, %f31
        .if     . - cosf > 0xB0
        .error  "cosf: the call of fabsf__Ff must return to 0x803262F4"
        .endif
        .rept   (cosf + 0xB0 - .) / 4
        nop
        .endr
        bl      fabsf__Ff               # returns to 0x803262F4
        lis     %r4, cosf_threshold@ha
        lfs     %f0, cosf_threshold@l(%r4)
        fcmpo   %cr0, %f1, %f0
        quadrant_pair
        bge     .Lcosf_poly
        fnmsubs %f1, %f31, %f2, %f3     # q1 - y·q0
        b       .Lcosf_exit
.Lcosf_poly:
        fmuls   %f4, %f31, %f31         # s
        lis     %r7, __sincos_poly@ha
        addi    %r7, %r7, __sincos_poly@l
        andi.   %r0, %r31, 1
        beq     .Lcosf_even
        poly    %f5, %f4, 1, fnmadds
        fmuls   %f5, %f31, %f5
        fmuls   %f1, %f5, %f2
        b       .Lcosf_exit
.Lcosf_even:
        poly    %f5, %f4, 0, fmadds
        fmuls   %f1, %f5, %f3
.Lcosf_exit:
        trig_epilogue

        .org    0x803263D4 - BASE
sinf:
        trig_prologue
        lis     %r4, .Lpool@ha
        addi    %r4, %r4, .Lpool@l
        lfs     %f2, 0(%r4)             # 2.0
        lfs     %f3, 4(%r4)             # pi
        fdivs   %f2, %f2, %f3           # c
        lfs     %f3, 8(%r1)
        fmuls   %f0, %f2, %f3           # z = c·x
        lfs     %f4, 8(%r4)             # 0.5
        lwz     %r3, 8(%r1)
        cmpwi   %r3, 0
        bge     1f
        fsubs   %f0, %f0, %f4
        b       2f
1:      fadds   %f0, %f4, %f0
2:      lfd     %f5, 16(%r4)
        quadrant_of %f0, %f4, %f5
        mr      %r31, %r5               # n
        lfs     %f3, 8(%r1)
        reduce  %f31, %f3, %f4
        fmr     %f1, %f31
        bl      fabsf__Ff
        lis     %r4, .Lpool@ha
        addi    %r4, %r4, .Lpool@l
        lfs     %f0, 12(%r4)            # the small-argument threshold
        fcmpo   %cr0, %f1, %f0
        quadrant_pair
        lis     %r7, __sincos_poly@ha
        addi    %r7, %r7, __sincos_poly@l
        bge     .Lsinf_poly
        fmuls   %f5, %f31, %f3          # y·q1
        lfs     %f0, 36(%r7)            # p9
        fmadds  %f1, %f0, %f5, %f2
        b       .Lsinf_exit
.Lsinf_poly:
        fmuls   %f4, %f31, %f31         # s
        andi.   %r0, %r31, 1
        beq     .Lsinf_even
        poly    %f5, %f4, 0, fmadds
        fmuls   %f1, %f5, %f2
        b       .Lsinf_exit
.Lsinf_even:
        poly    %f5, %f4, 1, fmadds
        fmuls   %f5, %f31, %f5
        fmuls   %f1, %f5, %f3
.Lsinf_exit:
        trig_epilogue

        .org    0x80326578 - BASE
__sinit_trigf_c:
        lis     %r3, tmp_float@ha
        lis     %r4, __four_over_pi_m1@ha
        lfs     %f0, tmp_float@l(%r3)
        stfs    %f0, __four_over_pi_m1@l(%r4)
        lfs     %f0, (tmp_float + 4)@l(%r3)
        stfs    %f0, (__four_over_pi_m1 + 4)@l(%r4)
        lfs     %f0, (tmp_float + 8)@l(%r3)
        stfs    %f0, (__four_over_pi_m1 + 8)@l(%r4)
        lfs     %f0, (tmp_float + 12)@l(%r3)
        stfs    %f0, (__four_over_pi_m1 + 12)@l(%r4)
        blr

        .org    0x803265A8 - BASE
logf:
        stwu    %r1, -40(%r1)
        stfs    %f1, 8(%r1)
        lwz     %r3, 8(%r1)             # h
        rlwinm  %r4, %r3, 9, 24, 31     # exponent field
        cmpwi   %r4, 0
        bne     1f
        lis     %r5, __float_huge@ha
        lfs     %f1, __float_huge@l(%r5)
        fneg    %f1, %f1
        b       .Llogf_exit
1:      cmpwi   %r4, 255
        bne     .Llogf_finite
        clrlwi. %r0, %r3, 9
        beq     2f
        lfs     %f1, 8(%r1)             # a NaN: the slot's value
        b       .Llogf_exit
2:      cmpwi   %r3, 0
        bge     3f
        lis     %r5, __float_nan@ha
        lfs     %f1, __float_nan@l(%r5)
        b       .Llogf_exit
3:      lis     %r5, __float_huge@ha
        lfs     %f1, __float_huge@l(%r5)
        b       .Llogf_exit
.Llogf_finite:
        lis     %r5, MSL_Math_804DE1B0@ha
        lwz     %r6, MSL_Math_804DE1B0@l(%r5)
        stw     %r6, 16(%r1)
        lwz     %r6, MSL_Math_804DE1B4@l(%r5)
        stw     %r6, 20(%r1)
        srwi    %r7, %r3, 23
        addi    %r7, %r7, -127          # e
        rlwinm  %r8, %r3, 16, 25, 31    # i
        xoris   %r9, %r7, 0x8000        # e as a single
        stw     %r9, 36(%r1)
        lis     %r0, 0x4330
        stw     %r0, 32(%r1)
        lfd     %f2, 32(%r1)
        lis     %r10, .Lpool@ha
        addi    %r10, %r10, .Lpool@l
        lfd     %f3, 16(%r10)
        fsubs   %f2, %f2, %f3
        lfs     %f4, 24(%r10)           # ln 2
        lis     %r5, __ln_F@ha
        addi    %r5, %r5, __ln_F@l
        clrlwi. %r0, %r3, 16
        bne     .Llogf_poly
        slwi    %r8, %r8, 2
        lfsx    %f5, %r5, %r8
        fmadds  %f1, %f4, %f2, %f5
        b       .Llogf_exit
.Llogf_poly:
        rlwinm  %r9, %r3, 0, 9, 15      # h AND 0x7F0000
        oris    %r9, %r9, 0x3F80        # F
        stw     %r9, 28(%r1)
        clrlwi  %r11, %r3, 9
        oris    %r11, %r11, 0x3F80      # M
        stw     %r11, 24(%r1)
        andi.   %r0, %r3, 0x8000
        beq     4f
        lwz     %r9, 28(%r1)
        addis   %r9, %r9, 1
        stw     %r9, 28(%r1)
        addi    %r8, %r8, 1
4:      slwi    %r8, %r8, 2
        lfs     %f6, 24(%r1)
        lfs     %f7, 28(%r1)
        fsubs   %f6, %f6, %f7           # M - F
        lis     %r12, __one_over_F@ha
        addi    %r12, %r12, __one_over_F@l
        lfsx    %f7, %r12, %r8
        fmuls   %f6, %f6, %f7           # u
        lfs     %f8, 16(%r1)            # C0
        lfs     %f9, 20(%r1)            # C1
        fmadds  %f10, %f6, %f9, %f8
        fmuls   %f11, %f6, %f6
        fmuls   %f10, %f11, %f10        # w
        lfsx    %f5, %r5, %r8
        fmadds  %f5, %f4, %f2, %f5
        fadds   %f10, %f6, %f10
        fadds   %f1, %f5, %f10
.Llogf_exit:
        addi    %r1, %r1, 40
        blr

# f1 rounded to single, a NaN kept as it is (frsp would quiet it).
.Lround_f1:
        fcmpu   %cr1, %f1, %f1
        bunlr   %cr1
        frsp    %f1, %f1
        blr
.Lwrapper_exit:
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
.Ltanf_exit:
        lfd     %f30, 16(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# The constants the ports build in.
        .balign 8
.Lpool:
        .long   0x40000000              # 2.0
        .long   0x40490FDB              # pi
        .long   0x3F000000              # 0.5
        .long   0x39B504F3              # the small-argument threshold of sinf
        .long   0x43300000, 0x80000000  # bias of the integer-to-float words
        .long   0x3F317218              # ln 2
