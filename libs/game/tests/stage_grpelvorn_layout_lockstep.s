# The initial layout of the three scrolling background objects at its guest
# address, laid out as its blocks: map object 11 removed when it exists,
# object 8 put at the X of the small-data pool, objects 9 and 4 around 0 at
# the sums of the half-lengths, each stopped with the other bits of its flag
# byte kept, and the joint header's checks and dirty marking.
        .set    X8, -0x4870
        .set    F89, -0x47F8
        .set    G, -0x47F4
        .set    F4, -0x47EC

        .macro  joint_assert line
        addi    %r3, %r13, -0x7048
        li      %r4, \line
        addi    %r5, %r13, -0x7040
        bl      __assert
        .endm

# The store's flags test has branched to \done when the matrix is the user's.
        .macro  mark_dirty joint, done
        cmplwi  \joint, 0
        beq     \done
        bne     1f
        joint_assert 564
1:      lwz     %r4, 0x14(\joint)
        li      %r3, 0
        andis.  %r0, %r4, 0x0080
        bne     2f
        andi.   %r0, %r4, 0x40
        beq     2f
        li      %r3, 1
2:      cmplwi  %r3, 0
        bne     \done
        mr      %r3, \joint
        bl      TUL_JObjSetMtxDirtySub
        .endm

        .text
        .globl  grPelvorn_801E0678
grPelvorn_801E0678:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        li      %r3, 11
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     .Leight
        bl      Ground_801C4A08
.Leight:
        li      %r3, 8
        bl      Ground_GetMapGObj
        lwz     %r31, 0x28(%r3)
        mr      %r30, %r3
        cmplwi  %r31, 0
        bne     .Lstore8
        joint_assert 932
.Lstore8:
        lfs     %f0, X8(%r2)
        stfs    %f0, 0x38(%r31)
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0200
        bne     .Lnine
        mark_dirty %r31, .Lnine
.Lnine:
        lwz     %r3, 0x2C(%r30)
        lbz     %r0, 0xE0(%r3)
        rlwinm  %r0, %r0, 0, 25, 31
        ori     %r0, %r0, 0x80
        stb     %r0, 0xE0(%r3)
        li      %r3, 9
        bl      Ground_GetMapGObj
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0xC6(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC6(%r3)
        bl      Ground_801C0498
        lfs     %f2, F89(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f31, %f1, %f0
        bl      Ground_801C0498
        lfs     %f2, F89(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        lwz     %r30, 0x28(%r31)
        fnmadds %f31, %f1, %f0, %f31
        cmplwi  %r30, 0
        bne     .Lstore9
        joint_assert 932
.Lstore9:
        stfs    %f31, 0x38(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     .Lfour
        mark_dirty %r30, .Lfour
.Lfour:
        li      %r3, 4
        bl      Ground_GetMapGObj
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0xC6(%r3)
        rlwinm  %r0, %r0, 0, 25, 31
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC6(%r3)
        bl      Ground_801C0498
        lfs     %f2, F4(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f31, %f1, %f0
        bl      Ground_801C0498
        lfs     %f2, F89(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        lwz     %r30, 0x28(%r31)
        fmadds  %f31, %f1, %f0, %f31
        cmplwi  %r30, 0
        bne     .Lstore4
        joint_assert 932
.Lstore4:
        stfs    %f31, 0x38(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     .Lout
        mark_dirty %r30, .Lout
.Lout:
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
