# The shooting creature's recoil physics and shot hook, its shot, and the
# shot's set-up, state entry, life step and growth, written from their steps
# at their guest addresses for the lockstep test. Constants are read through
# r2 from words the test writes.
        .set    BASE, 0x802CA7FC
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0
        .set    MINUS_ONE, 0x708        # -1.0
        .set    THREE, 0x70C            # 3.0
        .set    FIFTH, 0x710            # 0.2, single
        .set    SIX_FIFTHS, 0x714       # 1.2, single
        .set    GROWTH, 0x718           # 0.06, double

        .include "item_kind_guest.inc"

# Assertion report of the joint header at line \line with the expression at
# \expr; it does not return.
        .macro  joint_assert line, expr
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x55D0
        li      %r4, \line
        lis     %r5, \expr@h
        ori     %r5, %r5, \expr@l
        bl      __assert
        .endm

# The scale of joint \j becomes the vector at \v; the matrix is marked dirty
# unless it is fixed or already dirty.
        .macro  set_scale j, v
        cmplwi  \j, 0
        bne     71f
        joint_assert 760, 0x804D55D8
71:     cmplwi  \v, 0
        bne     72f
        joint_assert 761, 0x803F7B08
72:     lwz     %r5, 0(\v)
        lwz     %r6, 4(\v)
        lwz     %r7, 8(\v)
        stw     %r5, 0x2C(\j)
        stw     %r6, 0x30(\j)
        stw     %r7, 0x34(\j)
        lwz     %r0, 0x14(\j)
        andis.  %r5, %r0, 0x0200
        bne     74f
        andis.  %r5, %r0, 0x0080
        bne     73f
        andi.   %r5, %r0, 0x40
        bne     74f
73:     mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
74:
        .endm

        .text
        .globl  itBrumek_UnkMotion1_Phys
itBrumek_UnkMotion1_Phys:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x40(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     3f
        lfs     %f2, 0x2C(%r4)
        fcmpo   %cr0, %f1, %f0
        fcmpo   %cr1, %f2, %f0
        bng     %cr0, 1f
        cror    5, 4, 6
        bf      5, 3f
        b       2f
1:      cror    2, 0, 2
        bne     3f
        bng     %cr1, 3f
2:      lfs     %f3, 0xE40(%r4)
        fmadds  %f1, %f3, %f2, %f1
        stfs    %f1, 0x40(%r4)
3:      lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     4f
        lwz     %r5, 0xCC(%r4)
        lfs     %f1, 0x10(%r5)
        lfs     %f2, 0x14(%r5)
        bl      it_80272860
4:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x802CA8DC
        .globl  it_802CA8DC
it_802CA8DC:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDBC(%r31)
        andi.   %r0, %r0, 0x80
        beq     9f
        bl      it_802CAB10
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0xE3C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lbz     %r0, 0xDBC(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xDBC(%r31)
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        at      0x802CAB10
        .globl  it_802CAB10
it_802CAB10:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r5, 0x4C(%r30)
        lwz     %r6, 0x50(%r30)
        lwz     %r7, 0x54(%r30)
        stw     %r5, 0x38(%r1)
        stw     %r6, 0x3C(%r1)
        stw     %r7, 0x40(%r1)
        lfs     %f2, 0x2C(%r30)
        lfs     %f0, 8(%r29)
        lfs     %f1, 0x38(%r1)
        fmadds  %f1, %f0, %f2, %f1
        stfs    %f1, 0x38(%r1)
        lfs     %f1, 0x3C(%r1)
        lfs     %f0, 0x0C(%r29)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x3C(%r1)
        lwz     %r0, 0xE38(%r30)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x10(%r29)
        lfs     %f1, 0x40(%r1)
        fmadds  %f1, %f0, %f2, %f1
        stfs    %f1, 0x40(%r1)
        b       2f
1:      lfs     %f0, 0x10(%r29)
        fmuls   %f0, %f0, %f2
        lfs     %f3, MINUS_ONE(%r2)
        lfs     %f1, 0x40(%r1)
        fmadds  %f1, %f3, %f0, %f1
        stfs    %f1, 0x40(%r1)
2:      mr      %r3, %r31
        addi    %r4, %r1, 0x2C
        bl      it_8026BB88
        lfs     %f2, 0x2C(%r30)
        stfs    %f2, 0x50(%r1)
        li      %r0, 0
        sth     %r0, 0x54(%r1)
        lfs     %f0, 0x14(%r29)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x44(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r1)
        stfs    %f0, 0x4C(%r1)
        li      %r0, 192
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0xE38(%r30)
        xori    %r0, %r0, 1
        stw     %r0, 0xE38(%r30)
        lwz     %r0, 0x518(%r30)
        stw     %r0, 0x18(%r1)
        stw     %r31, 0x1C(%r1)
        lbz     %r0, 0x5C(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x5C(%r1)
        li      %r0, 0
        stw     %r0, 0x58(%r1)
        addi    %r3, %r1, 0x18
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 8(%r1)
        li      %r0, -1
        stw     %r0, 12(%r1)
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, ONE(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r5, 10012
        bne     3f
        li      %r5, 10013
3:      mr      %r3, %r31
        li      %r4, 1
        li      %r6, 127
        li      %r7, 127
        li      %r8, 0
        li      %r9, 127
        li      %r10, 60
        lfs     %f1, THREE(%r2)
        bl      lbAudioAx_800263E8
9:      lwz     %r0, 124(%r1)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r29, 108(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

        at      0x802CACD0
        .globl  it_2725_Logic31_Spawned
it_2725_Logic31_Spawned:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0(%r5)
        stfs    %f0, 0xD44(%r4)
        bl      it_80274740
        mr      %r3, %r31
        bl      it_802CADF0
        mr      %r3, %r31
        bl      it_8026B3A8
        lfs     %f0, FIFTH(%r2)
        stfs    %f0, 0x10(%r1)
        stfs    %f0, 0x14(%r1)
        stfs    %f0, 0x18(%r1)
        lwz     %r30, 0x28(%r31)
        addi    %r4, %r1, 0x10
        set_scale %r30, %r4
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x802CADF0
        .globl  it_802CADF0
it_802CADF0:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        li      %r3, 1130
        mr      %r4, %r31
        lwz     %r5, 0x28(%r31)
        lfs     %f1, SIX_FIFTHS(%r2)
        bl      it_8027ADEC
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 0x2C(%r31)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBA40
        stw     %r3, 0xD28(%r4)
        lis     %r3, 0x8005
        ori     %r3, %r3, 0xBAC4
        stw     %r3, 0xD2C(%r4)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        at      0x802CAE60
        .globl  it_802CAE60
it_802CAE60:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 0
        bne     1f
        li      %r3, 1
1:      blr

        at      0x802CAE94
        .globl  it_802CAE94
it_802CAE94:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x28(%r3)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        cmplwi  %r31, 0
        bne     1f
        joint_assert 823, 0x804D55D8
1:      lwz     %r5, 0x2C(%r31)
        lwz     %r6, 0x30(%r31)
        lwz     %r7, 0x34(%r31)
        stw     %r5, 0x0C(%r1)
        stw     %r6, 0x10(%r1)
        stw     %r7, 0x14(%r1)
        lfd     %f2, GROWTH(%r2)
        lfs     %f0, 0x0C(%r1)
        fadd    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x0C(%r1)
        lfs     %f0, 0x10(%r1)
        fadd    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x10(%r1)
        lfs     %f0, 0x14(%r1)
        fadd    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x14(%r1)
        addi    %r4, %r1, 0x0C
        set_scale %r31, %r4
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
