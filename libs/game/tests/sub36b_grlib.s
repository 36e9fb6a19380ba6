# Stage library functions at their guest addresses, written from their steps:
# the generator placement, the joint-chain forwarding step, the quake object's
# set-up and the fighter and item box test. Gaps are filled with blr.
        .text
        .set    BASE, 0x801C96F8
        .macro  to addr
        .if     (. - grLib_801C96F8) > (\addr - BASE)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - BASE - (. - grLib_801C96F8)) / 4
        blr
        .endr
        .endm

        .globl  grLib_801C96F8
grLib_801C96F8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r5
        mr      %r5, %r3
        li      %r3, 0
        bl      tul_8039F05C
        mr.     %r30, %r3
        bne     1f
        li      %r3, 0
        b       9f
1:      lwz     %r29, 0x54(%r30)
        cmplwi  %r29, 0
        beq     2f
        li      %r0, 0
        stb     %r0, 0xA2(%r29)
        b       3f
2:      mr      %r3, %r30
        li      %r4, 1
        bl      psAddGeneratorAppSRT_begin
        mr.     %r29, %r3
        bne     3f
        mr      %r3, %r30
        bl      tul_8039D4DC
        li      %r3, 0
        b       9f
3:      lwz     %r3, 0(%r31)
        lwz     %r4, 4(%r31)
        lwz     %r5, 8(%r31)
        stw     %r3, 8(%r29)
        stw     %r4, 12(%r29)
        stw     %r5, 16(%r29)
        bl      Ground_801C0498
        lfs     %f0, 0x24(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(%r29)
        lfs     %f0, 0x28(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x28(%r29)
        lfs     %f0, 0x2C(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r29)
        li      %r0, 0
        stw     %r0, 0x2C(%r30)
        stw     %r0, 0x28(%r30)
        stw     %r0, 0x24(%r30)
        mr      %r3, %r30
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        to      0x801C9B20
        .globl  grLib_801C9B20
grLib_801C9B20:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r5
        mr      %r30, %r4
        lwz     %r5, 4(%r4)
        mr      %r4, %r31
        bl      lb_8000FD48
        mr      %r3, %r30
        mr      %r4, %r31
        bl      lb_80011710
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        to      0x801C9CEC
        .globl  grLib_801C9CEC
grLib_801C9CEC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r27, 20(%r1)
        mr      %r31, %r3
        cmpwi   %r3, 1
        bne     1f
        li      %r30, 0
        b       5f
1:      cmpwi   %r3, 2
        bne     2f
        li      %r30, 1
        b       5f
2:      cmpwi   %r3, 3
        bne     3f
        li      %r30, 2
        b       5f
3:      cmpwi   %r3, 4
        bne     4f
        li      %r30, 3
        b       5f
4:      li      %r3, 0
        b       9f
        # StageInfo +0x6CC = 0x804A0000 - 0x126C
5:      lis     %r28, 0x804A
        lwz     %r0, -0x126C(%r28)
        cmplwi  %r0, 0
        bne     6f
        li      %r3, 0
        b       9f
6:      li      %r3, 3
        li      %r4, 18
        clrlwi  %r5, %r31, 24
        bl      GObj_Create
        mr      %r29, %r3
        lwz     %r3, -0x126C(%r28)
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        lbz     %r4, -0x3E57(%r13)
        mr      %r3, %r29
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        cmpwi   %r31, 1
        bne     7f
        lis     %r4, 0x801C9BC8@ha
        addi    %r4, %r4, 0x801C9BC8@l
        b       8f
7:      lis     %r4, 0x801C9C40@ha
        addi    %r4, %r4, 0x801C9C40@l
8:      mr      %r3, %r29
        li      %r5, 1
        bl      TUL_GObj_SetupProc
        lwz     %r3, -0x126C(%r28)
        lwz     %r3, 4(%r3)
        slwi    %r0, %r30, 2
        lwzx    %r4, %r3, %r0
        mr      %r3, %r27
        li      %r5, 0
        li      %r6, 0
        bl      TUL_JObjAddAnimAll
        lfs     %f1, -0x4C58(%r2)
        mr      %r3, %r27
        bl      TUL_JObjReqAnimAll
        cmpwi   %r31, 1
        bne     10f
        mr      %r3, %r27
        li      %r4, 6
        li      %r5, 0x20
        lis     %r6, 0x8036401C@ha
        addi    %r6, %r6, 0x8036401C@l
        li      %r7, 3
        lis     %r8, 0x2000
        crclr   6
        bl      TUL_ForeachAnim
10:     mr      %r3, %r29
9:      lmw     %r27, 20(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        # One box test of the CollData at \c against the point at r30 with the
        # margin f31 and 0.5 in f30; falls through when the point is inside.
        .macro  box c, outside
        lfs     %f2, 0xA8(\c)
        lfs     %f3, 0xB0(\c)
        lfs     %f4, 0x08(\c)
        lfs     %f5, 4(%r30)
        fsubs   %f6, %f2, %f3
        fadds   %f7, %f2, %f3
        fmadds  %f6, %f30, %f6, %f31
        fmadds  %f7, %f30, %f7, %f4
        fsubs   %f7, %f7, %f5
        fabs    %f7, %f7
        fcmpo   %cr0, %f7, %f6
        bgt     \outside
        lfs     %f2, 0xB4(\c)
        lfs     %f3, 0xBC(\c)
        lfs     %f4, 0x04(\c)
        lfs     %f5, 0(%r30)
        fsubs   %f6, %f2, %f3
        fadds   %f7, %f3, %f2
        fmadds  %f6, %f30, %f6, %f31
        fmadds  %f7, %f30, %f7, %f4
        fsubs   %f7, %f7, %f5
        fabs    %f7, %f7
        fcmpo   %cr0, %f7, %f6
        bgt     \outside
        .endm

        to      0x801C9EE8
        .globl  grLib_801C9EE8
grLib_801C9EE8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        fmr     %f31, %f1
        mr      %r30, %r3
        lis     %r4, half@ha
        lfs     %f30, half@l(%r4)
        # TUL_GObjPLinkHead = r13 - 0x3E74
        lwz     %r4, -0x3E74(%r13)
        lwz     %r31, 0x20(%r4)
        b       2f
1:      lwz     %r3, 0x2C(%r31)
        addi    %r3, %r3, 0x6F0
        box     %r3, 11f
        li      %r3, 1
        b       9f
11:     lwz     %r31, 8(%r31)
2:      cmplwi  %r31, 0
        bne     1b
        lwz     %r4, -0x3E74(%r13)
        lwz     %r31, 0x24(%r4)
        b       4f
3:      mr      %r3, %r31
        bl      itGetKind
        cmpwi   %r3, 160
        beq     12f
        lwz     %r3, 0x2C(%r31)
        addi    %r3, %r3, 0x378
        box     %r3, 12f
        li      %r3, 1
        b       9f
12:     lwz     %r31, 8(%r31)
4:      cmplwi  %r31, 0
        bne     3b
        li      %r3, 0
9:      lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr
half:   .float  0.5
