# The jungle stage's spline-path object at its guest addresses, written from
# its steps: the on-init (path table copy, one draw, the start fields and
# the start point) and the per-frame process (the probe, the inline square
# root, the advance, the placement and turn with the joint header's accessors
# inline, the extremes and the drop sound). The constants are read from the
# small-data words the test writes; callees are linked by address.

        .set    PATHS, 0x803B7FD4
        .set    PARAM, 0x804D6980
        .set    K0, 0x804DAFA0
        .set    K1, 0x804DAFA4
        .set    YSTART, 0x804DAFCC
        .set    ZSTART, 0x804DAFD0
        .set    STEP, 0x804DB008
        .set    LIMIT, 0x804DB010
        .set    HALF, 0x804DB018
        .set    THREE, 0x804DB020
        .set    EPS, 0x804DB028
        .set    DROP, 0x804DB030
        .set    HEADER_FILE, 0x804D461C
        .set    NO_JOINT, 0x804D4624

        .globl  grMobrath_801D651C, grMobrath_801D6668

        .macro  lfsa dst, addr
        lis     %r11, \addr@ha
        lfs     \dst, \addr@l(%r11)
        .endm
        .macro  lfda dst, addr
        lis     %r11, \addr@ha
        lfd     \dst, \addr@l(%r11)
        .endm

        # the joint-header check of the joint in \j with line \line
        .macro  check j, line
        cmpwi   \j, 0
        bne     1f
        lis     %r3, HEADER_FILE@ha
        addi    %r3, %r3, HEADER_FILE@l
        li      %r4, \line
        lis     %r5, NO_JOINT@ha
        addi    %r5, %r5, NO_JOINT@l
        bl      __assert
1:
        .endm

        .macro  dirty j
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0200
        bne     9f
        cmpwi   \j, 0
        beq     9f
        lwz     %r0, 0x14(\j)
        andis.  %r12, %r0, 0x0080
        bne     8f
        andi.   %r12, %r0, 0x40
        bne     9f
8:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

        # set translation of \j from the three words at \off(r1)
        .macro  set_translation j, off
        check   \j, 916
        lwz     %r5, \off(%r1)
        stw     %r5, 0x38(\j)
        lwz     %r5, (\off + 4)(%r1)
        stw     %r5, 0x3C(\j)
        lwz     %r5, (\off + 8)(%r1)
        stw     %r5, 0x40(\j)
        dirty   \j
        .endm

# ---------------------------------------------------------------- on-init
grMobrath_801D651C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r31, 0x28(%r3)
        lis     %r4, PATHS@ha
        addi    %r4, %r4, PATHS@l
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        stw     %r5, 0x14(%r1)
        stw     %r6, 0x18(%r1)
        lwz     %r5, 8(%r4)
        lwz     %r6, 12(%r4)
        stw     %r5, 0x1C(%r1)
        stw     %r6, 0x20(%r1)
        lwz     %r5, 16(%r4)
        lwz     %r6, 20(%r4)
        stw     %r5, 0x24(%r1)
        stw     %r6, 0x28(%r1)
        li      %r3, 3
        bl      TUL_Randi
        slwi    %r0, %r3, 3
        addi    %r4, %r1, 0x14
        add     %r4, %r4, %r0
        lwz     %r3, 0(%r4)
        lwz     %r4, 4(%r4)
        bl      Ground_801C247C
        stw     %r3, 0xC4(%r30)
        lfsa    %f0, K0
        stfs    %f0, 0xC8(%r30)
        stfs    %f0, 0xD0(%r30)
        stfs    %f0, 0xCC(%r30)
        lfsa    %f0, YSTART
        stfs    %f0, 0xD8(%r30)
        lfsa    %f0, ZSTART
        stfs    %f0, 0xDC(%r30)
        addi    %r3, %r1, 0x2C
        lwz     %r4, 0xC4(%r30)
        lfs     %f1, 0xCC(%r30)
        bl      splArcLengthPoint
        set_translation %r31, 0x2C
        lwz     %r0, 68(%r1)
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

# ---------------------------------------------------------------- per frame
        .org    0x801D6668 - 0x801D651C
grMobrath_801D6668:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 0x70(%r1)
        stw     %r31, 0x6C(%r1)
        stw     %r30, 0x68(%r1)
        lwz     %r31, 0x2C(%r3)
        lfsa    %f31, STEP
        lfs     %f2, 0xCC(%r31)
        lwz     %r30, 0x28(%r3)
        fadds   %f0, %f2, %f31
        lfda    %f3, LIMIT
        fcmpo   %cr0, %f0, %f3
        cror    2, 0, 2
        bne     20f
        # the probe
        addi    %r3, %r1, 0x28
        lwz     %r4, 0xC4(%r31)
        fmr     %f1, %f2
        bl      splArcLengthPoint
        addi    %r3, %r1, 0x1C
        lwz     %r4, 0xC4(%r31)
        lfs     %f1, 0xCC(%r31)
        fadds   %f1, %f1, %f31
        bl      splArcLengthPoint
        lfs     %f1, 0x28(%r1)
        lfs     %f2, 0x1C(%r1)
        fsubs   %f4, %f1, %f2
        lfs     %f1, 0x2C(%r1)
        lfs     %f2, 0x20(%r1)
        fsubs   %f5, %f1, %f2
        lfs     %f1, 0x30(%r1)
        lfs     %f2, 0x24(%r1)
        fsubs   %f6, %f1, %f2
        fmuls   %f6, %f6, %f6
        fmuls   %f4, %f4, %f4
        fmuls   %f5, %f5, %f5
        fadds   %f4, %f4, %f5
        fadds   %f1, %f6, %f4
        lfsa    %f0, K0
        fcmpo   %cr0, %f1, %f0
        ble     10f
        # the inline square root
        frsqrte %f2, %f1
        lfda    %f3, HALF
        lfda    %f4, THREE
        li      %r0, 3
        mtctr   %r0
11:     fmul    %f5, %f2, %f2
        fmul    %f6, %f3, %f2
        fnmsub  %f5, %f1, %f5, %f4
        fmul    %f2, %f6, %f5
        bdnz    11b
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0x18(%r1)
        lfs     %f1, 0x18(%r1)
10:     lfda    %f0, EPS
        fcmpo   %cr0, %f1, %f0
        ble     20f
        lis     %r3, PARAM@ha
        lwz     %r3, PARAM@l(%r3)
        lfs     %f2, 0x14(%r3)
        fdivs   %f2, %f2, %f1
        fmuls   %f31, %f31, %f2
        lfs     %f1, 0xCC(%r31)
        fadds   %f1, %f1, %f31
        stfs    %f1, 0xCC(%r31)
        lfs     %f1, 0xCC(%r31)
        lfda    %f0, LIMIT
        fcmpo   %cr0, %f1, %f0
        ble     20f
        lfsa    %f0, K1
        stfs    %f0, 0xCC(%r31)
        # placement
20:     lwz     %r3, 0xC4(%r31)
        addi    %r4, %r1, 0x5C
        addi    %r5, %r1, 0x50
        lfs     %f1, 0xCC(%r31)
        bl      Ground_801C4B50
        check   %r30, 979
        lwz     %r5, 0x38(%r30)
        stw     %r5, 0x44(%r1)
        lwz     %r5, 0x3C(%r30)
        stw     %r5, 0x48(%r1)
        lwz     %r5, 0x40(%r30)
        stw     %r5, 0x4C(%r1)
        set_translation %r30, 0x5C
        # the turn
        lwz     %r5, 0x50(%r1)
        stw     %r5, 0x34(%r1)
        lwz     %r5, 0x54(%r1)
        stw     %r5, 0x38(%r1)
        lwz     %r5, 0x58(%r1)
        stw     %r5, 0x3C(%r1)
        lfsa    %f0, K1
        stfs    %f0, 0x40(%r1)
        check   %r30, 618
        lwz     %r5, 0x34(%r1)
        stw     %r5, 0x1C(%r30)
        lwz     %r5, 0x38(%r1)
        stw     %r5, 0x20(%r30)
        lwz     %r5, 0x3C(%r1)
        stw     %r5, 0x24(%r30)
        lwz     %r5, 0x40(%r1)
        stw     %r5, 0x28(%r30)
        dirty   %r30
        # the extremes
        lfs     %f1, 0xD8(%r31)
        lfs     %f2, 0x60(%r1)
        fcmpo   %cr0, %f1, %f2
        bge     30f
        stfs    %f2, 0xD8(%r31)
30:     lfs     %f1, 0xDC(%r31)
        lfs     %f2, 0x64(%r1)
        fcmpo   %cr0, %f1, %f2
        ble     31f
        stfs    %f2, 0xDC(%r31)
        # the drop sound
31:     lfs     %f1, 0xD8(%r31)
        lfs     %f2, 0x48(%r1)
        fsubs   %f3, %f1, %f2
        lfsa    %f0, DROP
        fcmpo   %cr0, %f3, %f0
        bge     40f
        lfs     %f2, 0x60(%r1)
        fsubs   %f3, %f1, %f2
        fcmpo   %cr0, %f3, %f0
        ble     40f
        mr      %r3, %r31
        li      %r4, 0
        lis     %r5, 370000@ha
        addi    %r5, %r5, 370000@l
        bl      Ground_801C5440
        lfsa    %f1, K1
        lfs     %f2, 0x64(%r1)
        lfs     %f3, 0xDC(%r31)
        fdivs   %f2, %f2, %f3
        fsubs   %f1, %f1, %f2
        mr      %r3, %r31
        li      %r4, 0
        bl      Ground_801C5630
40:     lwz     %r0, 124(%r1)
        lfd     %f31, 0x70(%r1)
        lwz     %r31, 0x6C(%r1)
        lwz     %r30, 0x68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr
