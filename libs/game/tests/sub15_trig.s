# The game's own single-precision trigonometry (atan2f, acosf, asinf, the
# reciprocal square root lb_sqrtf and atanf) written from their operation
# sequences, each at its real address (sub15_trig.ld places the sections),
# as the oracle of the lockstep tests. atan2f and atanf follow the guest's
# instructions and branches; its calls of atanf sit where the guest's do, so
# that their return addresses are the guest's. The constants of the three
# functions that hold them as literals live in the pool after atanf.

        .set    atanf_lookup, 0x803B7300
        .set    MSL_TrigF_80400770, 0x80400770
        .set    MSL_TrigF_80400774, 0x80400774

# out = R(a): the reciprocal square root of a through the single-precision
# estimate and three single-precision Newton steps; the C library's words
# for a non-positive or NaN a. Uses r3 (the pool), r4, f5 to f9; out may be a.
        .macro  rsqrt out, a
        lis     %r3, trig_pool@ha
        addi    %r3, %r3, trig_pool@l
        lfs     %f5, 16(%r3)            # 0.0
        fcmpu   %cr0, \a, %f5
        bgt     1f
        lis     %r4, MSL_TrigF_80400770@ha
        beq     2f
        lfs     \out, MSL_TrigF_80400770@l(%r4)
        b       3f
2:      lfs     \out, MSL_TrigF_80400774@l(%r4)
        b       3f
1:      frsqrte %f5, \a
        frsp    %f5, %f5
        lfs     %f6, 4(%r3)             # 0.5
        lfs     %f7, 8(%r3)             # 3.0
        .rept   2
        fmuls   %f8, %f6, %f5           # h = 0.5·e
        fmuls   %f9, %f5, %f5           # e·e
        fnmsubs %f9, \a, %f9, %f7       # 3 - a·e·e
        fmuls   %f5, %f8, %f9
        .endr
        fmuls   %f8, %f6, %f5
        fmuls   %f9, %f5, %f5
        fnmsubs %f9, \a, %f9, %f7
        fmuls   \out, %f8, %f9
3:
        .endm

        .section .text.atan2f, "ax"
        .globl  atan2f
atan2f:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stfs    %f1, 8(%r1)
        stfs    %f2, 12(%r1)
        lwz     %r0, 8(%r1)
        lwz     %r3, 12(%r1)
        rlwinm  %r4, %r0, 0, 0, 0       # sign of y
        rlwinm  %r0, %r3, 0, 0, 0       # sign of x
        cmpw    %r0, %r4
        bne     .Ldiffer
        cmpwi   %r4, 0
        beq     .Lboth_clear
        lfs     %f0, -0x7C30(%r2)       # both set
        lfs     %f1, 12(%r1)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        lfs     %f1, -0x7C2C(%r2)
        b       .Lexit
1:      lfs     %f0, 8(%r1)
        fdivs   %f1, %f0, %f1
        bl      atanf                   # returns to 0x80022C88
        lfs     %f0, -0x7C28(%r2)
        fsubs   %f1, %f1, %f0
        b       .Lexit
.Lboth_clear:
        lfs     %f1, 12(%r1)
        lfs     %f0, -0x7C24(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     1f
        lfs     %f0, 8(%r1)
        fdivs   %f1, %f0, %f1
        bl      atanf                   # returns to 0x80022CB0
        b       .Lexit
1:      lfs     %f1, -0x7C20(%r2)
        b       .Lexit
.Ldiffer:
        lfs     %f1, 12(%r1)
        lfs     %f0, -0x7C24(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     1f                      # not less (greater, equal; unordered below)
        lfs     %f0, 8(%r1)
        fdivs   %f1, %f0, %f1
        bl      atanf                   # returns to 0x80022CD8
        lfs     %f0, -0x7C28(%r2)
        fadds   %f1, %f0, %f1
        b       .Lexit
1:      fcmpu   %cr0, %f1, %f0
        beq     2f
        lfs     %f0, 8(%r1)
        fdivs   %f1, %f0, %f1
        bl      atanf                   # returns to 0x80022CF8
        b       .Lexit
2:      addis   %r3, %r4, 0x3FC9
        addi    %r0, %r3, 0x0FDB
        stw     %r0, 8(%r1)
        lfs     %f1, 8(%r1)
.Lexit:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

# An unordered x must not reach the "less" branch: bge does not take NaNs.
        .section .text.acosf, "ax"
        .globl  acosf
acosf:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r3, trig_pool@ha
        addi    %r3, %r3, trig_pool@l
        lfs     %f0, 0(%r3)             # 1.0
        fnmsubs %f2, %f1, %f1, %f0      # a = 1 - x·x
        rsqrt   %f3, %f2
        fmuls   %f1, %f1, %f3
        bl      atanf
        b       acosf_tail

        .section .text.asinf, "ax"
        .globl  asinf
asinf:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stfd    %f1, 8(%r1)
        lis     %r3, trig_pool@ha
        lfs     %f0, trig_pool@l(%r3)   # 1.0
        fnmsubs %f1, %f1, %f1, %f0
        bl      lb_sqrtf
        lfd     %f0, 8(%r1)
        fmuls   %f1, %f0, %f1
        bl      atanf
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .section .text.lb_sqrtf, "ax"
        .globl  lb_sqrtf
lb_sqrtf:
        rsqrt   %f1, %f1
        blr

        .section .text.atanf, "ax"
        .globl  atanf
atanf:
        stwu    %r1, -16(%r1)
        lis     %r3, 0x803B
        addi    %r4, %r3, 0x7300        # atanf_lookup
        stfs    %f1, 8(%r1)
        li      %r6, -1
        lfs     %f0, -0x7C10(%r2)       # reciprocal threshold
        li      %r7, 0
        lwz     %r3, 8(%r1)
        clrlwi  %r0, %r3, 1
        stw     %r0, 8(%r1)
        rlwinm  %r8, %r3, 0, 0, 0
        lfs     %f2, 8(%r1)             # |x|
        fcmpo   %cr0, %f2, %f0
        cror    2, 1, 2                 # equal := greater or equal
        bne     1f
        lfs     %f0, -0x7C1C(%r2)
        li      %r7, 1
        fdivs   %f0, %f0, %f2
        stfs    %f0, 12(%r1)
        b       .Lpoly
1:      lfs     %f0, -0x7C0C(%r2)       # small-argument threshold
        fcmpo   %cr0, %f0, %f2
        blt     .Linterval
        stfs    %f2, 12(%r1)
        b       .Lpoly
.Linterval:
        lwz     %r5, 8(%r1)
        li      %r6, 0
        rlwinm  %r3, %r5, 0, 1, 8       # exponent field
        lis     %r0, 0x3F80
        cmpw    %r3, %r0
        beq     .Lrow_one
        bgt     .Lrow_above
        lis     %r0, 0x3F00
        cmpw    %r3, %r0
        bne     .Lreduce
        lis     %r3, 0x3F09
        addi    %r0, %r3, -0x2A47       # 0x3F08D5B9
        cmpw    %r5, %r0
        blt     .Lreduce
        li      %r6, 1
        lis     %r3, 0x3F52
        addi    %r0, %r3, 0x1801        # 0x3F521801
        cmpw    %r5, %r0
        blt     .Lreduce
        addi    %r6, %r6, 1
        b       .Lreduce
.Lrow_one:
        li      %r6, 2
        lis     %r3, 0x3F9C
        addi    %r0, %r3, -0x0814       # 0x3F9BF7EC
        cmpw    %r5, %r0
        blt     .Lreduce
        li      %r6, 3
        lis     %r3, 0x3FEF
        addi    %r0, %r3, 0x789E        # 0x3FEF789E
        cmpw    %r5, %r0
        blt     .Lreduce
        addi    %r6, %r6, 1
        b       .Lreduce
.Lrow_above:
        lis     %r0, 0x4000
        cmpw    %r3, %r0
        bne     .Lreduce
        li      %r6, 4
.Lreduce:
        slwi    %r0, %r6, 2
        lfs     %f1, -0x7C1C(%r2)
        add     %r3, %r0, %r4
        lfs     %f3, 156(%r3)           # w[i]
        lfs     %f4, 132(%r3)           # s[i]
        fadds   %f0, %f2, %f3
        fadds   %f0, %f4, %f0
        fdivs   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
        lfs     %f2, 12(%r1)
        lfs     %f1, 28(%r3)            # p[i]
        lfs     %f0, 52(%r3)            # q[i]
        fnmsubs %f1, %f2, %f1, %f4
        fnmsubs %f0, %f2, %f0, %f3
        fadds   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
.Lpoly:
        lfs     %f5, 12(%r1)
        slwi    %r0, %r6, 2
        lfs     %f2, 24(%r4)            # c6
        add     %r3, %r0, %r4
        fmuls   %f6, %f5, %f5
        lfs     %f1, 20(%r4)            # c5
        cmpwi   %r7, 0
        lfs     %f0, 16(%r4)            # c4
        fmadds  %f3, %f6, %f2, %f1
        lfs     %f2, 12(%r4)            # c3
        fmuls   %f4, %f5, %f6
        lfs     %f1, 8(%r4)             # c2
        fmadds  %f3, %f6, %f3, %f0
        lfs     %f0, 4(%r4)             # c1
        fmadds  %f2, %f6, %f3, %f2
        fmadds  %f1, %f6, %f2, %f1
        fmadds  %f0, %f6, %f1, %f0
        fmadds  %f0, %f4, %f0, %f5
        stfs    %f0, 12(%r1)
        lfs     %f1, 12(%r1)
        lfs     %f0, 108(%r3)           # u[i]
        fadds   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
        lfs     %f1, 12(%r1)
        lfs     %f0, 80(%r3)            # v[i]
        fadds   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
        bne     .Lreciprocal
        lwz     %r0, 12(%r1)
        or      %r0, %r0, %r8
        stw     %r0, 12(%r1)
        lfs     %f1, 12(%r1)
        b       .Lreturn
.Lreciprocal:
        lfs     %f1, 12(%r1)
        cmpwi   %r8, 0
        lfs     %f0, -0x7C20(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
        bne     1f
        lfs     %f0, 12(%r1)
        fneg    %f1, %f0
        b       .Lreturn
1:      lfs     %f1, 12(%r1)
.Lreturn:
        addi    %r1, %r1, 16
        blr

# After atanf's last word: acosf's tail and the literals.
        .section .text.trig_tail, "ax"
acosf_tail:
        lis     %r3, trig_pool@ha
        addi    %r3, %r3, trig_pool@l
        lfd     %f2, 24(%r3)            # pi
        lfd     %f3, 32(%r3)            # 2.0
        fdiv    %f2, %f2, %f3
        frsp    %f2, %f2
        fsubs   %f1, %f2, %f1
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .balign 8
trig_pool:
        .float  1.0, 0.5, 3.0, 0.0, 0.0
        .balign 8
        .double 3.141592653589793, 2.0
