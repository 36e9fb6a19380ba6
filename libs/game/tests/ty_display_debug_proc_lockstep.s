# The trophy display's debug camera proc, written from its steps at its
# guest address, for the debug proc lockstep test: the four stick values with
# the dead zone taken out, the hold-off, the B hold, the four nudges of the
# shown trophy (A with the stick, or a pad press), the trophy steps with R
# and L, the turns, the eye height, the zoom with X and Y, the reset with
# START and the interest turned from the angles.
        .set    SDA2, 0x804DF9E0
        .set    SDA, 0x804DB6A0
        .set    REST, 0x804DDF74 - SDA2
        .set    DZLO, 0x804DDFF8 - SDA2
        .set    DZHI, 0x804DDFFC - SDA2
        .set    DIVISOR, 0x804DE000 - SDA2
        .set    PUSHLO, 0x804DE00C - SDA2
        .set    STEP1, 0x804DE010 - SDA2
        .set    STEP2, 0x804DE014 - SDA2
        .set    RATE, 0x804DE004 - SDA2
        .set    EYESTEP, 0x804DDFD4 - SDA2
        .set    ASCALE, 0x804DDFA0 - SDA2
        .set    DEPTH, 0x804DE008 - SDA2
        .set    BIAS, 0x804DDFB8 - SDA2
        .set    STATE, 0x804D6F18 - SDA
        .set    BHELD, 0x804D6F28 - SDA
        .set    FILE, 0x804D5AAC - SDA
        .set    EXPR, 0x804D5AB4 - SDA

# The stick value at \off(r30): the rest value inside the open dead zone,
# else (v - upper x d) / divisor with d = 1 above the rest value, -1 otherwise.
        .macro  RESCALE off
        lfs     %f1, \off(%r30)
        lfs     %f0, DZLO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        lfs     %f0, DZHI(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, REST(%r2)
        stfs    %f0, \off(%r30)
        b       3f
1:      lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        li      %r0, -1
        ble     2f
        li      %r0, 1
2:      xoris   %r0, %r0, 0x8000
        stw     %r0, 148(%r1)
        lis     %r0, 0x4330
        stw     %r0, 144(%r1)
        lfd     %f2, 144(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f0, DZHI(%r2)
        fnmsubs %f1, %f0, %f2, %f1
        lfs     %f0, DIVISOR(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f1, \off(%r30)
3:
        .endm

# The angle at \off(r30) clamped to -limit .. limit, the limit at \lim(r30).
        .macro  CLAMP off, lim
        lfs     %f1, \off(%r30)
        lfs     %f0, \lim(%r30)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, \off(%r30)
1:      lfs     %f1, \off(%r30)
        lfs     %f0, \lim(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        stfs    %f0, \off(%r30)
2:
        .endm

# One nudge check: A held with the stick at \stick beyond its threshold
# (\above: greater than the upper one, else less than the lower one), or the
# pad bit \bit newly pressed, moves the joint field \field by the step at
# \step and shows it as component \comp.
        .macro  NUDGE stick, above, bit, field, step, line, comp
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0100
        beq     1f
        lfs     %f1, \stick(%r30)
        .if \above
        lfs     %f0, DIVISOR(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     2f
        .else
        lfs     %f0, PUSHLO(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     2f
        .endif
1:      bl      Toy_80305B88
        andi.   %r0, %r3, \bit
        beq     4f
2:      cmplwi  %r29, 0
        bne     3f
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, EXPR
        bl      __assert
3:      lfs     %f1, \field(%r29)
        lfs     %f0, \step(%r2)
        fadds   %f1, %f1, %f0
        stfs    %f1, \field(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     5f
        andis.  %r3, %r0, 0x0080
        bne     6f
        andi.   %r3, %r0, 0x40
        bne     5f
6:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
5:      lwz     %r3, 0x7C(%r30)
        li      %r4, \comp
        lfs     %f1, \field(%r29)
        bl      _tyDisplay_8031BA78
4:
        .endm

# Frees the shown model and makes the next (\dir 1) or previous (-1) one
# that yields a model, then ends the frame.
        .macro  STEP_TROPHY dir
        lwz     %r3, 0x78(%r30)
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0x78(%r30)
1:      lwz     %r3, 0x7C(%r30)
        addi    %r0, %r3, \dir
        stw     %r0, 0x7C(%r30)
        lwz     %r3, 0x7C(%r30)
        .if \dir > 0
        cmpwi   %r3, 293
        blt     2f
        li      %r3, 0
        .else
        cmpwi   %r3, 0
        bge     2f
        li      %r3, 292
        .endif
        stw     %r3, 0x7C(%r30)
2:      lwz     %r3, 0x7C(%r30)
        bl      _tyDisplay_8031BC54
        stw     %r3, 0x78(%r30)
        lwz     %r0, 0x78(%r30)
        cmpwi   %r0, 0
        beq     1b
        b       .Lexit
        .endm

        .text
        .globl  _tyDisplay_8031A94C
_tyDisplay_8031A94C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 168(%r1)
        stw     %r31, 164(%r1)
        stw     %r30, 160(%r1)
        stw     %r29, 156(%r1)
        lwz     %r30, STATE(%r13)
        lwz     %r31, 0x28(%r3)
        lwz     %r4, 0x78(%r30)
        lwz     %r4, 0x28(%r4)
        lwz     %r29, 0x10(%r4)
        mr      %r3, %r31
        addi    %r4, %r1, 124
        bl      TUL_CObjGetInterest
        mr      %r3, %r31
        addi    %r4, %r1, 112
        bl      TUL_CObjGetEyePosition
        mr      %r3, %r31
        bl      TUL_CObjGetFov
        fmr     %f31, %f1
        bl      Toy_80305D00
        stfs    %f1, 0x20(%r30)
        bl      Toy_80305DB0
        stfs    %f1, 0x24(%r30)
        RESCALE 0x20
        RESCALE 0x24
        bl      Toy_80305EB4
        stfs    %f1, 0x30(%r30)
        bl      Toy_80305FB8
        stfs    %f1, 0x34(%r30)
        RESCALE 0x30
        RESCALE 0x34
        lbz     %r3, 0x74(%r30)
        extsb.  %r3, %r3
        beq     10f
        addi    %r0, %r3, -1
        stb     %r0, 0x74(%r30)
        b       .Lexit
        # B held.
10:     bl      Toy_80305C44
        andi.   %r0, %r3, 0x0200
        beq     11f
        lwz     %r3, BHELD(%r13)
        addi    %r0, %r3, 1
        stw     %r0, BHELD(%r13)
        lwz     %r0, BHELD(%r13)
        cmpwi   %r0, 120
        ble     .Lexit
        li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r3, 0x804A
        li      %r0, 1
        stb     %r0, 0x2850(%r3)
        b       .Lexit
11:     li      %r0, 0
        stw     %r0, BHELD(%r13)
        NUDGE   0x20, 0, 0x0001, 0x38, STEP1, 1102, 0
        NUDGE   0x20, 1, 0x0002, 0x38, STEP2, 1102, 0
        NUDGE   0x24, 1, 0x0008, 0x40, STEP1, 1126, 2
        NUDGE   0x24, 0, 0x0004, 0x40, STEP2, 1126, 2
        # Trophy steps.
        bl      Toy_80305B88
        andi.   %r0, %r3, 0x0020
        beq     12f
        STEP_TROPHY 1
12:     bl      Toy_80305B88
        andi.   %r0, %r3, 0x0040
        beq     13f
        STEP_TROPHY -1
        # Turning unless A is held.
13:     bl      Toy_80305C44
        andi.   %r0, %r3, 0x0100
        bne     15f
        lfs     %f1, 0x20(%r30)
        lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     14f
        lfs     %f0, RATE(%r2)
        fmuls   %f0, %f0, %f31
        lfs     %f2, 0x10(%r30)
        fnmsubs %f0, %f1, %f0, %f2
        stfs    %f0, 0x10(%r30)
        CLAMP   0x10, 0x1C
14:     lfs     %f1, 0x24(%r30)
        lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     15f
        lfs     %f0, RATE(%r2)
        fmuls   %f0, %f0, %f31
        lfs     %f2, 0x0C(%r30)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x0C(%r30)
        CLAMP   0x0C, 0x18
        # Eye height.
15:     lfs     %f1, 0x34(%r30)
        lfs     %f0, DIVISOR(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     16f
        lfs     %f1, 116(%r1)
        lfs     %f0, EYESTEP(%r2)
        fadds   %f1, %f1, %f0
        stfs    %f1, 116(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 112
        bl      TUL_CObjSetEyePosition
16:     lfs     %f1, 0x34(%r30)
        lfs     %f0, PUSHLO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     17f
        lfs     %f1, 116(%r1)
        lfs     %f0, EYESTEP(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 116(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 112
        bl      TUL_CObjSetEyePosition
        # Zoom.
17:     bl      Toy_80305C44
        andi.   %r0, %r3, 0x0400
        beq     19f
        lfs     %f0, 0x48(%r30)
        fadds   %f31, %f31, %f0
        lfs     %f0, 0x50(%r30)
        fcmpo   %cr0, %f31, %f0
        ble     18f
        fmr     %f31, %f0
18:     mr      %r3, %r31
        fmr     %f1, %f31
        bl      TUL_CObjSetFov
19:     bl      Toy_80305C44
        andi.   %r0, %r3, 0x0800
        beq     21f
        lfs     %f0, 0x48(%r30)
        fsubs   %f31, %f31, %f0
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f31, %f0
        bge     20f
        fmr     %f31, %f0
20:     mr      %r3, %r31
        fmr     %f1, %f31
        bl      TUL_CObjSetFov
        # Reset.
21:     bl      Toy_80305B88
        andi.   %r0, %r3, 0x1000
        beq     22f
        mr      %r3, %r31
        addi    %r4, %r30, 0x5C
        bl      TUL_CObjSetInterest
        mr      %r3, %r31
        lfs     %f1, 0x44(%r30)
        bl      TUL_CObjSetFov
        lfs     %f0, REST(%r2)
        stfs    %f0, 0x10(%r30)
        stfs    %f0, 0x0C(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0x68
        bl      TUL_CObjSetEyePosition
        # Interest.
22:     lwz     %r3, 0(%r30)
        lwz     %r31, 0x28(%r3)
        mr      %r3, %r31
        addi    %r4, %r1, 92
        bl      TUL_CObjGetInterest
        mr      %r3, %r31
        addi    %r4, %r1, 68
        bl      TUL_CObjGetEyePosition
        lfs     %f0, 0x68(%r30)
        stfs    %f0, 80(%r1)
        lfs     %f0, REST(%r2)
        stfs    %f0, 84(%r1)
        lfs     %f0, DEPTH(%r2)
        stfs    %f0, 88(%r1)
        lfs     %f0, ASCALE(%r2)
        lfs     %f1, 0x0C(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 56(%r1)
        lfs     %f0, ASCALE(%r2)
        lfs     %f1, 0x10(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 60(%r1)
        lfs     %f0, REST(%r2)
        stfs    %f0, 64(%r1)
        addi    %r3, %r1, 80
        addi    %r4, %r1, 56
        bl      lbVector_ApplyEulerRotation
        lfs     %f0, 0x64(%r30)
        stfs    %f0, 88(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 80
        bl      TUL_CObjSetInterest
.Lexit: lwz     %r0, 180(%r1)
        lfd     %f31, 168(%r1)
        lwz     %r31, 164(%r1)
        lwz     %r30, 160(%r1)
        lwz     %r29, 156(%r1)
        addi    %r1, %r1, 176
        mtlr    %r0
        blr
