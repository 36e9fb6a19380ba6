# The jungle stage's rope bridge simulation at its guest addresses, written
# from its steps: the chain step (one loop over the fifteen segments per
# step, the coupling sums in the frame), the bridge update (heights through
# tanf, the end joints' tilt and slope with the joint header's setters and
# getter inline, the collision lines) and the swing update. The built-in
# constants lie in a table behind the swing update; callees are linked by
# address.

        .set    BASE, 0x801D6AFC
        .set    PARAM, 0x804D6980
        .set    SEG, 0x803E188C
        .set    ENDS, 0x804D6984
        .set    HEADER_FILE, 0x804D461C
        .set    NO_JOINT, 0x804D4624
        .set    QUATERNION, 0x803E1864

        .globl  grMobrath_801D6AFC, grMobrath_801D7134, grMobrath_801D77E0

        # reg = the parameter block
        .macro  param reg
        lis     \reg, PARAM@ha
        lwz     \reg, PARAM@l(\reg)
        .endm

        # a single or double constant of the table
        .macro  konst dst, name
        lis     %r11, \name@ha
        lfs     \dst, \name@l(%r11)
        .endm
        .macro  konstd dst, name
        lis     %r11, \name@ha
        lfd     \dst, \name@l(%r11)
        .endm

        # dst = rad(the parameter at off) = fmuls(K, P+off)
        .macro  rad dst, off
        param   %r7
        lfs     \dst, \off(%r7)
        konst   %f13, k_rad
        fmuls   \dst, %f13, \dst
        .endm

        # the matrix-dirty step of the joint in \j (a nonvolatile register)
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

        # r3 = the file name, r4 = line, r5 = text: an assert's arguments
        .macro  assert_args line, text
        lis     %r3, HEADER_FILE@ha
        addi    %r3, %r3, HEADER_FILE@l
        li      %r4, \line
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        .endm

        # the asserts of a rotation setter of joint \j with lines \l0, \l1
        .macro  rot_checks j, l0, l1
        cmpwi   \j, 0
        bne     7f
        assert_args \l0, NO_JOINT
        bl      __assert
7:      lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     6f
        assert_args \l1, QUATERNION
        bl      __assert
6:
        .endm

        .macro  set_rot_x j, value
        rot_checks \j, 639, 640
        stfs    \value, 0x1C(\j)
        dirty   \j
        .endm

        .macro  set_rot_z j, value
        rot_checks \j, 681, 682
        stfs    \value, 0x24(\j)
        dirty   \j
        .endm

        .macro  get_rot_z j, dst
        cmpwi   \j, 0
        bne     5f
        assert_args 745, NO_JOINT
        bl      __assert
5:      lfs     \dst, 0x24(\j)
        .endm

        # constants through r27 and the parameter block in r26, in the
        # functions that keep them there
        .macro  kc dst, name
        lfs     \dst, (\name - consts)(%r27)
        .endm
        .macro  kcd dst, name
        lfd     \dst, (\name - consts)(%r27)
        .endm
        .macro  radp dst, off
        lfs     \dst, \off(%r26)
        kc      %f13, k_rad
        fmuls   \dst, %f13, \dst
        .endm

        # the registers of the functions that call: r22 to r31, f29 to f31
        .macro  save_all size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r22, (\size - 40)(%r1)
        stfd    %f31, (\size - 48)(%r1)
        stfd    %f30, (\size - 56)(%r1)
        stfd    %f29, (\size - 64)(%r1)
        lis     %r27, consts@ha
        addi    %r27, %r27, consts@l
        param   %r26
        .endm
        .macro  restore_all size
        lwz     %r0, (\size + 4)(%r1)
        lmw     %r22, (\size - 40)(%r1)
        lfd     %f31, (\size - 48)(%r1)
        lfd     %f30, (\size - 56)(%r1)
        lfd     %f29, (\size - 64)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # r6 = the first segment
        .macro  first_segment
        lis     %r6, SEG@ha
        addi    %r6, %r6, SEG@l
        .endm

        # clamp the f32 at \off(r6) to +-\lim (f2): a store only outside
        .macro  clamp off
        lfs     %f1, \off(%r6)
        fcmpo   %cr0, %f1, %f2
        bgt     1f
        fneg    %f3, %f2
        fcmpo   %cr0, %f3, %f1
        bgt     2f
        b       3f
1:      stfs    %f2, \off(%r6)
        b       3f
2:      stfs    %f3, \off(%r6)
3:
        .endm

# ---------------------------------------------------------------- chain step
grMobrath_801D6AFC:
        stwu    %r1, -128(%r1)
        # A[i] = 0.0
        konst   %f0, k_zero
        addi    %r5, %r1, 0x44
        li      %r0, 15
        mtctr   %r0
10:     stfs    %f0, 0(%r5)
        addi    %r5, %r5, 4
        bdnz    10b
        # restoring push and damping
        first_segment
        li      %r0, 15
        mtctr   %r0
11:     lfs     %f1, 0x0C(%r6)
        lfs     %f2, 0x08(%r6)
        fsubs   %f3, %f1, %f2
        rad     %f4, 0x94
        fcmpo   %cr0, %f4, %f3
        blt     12f
        fneg    %f6, %f4
        fcmpo   %cr0, %f3, %f6
        blt     13f
        konst   %f5, k_zero
        b       14f
12:     fneg    %f5, %f4
        b       14f
13:     fmr     %f5, %f4
14:     lfs     %f7, 0x10(%r6)
        fadds   %f8, %f5, %f7
        konstd  %f9, k_099
        fmul    %f8, %f9, %f8
        frsp    %f8, %f8
        stfs    %f8, 0x10(%r6)
        addi    %r6, %r6, 24
        bdnz    11b
        # velocity += A[i]
        first_segment
        addi    %r5, %r1, 0x44
        li      %r0, 15
        mtctr   %r0
15:     lfs     %f1, 0x10(%r6)
        lfs     %f2, 0(%r5)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x10(%r6)
        addi    %r6, %r6, 24
        addi    %r5, %r5, 4
        bdnz    15b
        # velocity limit
        first_segment
        li      %r0, 15
        mtctr   %r0
16:     rad     %f2, 0x98
        clamp   0x10
        addi    %r6, %r6, 24
        bdnz    16b
        # integration and angle limit
        first_segment
        li      %r0, 15
        mtctr   %r0
17:     lfs     %f1, 0x0C(%r6)
        lfs     %f2, 0x10(%r6)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x0C(%r6)
        rad     %f2, 0x90
        clamp   0x0C
        addi    %r6, %r6, 24
        bdnz    17b
        # B[i] = 0.0
        konst   %f0, k_zero
        addi    %r5, %r1, 0x08
        li      %r0, 15
        mtctr   %r0
18:     stfs    %f0, 0(%r5)
        addi    %r5, %r5, 4
        bdnz    18b
        # neighbour coupling
        first_segment
        addi    %r5, %r1, 0x08
        li      %r8, 0
20:     lha     %r0, 2(%r6)
        cmpwi   %r0, 0
        bne     29f
        rad     %f10, 0x9C
        fneg    %f11, %f10
        lfs     %f12, 0xA0(%r7)
        cmpwi   %r8, 0
        ble     24f
        lha     %r0, -22(%r6)
        cmpwi   %r0, 0
        bne     24f
        lfs     %f1, -12(%r6)
        lfs     %f2, 0x0C(%r6)
        fsubs   %f3, %f1, %f2
        fcmpo   %cr0, %f10, %f3
        blt     21f
        fcmpo   %cr0, %f11, %f3
        bgt     22f
        b       24f
21:     fsubs   %f4, %f3, %f10
        b       23f
22:     fadds   %f4, %f3, %f10
23:     lfs     %f5, 0(%r5)
        fmadds  %f5, %f12, %f4, %f5
        stfs    %f5, 0(%r5)
24:     cmpwi   %r8, 14
        bge     29f
        lha     %r0, 26(%r6)
        cmpwi   %r0, 0
        bne     29f
        lfs     %f1, 36(%r6)
        lfs     %f2, 0x0C(%r6)
        fsubs   %f3, %f1, %f2
        fcmpo   %cr0, %f10, %f3
        blt     25f
        fcmpo   %cr0, %f11, %f3
        bgt     26f
        b       29f
25:     fsubs   %f4, %f3, %f10
        b       27f
26:     fadds   %f4, %f3, %f10
27:     lfs     %f5, 0(%r5)
        fmadds  %f5, %f12, %f4, %f5
        stfs    %f5, 0(%r5)
29:     addi    %r6, %r6, 24
        addi    %r5, %r5, 4
        addi    %r8, %r8, 1
        cmpwi   %r8, 15
        blt     20b
        # the pulls applied
        first_segment
        addi    %r5, %r1, 0x08
        li      %r0, 15
        mtctr   %r0
30:     lfs     %f1, 0(%r5)
        konst   %f0, k_zero
        fcmpu   %cr0, %f1, %f0
        beq     31f
        lfs     %f2, 0x0C(%r6)
        fadds   %f2, %f2, %f1
        stfs    %f2, 0x0C(%r6)
31:     addi    %r6, %r6, 24
        addi    %r5, %r5, 4
        bdnz    30b
        addi    %r1, %r1, 128
        blr

# ---------------------------------------------------------------- bridge update
        .org    0x801D7134 - BASE

        # f30 = the slope of segment \a
        .macro  slope a
        first_segment
        lfs     %f1, (24 * \a + 0x14)(%r6)
        lfs     %f2, (24 * (\a - 1) + 0x14)(%r6)
        lfs     %f3, (24 * (\a + 1) + 0x14)(%r6)
        kc      %f4, k_six
        fsubs   %f5, %f1, %f2
        fdivs   %f5, %f5, %f4
        fsubs   %f6, %f3, %f1
        fdivs   %f6, %f6, %f4
        fadds   %f7, %f5, %f6
        kcd     %f8, k_half
        fmul    %f7, %f8, %f7
        kcd     %f8, k_quarter_pi
        fmul    %f7, %f8, %f7
        frsp    %f7, %f7
        radp    %f2, 0xAC
        fcmpo   %cr0, %f2, %f7
        blt     41f
        fneg    %f3, %f2
        fcmpo   %cr0, %f3, %f7
        bgt     42f
        fmr     %f30, %f7
        b       43f
41:     fmr     %f30, %f2
        b       43f
42:     fmr     %f30, %f3
43:
        .endm

        .macro  end_joint a, word, velocity
        radp    %f1, 0xA8
        radp    %f2, 0x90
        fdivs   %f1, %f1, %f2
        kc      %f3, k_one
        fsubs   %f1, %f1, %f3
        first_segment
        lfs     %f4, (24 * \a + 0x0C)(%r6)
        fmuls   %f31, %f4, %f1
        slope   \a
        lis     %r28, ENDS@ha
        lwz     %r28, (ENDS + \word)@l(%r28)
        set_rot_x %r28, %f31
        get_rot_z %r28, %f29
        set_rot_z %r28, %f30
        fsubs   %f1, %f30, %f29
        fmr     %f2, %f1
        kc      %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bge     44f
        fneg    %f2, %f1
44:     radp    %f3, 0xB0
        fcmpo   %cr0, %f2, %f3
        ble     45f
        fneg    %f1, %f1
        stfs    %f1, \velocity(%r31)
45:
        .endm

        .macro  move_line
        kc      %f1, k_zero
        fmr     %f3, %f1
        lfs     %f2, 0x14(%r30)
        fmr     %f4, %f2
        bl      mpLib_80056758
        .endm

grMobrath_801D7134:
        save_all 104
        lwz     %r31, 0x2C(%r3)
        bl      grMobrath_801D6AFC
        # heights
        lis     %r30, SEG@ha
        addi    %r30, %r30, SEG@l
        li      %r29, 0
50:     lfs     %f1, 0x0C(%r30)
        fneg    %f1, %f1
        bl      tanf
        kcd     %f0, k_378
        fmul    %f1, %f0, %f1
        frsp    %f1, %f1
        stfs    %f1, 0x14(%r30)
        addi    %r30, %r30, 24
        addi    %r29, %r29, 1
        cmpwi   %r29, 15
        blt     50b
        end_joint 2, 0, 0xC8
        end_joint 12, 4, 0xD8
        # the segment joints take their angles
        lis     %r30, SEG@ha
        addi    %r30, %r30, SEG@l
        li      %r29, 0
51:     lwz     %r28, 4(%r30)
        lfs     %f31, 0x0C(%r30)
        set_rot_x %r28, %f31
        addi    %r30, %r30, 24
        addi    %r29, %r29, 1
        cmpwi   %r29, 15
        blt     51b
        li      %r3, 4
        bl      mpLib_80057424
        # the collision lines
        lis     %r30, SEG@ha
        addi    %r30, %r30, SEG@l
        li      %r29, 0
52:     addi    %r3, %r29, 20
        slwi    %r3, %r3, 1
        move_line
        cmpwi   %r29, 0
        bne     53f
        li      %r3, 39
        move_line
        b       54f
53:     cmpwi   %r29, 14
        bne     54f
        li      %r3, 69
        move_line
54:     addi    %r30, %r30, 24
        addi    %r29, %r29, 1
        cmpwi   %r29, 15
        blt     52b
        restore_all 104

# ---------------------------------------------------------------- swing update
        .org    0x801D77E0 - BASE

        # one swing pair: angle at 0xC4(r25), velocity at 0xC8(r25)
        .macro  swing_pair
        radp    %f10, 0xB4
        lfs     %f1, 0xC4(%r25)
        lfs     %f2, 0xC8(%r25)
        kc      %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bgt     61f
        fcmpo   %cr0, %f1, %f0
        blt     63f
        b       65f
61:     fcmpo   %cr0, %f2, %f0
        fmr     %f3, %f10
        bgt     62f
        kc      %f4, k_two
        fdivs   %f3, %f10, %f4
62:     fsubs   %f2, %f2, %f3
        stfs    %f2, 0xC8(%r25)
        b       65f
63:     fcmpo   %cr0, %f2, %f0
        fmr     %f3, %f10
        blt     64f
        kc      %f4, k_two
        fdivs   %f3, %f10, %f4
64:     fadds   %f2, %f2, %f3
        stfs    %f2, 0xC8(%r25)
65:     lfs     %f1, 0xC4(%r25)
        lfs     %f2, 0xC8(%r25)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xC4(%r25)
        kc      %f13, k_rad
        lfs     %f5, 0xAC(%r26)
        lfs     %f6, 0xB8(%r26)
        fnmsubs %f5, %f13, %f5, %f6
        fmuls   %f5, %f13, %f5
        kc      %f0, k_zero
        fcmpo   %cr0, %f5, %f1
        blt     66f
        fneg    %f6, %f5
        fcmpo   %cr0, %f1, %f6
        blt     67f
        # the rest test: |a| first, then |v|
        fmr     %f7, %f1
        fcmpo   %cr0, %f1, %f0
        bge     68f
        fneg    %f7, %f1
68:     fcmpo   %cr0, %f10, %f7
        ble     69f
        fmr     %f8, %f2
        fcmpo   %cr0, %f2, %f0
        bge     60f
        fneg    %f8, %f2
60:     fcmpo   %cr0, %f10, %f8
        ble     69f
        stfs    %f0, 0xC4(%r25)
        stfs    %f0, 0xC8(%r25)
        b       69f
66:     stfs    %f5, 0xC4(%r25)
        stfs    %f0, 0xC8(%r25)
        b       69f
67:     stfs    %f6, 0xC4(%r25)
        stfs    %f0, 0xC8(%r25)
69:
        .endm

        .macro  swing_joint word, angle
        lwz     %r30, \word(%r31)
        lfs     %f31, \angle(%r31)
        set_rot_z %r30, %f31
        .endm

# Its 48-byte frame: LR, then r25 to r31 at r1 + 12 and f31 at r1 + 40.
grMobrath_801D77E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r25, 12(%r1)
        stfd    %f31, 40(%r1)
        lis     %r27, consts@ha
        addi    %r27, %r27, consts@l
        param   %r26
        lwz     %r31, 0x2C(%r3)
        cmpwi   %r4, 0
        beq     70f
        kc      %f0, k_zero
        stfs    %f0, 0xC4(%r31)
        stfs    %f0, 0xC8(%r31)
        stfs    %f0, 0xD4(%r31)
        stfs    %f0, 0xD8(%r31)
        b       71f
70:     mr      %r25, %r31
        li      %r29, 2
72:     swing_pair
        addi    %r25, %r25, 0x10
        subic.  %r29, %r29, 1
        bne     72b
71:     swing_joint 0xCC, 0xC4
        swing_joint 0xD0, 0xC4
        swing_joint 0xDC, 0xD4
        swing_joint 0xE0, 0xD4
        lwz     %r0, 52(%r1)
        lmw     %r25, 12(%r1)
        lfd     %f31, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# ---------------------------------------------------------------- constants
        .org    0x801D84A0 - BASE
consts:
k_099:  .double 0.99
k_378:  .double 37.8
k_half: .double 0.5
k_quarter_pi: .double 0.7853981633974483
k_rad:  .long   0x3C8EFA35
k_zero: .float  0.0
k_one:  .float  1.0
k_two:  .float  2.0
k_six:  .float  6.0
