# The mother-ship laser's creation, its animation and physics callbacks and
# its reflection, written from their steps at their guest addresses, for the
# lockstep test of the laser. The immediates the ports build in (0.0 and
# -1.0) come from a pool after the unit.
        .set    BASE, 0x802EAF34
        .set    FILE, -0x5FB8           # 0x804D56E8 from r13
        .set    NULL_JOINT, -0x5FB0

        .include "item_kind_guest.inc"

        .macro  pool_base
        lis     %r12, pool@ha
        addi    %r12, %r12, pool@l
        .endm
        .macro  copy n, to, tobase, from, frombase
        .set    k, 0
        .rept   \n / 4
        lwz     %r0, \from+k(\frombase)
        stw     %r0, \to+k(\tobase)
        .set    k, k + 4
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
        .macro  scale offset, line
        cmplwi  %r26, 0
        bne     1f
        assert  \line, joint
1:      lfs     %f0, 0x38(%r27)
        stfs    %f0, \offset(%r26)
        dirty   %r26
        .endm

# --- it_802EAF34: the creation -------------------------------------------
        .globl  create
        at      0x802EAF34
create:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -168(%r1)
        stmw    %r26, 144(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 0x28(%r31)
        mr      %r3, %r28
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        li      %r0, 235
        stw     %r0, 0x2C(%r1)
        copy    12, 0x38, %r1, 0x44, %r1
        pool_base
        lfs     %f0, 4(%r12)
        stfs    %f0, 0x5C(%r1)
        li      %r0, 0
        sth     %r0, 0x60(%r1)
        lfs     %f0, 0(%r12)
        stfs    %f0, 0x58(%r1)
        stfs    %f0, 0x54(%r1)
        stfs    %f0, 0x50(%r1)
        stw     %r0, 0x24(%r1)
        stw     %r0, 0x28(%r1)
        lbz     %r3, 0x68(%r1)
        rlwimi  %r3, %r0, 7, 24, 24
        stb     %r3, 0x68(%r1)
        stw     %r0, 0x64(%r1)
        cmplwi  %r28, 0
        bne     1f
        assert  699, joint
1:      addi    %r0, %r1, 8
        cmplwi  %r0, 0
        bne     2f
        assert  700, 0x803F8FD0
2:      copy    16, 8, %r1, 0x1C, %r28
        addi    %r3, %r1, 0x24
        bl      Item_80268B18
        mr.     %r28, %r3
        bne     3f
        li      %r3, 0
        b       6f
3:      lwz     %r27, 0x2C(%r28)
        bl      Ground_801C0498
        frsp    %f1, %f1
        stfs    %f1, 0x38(%r27)
        lwz     %r26, 0x28(%r28)
        scale   0x2C, 776
        scale   0x30, 791
        scale   0x34, 806
        stw     %r31, 0xDF4(%r27)
        copy    12, 0xDFC, %r27, 0, %r30
        sth     %r29, 0xE0C(%r27)
        lhz     %r0, 0xE0C(%r27)
        lwz     %r3, 0xC4(%r27)
        lwz     %r3, 4(%r3)
        cmplwi  %r0, 0
        beq     4f
        lfs     %f1, 8(%r3)
        b       5f
4:      lfs     %f1, 0(%r3)
5:      bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r27, 0x5D4
        mr      %r5, %r28
        bl      it_80272460
        mr      %r3, %r28
        bl      it_802EB268
        mr      %r3, %r28
6:      lmw     %r26, 144(%r1)
        lwz     %r0, 172(%r1)
        mtlr    %r0
        addi    %r1, %r1, 168
        blr

# --- itMothvanelaser_UnkMotion1_Anim -------------------------------------
        .globl  anim
        at      0x802EB2C0
anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r29, 44(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        bl      it_80272C6C
        cmpwi   %r3, 0
        beq     1f
        copy    12, 0x1C, %r1, 0xDFC, %r30
        lwz     %r3, 0xDF4(%r30)
        lwz     %r3, 0x28(%r3)
        addi    %r4, %r1, 0x1C
        addi    %r5, %r30, 0x4C
        bl      lb_8000B1CC
        b       3f
1:      lhz     %r0, 0xE0C(%r30)
        cmplwi  %r0, 0
        beq     2f
        lfs     %f1, 0xC(%r29)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 8(%r29)
        b       4f
2:      lfs     %f1, 4(%r29)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0(%r29)
4:      bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r30, 0x5D4
        mr      %r5, %r31
        bl      it_80272460
3:      lhz     %r3, 0xE0A(%r30)
        cmplwi  %r3, 0
        beq     5f
        subi    %r3, %r3, 1
        sth     %r3, 0xE0A(%r30)
        li      %r3, 0
        b       6f
5:      li      %r3, 1
6:      lmw     %r29, 44(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# --- itMothvanelaser_UnkMotion1_Phys -------------------------------------
        .globl  phys
        at      0x802EB3C0
phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lhz     %r0, 0xE08(%r30)
        cmplwi  %r0, 0
        beq     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        lwz     %r30, 0x2C(%r31)
        mr      %r3, %r31
        bl      it_8026B3A8
        li      %r0, 60
        sth     %r0, 0xE0A(%r30)
        li      %r0, 0
        sth     %r0, 0xE08(%r30)
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
1:      lmw     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# --- it_2725_Logic27_Reflected -------------------------------------------
        .globl  reflected
        at      0x802EB45C
reflected:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r29, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 0
        beq     1f
        li      %r3, 0
        b       6f
1:      lwz     %r3, 0xC64(%r30)
        addi    %r4, %r1, 0x2C
        bl      ftLib_GetPos
        lwz     %r3, 0xDF4(%r30)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        addi    %r4, %r30, 0xDFC
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lfs     %f1, 0x20(%r1)
        lfs     %f0, 0x2C(%r1)
        fsubs   %f2, %f1, %f0
        pool_base
        lfs     %f3, 0(%r12)
        fcmpo   %cr0, %f2, %f3
        bge     2f
        fsubs   %f0, %f1, %f0
        fneg    %f0, %f0
        b       3f
2:      fsubs   %f0, %f1, %f0
3:      lfs     %f1, 0xDFC(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDFC(%r30)
        mr      %r3, %r29
        addi    %r4, %r30, 0xDFC
        addi    %r5, %r30, 0x4C
        bl      lb_8000B1CC
        lwz     %r3, 0xBBC(%r30)
        lwz     %r29, 8(%r3)
        cmplwi  %r29, 0
        bne     4f
        assert  916, joint
4:      addi    %r0, %r30, 0x4C
        cmplwi  %r0, 0
        bne     5f
        assert  917, 0x803F8FF0
5:      copy    12, 0x38, %r29, 0x4C, %r30
        dirty   %r29
        li      %r0, 1
        sth     %r0, 0xE08(%r30)
        li      %r3, 0
6:      lmw     %r29, 60(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        at      0x802EB600
pool:
        .float  0.0
        .float  -1.0
