# The scrolling background objects lined up from a scene value, at its guest
# address and laid out as its blocks: object 8 at the scene value times the
# summed lengths over the divisor, objects 9 and 4 behind it by the sums of
# their neighbours' half-lengths, a fresh stage scale for every term, and
# each object's joint update skipped when the object or its joint is absent.
        .set    C1, -0x47F8
        .set    C2, -0x47F4
        .set    C3, -0x47EC
        .set    C4, -0x47E8

        .macro  joint_assert line
        addi    %r3, %r13, -0x7048
        li      %r4, \line
        addi    %r5, %r13, -0x7040
        bl      __assert
        .endm

        .macro  joint_update done
        cmplwi  %r3, 0
        beq     \done
        lwz     %r31, 0x28(%r3)
        cmplwi  %r31, 0
        beq     \done
        bne     1f
        joint_assert 932
1:      stfs    %f30, 0x38(%r31)
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0200
        bne     \done
        cmplwi  %r31, 0
        beq     \done
        bne     2f
        joint_assert 564
2:      lwz     %r4, 0x14(%r31)
        li      %r3, 0
        andis.  %r0, %r4, 0x0080
        bne     3f
        andi.   %r0, %r4, 0x40
        beq     3f
        li      %r3, 1
3:      cmplwi  %r3, 0
        bne     \done
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        .endm

        .text
        .globl  grPelvorn_801E1060
grPelvorn_801E1060:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        stw     %r31, 20(%r1)
        bl      gm_801883C0
        fmr     %f30, %f1
        bl      Ground_801C0498
        lfs     %f0, C1(%r2)
        fmuls   %f31, %f0, %f1
        bl      Ground_801C0498
        lfs     %f2, C1(%r2)
        lfs     %f0, C2(%r2)
        fmuls   %f1, %f2, %f1
        fmadds  %f31, %f1, %f0, %f31
        bl      Ground_801C0498
        lfs     %f0, C3(%r2)
        li      %r3, 8
        lfs     %f2, C2(%r2)
        fmuls   %f1, %f0, %f1
        lfs     %f0, C4(%r2)
        fmadds  %f1, %f1, %f2, %f31
        fdivs   %f0, %f1, %f0
        fmuls   %f30, %f30, %f0
        bl      Ground_GetMapGObj
        joint_update .Lnine
.Lnine:
        bl      Ground_801C0498
        lfs     %f2, C1(%r2)
        lfs     %f0, C2(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f31, %f1, %f0
        bl      Ground_801C0498
        lfs     %f2, C1(%r2)
        li      %r3, 9
        lfs     %f0, C2(%r2)
        fmuls   %f1, %f2, %f1
        fmadds  %f0, %f1, %f0, %f31
        fsubs   %f30, %f30, %f0
        bl      Ground_GetMapGObj
        joint_update .Lfour
.Lfour:
        bl      Ground_801C0498
        lfs     %f2, C3(%r2)
        lfs     %f0, C2(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f31, %f1, %f0
        bl      Ground_801C0498
        lfs     %f2, C1(%r2)
        li      %r3, 4
        lfs     %f0, C2(%r2)
        fmuls   %f1, %f2, %f1
        fmadds  %f0, %f1, %f0, %f31
        fsubs   %f30, %f30, %f0
        bl      Ground_GetMapGObj
        joint_update .Lout
.Lout:
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
