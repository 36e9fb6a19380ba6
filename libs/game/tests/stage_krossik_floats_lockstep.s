# Three single-precision functions of the krossik stage, written from their
# steps at their guest addresses: the background layer's process, the spacing
# of two segments and the scroll speed controller; their callees are
# stand-ins of the test.
        .text
        .globl  stageGObj8_GObjProc
        .set    BASE, 0x801F8B10
        .set    PARAM, -19628           # yakumono_param from r13
        .set    NULL_JOINT, -0x6F88     # condition texts from r13
        .set    JOINT_FILE, -0x6F80
        .set    BIAS, -0x4460           # 2^52 + 2^31 from r2

        # f1 := the single at `label`.
        .macro  constant freg, label
        lis     %r12, \label@ha
        lfs     \freg, \label@l(%r12)
        .endm

# The background layer's process: joint 8 moves down by 0.3 x the speed and
# wraps into the band of 3500 map units.
stageGObj8_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0xC4(%r31)
        constant %f1, k_scroll
        fmuls   %f31, %f1, %f0
        li      %r4, 8
        bl      Ground_801C3FA4
        mr.     %r30, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x46F8
        li      %r4, 1935
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 1006
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
1:      lfs     %f0, 0x3C(%r30)
        fsubs   %f31, %f0, %f31
        bl      Ground_801C0498
        constant %f2, k_band
        fmuls   %f0, %f2, %f1
        constant %f3, k_half
        fmuls   %f0, %f3, %f0
        fcmpo   %cr0, %f31, %f0
        ble     2f
        bl      Ground_801C0498
        constant %f2, k_band
        fnmsubs %f31, %f2, %f1, %f31
        b       3f
2:      bl      Ground_801C0498
        constant %f2, k_band
        fmuls   %f0, %f2, %f1
        fneg    %f0, %f0
        constant %f3, k_half
        fmuls   %f0, %f3, %f0
        fcmpo   %cr0, %f31, %f0
        bge     3f
        bl      Ground_801C0498
        constant %f2, k_band
        fmadds  %f31, %f2, %f1, %f31
3:      cmplwi  %r30, 0
        bne     4f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 947
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
4:      stfs    %f31, 0x3C(%r30)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     5f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     6f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     5f
6:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
5:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
k_scroll:
        .long   0x3E99999A
k_band: .long   0x455AC000
k_half: .long   0x3F000000

# The spacing of two stacked segments.
        .org    0x801F993C - BASE
grKrossik_801F993C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        extsh   %r30, %r3
        extsh   %r31, %r4
        bl      Ground_801C0498
        fmr     %f31, %f1
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x4068
        li      %r9, 0
1:      mulli   %r8, %r9, 12
        lwzx    %r0, %r5, %r8
        cmpw    %r0, %r30
        beq     2f
        addi    %r9, %r9, 1
        cmpwi   %r9, 6
        blt     1b
        addi    %r3, %r5, 0x690
        li      %r4, 2717
        addi    %r5, %r5, 0x828         # 0x803E4890
        bl      __assert
2:      li      %r10, 0
3:      mulli   %r8, %r10, 12
        lwzx    %r0, %r5, %r8
        cmpw    %r0, %r31
        beq     4f
        addi    %r10, %r10, 1
        cmpwi   %r10, 6
        blt     3b
        addi    %r3, %r5, 0x690
        li      %r4, 2722
        addi    %r5, %r5, 0x844         # 0x803E48AC
        bl      __assert
4:      mulli   %r8, %r9, 12
        add     %r8, %r5, %r8
        lfs     %f2, 8(%r8)
        mulli   %r8, %r10, 12
        add     %r8, %r5, %r8
        lfs     %f3, 4(%r8)
        lwz     %r4, PARAM(%r13)
        lfs     %f4, 0x40(%r4)
        fmadds  %f0, %f31, %f3, %f4
        fnmsubs %f1, %f31, %f2, %f0
        lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# The scroll speed controller.
        .org    0x801FA364 - BASE
grKrossik_801FA364:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        li      %r27, 1
        lha     %r0, 0(%r31)
        cmpwi   %r0, 1
        bne     hold
        lha     %r3, 4(%r31)
        subi    %r3, %r3, 1
        sth     %r3, 4(%r31)
        lha     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     land
        lwz     %r4, PARAM(%r13)
        lha     %r5, 8(%r31)
        slwi    %r5, %r5, 2
        add     %r5, %r4, %r5
        lfs     %f1, 4(%r5)
        lfs     %f2, 12(%r31)
        fsubs   %f1, %f1, %f2
        xoris   %r3, %r3, 0x8000
        stw     %r3, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f3, 16(%r1)
        lfd     %f4, BIAS(%r2)
        fsubs   %f3, %f3, %f4
        fdivs   %f1, %f1, %f3
        lfs     %f2, 12(%r31)
        fadds   %f1, %f2, %f1
        stfs    %f1, 12(%r31)
        li      %r27, 0
        b       output
land:   li      %r0, 0
        sth     %r0, 0(%r31)
        lwz     %r4, PARAM(%r13)
        lha     %r5, 8(%r31)
        slwi    %r5, %r5, 2
        add     %r5, %r4, %r5
        lfs     %f1, 4(%r5)
        stfs    %f1, 12(%r31)
        b       output
hold:   cmpwi   %r0, 0
        bne     output
        lha     %r3, 2(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 2(%r31)
        cmpwi   %r3, 0
        bge     output
        mr      %r3, %r28
        addi    %r4, %r1, 24
        mtctr   %r29
        bctrl
        sth     %r3, 8(%r31)
        lwz     %r0, 24(%r1)
        sth     %r0, 2(%r31)
        li      %r0, 1
        sth     %r0, 0(%r31)
        lwz     %r4, PARAM(%r13)
        lha     %r0, 0x34(%r4)
        sth     %r0, 4(%r31)
output: lfs     %f1, 12(%r31)
        lha     %r0, 6(%r31)
        cmpwi   %r0, 0
        beq     store
        bl      Ground_801C0498
        lwz     %r4, PARAM(%r13)
        lfs     %f0, 0x3C(%r4)
        fmuls   %f1, %f0, %f1
        lha     %r3, 6(%r31)
        subi    %r3, %r3, 1
        sth     %r3, 6(%r31)
store:  stfs    %f1, 0(%r30)
        mr      %r3, %r27
        lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
