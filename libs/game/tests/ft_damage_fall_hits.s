# The damage fall unit's hit functions and the entry of the fall at their
# guest addresses, written from their steps.
        .globl  ftCo_80090574
        .globl  ftCo_80090594
        .globl  ftCo_80090690
        .globl  ftCo_80090718
        .globl  ftCo_80090780
        .text
        .set    BASE, 0x80090574
        .set    CD, -0x514C
        .set    SHAKES, -0x5170
        .set    START, -0x74D0
        .set    RATE, -0x74CC
        .include "sub24d_guest.inc"

start:
ftCo_80090574:
        enter   8
        bl      ft_80081DD4
        leave   8

        pad_to  0x80090594
ftCo_80090594:
        enter   64
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r7
        cmplwi  %r30, 12
        bgt     1f
        li      %r0, 1
        slw     %r0, %r0, %r30
        andi.   %r0, %r0, 0x14C0
        bne     9f
1:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 325
        beq     9f
        mr      %r3, %r5
        mr      %r4, %r6
        frsp    %f1, %f1
        bl      ftCommon_CalcHitlag
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x168(%r3)
        lfs     %f2, 0x16C(%r3)
        fmadds  %f0, %f0, %f1, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 0x28(%r1)
        lwz     %r0, 0x2C(%r1)
        sth     %r0, 0x18FA(%r31)
        li      %r0, 0
        stb     %r0, 0x18FC(%r31)
        cmpwi   %r30, 2
        bne     2f
        li      %r0, 2
        stb     %r0, 0x18F8(%r31)
        b       4f
2:      cmpwi   %r29, 1
        bne     3f
        li      %r0, 0
        stb     %r0, 0x18F8(%r31)
        b       4f
3:      li      %r0, 1
        stb     %r0, 0x18F8(%r31)
        lwz     %r0, 0x844(%r31)
        stw     %r0, 0x1900(%r31)
        lwz     %r0, 0x848(%r31)
        stw     %r0, 0x1904(%r31)
4:      lwz     %r3, SHAKES(%r13)
        lbz     %r0, 0x18F8(%r31)
        slwi    %r0, %r0, 3
        add     %r3, %r3, %r0
        lwz     %r0, 4(%r3)
        stb     %r0, 0x18FD(%r31)
9:      lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r29, 0x34(%r1)
        leave   64

        pad_to  0x80090690
ftCo_80090690:
        lhz     %r0, 0x18FA(%r3)
        cmplwi  %r0, 0
        bne     1f
        li      %r3, 0
        blr
1:      lwz     %r5, SHAKES(%r13)
        lbz     %r0, 0x18F8(%r3)
        slwi    %r0, %r0, 3
        add     %r5, %r5, %r0
        lwz     %r5, 0(%r5)
        lbz     %r0, 0x18FC(%r3)
        slwi    %r0, %r0, 3
        add     %r5, %r5, %r0
        lfs     %f0, 0(%r5)
        lfs     %f1, 0x2C(%r3)
        fmuls   %f2, %f0, %f1
        lbz     %r0, 0x18F8(%r3)
        cmpwi   %r0, 1
        bne     2f
        lfs     %f0, 0x1904(%r3)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0(%r4)
        lfs     %f0, 0x1900(%r3)
        fneg    %f0, %f0
        lfs     %f1, 4(%r5)
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 4(%r4)
        b       3f
2:      stfs    %f2, 0(%r4)
        lwz     %r0, 4(%r5)
        stw     %r0, 4(%r4)
3:      mr      %r3, %r4
        blr

        pad_to  0x80090718
ftCo_80090718:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x1908(%r31)
        cmpwi   %r4, -1
        beq     1f
        mr      %r3, %r31
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        li      %r0, -1
        stw     %r0, 0x1908(%r31)
1:      lwz     %r4, 0x190C(%r31)
        cmpwi   %r4, 0
        beq     2f
        mr      %r3, %r31
        bl      ft_800889F4
        li      %r0, 0
        stw     %r0, 0x190C(%r31)
2:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80090780
ftCo_80090780:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
1:      mr      %r3, %r30
        bl      ftGetParasolStatus
        cmpwi   %r3, -1
        beq     2f
        mr      %r3, %r30
        bl      ftCo_800CF4DC
        b       9f
2:      mr      %r3, %r30
        li      %r4, 38
        lis     %r5, 1
        ori     %r5, %r5, 0x8001
        li      %r6, 0
        lfs     %f1, START(%r2)
        lfs     %f2, RATE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        mr      %r3, %r31
        li      %r4, 8
        li      %r5, 0
        bl      ftCommon_8007EBAC
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        pad_to  0x80090824
