# The per-frame process of the three scrolling background objects (8, 9 and
# 4) at their guest addresses, each laid out as its blocks: the pause byte
# and stopped flag, the X step and the Y from the mother ship's excursion
# with the joint header's inline checks and dirty marking, and the two
# thresholds that create the next object and remove this one.
        .set    A0, -0x47FC
        .set    F89, -0x47F8
        .set    G, -0x47F4
        .set    A1, -0x47F0
        .set    F4, -0x47EC

        .macro  joint_assert line
        addi    %r3, %r13, -0x7048
        li      %r4, \line
        addi    %r5, %r13, -0x7040
        bl      __assert
        .endm

# Dirty marking of r30 after a store whose flags test branched to \done.
        .macro  mark_dirty done
        cmplwi  %r30, 0
        beq     \done
        bne     1f
        joint_assert 564
1:      lwz     %r4, 0x14(%r30)
        li      %r3, 0
        andis.  %r0, %r4, 0x0080
        bne     2f
        andi.   %r0, %r4, 0x40
        beq     2f
        li      %r3, 1
2:      cmplwi  %r3, 0
        bne     \done
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
        .endm

        .macro  threshold addend, factor, far
        lfs     %f2, \factor(%r2)
        lfs     %f0, G(%r2)
        fmuls   %f1, %f2, %f1
        lfs     %f3, \addend(%r2)
        fmadds  %f0, %f1, %f0, %f3
        lfs     %f1, 0x38(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     \far
        .endm

        .macro  scroll name, stopped, next, factor
        .globl  \name
\name:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lbz     %r0, 0xC4(%r31)
        cmplwi  %r0, 0
        bne     .Lout\@
        lbz     %r0, \stopped(%r31)
        rlwinm  %r0, %r0, 25, 31, 31
        cmplwi  %r0, 1
        beq     .Lout\@
        lwz     %r3, -0x4D00(%r13)
        cmplwi  %r30, 0
        lfs     %f31, 0x88(%r3)
        bne     .Lstep\@
        joint_assert 1102
.Lstep\@:
        lfs     %f0, 0x38(%r30)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x38(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     .Lfollow\@
        mark_dirty .Lfollow\@
.Lfollow\@:
        bl      grPelvorn_801E2EA0
        cmplwi  %r30, 0
        fneg    %f31, %f1
        bne     .Lheight\@
        joint_assert 947
.Lheight\@:
        stfs    %f31, 0x3C(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     .Lpass\@
        mark_dirty .Lpass\@
.Lpass\@:
        lbz     %r0, 0xC5(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 1
        beq     .Lsecond\@
        bge     .Lout\@
        cmpwi   %r0, 0
        bge     .Lfirst\@
        b       .Lout\@
.Lfirst\@:
        cmplwi  %r30, 0
        bne     .Lfirst_scale\@
        joint_assert 993
.Lfirst_scale\@:
        bl      Ground_801C0498
        threshold A0, \factor, .Lout\@
        mr      %r3, %r29
        li      %r4, \next
        bl      grPelvorn_801E03C8
        li      %r0, 1
        stb     %r0, 0xC5(%r31)
        b       .Lout\@
.Lsecond\@:
        cmplwi  %r30, 0
        bne     .Lsecond_scale\@
        joint_assert 993
.Lsecond_scale\@:
        bl      Ground_801C0498
        threshold A1, \factor, .Lout\@
        mr      %r3, %r29
        bl      Ground_801C4A08
.Lout\@:
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
        .endm

        .text
        scroll  grPelvorn_801DFC98, 0xE0, 9, F89
        .org    0x801DFF20 - 0x801DFC98
        scroll  grPelvorn_801DFF20, 0xC6, 4, F89
        .org    0x801E01A8 - 0x801DFC98
        scroll  grPelvorn_801E01A8, 0xC6, 8, F4
