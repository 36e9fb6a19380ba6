# The chain step of the scrolling background objects at its guest address,
# laid out as its blocks: the creator's joint X, the new object created from
# the unit's table, its joint placed left of the creator by the two
# half-lengths of the index's pair of factors, its pass state cleared, and
# its render link moved.
        .set    F89, -0x47F8
        .set    G, -0x47F4
        .set    F4, -0x47EC

        .macro  joint_assert line
        addi    %r3, %r13, -0x7048
        li      %r4, \line
        addi    %r5, %r13, -0x7040
        bl      __assert
        .endm

# Places the new object for one index; \last leaves out the branch to the
# link test that the group before it needs.
        .macro  place own, creator, last
        bl      Ground_801C0498
        lfs     %f2, \own(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f30, %f1, %f0
        bl      Ground_801C0498
        lfs     %f2, \creator(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        lwz     %r29, 0x28(%r30)
        fmadds  %f0, %f1, %f0, %f30
        fsubs   %f0, %f31, %f0
        cmplwi  %r29, 0
        bne     1f
        joint_assert 932
1:      stfs    %f0, 0x38(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     4f
        cmplwi  %r29, 0
        beq     4f
        bne     2f
        joint_assert 564
2:      lwz     %r5, 0x14(%r29)
        li      %r4, 0
        andis.  %r0, %r5, 0x0080
        bne     3f
        andi.   %r0, %r5, 0x40
        beq     3f
        li      %r4, 1
3:      cmplwi  %r4, 0
        bne     4f
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
4:      li      %r0, 0
        stb     %r0, 0xC5(%r31)
        .ifb    \last
        b       .Llink
        .endif
        .endm

        .text
        .globl  grPelvorn_801E03C8
grPelvorn_801E03C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r28, %r4
        lwz     %r29, 0x28(%r3)
        cmplwi  %r29, 0
        bne     .Lcreate
        joint_assert 993
.Lcreate:
        lfs     %f31, 0x38(%r29)
        mr      %r3, %r28
        bl      grPelvorn_801DD534
        cmpwi   %r28, 8
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r3
        bne     .Lnot8
        place   F89, F4
.Lnot8:
        cmpwi   %r28, 9
        bne     .Lnot9
        place   F89, F89
.Lnot9:
        cmpwi   %r28, 4
        bne     .Llink
        place   F4, F89, last
.Llink:
        cmplwi  %r30, 0
        beq     .Lout
        mr      %r3, %r30
        li      %r4, 3
        li      %r5, 0
        bl      TUL_GObjGXLink_80390908
.Lout:
        lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
