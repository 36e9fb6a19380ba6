# The thunder trail item's physics callback written from its steps at its
# guest address, for the lockstep test of its length scale and its angle
# after the ball's history. The constants lie in the small data the test
# fills through r2.
        .set    BASE, 0x802AC6B0
        .set    ONE, 0x704              # 1.0, single
        .set    TWO, 0x708              # 2.0, single
        .set    FOUR, 0x70C             # 4.0, single
        .set    PI, 0x710               # pi, double
        .set    ASSERT_FILE, -0x62A8    # 0x804D53F8 from r13
        .set    NULL_TEXT, -0x62A0      # 0x804D5400 from r13

        .include "item_kind_guest.inc"

        .macro  mark
        cmplwi  %r29, 0
        beq     4f
        lwz     %r0, 0x14(%r29)
        andis.  %r4, %r0, 0x0200
        bne     4f
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     4f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        .globl  phys
        at      0x802AC6B0
phys:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stfd    %f31, 0x24(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r3, 0xDD4(%r31)
        cmpwi   %r3, 0
        beq     9f
        addi    %r4, %r31, 0x4C
        lwz     %r5, 0xDD8(%r31)
        bl      it_802AB3F0
        lwz     %r3, 0xDD4(%r31)
        addi    %r4, %r1, 0x20
        bl      it_802AB468
        lfs     %f1, TWO(%r2)
        lfs     %f2, 0x20(%r1)
        fmuls   %f1, %f1, %f2
        lfs     %f2, FOUR(%r2)
        fdivs   %f31, %f1, %f2
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 806
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
1:      stfs    %f31, 0x34(%r29)
        mark
        lwz     %r3, 0xDD4(%r31)
        addi    %r4, %r1, 0x14
        lwz     %r5, 0xDD8(%r31)
        addi    %r5, %r5, 1
        bl      it_802AB3F0
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 0x18(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x4C(%r31)
        lfs     %f0, 0x14(%r1)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, ONE(%r2)
        fcmpu   %cr0, %f0, %f2
        beq     5f
        lfd     %f2, PI(%r2)
        fadd    %f1, %f2, %f1
        frsp    %f1, %f1
5:      fmr     %f31, %f1
        cmplwi  %r29, 0
        bne     6f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 639
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
6:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     7f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 640
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x6C30
        bl      __assert
7:      lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        fmuls   %f0, %f31, %f0
        stfs    %f0, 0x1C(%r29)
        mark
9:      lwz     %r0, 60(%r1)
        mtlr    %r0
        lfd     %f31, 0x24(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        addi    %r1, %r1, 56
        blr
        .globl  phys_end
phys_end:
        .org    0x802AC8A0 - BASE
