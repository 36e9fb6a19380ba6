# The ship laser's physics callbacks, its along-x collision callback, its
# reflection and its shield bounce written from their steps at their guest
# addresses, for the lockstep test of the flight. The immediates the ports
# build in (0.0, 1.0, -1.0, pi/2) come from a pool after the unit.
        .set    BASE, 0x802E7B40
        .set    FILE, -0x5FD8           # 0x804D56C8 from r13
        .set    NULL_JOINT, -0x5FD0

        .include "item_kind_guest.inc"

        .macro  pool_base
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        .endm
        .macro  zero reg
        pool_base
        lfs     \reg, 0(%r12)
        .endm
        .macro  copy3 to, tobase, from, frombase
        .irp    k, 0, 4, 8
        lwz     %r0, \from+\k(\frombase)
        stw     %r0, \to+\k(\tobase)
        .endr
        .endm
        .macro  assert line, text
        addi    %r3, %r13, FILE
        li      %r4, \line
        .ifc    \text, joint
        addi    %r5, %r13, NULL_JOINT
        .else
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        .endif
        bl      __assert
        .endm
        .macro  dirty joint
        cmplwi  \joint, 0
        beq     9f
        lwz     %r0, 0x14(\joint)
        andis.  %r3, %r0, 0x0200
        bne     9f
        andis.  %r3, %r0, 0x0080
        bne     8f
        andi.   %r3, %r0, 0x40
        bne     9f
8:      mr      %r3, \joint
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm
# The scale of the root joint in r31 from the vector at r1 + 0x20.
        .macro  scale_set
        cmplwi  %r31, 0
        bne     1f
        assert  760, joint
1:      addi    %r0, %r1, 0x20
        cmplwi  %r0, 0
        bne     2f
        assert  761, 0x803F8DE8
2:      copy3   0x2C, %r31, 0x20, %r1
        dirty   %r31
        .endm
# Rotation y of the root joint in r30 from f31.
        .macro  rotation_y
        cmplwi  %r30, 0
        bne     1f
        assert  660, joint
1:      lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0002
        beq     2f
        assert  661, 0x803F8E68
2:      stfs    %f31, 0x20(%r30)
        dirty   %r30
        .endm
        .macro  tip_to slot
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 0x10(%r3)
        li      %r4, 0
        addi    %r5, %r1, \slot
        bl      lb_8000B1CC
        .endm

# --- itTrellionlaser_UnkMotion2_Phys -------------------------------------
        .globl  phys2
        at      0x802E7B40
phys2:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r29, 44(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xE38(%r30)
        cmpwi   %r0, 0
        beq     1f
        cmpwi   %r0, 2
        bne     3f
1:      lhz     %r0, 0xE30(%r30)
        cmplwi  %r0, 1
        bne     2f
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r4, 0(%r4)
        lfs     %f1, 4(%r4)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        zero    %f0
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        b       3f
2:      lwz     %r3, 0xDF8(%r30)
        li      %r4, 0
        addi    %r5, %r30, 0x4C
        bl      lb_8000B1CC
        zero    %f0
        stfs    %f0, 0x54(%r30)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
3:      lfs     %f1, 0xDFC(%r30)
        lfs     %f0, 0xE34(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x20(%r1)
        scale_set
        lmw     %r29, 44(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# --- itTrellionlaser_UnkMotion3_Phys -------------------------------------
        .macro  aimed_velocity axis
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0(%r4)
        lfs     %f1, 4(%r5)
        lfs     %f0, 4(%r4)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0xE0C+\axis(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40+\axis(%r30)
        .endm
        .globl  phys3
        at      0x802E7C90
phys3:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r29, 44(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xE38(%r30)
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 3
        bne     2f
1:      aimed_velocity 0
        aimed_velocity 4
        aimed_velocity 8
2:      lfs     %f1, 0xDFC(%r30)
        lfs     %f0, 0xE34(%r30)
        fmuls   %f2, %f1, %f0
        stfs    %f2, 0x28(%r1)
        stfs    %f2, 0x24(%r1)
        stfs    %f2, 0x20(%r1)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f0, 8(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 8(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x28(%r1)
        scale_set
        bl      Stage_80225194
        bl      Stage_8022519C
        cmpwi   %r3, 14
        bne     3f
        addi    %r3, %r1, 0x14
        bl      grPelvorn_801DDCF0
        lfs     %f1, 0x4C(%r30)
        lfs     %f0, 0x14(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x4C(%r30)
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0x18(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x50(%r30)
3:      lmw     %r29, 44(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# --- itTrellionlaser_UnkMotion2_Coll -------------------------------------
        .globl  coll2
        at      0x802E7E44
coll2:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stmw    %r30, 88(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r3
        tip_to  0x40
        copy3   0xE18, %r31, 0x40, %r1
        copy3   0x28, %r1, 0xE18, %r31
        copy3   0x34, %r1, 0xE24, %r31
        zero    %f0
        stfs    %f0, 0x3C(%r1)
        stfs    %f0, 0x30(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x34
        addi    %r5, %r1, 0x28
        addi    %r6, %r1, 0x1C
        addi    %r7, %r1, 0x14
        addi    %r8, %r1, 0x18
        bl      it_8026EA20
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 0
        b       2f
1:      lwz     %r3, 0x14(%r1)
        addi    %r4, %r31, 0x4C
        addi    %r5, %r31, 0x40
        bl      mpGetSpeed
        lfs     %f2, 0x28(%r1)
        lfs     %f1, 0xE18(%r31)
        fsubs   %f1, %f2, %f1
        lfs     %f0, 0x4C(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x4C(%r31)
        li      %r3, 1038
        mr      %r4, %r30
        addi    %r5, %r1, 0x40
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 116
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        li      %r3, 1
2:      lmw     %r30, 88(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

# --- it_802E8420: the reflection -----------------------------------------
# Both keep f31 and r30-r31 above the tip that lands at r1 + 0x10.
        .globl  reflect
        at      0x802E8420
reflect:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lbz     %r0, 0xDCC(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     1f
        lwz     %r3, 0xC64(%r31)
        b       2f
1:      lwz     %r3, 0x518(%r31)
2:      li      %r0, 1
        stw     %r0, 0xE3C(%r31)
        lwz     %r0, 0xE38(%r31)
        cmpwi   %r0, 1
        beq     3f
        cmpwi   %r0, 3
        beq     3f
        cmpwi   %r0, 0
        beq     4f
        cmpwi   %r0, 2
        beq     4f
        b       5f
3:      bl      ftLib_GetFacingDir
        lfs     %f0, 0x40(%r31)
        fmuls   %f0, %f0, %f1
        zero    %f2
        fcmpo   %cr0, %f0, %f2
        bge     5f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        b       5f
4:      tip_to  0x10
        copy3   0x4C, %r31, 0x10, %r1
        copy3   0xE24, %r31, 0x4C, %r31
        copy3   0xE18, %r31, 0xE24, %r31
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfs     %f0, 0x40(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r31)
        zero    %f0
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        pool_base
        lfd     %f1, 16(%r12)
        lfs     %f0, 0x2C(%r31)
        fmul    %f31, %f1, %f0
        frsp    %f31, %f31
        rotation_y
5:      li      %r3, 0
        lmw     %r30, 32(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# --- it_802E85F4: the shield bounce --------------------------------------
        .globl  bounce
        at      0x802E85F4
bounce:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        li      %r0, 1
        stw     %r0, 0xE3C(%r31)
        addi    %r3, %r31, 0x40
        addi    %r4, %r31, 0xC58
        bl      lbVector_Mirror
        tip_to  0x10
        copy3   0x4C, %r31, 0x10, %r1
        copy3   0xE24, %r31, 0x4C, %r31
        copy3   0xE18, %r31, 0xE24, %r31
        lwz     %r0, 0xE38(%r31)
        cmpwi   %r0, 0
        beq     1f
        cmpwi   %r0, 2
        bne     5f
1:      lfs     %f1, 0x40(%r31)
        zero    %f0
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f0, 8(%r12)
        b       3f
2:      lfs     %f0, 4(%r12)
3:      stfs    %f0, 0x2C(%r31)
        lfd     %f1, 16(%r12)
        lfs     %f0, 0x2C(%r31)
        fmul    %f31, %f1, %f0
        frsp    %f31, %f31
        rotation_y
5:      li      %r3, 0
        lmw     %r30, 32(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x802E8800
pool:
        .float  0.0
        .float  1.0
        .float  -1.0
        .float  0.0
        .double 1.5707963267948966
