# A floating platform's update step as the guest has it, written from its
# steps (the store of the platform's height at 0x801CC998, the patch site),
# and the recording code that sends a platform-height event with it.
        .text
        .set    PARAMS, 0x804D6968 - 0x804DB6A0
        .set    ZERO_S, 0x804DADD8 - 0x804DF9E0
        .set    ONE_S, 0x804DADDC - 0x804DF9E0
        .set    ZERO_D, 0x804DADE0 - 0x804DF9E0
        .set    MINUS_ONE_S, 0x804DADE8 - 0x804DF9E0
        .set    HALF_D, 0x804DADF0 - 0x804DF9E0
        .set    MINUS_ONE_D, 0x804DADF8 - 0x804DF9E0
        .set    HUNDREDTH_S, 0x804DAE00 - 0x804DF9E0
        .set    HALF_S, 0x804DAE04 - 0x804DF9E0
        .set    FILE, 0x804D45B8 - 0x804DB6A0
        .set    EXPRESSION, 0x804D45C0 - 0x804DB6A0

        # the timer set to a wait between parameters \a and \b
        .macro  wait a, b
        lwz     %r4, PARAMS(%r13)
        lfs     %f0, \a(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x30(%r1)
        lwz     %r28, 0x34(%r1)
        lfs     %f0, \b(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x38(%r1)
        lwz     %r0, 0x3C(%r1)
        cmpw    %r28, %r0
        beq     3f
        blt     2f
        subf    %r3, %r0, %r28
        mr      %r28, %r0
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       4f
2:      subf    %r3, %r28, %r0
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       4f
3:      mr      %r3, %r28
4:      sth     %r3, 0xC6(%r31)
        .endm
        # the joint at r27 marked dirty unless it has no derived matrix or is
        # dirty already
        .macro  mark_dirty
        lwz     %r0, 0x14(%r27)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     6f
        lwz     %r0, 0x14(%r27)
        li      %r3, 0
        rlwinm. %r4, %r0, 0, 8, 8
        bne     5f
        rlwinm. %r4, %r0, 0, 25, 25
        beq     5f
        li      %r3, 1
5:      cmpwi   %r3, 0
        bne     6f
        mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
6:
        .endm
        # __assert(the file, \line, the expression)
        .macro  assert line
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, EXPRESSION
        bl      __assert
        .endm

        .globl  grSelvune_801CC358
grSelvune_801CC358:                     # 0x801CC358
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 88(%r1)
        stmw    %r27, 68(%r1)
        mr      %r27, %r3
        li      %r29, 0
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lha     %r0, 0xC4(%r31)
        cmpwi   %r0, 2
        beq     state2
        bge     1f
        cmpwi   %r0, 0
        beq     state0
        bge     state1
        b       joints
1:      cmpwi   %r0, 4
        beq     state4
        bge     joints
        b       state3

state0: li      %r0, 1
        sth     %r0, 0xC4(%r31)
        wait    56, 60
        li      %r29, 1
        b       joints

state1: lha     %r3, 0xC6(%r31)
        addi    %r0, %r3, -1
        cmpwi   %r3, 0
        sth     %r0, 0xC6(%r31)
        bge     joints
        bl      TUL_Randf
        lwz     %r4, PARAMS(%r13)
        lfs     %f2, 64(%r4)
        lfs     %f0, 68(%r4)
        lfs     %f3, 72(%r4)
        fadds   %f0, %f2, %f0
        fadds   %f0, %f3, %f0
        fmuls   %f0, %f0, %f1
        fsubs   %f0, %f0, %f2
        lfd     %f4, ZERO_D(%r2)
        fcmpo   %cr0, %f0, %f4
        bge     10f
        li      %r0, 2
        sth     %r0, 0xC4(%r31)
        lfs     %f0, MINUS_ONE_S(%r2)
        stfs    %f0, 0xD4(%r31)
        b       joints
10:     fsubs   %f0, %f0, %f3
        fcmpo   %cr0, %f0, %f4
        bge     20f
        bl      TUL_Randf
        li      %r0, 2
        sth     %r0, 0xC4(%r31)
        lwz     %r4, PARAMS(%r13)
        lfs     %f2, 24(%r4)
        lfs     %f0, 28(%r4)
        fsubs   %f0, %f0, %f2
        fmadds  %f31, %f0, %f1, %f2
        lfs     %f0, 0xD0(%r31)
        lfs     %f2, 0xDC(%r31)
        fcmpo   %cr0, %f0, %f2
        bge     11f
        bl      TUL_Randf
        lwz     %r4, PARAMS(%r13)
        lfs     %f0, 48(%r4)
        fcmpo   %cr0, %f1, %f0
        blt     13f
        b       14f
11:     ble     12f
        bl      TUL_Randf
        lwz     %r4, PARAMS(%r13)
        lfs     %f0, 52(%r4)
        fcmpo   %cr0, %f1, %f0
        blt     14f
        b       13f
12:     bl      TUL_Randf
        lfd     %f0, HALF_D(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     14f
13:     lfs     %f0, 0xD4(%r31)
        fsubs   %f0, %f0, %f31
        stfs    %f0, 0xD4(%r31)
        b       15f
14:     lfs     %f0, 0xD4(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0xD4(%r31)
15:     lwz     %r4, PARAMS(%r13)
        lfs     %f0, 0xD4(%r31)
        lfs     %f1, 32(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     16f
        stfs    %f1, 0xD4(%r31)
        b       joints
16:     lfs     %f1, 36(%r4)
        fcmpo   %cr0, %f0, %f1
        bge     joints
        stfs    %f1, 0xD4(%r31)
        b       joints
20:     wait    56, 60
        b       joints

state2: lwz     %r4, PARAMS(%r13)
        lfs     %f1, 0xD4(%r31)
        lfs     %f0, 0xD0(%r31)
        fsubs   %f2, %f1, %f0
        lfd     %f3, ZERO_D(%r2)
        fcmpo   %cr0, %f2, %f3
        bgt     1f
        blt     2f
        li      %r0, 0
        sth     %r0, 0xC4(%r31)
        b       9f
1:      lfs     %f4, 40(%r4)
        fcmpo   %cr0, %f4, %f2
        ble     3f
        stfs    %f1, 0xD0(%r31)
        li      %r0, 0
        sth     %r0, 0xC4(%r31)
        b       9f
3:      fadds   %f0, %f0, %f4
        stfs    %f0, 0xD0(%r31)
        b       9f
2:      lfs     %f4, 44(%r4)
        fneg    %f5, %f2
        fcmpo   %cr0, %f4, %f5
        ble     4f
        stfs    %f1, 0xD0(%r31)
        lfs     %f5, 36(%r4)
        li      %r0, 0
        fcmpo   %cr0, %f1, %f5
        bge     5f
        li      %r0, 3
5:      sth     %r0, 0xC4(%r31)
        b       9f
4:      fsubs   %f0, %f0, %f4
        stfs    %f0, 0xD0(%r31)
9:      li      %r29, 1
        b       joints

state3: li      %r0, 4
        sth     %r0, 0xC4(%r31)
        wait    76, 80
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        bl      TUL_JObjRemoveAnimAll
        cmplwi  %r30, 0
        bne     1f
        assert  1006
1:      lfs     %f0, 0x3C(%r30)
        lfd     %f1, MINUS_ONE_D(%r2)
        fadd    %f0, %f0, %f1
        frsp    %f31, %f0
        lwz     %r27, 0xCC(%r31)
        cmplwi  %r27, 0
        bne     2f
        assert  947
2:      stfs    %f31, 0x3C(%r27)
        mark_dirty
        b       joints

state4: lha     %r3, 0xC6(%r31)
        addi    %r0, %r3, -1
        cmpwi   %r3, 0
        sth     %r0, 0xC6(%r31)
        bge     joints
        li      %r0, 2
        sth     %r0, 0xC4(%r31)
        lwz     %r0, 0xDC(%r31)
        stw     %r0, 0xD4(%r31)
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r27
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        lfs     %f1, ZERO_S(%r2)
        lfs     %f2, ONE_S(%r2)
        bl      grAnime_801C7FF8
        li      %r29, 1

joints: cmpwi   %r29, 0
        beq     collide
        cmplwi  %r30, 0
        beq     collide
        lwz     %r27, 0x10(%r30)
        cmplwi  %r27, 0
        beq     collide
        lfs     %f1, 0xD0(%r31)
        lfs     %f0, 0xD8(%r31)
        fdiv    %f0, %f1, %f0
        frsp    %f31, %f0
        lfs     %f1, HUNDREDTH_S(%r2)
        fcmpo   %cr0, %f31, %f1
        bnl     1f
        fmr     %f31, %f1
1:      lfs     %f1, HALF_S(%r2)
        fmadds  %f0, %f1, %f31, %f1
        stfs    %f0, 0x2C(%r27)
        mark_dirty
        stfs    %f31, 0x30(%r27)
        mark_dirty
        b       7f
        .org    0x801CC978 - 0x801CC358
7:      lwz     %r27, 0xCC(%r31)        # 0x801CC978
        lfs     %f31, 0xD0(%r31)
        cmplwi  %r27, 0
        bne     site
        assert  947
site:   stfs    %f31, 0x3C(%r27)        # 0x801CC998: the patch site
        mark_dirty
collide:
        lha     %r3, 0xC8(%r31)
        bl      mpLib_80055E9C
        lfd     %f31, 88(%r1)
        lmw     %r27, 68(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  platform_height
platform_height:
        lis     %r12, 0x8000
        ori     %r12, %r12, 0x5604
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, -0x49AC(%r13)
        cmpwi   %r3, -124
        beq     1f
        lwz     %r3, -0x49B4(%r13)
        lwz     %r11, 0(%r3)
        lwz     %r12, -0x49B0(%r13)
        add     %r11, %r11, %r12
        li      %r3, 0x3F
        stb     %r3, 0(%r11)
        lwz     %r3, -0x49AC(%r13)
        stw     %r3, 1(%r11)
        lwz     %r3, 0x38(%r27)
        srwi    %r3, %r3, 31
        stb     %r3, 5(%r11)
        stfs    %f31, 6(%r11)
        lwz     %r12, -0x49B0(%r13)
        addi    %r12, %r12, 10
        stw     %r12, -0x49B0(%r13)
1:      stfs    %f31, 0x3C(%r27)
        .long   0
