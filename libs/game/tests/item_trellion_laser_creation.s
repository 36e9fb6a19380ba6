# The ship laser's stage-hit test and its two creation functions written
# from their steps at their guest addresses, for the lockstep test of the
# creation. The immediates of the port (0.0, 300.0, pi/2) come from a small
# pool after the unit; the target shot's constants are read through r2.
        .set    BASE, 0x802E70BC
        .set    FILE, -0x5FD8           # 0x804D56C8 from r13, the joint file name
        .set    NULL_JOINT, -0x5FD0     # 0x804D56D0 from r13
        .set    C810, -0x21D0           # 0x804DD810 from r2
        .set    C820, -0x21C0
        .set    C824, -0x21BC
        .set    C828, -0x21B8

        .include "item_kind_guest.inc"

        .macro  zero reg
        lis     %r12, pool@ha
        lfs     \reg, pool@l(%r12)
        .endm

        .macro  copy3 to, tobase, from, frombase
        lwz     %r0, \from(\frombase)
        stw     %r0, \to(\tobase)
        lwz     %r0, \from+4(\frombase)
        stw     %r0, \to+4(\tobase)
        lwz     %r0, \from+8(\frombase)
        stw     %r0, \to+8(\tobase)
        .endm

# --- it_802E70BC: the tip's stage-hit test -------------------------------
        .globl  hit_test
        at      0x802E70BC
hit_test:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stmw    %r27, 0x54(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 0x10(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        copy3   0x1C, %r1, 0xE18, %r30
        copy3   0x28, %r1, 0x10, %r1
        zero    %f0
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x30(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x1C
        addi    %r5, %r1, 0x28
        addi    %r6, %r1, 0x34
        addi    %r7, %r1, 0x44
        addi    %r8, %r1, 0x40
        lwz     %r9, 0xE48(%r30)
        bl      it_8026EA9C
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x44(%r1)
        addi    %r4, %r30, 0x4C
        addi    %r5, %r30, 0x40
        bl      mpGetSpeed
        li      %r3, 1
        b       9f
1:      li      %r29, 0
        li      %r27, 0
        lis     %r28, 0x803F8E48@ha
        addi    %r28, %r28, 0x803F8E48@l
2:      copy3   0x1C, %r1, 0x10, %r1
        copy3   0x28, %r1, 0x1C, %r1
        lfs     %f0, 0x28(%r1)
        lfs     %f1, 0(%r28)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x28(%r1)
        lfs     %f0, 0x2C(%r1)
        lfs     %f1, 4(%r28)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r1)
        zero    %f0
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x30(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x1C
        addi    %r5, %r1, 0x28
        addi    %r6, %r1, 0x34
        addi    %r7, %r1, 0x44
        addi    %r8, %r1, 0x40
        lwz     %r9, 0xE48(%r30)
        bl      it_8026EA9C
        cmpwi   %r3, 0
        beq     3f
        copy3   0x1C, %r1, 0x10, %r1
        zero    %f0
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x30(%r1)
3:      mr      %r3, %r31
        addi    %r4, %r1, 0x28
        addi    %r5, %r1, 0x1C
        addi    %r6, %r1, 0x34
        addi    %r7, %r1, 0x44
        addi    %r8, %r1, 0x40
        lwz     %r9, 0xE48(%r30)
        bl      it_8026EA9C
        cmpwi   %r3, 0
        beq     4f
        lwz     %r3, 0x44(%r1)
        bl      mpLineGetFlags
        andi.   %r0, %r3, 0x100
        bne     4f
        addi    %r29, %r29, 1
4:      addi    %r28, %r28, 8
        addi    %r27, %r27, 1
        cmpwi   %r27, 4
        blt     2b
        li      %r3, 0
        cmpwi   %r29, 0
        beq     9f
        li      %r3, 1
9:      lmw     %r27, 0x54(%r1)
        lwz     %r0, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr

# A rotation component of the root joint in r26 (or r27) from f29 (or f31):
# the zero-joint and quaternion asserts, the store, and the dirty rule; the
# target shot's dirty test holds a third assert that never fires.
        .macro  rotation joint, value, offset, line, extra
        cmplwi  \joint, 0
        bne     1f
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
1:      lwz     %r0, 0x14(\joint)
        andis.  %r0, %r0, 0x0002
        beq     2f
        addi    %r3, %r13, FILE
        li      %r4, \line + 1
        lis     %r5, 0x803F8E68@ha
        addi    %r5, %r5, 0x803F8E68@l
        bl      __assert
2:      stfs    \value, \offset(\joint)
        cmplwi  \joint, 0
        beq     4f
        lwz     %r0, 0x14(\joint)
        andis.  %r0, %r0, 0x0200
        bne     4f
        .if     \extra
        cmplwi  \joint, 0
        bne     5f
        addi    %r3, %r13, FILE
        li      %r4, 564
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
5:
        .endif
        lwz     %r0, 0x14(\joint)
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     4f
3:      mr      %r3, \joint
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

# --- it_802E72E0: a shot along x -----------------------------------------
        .globl  along_x
        at      0x802E72E0
along_x:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -184(%r1)
        stfd    %f31, 0xB0(%r1)
        stfd    %f30, 0xA8(%r1)
        stfd    %f29, 0xA0(%r1)
        stmw    %r26, 0x88(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        fmr     %f30, %f1
        fmr     %f31, %f2
        mr      %r3, %r28
        li      %r4, 0
        addi    %r5, %r1, 0x24
        bl      lb_8000B1CC
        cmpwi   %r29, 0
        beq     1f
        cmpwi   %r29, 2
        beq     1f
        cmpwi   %r29, 4
        beq     2f
        cmpwi   %r29, 5
        beq     2f
        b       4f
1:      zero    %f0
        stfs    %f0, 0x2C(%r1)
        b       4f
2:      lfs     %f1, 0x2C(%r1)
        zero    %f0
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f1, %f1
3:      cmpwi   %r29, 5
        bne     5f
        fneg    %f1, %f1
5:      frsp    %f1, %f1
        stfs    %f1, 0x2C(%r1)
4:      copy3   0x44, %r1, 0x24, %r1
        copy3   0x50, %r1, 0x44, %r1
        li      %r0, 234
        stw     %r0, 0x38(%r1)
        frsp    %f0, %f30
        stfs    %f0, 0x68(%r1)
        li      %r0, 0
        sth     %r0, 0x6C(%r1)
        zero    %f0
        stfs    %f0, 0x64(%r1)
        stfs    %f0, 0x60(%r1)
        stfs    %f0, 0x5C(%r1)
        stw     %r0, 0x30(%r1)
        lbz     %r3, 0x74(%r1)
        rlwimi  %r3, %r0, 7, 24, 24
        stb     %r3, 0x74(%r1)
        stw     %r0, 0x70(%r1)
        addi    %r3, %r1, 0x30
        bl      Item_80268B18
        mr.     %r30, %r3
        bne     6f
        li      %r3, 0
        b       9f
6:      lwz     %r31, 0x2C(%r30)
        lwz     %r26, 0x28(%r30)
        mr      %r3, %r30
        lis     %r12, pool@ha
        lfs     %f1, pool+4@l(%r12)
        bl      it_80275158
        copy3   0xE24, %r31, 0x24, %r1
        copy3   0xE18, %r31, 0xE24, %r31
        li      %r0, 0
        sth     %r0, 0xE30(%r31)
        bl      Ground_801C0498
        frsp    %f1, %f1
        stfs    %f1, 0xDFC(%r31)
        stw     %r27, 0xDF4(%r31)
        stw     %r28, 0xDF8(%r31)
        frsp    %f0, %f31
        stfs    %f0, 0xE34(%r31)
        stw     %r29, 0xE38(%r31)
        li      %r0, 0
        stw     %r0, 0xE3C(%r31)
        stw     %r0, 0xE4C(%r31)
        lis     %r12, pool@ha
        lfd     %f0, pool+8@l(%r12)
        lfs     %f1, 0x2C(%r31)
        fmul    %f29, %f0, %f1
        frsp    %f29, %f29
        rotation %r26, %f29, 0x20, 660, 0
        lwz     %r0, 0xE38(%r31)
        cmpwi   %r0, 0
        beq     10f
        cmpwi   %r0, 2
        beq     10f
        cmpwi   %r0, 4
        beq     20f
        cmpwi   %r0, 5
        beq     20f
        b       30f
10:     zero    %f0
        stfs    %f0, 0xE00(%r31)
        stfs    %f0, 0xE04(%r31)
        stfs    %f0, 0xE08(%r31)
        mr      %r3, %r30
        bl      it_802E7A4C
        lwz     %r0, 0xE38(%r31)
        cmpwi   %r0, 2
        bne     11f
        li      %r0, 0
        stw     %r0, 0xE40(%r31)
        stw     %r0, 0xE44(%r31)
        b       30f
11:     cmpwi   %r0, 0
        bne     30f
        mr      %r3, %r26
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        mr      %r4, %r28
        li      %r5, 4
        frsp    %f1, %f30
        frsp    %f2, %f31
        bl      along_x
        stw     %r3, 0xE40(%r31)
        mr      %r3, %r30
        mr      %r4, %r28
        li      %r5, 5
        frsp    %f1, %f30
        frsp    %f2, %f31
        bl      along_x
        stw     %r3, 0xE44(%r31)
        b       30f
20:     li      %r0, 0
        stw     %r0, 0xE40(%r31)
        stw     %r0, 0xE44(%r31)
        zero    %f0
        stfs    %f0, 0xE00(%r31)
        stfs    %f0, 0xE04(%r31)
        lwz     %r0, 0xE38(%r31)
        lfs     %f1, 0x54(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     21f
        fneg    %f1, %f1
21:     cmpwi   %r0, 5
        bne     22f
        fneg    %f1, %f1
22:     stfs    %f1, 0xE08(%r31)
        mr      %r3, %r30
        bl      it_802E7A4C
30:     mr      %r3, %r30
9:      lmw     %r26, 0x88(%r1)
        lfd     %f29, 0xA0(%r1)
        lfd     %f30, 0xA8(%r1)
        lfd     %f31, 0xB0(%r1)
        lwz     %r0, 188(%r1)
        mtlr    %r0
        addi    %r1, %r1, 184
        blr

# --- it_802E7654: a shot toward a target ---------------------------------
        .globl  toward_target
        at      0x802E7654
toward_target:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stfd    %f31, 0xA8(%r1)
        stmw    %r22, 0x80(%r1)
        mr      %r22, %r3
        mr      %r23, %r4
        mr      %r24, %r5
        mr      %r25, %r6
        mr      %r26, %r7
        fmr     %f31, %f1
        lis     %r30, 0x803F8DE8@ha
        addi    %r30, %r30, 0x803F8DE8@l
        mr      %r3, %r23
        li      %r4, 0
        addi    %r5, %r1, 0x28
        bl      lb_8000B1CC
        li      %r0, 234
        stw     %r0, 0x3C(%r1)
        copy3   0x54, %r1, 0x28, %r1
        lwz     %r0, 0x58(%r1)
        stw     %r0, 0x58(%r1)
        lfs     %f0, C810(%r2)
        stfs    %f0, 0x6C(%r1)
        li      %r0, 0
        sth     %r0, 0x70(%r1)
        stfs    %f0, 0x68(%r1)
        stfs    %f0, 0x64(%r1)
        stfs    %f0, 0x60(%r1)
        stw     %r0, 0x34(%r1)
        lbz     %r3, 0x78(%r1)
        rlwimi  %r3, %r0, 7, 24, 24
        stb     %r3, 0x78(%r1)
        stw     %r0, 0x74(%r1)
        addi    %r3, %r1, 0x34
        bl      Item_80268B18
        mr.     %r29, %r3
        beq     9f
        lwz     %r28, 0x2C(%r29)
        lwz     %r27, 0x28(%r29)
        lfs     %f1, C820(%r2)
        bl      it_80275158
        copy3   0xE24, %r28, 0x28, %r1
        copy3   0xE18, %r28, 0xE24, %r28
        li      %r0, 0
        sth     %r0, 0xE30(%r28)
        bl      Ground_801C0498
        stfs    %f1, 0xDFC(%r28)
        stw     %r22, 0xDF4(%r28)
        stw     %r23, 0xDF8(%r28)
        stfs    %f31, 0xE34(%r28)
        stw     %r25, 0xE38(%r28)
        li      %r0, 0
        stw     %r0, 0xE3C(%r28)
        stw     %r26, 0xE48(%r28)
        stw     %r0, 0xE4C(%r28)
        lfs     %f1, 0(%r24)
        lfs     %f0, 0x28(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE0C(%r28)
        lfs     %f1, 4(%r24)
        lfs     %f0, 0x2C(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE10(%r28)
        lfs     %f1, 8(%r24)
        lfs     %f0, 0x30(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE14(%r28)
        addi    %r3, %r28, 0xE0C
        bl      lbVector_Normalize
        lfs     %f1, 0xE0C(%r28)
        lfs     %f0, C810(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f0, C824(%r2)
        b       2f
1:      lfs     %f0, C828(%r2)
2:      stfs    %f0, 0x2C(%r28)
        lfs     %f1, 0xE10(%r28)
        lfs     %f2, 0xE14(%r28)
        bl      atan2f
        fneg    %f31, %f1
        rotation %r27, %f31, 0x1C, 639, 1
        lfs     %f1, 0xE0C(%r28)
        lfs     %f2, 0xE14(%r28)
        bl      atan2f
        fmr     %f31, %f1
        rotation %r27, %f31, 0x20, 660, 1
        lfs     %f31, C810(%r2)
        rotation %r27, %f31, 0x24, 681, 1
        mr      %r3, %r29
        bl      it_802E7A4C
        mr      %r3, %r29
        bl      it_802750F8
        lbz     %r0, 0xDCC(%r28)
        li      %r4, 0
        rlwimi  %r0, %r4, 4, 27, 27
        stb     %r0, 0xDCC(%r28)
9:      lmw     %r22, 0x80(%r1)
        lfd     %f31, 0xA8(%r1)
        lwz     %r0, 180(%r1)
        mtlr    %r0
        addi    %r1, %r1, 176
        blr

        at      0x802E8800
pool:
        .float  0.0
        .float  300.0
        .double 1.5707963267948966
