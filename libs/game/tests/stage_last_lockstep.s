# The final stage's sway object process and background-colour fade step,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  grLast_8021ADD0
        .set    BASE, 0x8021ADD0
        # The constants from r2, where the test puts them.
        .set    K_T, 0x7E00
        .set    K_U, 0x7E04
        .set    K_VMAX, 0x7E08
        .set    K_VMIN, 0x7E0C
        .set    K_XMAX, 0x7E10
        .set    K_XMIN, 0x7E14
        .set    K_YMAX, 0x7E18
        .set    K_YMIN, 0x7E1C
        .set    K_DAMP, 0x7E20
        .set    K_ZERO, 0x7E24
        .set    K_ONE, 0x7E28
        .set    JOINT_FILE, 0x497C - 0xB6A0
        .set    JOINT_NULL, 0x4984 - 0xB6A0

        # velocity \v with acceleration \a: added, damped, held in its limits
        .macro  damp v, a
        lfs     %f0, \v(%r31)
        lfs     %f1, \a(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, \v(%r31)
        lfs     %f0, \v(%r31)
        lfs     %f1, K_DAMP(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \v(%r31)
        lfs     %f0, \v(%r31)
        lfs     %f1, K_VMAX(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        stfs    %f1, \v(%r31)
        b       2f
1:
        lfs     %f0, \v(%r31)
        lfs     %f1, K_VMIN(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     2f
        stfs    %f1, \v(%r31)
2:
        .endm

        # angle \ang moved by \v; at a bound pinned, \v turned back, \a drawn
        .macro  bound ang, v, a, max, min
        lfs     %f0, \ang(%r31)
        lfs     %f1, \v(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, \ang(%r31)
        lfs     %f0, \ang(%r31)
        lfs     %f1, \max(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        stfs    %f1, \ang(%r31)
        lfs     %f0, \v(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        fneg    %f0, %f0
4:
        fneg    %f0, %f0
        stfs    %f0, \v(%r31)
        bl      TUL_Randf
        fneg    %f1, %f1
        lfs     %f2, K_T(%r2)
        lfs     %f3, K_U(%r2)
        fmsubs  %f0, %f2, %f1, %f3
        stfs    %f0, \a(%r31)
        b       6f
3:
        lfs     %f0, \ang(%r31)
        lfs     %f1, \min(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     6f
        stfs    %f1, \ang(%r31)
        lfs     %f0, \v(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     5f
        fneg    %f0, %f0
5:
        stfs    %f0, \v(%r31)
        bl      TUL_Randf
        lfs     %f2, K_T(%r2)
        lfs     %f3, K_U(%r2)
        fmadds  %f0, %f2, %f1, %f3
        stfs    %f0, \a(%r31)
6:
        .endm

        # the root joint's rotation at \off := angle \ang times the weight
        .macro  rotate ang, off, line
        cmplwi  %r29, 0
        bne     7f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        addi    %r5, %r13, JOINT_NULL
        bl      __assert
7:
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14     # 0x00020000
        beq     8f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line + 1
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x7FE8
        bl      __assert
8:
        lfs     %f0, \ang(%r31)
        lfs     %f1, 0xDC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r29)
        cmplwi  %r29, 0
        beq     9f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6       # 0x02000000
        bne     9f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8       # 0x00800000
        bne     10f
        rlwinm. %r0, %r0, 0, 25, 25     # 0x40
        bne     9f
10:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

        # r3 := the trail generator's placement record
        .macro  placement
        lwz     %r3, 0xE0(%r31)
        lwz     %r3, 0x54(%r3)
        .endm

grLast_8021ADD0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x60(%r1)
        stw     %r31, 0x5C(%r1)
        stw     %r30, 0x58(%r1)
        stw     %r29, 0x54(%r1)
        stw     %r28, 0x50(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        damp    0xCC, 0xD4
        damp    0xD0, 0xD8
        bound   0xC4, 0xCC, 0xD4, K_XMAX, K_XMIN
        rotate  0xC4, 0x1C, 639
        bound   0xC8, 0xD0, 0xD8, K_YMAX, K_YMIN
        rotate  0xC8, 0x20, 660
        lwz     %r3, 0xE0(%r31)
        cmplwi  %r3, 0
        beq     99f
        lwz     %r0, 0x54(%r3)
        cmplwi  %r0, 0
        beq     99f
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x7B74       # grLast_803B848C
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x20(%r1)
        stw     %r6, 0x24(%r1)
        stw     %r7, 0x28(%r1)
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x7B68       # grLast_803B8498
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x14(%r1)
        stw     %r6, 0x18(%r1)
        stw     %r7, 0x1C(%r1)
        mr      %r3, %r30
        li      %r4, 5
        bl      Ground_801C3FA4
        mr      %r28, %r3
        li      %r4, 0
        addi    %r5, %r1, 0x38
        bl      lb_8000B1CC
        mr      %r3, %r28
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x20
        addi    %r4, %r1, 0x38
        bl      lbVector_Sub
        addi    %r3, %r1, 0x20
        bl      lbVector_Normalize
        mr      %r3, %r28
        addi    %r4, %r1, 0x14
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x38
        bl      lbVector_Sub
        addi    %r3, %r1, 0x14
        bl      lbVector_Normalize
        addi    %r3, %r1, 0x2C
        addi    %r4, %r1, 0x14
        addi    %r5, %r1, 0x20
        bl      lbVector_EulerAnglesFromPartialONB
        placement
        lwz     %r5, 0x38(%r1)
        lwz     %r6, 0x3C(%r1)
        lwz     %r7, 0x40(%r1)
        stw     %r5, 0x08(%r3)
        stw     %r6, 0x0C(%r3)
        stw     %r7, 0x10(%r3)
        placement
        lwz     %r0, 0x2C(%r1)
        stw     %r0, 0x14(%r3)
        placement
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x18(%r3)
        placement
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x1C(%r3)
        placement
        li      %r0, 0
        stb     %r0, 0x30(%r3)
99:
        lwz     %r0, 0x64(%r1)
        lwz     %r31, 0x5C(%r1)
        lwz     %r30, 0x58(%r1)
        lwz     %r29, 0x54(%r1)
        lwz     %r28, 0x50(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr

        # the byte at \to(r1) := the single at \from(r31), truncated
        .macro  channel from, to
        lfs     %f0, \from(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stb     %r0, \to(%r1)
        .endm

        # the current channel at \c moved by its distance over t (f2)
        .macro  step c
        lfs     %f0, 0xF4 + \c(%r31)
        lfs     %f1, 0xE4 + \c(%r31)
        fsubs   %f1, %f1, %f0
        fdivs   %f1, %f1, %f2
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xF4 + \c(%r31)
        .endm

# One frame of the background-colour fade.
        .org    0x8021C500 - BASE
        .globl  grLast_8021C500
grLast_8021C500:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stw     %r31, 0x2C(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC6(%r31)
        rlwinm. %r0, %r0, 0, 27, 27     # fade_idle
        bne     29f
        lfs     %f0, 0x104(%r31)
        lfs     %f1, K_ONE(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x104(%r31)
        lfs     %f2, 0x104(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f2, %f1
        ble     25f
        step    0
        step    4
        step    8
        channel 0xF4, 0x10
        channel 0xF8, 0x11
        channel 0xFC, 0x12
        b       26f
25:
        channel 0xE4, 0x10
        channel 0xE8, 0x11
        channel 0xEC, 0x12
        lbz     %r0, 0xC6(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xC6(%r31)
26:
        addi    %r3, %r1, 0x10
        bl      Ground_801C205C
        lbz     %r3, 0x10(%r1)
        lbz     %r4, 0x11(%r1)
        lbz     %r5, 0x12(%r1)
        bl      Camera_SetBackgroundColor
29:
        lwz     %r0, 0x34(%r1)
        lwz     %r31, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr
