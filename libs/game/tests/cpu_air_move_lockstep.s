# The CPU player's airborne move towards the goal point, written from its
# steps: the centring for the no-items word, the jumps, the stage escape
# scripts, the hand-overs to the recovery special, the drift left and the
# drift by the predicted arrival height with its stick ramp.
        .text
        .set    STAGE, 0x8049E750
        # The literal constants, placed by the test: the speed bound, 1000,
        # 0, -1, 1, 20, -150 and -90 as singles, then 0.5 and 3.0 as doubles.
        .set    POOL, 0x80495000

        .macro  push1 b
        mr      %r3, %r31
        li      %r4, \b
        bl      ftCo_800B463C
        .endm
        .macro  push2 c, a
        mr      %r3, %r31
        li      %r4, \c
        li      %r5, \a
        bl      ftCo_800B46B8
        .endm
        .macro  pool
        lis     %r12, POOL@ha
        addi    %r12, %r12, POOL@l
        .endm
        # out = the inline square root of x (x itself when not above zero).
        .macro  isqrt x, out
        lfs     %f0, 8(%r12)
        fcmpo   %cr0, \x, %f0
        ble     1f
        frsqrte %f0, \x
        lfd     %f1, 32(%r12)
        lfd     %f2, 40(%r12)
        .rept   3
        fmul    %f5, %f0, %f0
        fmul    %f9, %f1, %f0
        fnmsub  %f5, \x, %f5, %f2
        fmul    %f0, %f9, %f5
        .endr
        fmul    %f0, \x, %f0
        frsp    \out, %f0
        b       2f
1:      fmr     \out, \x
2:
        .endm

        .globl  ftCo_800A9CB4
ftCo_800A9CB4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stw     %r31, 140(%r1)
        mr      %r31, %r3
        lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     .Lclimb
        push2   0x80, 0
        push2   0x81, 0
        push1   0x7F
        b       .Lend
.Lclimb:
        bl      ftCo_800A3234
        cmpwi   %r3, 0
        beq     .Ldrift
        lwz     %r0, 0x168(%r31)
        lbz     %r4, 0x1968(%r31)
        cmpw    %r0, %r4
        ble     .Lnojump
        lbz     %r0, 0x1B82(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     .Lkind
        push2   0x81, 0
        push2   0x91, 0x7F
        push1   0x07
        push2   0x8E, 1
        push1   0x08
        push1   0x7F
        b       .Lend
.Lkind:
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 14
        bne     .Ljump
        pool
        lfs     %f1, 0x38(%r31)
        lfs     %f0, 16(%r12)
        fcmpo   %cr0, %f0, %f1
        ble     .Ljump
        lfs     %f1, 0x1ADC(%r31)
        lfs     %f2, 0xB0(%r31)
        fsubs   %f3, %f1, %f2
        fabs    %f3, %f3
        lfs     %f0, 20(%r12)
        fcmpo   %cr0, %f0, %f3
        ble     .Ljump
        mr      %r3, %r31
        bl      ftCo_800A0508
        b       .Lend
.Ljump:
        push2   0x8F, 0x7F
        push1   0x07
        push2   0x8E, 1
        push1   0x08
        push1   0x7F
        b       .Lend
.Lnojump:
        lis     %r4, STAGE@ha
        lwz     %r0, STAGE@l(%r4)
        cmpwi   %r0, 7
        bne     .Lstage21
        pool
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 24(%r12)
        fcmpo   %cr0, %f1, %f0
        ble     .Lchoice
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 28(%r12)
        fcmpo   %cr0, %f0, %f1
        ble     .Lchoice
        push2   0x80, 0
        push2   0x81, 0
        push2   0x8E, 1
        push2   0x81, 0x7F
        push1   0x09
        push2   0x8E, 1
        push1   0x0A
        push2   0x81, 0
        push1   0x7F
        b       .Lend
.Lstage21:
        cmpwi   %r0, 21
        bne     .Lchoice
        push2   0x80, 0
        push2   0x81, 0
        push2   0x8E, 1
        push2   0x91, 0x50
        push2   0x81, 0x7F
        push1   0x09
        push2   0x8E, 1
        push1   0x0A
        push2   0x81, 0
        push1   0x7F
        b       .Lend
.Lchoice:
        lbz     %r0, 0x1B82(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     .Ldrift
        pool
        lfs     %f1, 0x38(%r31)
        lfs     %f0, 16(%r12)
        fcmpo   %cr0, %f0, %f1
        ble     .Lstage22
        mr      %r3, %r31
        bl      ftCo_800A96B8
        b       .Lend
.Lstage22:
        lis     %r4, STAGE@ha
        lwz     %r0, STAGE@l(%r4)
        cmpwi   %r0, 22
        bne     .Lstage3
        addi    %r3, %r1, 0x3C
        bl      grLib_801C9E60
        pool
        lfs     %f1, 0x40(%r1)
        lfs     %f0, 8(%r12)
        fcmpo   %cr0, %f0, %f1
        ble     .Ldrift
        mr      %r3, %r31
        bl      ftCo_800A96B8
        b       .Lend
.Lstage3:
        cmpwi   %r0, 3
        bne     .Ldrift
        mr      %r3, %r31
        bl      ftCo_800A96B8
        b       .Lend
.Ldrift:
        lbz     %r0, 0x1B82(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     .Lpredict
        push2   0x80, 0x81
        push2   0x81, 0
        push1   0x7F
        b       .Lend
.Lpredict:
        pool
        lfs     %f1, 0x1ADC(%r31)
        lfs     %f2, 0xB0(%r31)
        fsubs   %f3, %f1, %f2
        lfs     %f4, 0xC8(%r31)
        fabs    %f5, %f4
        lfs     %f0, 0(%r12)
        fcmpo   %cr0, %f0, %f5
        ble     .Ldivide
        lfs     %f6, 8(%r12)
        fmr     %f7, %f6
        fcmpu   %cr0, %f3, %f6
        beq     .Lfall
        bun     .Lfall
        lfs     %f7, 12(%r12)
        b       .Lfall
.Ldivide:
        lfs     %f4, 0xC8(%r31)
        fdivs   %f7, %f3, %f4
.Lfall:
        lfs     %f8, 0x16C(%r31)
        fabs    %f9, %f8
        lfs     %f0, 0(%r12)
        fcmpo   %cr0, %f0, %f9
        ble     .Lmaxtime
        lfs     %f10, 4(%r12)
        fcmpo   %cr0, %f10, %f7
        bgt     .Lshort
        fmr     %f11, %f10
        isqrt   %f11, %f12
        b       .Llong
.Lmaxtime:
        lfs     %f12, 0x170(%r31)
        fneg    %f12, %f12
        lfs     %f13, 0xCC(%r31)
        fsubs   %f12, %f12, %f13
        fneg    %f12, %f12
        fdivs   %f11, %f12, %f8
        lfs     %f0, 8(%r12)
        fcmpo   %cr0, %f0, %f11
        cror    2, 1, 2
        bne     .Lnotlinear
        lfs     %f1, 0xCC(%r31)
        lfs     %f2, 0xB4(%r31)
        fmadds  %f13, %f1, %f7, %f2
        b       .Lsteer
.Lnotlinear:
        fcmpo   %cr0, %f11, %f7
        bgt     .Lshort
        isqrt   %f11, %f12
        b       .Llong
.Lshort:
        isqrt   %f7, %f12
        lfs     %f8, 0x16C(%r31)
        fmuls   %f1, %f8, %f12
        lfs     %f2, 0xCC(%r31)
        fmuls   %f2, %f2, %f7
        lfd     %f0, 32(%r12)
        fnmsub  %f1, %f0, %f1, %f2
        lfs     %f2, 0xB4(%r31)
        fadd    %f1, %f2, %f1
        frsp    %f13, %f1
        b       .Lsteer
.Llong:
        fsubs   %f1, %f7, %f11
        lfs     %f2, 0x170(%r31)
        fmuls   %f1, %f2, %f1
        lfs     %f8, 0x16C(%r31)
        fmuls   %f2, %f8, %f12
        lfs     %f3, 0xCC(%r31)
        fmuls   %f3, %f3, %f11
        lfd     %f0, 32(%r12)
        fnmsub  %f2, %f0, %f2, %f3
        fsub    %f2, %f2, %f1
        lfs     %f3, 0xB4(%r31)
        fadd    %f2, %f3, %f2
        frsp    %f13, %f2
.Lsteer:
        lfs     %f0, 8(%r12)
        fcmpo   %cr0, %f0, %f7
        ble     .Lheight
        push2   0x90, 0x7F
        b       .Lfinish
.Lheight:
        lfs     %f1, 0x1AE0(%r31)
        fcmpo   %cr0, %f1, %f13
        ble     .Lletgo
        lfs     %f1, 0x1AE0(%r31)
        fsubs   %f1, %f1, %f13
        fctiwz  %f1, %f1
        stfd    %f1, 0x20(%r1)
        lwz     %r5, 0x24(%r1)
        slwi    %r5, %r5, 1
        cmpwi   %r5, 32
        blt     .Lramp
        li      %r5, 32
.Lramp:
        clrlwi  %r5, %r5, 24
        mr      %r3, %r31
        li      %r4, 0xC1
        li      %r6, 0x7F
        bl      ftCo_800B4778
        b       .Lfinish
.Lletgo:
        push2   0x80, 0
.Lfinish:
        push2   0x81, 0
        push1   0x7F
.Lend:
        lwz     %r0, 148(%r1)
        lwz     %r31, 140(%r1)
        addi    %r1, %r1, 144
        mtlr    %r0
        blr
