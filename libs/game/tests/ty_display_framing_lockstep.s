# The trophy display's camera framing, written from its steps at its guest
# address, for the framing lockstep test: the centre from the absolute
# extents, the home interest and eye, the field-of-view fit re-reading the
# state record on each pass, the floor, the zoom range and step, the
# interest range, the two angle limits, the model moved to the centre, the
# scale fit from n / 30 with the signed extents, the range check, and the
# scale written unless it truncates to 0.
        .set    SDA2, 0x804DF9E0
        .set    SDA, 0x804DB6A0
        .set    ZERO, 0x804DDF74 - SDA2
        .set    HALF, 0x804DDFAC - SDA2
        .set    BACK, 0x804DDFC8 - SDA2
        .set    DIST, 0x804DDFCC - SDA2
        .set    MARGIN, 0x804DDFD0 - SDA2
        .set    FOVSTART, 0x804DDFD4 - SDA2
        .set    STEP, 0x804DDFA8 - SDA2
        .set    TORAD, 0x804DDFA0 - SDA2
        .set    FLOOR, 0x804DDFD8 - SDA2
        .set    FLOORSET, 0x804DDFDC - SDA2
        .set    PERTROPHY, 0x804DDFE0 - SDA2
        .set    MAXDIV, 0x804DDFE4 - SDA2
        .set    NARROW, 0x804DDFE8 - SDA2
        .set    WIDE, 0x804DDFEC - SDA2
        .set    RADTOANGLE, 0x804DDFF0 - SDA2
        .set    UNIT, 0x804DDFF4 - SDA2
        .set    SCALEMAX, 0x804DDF88 - SDA2
        .set    SCALEMIN, 0x804DDF8C - SDA2
        .set    BIAS, 0x804DDFB8 - SDA2
        .set    LAYOUT, 0x804D6F14 - SDA
        .set    STATE, 0x804D6F18 - SDA
        .set    SCENE, 0x804D6F1C - SDA

# \f = |\f| against the zero level.
        .macro  ABS f
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, \f, %f0
        bge     1f
        fneg    \f, \f
1:
        .endm

# r3 = a joint just moved: mark its matrix unless it keeps it or is marked.
        .macro  MARK
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x0200
        bne     2f
        cmplwi  %r3, 0
        beq     2f
        lwz     %r0, 0x14(%r3)
        andis.  %r4, %r0, 0x0080
        bne     1f
        andi.   %r0, %r0, 0x40
        bne     2f
1:      bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# r3 = 0 stops with the joint checks' strings and line \line.
        .macro  JOINT_CHECK line
        cmplwi  %r3, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5AAC
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5AB4
        bl      __assert
1:
        .endm

# \f = the signed integer in \r as a single.
        .macro  TOSINGLE f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 0x4C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x48(%r1)
        lfd     \f, 0x48(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   \f, \f, %f0
        .endm

        .macro  COPY12 to, tbase, from, fbase
        lwz     %r0, \from(\fbase)
        stw     %r0, \to(\tbase)
        lwz     %r0, \from+4(\fbase)
        stw     %r0, \to+4(\tbase)
        lwz     %r0, \from+8(\fbase)
        stw     %r0, \to+8(\tbase)
        .endm

        .text
        .globl  _tyDisplay_80319EF0
_tyDisplay_80319EF0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 0x78(%r1)
        stfd    %f30, 0x70(%r1)
        stfd    %f29, 0x68(%r1)
        stfd    %f28, 0x60(%r1)
        stw     %r31, 0x5C(%r1)
        stw     %r30, 0x58(%r1)
        stw     %r29, 0x54(%r1)
        stw     %r28, 0x50(%r1)
        lwz     %r31, LAYOUT(%r13)
        lwz     %r30, STATE(%r13)
        lwz     %r29, SCENE(%r13)
        lwz     %r3, 0(%r30)
        lwz     %r28, 0x28(%r3)
        # Centre and home interest.
        lfs     %f1, 0xC(%r31)
        lfs     %f0, 0x4(%r31)
        fsubs   %f1, %f1, %f0
        ABS     %f1
        lfs     %f2, HALF(%r2)
        lfs     %f0, 0x4(%r31)
        fmadds  %f1, %f1, %f2, %f0
        stfs    %f1, 0x34(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x38(%r1)
        lfs     %f1, 0x10(%r31)
        lfs     %f0, 0x8(%r31)
        fsubs   %f1, %f1, %f0
        ABS     %f1
        lfs     %f2, HALF(%r2)
        lfs     %f0, 0x8(%r31)
        fmadds  %f1, %f1, %f2, %f0
        stfs    %f1, 0x3C(%r1)
        COPY12  0x1C, %r1, 0x34, %r1
        lfs     %f0, BACK(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x3C(%r1)
        COPY12  0x5C, %r30, 0x34, %r1
        # Eye.
        mr      %r3, %r28
        addi    %r4, %r1, 0x28
        bl      TUL_CObjGetEyePosition
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0x28(%r1)
        lfs     %f1, DIST(%r2)
        lfs     %f0, 0x24(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x30(%r1)
        COPY12  0x68, %r30, 0x28, %r1
        mr      %r3, %r28
        addi    %r4, %r1, 0x34
        bl      TUL_CObjSetInterest
        mr      %r3, %r28
        addi    %r4, %r1, 0x28
        bl      TUL_CObjSetEyePosition
        # Width and the field-of-view fit.
        lfs     %f1, 0xC(%r31)
        lfs     %f0, 0x4(%r31)
        fsubs   %f1, %f1, %f0
        ABS     %f1
        lfs     %f0, MARGIN(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, FOVSTART(%r2)
        stfs    %f0, 0x44(%r30)
3:      lfs     %f0, 0x44(%r30)
        lfs     %f1, HALF(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f1, TORAD(%r2)
        fmuls   %f1, %f1, %f0
        bl      tanf
        lfs     %f0, DIST(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0x40(%r30)
        lfs     %f2, HALF(%r2)
        fmuls   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bge     4f
        lfs     %f0, 0x44(%r30)
        lfs     %f1, STEP(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        b       3b
4:      lfs     %f0, 0x44(%r30)
        lfs     %f1, FLOOR(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     5f
        lfs     %f0, FLOORSET(%r2)
        stfs    %f0, 0x44(%r30)
5:      mr      %r3, %r28
        lfs     %f1, 0x44(%r30)
        bl      TUL_CObjSetFov
        # Zoom range and step.
        lwz     %r3, 0x8(%r30)
        TOSINGLE %f1, %r3
        lfs     %f2, PERTROPHY(%r2)
        lfs     %f0, FLOOR(%r2)
        fmadds  %f1, %f1, %f2, %f0
        stfs    %f1, 0x4C(%r30)
        lfs     %f1, 0x44(%r30)
        lfs     %f0, MAXDIV(%r2)
        fdivs   %f0, %f1, %f0
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x50(%r30)
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0x4C(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x44(%r30)
        lfs     %f2, FLOOR(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     6f
        lfs     %f0, NARROW(%r2)
        b       7f
6:      lfs     %f0, WIDE(%r2)
7:      fdivs   %f1, %f1, %f0
        stfs    %f1, 0x48(%r30)
        # Interest range along x.
        lfs     %f0, MARGIN(%r2)
        lfs     %f1, 0x40(%r30)
        fadds   %f1, %f0, %f1
        lfs     %f2, HALF(%r2)
        lfs     %f0, 0x5C(%r30)
        fnmsubs %f1, %f1, %f2, %f0
        stfs    %f1, 0x54(%r30)
        lfs     %f0, MARGIN(%r2)
        lfs     %f1, 0x40(%r30)
        fadds   %f1, %f0, %f1
        lfs     %f2, HALF(%r2)
        lfs     %f0, 0x5C(%r30)
        fmadds  %f1, %f1, %f2, %f0
        stfs    %f1, 0x58(%r30)
        # Angle limits.
        lfs     %f1, 0x58(%r30)
        lfs     %f0, 0x54(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f0, HALF(%r2)
        fmuls   %f1, %f1, %f0
        lfs     %f2, DIST(%r2)
        bl      lb_8000D008
        lfs     %f0, RADTOANGLE(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r30)
        lfs     %f1, 0x40(%r30)
        lfs     %f0, HALF(%r2)
        fmuls   %f1, %f1, %f0
        lfs     %f2, DIST(%r2)
        bl      lb_8000D008
        lfs     %f0, RADTOANGLE(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x18(%r30)
        # The model to the centre.
        lwz     %r3, 0x4(%r29)
        lwz     %r3, 0x28(%r3)
        JOINT_CHECK 916
        COPY12  0x38, %r3, 0x1C, %r1
        MARK
        # Scale fit: q = n / 30 toward zero, e from the signed extents.
        lwz     %r3, 0x8(%r30)
        lis     %r4, 0x88888889@ha
        addi    %r4, %r4, 0x88888889@l
        mulhw   %r0, %r4, %r3
        add     %r0, %r0, %r3
        srawi   %r0, %r0, 4
        srwi    %r4, %r0, 31
        add     %r3, %r0, %r4
        lfs     %f1, 0x10(%r31)
        lfs     %f0, 0x8(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, MARGIN(%r2)
        fadds   %f30, %f0, %f1
        lfs     %f1, 0xC(%r31)
        lfs     %f0, 0x4(%r31)
        fsubs   %f1, %f1, %f0
        fcmpo   %cr0, %f30, %f1
        bge     8f
        lfs     %f0, MARGIN(%r2)
        fadds   %f30, %f0, %f1
8:      TOSINGLE %f31, %r3
        lfs     %f29, UNIT(%r2)
        lfs     %f28, STEP(%r2)
        fmuls   %f0, %f29, %f31
        fcmpo   %cr0, %f0, %f30
        bge     10f
9:      fadds   %f31, %f31, %f28
        fmuls   %f0, %f29, %f31
        fcmpo   %cr0, %f0, %f30
        blt     9b
        b       12f
10:     fmuls   %f0, %f29, %f31
        fcmpo   %cr0, %f0, %f30
        ble     12f
        fsubs   %f31, %f31, %f28
        b       10b
        # Range check.
12:     lfs     %f0, SCALEMAX(%r2)
        fcmpo   %cr0, %f31, %f0
        bgt     13f
        lfs     %f0, SCALEMIN(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     14f
13:     lis     %r3, 0x803FF074@ha
        addi    %r3, %r3, 0x803FF074@l
        crclr   6
        bl      OSReport
        lis     %r3, 0x803FF068@ha
        addi    %r3, %r3, 0x803FF068@l
        li      %r4, 652
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5AA8
        bl      __assert
14:     fctiwz  %f0, %f31
        stfd    %f0, 0x48(%r1)
        lwz     %r0, 0x4C(%r1)
        cmpwi   %r0, 0
        beq     15f
        lwz     %r3, 0xC(%r29)
        JOINT_CHECK 776
        stfs    %f31, 0x2C(%r3)
        MARK
        lwz     %r3, 0xC(%r29)
        JOINT_CHECK 806
        stfs    %f31, 0x34(%r3)
        MARK
15:     lwz     %r0, 0x84(%r1)
        lfd     %f31, 0x78(%r1)
        lfd     %f30, 0x70(%r1)
        lfd     %f29, 0x68(%r1)
        lfd     %f28, 0x60(%r1)
        lwz     %r31, 0x5C(%r1)
        lwz     %r30, 0x58(%r1)
        lwz     %r29, 0x54(%r1)
        lwz     %r28, 0x50(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr
