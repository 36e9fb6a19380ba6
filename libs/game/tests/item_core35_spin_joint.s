# Three spin-joint functions of the item helper unit, written from their
# steps at their guest addresses around the engine's inline joint
# accessors; 0.0f is read from small data at an address of the test's
# choosing. r31 holds the spin joint, r30 the item.
        .set    K_ZERO, 0x804DE400 - 0x804DF9E0

        .macro  frame size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  unframe size
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .endm

        # r31 = the spin joint: the root's first child, depth times.
        .macro  spin_joint
        lwz     %r30, 0x2C(%r3)
        lwz     %r31, 0x28(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 0x10(%r4)
        lbz     %r0, 0x0C(%r4)
        srwi.   %r0, %r0, 6
        beq     2f
1:
        cmpwi   %r31, 0
        beq     3f
        lwz     %r31, 0x10(%r31)
3:
        subic.  %r0, %r0, 1
        bne     1b
2:
        .endm

        # r0 = the spin axis.
        .macro  axis
        lwz     %r0, 0xDC8(%r30)
        rlwinm  %r0, %r0, 25, 30, 31
        .endm

        .macro  assert_joint line, expr_hi, expr_lo
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5188
        li      %r4, \line
        lis     %r5, \expr_hi
        addi    %r5, %r5, \expr_lo
        bl      __assert
        .endm

        .macro  null_joint_assert line
        cmpwi   %r31, 0
        bne     4f
        assert_joint \line, 0x804D, 0x5190
4:
        .endm

        # The null-joint assert with its file and expression in r3 and r5.
        .macro  null_joint_assert_loaded line
        cmpwi   %r31, 0
        bne     4f
        li      %r4, \line
        bl      __assert
4:
        .endm

        .macro  dirty
        lwz     %r0, 0x14(%r31)
        cmpwi   %r31, 0
        beq     5f
        andis.  %r3, %r0, 0x0200
        bne     5f
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0080
        bne     6f
        andi.   %r3, %r0, 0x40
        bne     5f
6:
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
5:
        .endm

        .macro  set_rotation off, line1, line2
        null_joint_assert \line1
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0002
        beq     7f
        assert_joint \line2, 0x803F, 0x1F0C
7:
        lfs     %f0, 0xD3C(%r30)
        stfs    %f0, \off(%r31)
        dirty
        .endm

        .macro  add_rotation off, line
        null_joint_assert \line
        lfs     %f0, \off(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, \off(%r31)
        dirty
        .endm

        .text
        .globl  it_80274740
it_80274740:
        frame   56
        spin_joint
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xD3C(%r30)
        axis
        cmpwi   %r0, 0
        beq     12f
        axis
        cmpwi   %r0, 1
        bne     11f
        set_rotation 0x1C, 639, 640
        b       19f
11:
        set_rotation 0x20, 660, 661
        b       19f
12:
        set_rotation 0x24, 681, 682
19:
        unframe 56
        .if     . - it_80274740 > 0x80274990 - 0x80274740
        .error  "the spin stop runs into the next function"
        .endif

        .org    0x80274990 - 0x80274740
        .globl  it_80274990
it_80274990:
        frame   72
        spin_joint
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5188
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5190
        axis
        cmpwi   %r0, 0
        beq     12f
        cmpwi   %r0, 1
        bne     11f
        null_joint_assert_loaded 715
        lfs     %f1, 0x1C(%r31)
        b       19f
11:
        null_joint_assert_loaded 730
        lfs     %f1, 0x20(%r31)
        b       19f
12:
        null_joint_assert_loaded 745
        lfs     %f1, 0x24(%r31)
19:
        unframe 72
        .if     . - it_80274990 > 0x80274A64 - 0x80274990
        .error  "the spin angle runs into the next function"
        .endif

        .org    0x80274A64 - 0x80274740
        .globl  it_80274A64
it_80274A64:
        frame   56
        spin_joint
        axis
        lfs     %f1, 0xD3C(%r30)
        cmpwi   %r0, 0
        beq     12f
        cmpwi   %r0, 1
        bne     11f
        add_rotation 0x1C, 1029
        b       19f
11:
        add_rotation 0x20, 1041
        b       19f
12:
        add_rotation 0x24, 1053
19:
        unframe 56
        .if     . - it_80274A64 > 508
        .error  "the spin step runs into the next function"
        .endif
