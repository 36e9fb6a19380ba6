# The volley creature's descent entry, volley callback, launch velocity and
# aim-point wander at their guest addresses, written from their steps;
# callees are host stand-ins.
        .globl  it_802D1830, it_802D1BBC, it_802D1F64, it_802D208C
        .text
        .set    BASE, 0x802D1830
        .include "item_kind_guest.inc"
start:

        # the effect callback words to \rec +0xD28 and +0xD2C
        .macro  effect_words rec
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBA40
        stw     %r3, 0xD28(\rec)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBAC4
        stw     %r3, 0xD2C(\rec)
        .endm

        # one refinement of the square root of \x: guess \g, scratch \h, \t,
        # half \half (first factor), constant term \three
        .macro  refine x, g, h, t, half, three
        fmul    \h, \half, \g
        fmul    \t, \g, \g
        fnmsub  \t, \x, \t, \three
        fmul    \g, \h, \t
        .endm

# enter state 4: the descent speed from the height above the start point
        at      0x802D1830
it_802D1830:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        effect_words %r31
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lis     %r12, k_zero@ha
        addi    %r12, %r12, k_zero@l
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 0xE3C(%r31)
        fsubs   %f2, %f1, %f0
        lfs     %f3, 0x18(%r3)
        lfs     %f0, k_eight - k_zero(%r12)
        fmuls   %f1, %f0, %f3
        fmuls   %f0, %f3, %f3
        fneg    %f2, %f2
        fnmsubs %f4, %f1, %f2, %f0
        lfs     %f0, 0(%r12)
        fcmpo   %cr0, %f4, %f0
        ble     1f
        lfs     %f5, k_half - k_zero(%r12)
        lfs     %f6, k_three - k_zero(%r12)
        frsqrte %f1, %f4
        .rept   4
        refine  %f4, %f1, %f2, %f0, %f5, %f6
        .endr
        fmul    %f4, %f4, %f1
        frsp    %f4, %f4
1:
        fneg    %f3, %f3
        fadds   %f0, %f3, %f4
        lfs     %f1, k_two - k_zero(%r12)
        fdivs   %f0, %f0, %f1
        fneg    %f0, %f0
        stfs    %f0, 0xE50(%r31)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        # the accumulator at \off grows by attribute \rate
        .macro  grow off, rate
        lfs     %f1, \off(%r31)
        lfs     %f0, \rate(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, \off(%r31)
        .endm

        # when the accumulator at \off is not below 1.0: drop it by 1.0 and
        # launch kind \kind at speed attribute \speed; else on to \skip
        .macro  fire off, kind, speed, skip
        const   %f1, k_one
        lfs     %f0, \off(%r31)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     \skip
        lfs     %f0, \off(%r31)
        fsub    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, \off(%r31)
        lfs     %f1, \speed(%r29)
        mr      %r3, %r30
        li      %r4, \kind
        bl      it_802D1E8C
        .endm

        .macro  sound id
        mr      %r3, %r31
        li      %r4, \id
        bl      Item_8026AE84
        .endm

# the volley callback
        at      0x802D1BBC
it_802D1BBC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0xC4(%r31)
        lwz     %r29, 4(%r3)
        grow    0xE54, 0x20
        grow    0xE58, 0x28
        grow    0xE5C, 0x30
        fire    0xE54, 200, 0x1C, 5f
        li      %r3, 3
        bl      TUL_Randi
        li      %r5, 0x7F
        li      %r6, 0x40
        cmpwi   %r3, 0
        beq     1f
        cmpwi   %r3, 1
        beq     2f
        cmpwi   %r3, 2
        beq     3f
        b       5f
1:      sound   0x274D
        b       5f
2:      sound   0x274E
        b       5f
3:      sound   0x274F
5:      fire    0xE58, 201, 0x24, 6f
6:      fire    0xE5C, 202, 0x2C, 9f
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# the launch velocity: (aim - launch) / (distance / speed)
        at      0x802D1F64
it_802D1F64:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r29, 44(%r1)
        mr      %r29, %r3
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r4)
        mr      %r3, %r4
        bl      it_802D208C
        addi    %r3, %r31, 0xE60
        addi    %r4, %r31, 0xE44
        addi    %r5, %r1, 8
        bl      lbVector_Diff
        lfs     %f1, 0xE60(%r31)
        lfs     %f0, 0xE44(%r31)
        fsubs   %f3, %f1, %f0
        lfs     %f1, 0xE64(%r31)
        lfs     %f0, 0xE48(%r31)
        fsubs   %f2, %f1, %f0
        lfs     %f1, 0xE68(%r31)
        lfs     %f0, 0xE4C(%r31)
        fsubs   %f1, %f1, %f0
        fmuls   %f3, %f3, %f3
        fmuls   %f2, %f2, %f2
        fmuls   %f1, %f1, %f1
        fadds   %f0, %f3, %f2
        fadds   %f1, %f1, %f0
        lis     %r12, k_zero@ha
        addi    %r12, %r12, k_zero@l
        lfs     %f0, 0(%r12)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f5, k_half - k_zero(%r12)
        lfs     %f6, k_three - k_zero(%r12)
        frsqrte %f2, %f1
        .rept   3
        refine  %f1, %f2, %f3, %f4, %f5, %f6
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
1:
        fdivs   %f1, %f1, %f31
        .irp    k, 8, 12, 16
        lfs     %f0, \k(%r1)
        fdivs   %f0, %f0, %f1
        stfs    %f0, \k(%r1)
        .endr
        lwz     %r3, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r3, 0(%r29)
        stw     %r0, 4(%r29)
        lwz     %r0, 16(%r1)
        stw     %r0, 8(%r29)
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

# the aim-point wander
        at      0x802D208C
it_802D208C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stfd    %f28, 104(%r1)
        stfd    %f27, 96(%r1)
        stfd    %f26, 88(%r1)
        stfd    %f25, 80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        lis     %r30, 0x4330
        stw     %r29, 68(%r1)
        stw     %r28, 64(%r1)
        lwz     %r31, 0x2C(%r3)
        lfd     %f27, -0x2558(%r2)
        lwz     %r3, 0xC4(%r31)
        lfs     %f28, -0x2578(%r2)
        lwz     %r28, 4(%r3)
        lfs     %f29, -0x2560(%r2)
        lfs     %f30, -0x2590(%r2)
        lfd     %f31, -0x2588(%r2)
        lfd     %f26, -0x2580(%r2)
1:      lfs     %f1, 0x34(%r28)
        lfs     %f0, 0x38(%r28)
        fsubs   %f0, %f1, %f0
        fmuls   %f0, %f0, %f28
        fctiwz  %f0, %f0
        stfd    %f0, 56(%r1)
        lwz     %r3, 60(%r1)
        bl      TUL_Randi
        mr      %r29, %r3
        bl      TUL_Rand
        srawi   %r0, %r3, 1
        addze   %r0, %r0
        slwi    %r0, %r0, 1
        subfc.  %r0, %r0, %r3
        beq     2f
        lwz     %r3, 0xE78(%r31)
        xoris   %r0, %r29, 0x8000
        stw     %r0, 60(%r1)
        lfs     %f1, 0x34(%r28)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 52(%r1)
        stw     %r30, 48(%r1)
        lfd     %f0, 48(%r1)
        stw     %r30, 56(%r1)
        fsubs   %f2, %f0, %f27
        lfd     %f0, 56(%r1)
        fsubs   %f0, %f0, %f27
        fnmsubs %f1, %f1, %f28, %f2
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        lwz     %r0, 44(%r1)
        b       3f
2:      lwz     %r3, 0xE78(%r31)
        xoris   %r0, %r29, 0x8000
        stw     %r0, 44(%r1)
        lfs     %f1, 0x38(%r28)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 52(%r1)
        stw     %r30, 48(%r1)
        lfd     %f0, 48(%r1)
        stw     %r30, 40(%r1)
        fsubs   %f2, %f0, %f27
        lfd     %f0, 40(%r1)
        fsubs   %f0, %f0, %f27
        fmadds  %f1, %f1, %f28, %f2
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 56(%r1)
        lwz     %r0, 60(%r1)
3:      xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lwz     %r3, 0xE60(%r31)
        lwz     %r0, 0xE64(%r31)
        stw     %r30, 40(%r1)
        lfd     %f0, 40(%r1)
        stw     %r3, 24(%r1)
        fsubs   %f0, %f0, %f27
        stw     %r0, 28(%r1)
        fmuls   %f25, %f29, %f0
        lwz     %r0, 0xE68(%r31)
        stw     %r0, 32(%r1)
        fmr     %f1, %f25
        bl      cosf
        lfs     %f2, 0x3C(%r28)
        lfs     %f0, 24(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 24(%r1)
        fmr     %f1, %f25
        bl      sinf
        lfs     %f2, 0x3C(%r28)
        lfs     %f0, 28(%r1)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 28(%r1)
        lfs     %f3, 0xE38(%r31)
        lfs     %f1, 24(%r1)
        lfs     %f2, 0xE3C(%r31)
        lfs     %f0, 28(%r1)
        fsubs   %f4, %f3, %f1
        lfs     %f3, 0xE40(%r31)
        fsubs   %f5, %f2, %f0
        lfs     %f1, 32(%r1)
        fmuls   %f4, %f4, %f4
        fsubs   %f3, %f3, %f1
        fmuls   %f5, %f5, %f5
        fmuls   %f3, %f3, %f3
        fadds   %f0, %f4, %f5
        fadds   %f4, %f3, %f0
        fcmpo   %cr0, %f4, %f30
        ble     4f
        frsqrte %f1, %f4
        .rept   3
        fmul    %f2, %f1, %f1
        fmul    %f1, %f31, %f1
        fnmsub  %f2, %f4, %f2, %f26
        fmul    %f1, %f1, %f2
        .endr
        fmul    %f1, %f4, %f1
        frsp    %f1, %f1
        stfs    %f1, 20(%r1)
        lfs     %f4, 20(%r1)
4:      lfs     %f0, 0x40(%r28)
        fcmpo   %cr0, %f4, %f0
        ble     5f
        lwz     %r3, 0xE78(%r31)
        addi    %r0, %r3, 180
        stw     %r0, 0xE78(%r31)
        b       1b
5:      lwz     %r3, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r3, 0xE60(%r31)
        stw     %r0, 0xE64(%r31)
        lwz     %r0, 32(%r1)
        stw     %r0, 0xE68(%r31)
        lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lfd     %f28, 104(%r1)
        lfd     %f27, 96(%r1)
        lfd     %f26, 88(%r1)
        lfd     %f25, 80(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        lwz     %r28, 64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 136
        blr
# the test's constant table (in code no check runs)
        at      0x802D2400
k_zero:  .float 0.0
k_half:  .float 0.5
k_one:   .float 1.0
k_two:   .float 2.0
k_three: .float 3.0
k_eight: .float 8.0
