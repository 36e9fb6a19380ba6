# The krossik segment pair's frame advance, written from its steps at its
# guest address; its callees are stand-ins of the test.
        .text
        .globl  grKrossik_801F9ACC
        .set    NO_OBJECT, -0x6F78      # condition texts from r13
        .set    NULL_JOINT, -0x6F88
        .set    JOINT_FILE, -0x6F80

        .macro  constant freg, label
        lis     %r12, \label@ha
        lfs     \freg, \label@l(%r12)
        .endm

        .macro  unit_assert line, condition
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x46F8
        li      %r4, \line
        addi    %r5, %r13, \condition
        bl      __assert
        .endm

        # The Ground record of map object \slot(r31) in r4.
        .macro  record slot
        lha     %r3, \slot(%r31)
        bl      Ground_GetMapGObj
        lwz     %r4, 0x2C(%r3)
        .endm

        .macro  flag_points slot
        record  \slot
        lbz     %r0, 0xC4(%r4)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r4)
        .endm

        .macro  mark_nearest slot
        lha     %r3, \slot(%r31)
        cmpwi   %r3, -1
        beq     1f
        bl      Ground_GetMapGObj
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xC4(%r4)
        rlwinm. %r5, %r0, 0, 24, 24
        bne     1f
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC4(%r4)
        lbz     %r0, 0xC4(%r4)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r4)
1:
        .endm

        .macro  unmark_nearest slot
        lha     %r3, \slot(%r31)
        cmpwi   %r3, -1
        beq     1f
        bl      Ground_GetMapGObj
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xC4(%r4)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xC4(%r4)
1:
        .endm

        # The survivor in \slot(r31) asks for its point joints and publishes them.
        .macro  survivor slot
        lha     %r3, \slot(%r31)
        bl      Ground_GetMapGObj
        mr.     %r28, %r3
        beq     9f
        lwz     %r4, 0x2C(%r28)
        cmplwi  %r4, 0
        beq     9f
        lbz     %r0, 0xC4(%r4)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xC4(%r4)
        lwz     %r26, 0x2C(%r28)
        lbz     %r0, 0xC4(%r26)
        rlwinm. %r5, %r0, 0, 25, 25
        beq     9f
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0xC4(%r26)
        .irp    k, 0, 1, 2, 3
        lwz     %r0, 0xC8 + 4 * \k(%r26)
        cmplwi  %r0, 0
        beq     8f
        li      %r3, \k
        lwz     %r4, 0xC8 + 4 * \k(%r26)
        bl      Ground_801C2D0C
8:
        .endr
9:
        .endm

        # The chooser's segment for \new(r31) after the survivor moved from
        # \old to \keep; placed at f0 (computed by \place) against it.
        .macro  advance gone, keep, new, line_gone, line_new, place
        lha     %r3, \gone(%r31)
        cmpwi   %r3, -1
        beq     1f
        bl      Ground_GetMapGObj
        mr.     %r28, %r3
        bne     2f
        unit_assert \line_gone, NO_OBJECT
2:      mr      %r3, %r28
        bl      Ground_801C4A08
1:      lha     %r0, \keep(%r31)
        sth     %r0, \gone(%r31)
        mr      %r3, %r29
        mtctr   %r30
        bctrl
        sth     %r3, \new(%r31)
        lha     %r0, \new(%r31)
        cmpwi   %r0, -1
        beq     3f
        lha     %r3, 0(%r31)
        lha     %r4, 2(%r31)
        bl      grKrossik_801F993C
        fmr     %f29, %f1
        lha     %r3, \new(%r31)
        bl      setupStageCallbacks
        mr.     %r28, %r3
        bne     4f
        unit_assert \line_new, NO_OBJECT
4:      lwz     %r27, 0x28(%r28)
        cmplwi  %r27, 0
        bne     5f
        unit_assert \line_new + 1, NULL_JOINT
5:      \place
        cmplwi  %r27, 0
        bne     6f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 947
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
6:      stfs    %f0, 0x3C(%r27)
        lwz     %r0, 0x14(%r27)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     7f
        lwz     %r0, 0x14(%r27)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     8f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     7f
8:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
7:      lha     %r3, \new(%r31)
        bl      Ground_801C32AC
        mr      %r3, %r28
        bl      Ground_UpdateMapColl
        lha     %r3, \new(%r31)
        bl      Ground_801C3214
3:      survivor \gone
        .endm

        .macro  hang_below
        fsubs   %f0, %f30, %f29
        .endm
        .macro  rest_above
        fadds   %f0, %f30, %f31
        fadds   %f0, %f29, %f0
        .endm

grKrossik_801F9ACC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stfd    %f29, 128(%r1)
        stmw    %r26, 104(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lha     %r3, 0(%r31)
        cmpwi   %r3, -1
        beq     none
        lha     %r4, 2(%r31)
        cmpwi   %r4, -1
        beq     none
        bl      grKrossik_801F993C
        fmr     %f31, %f1
        lha     %r3, 2(%r31)
        bl      Ground_GetMapGObj
        mr.     %r28, %r3
        bne     1f
        unit_assert 2745, NO_OBJECT
1:      lwz     %r27, 0x28(%r28)
        cmplwi  %r27, 0
        bne     2f
        unit_assert 2746, NULL_JOINT
2:      cmplwi  %r27, 0
        bne     3f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 1006
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
3:      lfs     %f30, 0x3C(%r27)
        fmr     %f0, %f30
        constant %f1, k_zero
        fcmpo   %cr0, %f30, %f1
        bge     4f
        fneg    %f0, %f30
4:      constant %f1, k_ten
        fcmpo   %cr0, %f0, %f1
        bge     5f
        flag_points 2
        b       6f
5:      fadds   %f0, %f30, %f31
        constant %f1, k_zero
        fcmpo   %cr0, %f0, %f1
        bge     7f
        fneg    %f0, %f0
7:      constant %f1, k_ten
        fcmpo   %cr0, %f0, %f1
        bge     6f
        flag_points 0
6:      fneg    %f0, %f31
        constant %f1, k_half
        fmuls   %f0, %f1, %f0
        fcmpo   %cr0, %f30, %f0
        bge     lower_nearer
        mark_nearest 0
        unmark_nearest 2
        b       nearest_done
lower_nearer:
        mark_nearest 2
        unmark_nearest 0
nearest_done:
        constant %f1, k_zero
        fcmpo   %cr0, %f30, %f1
        ble     upwards
        advance 0, 2, 2, 2803, 2814, hang_below
        b       advanced
upwards:
        fneg    %f0, %f31
        fcmpo   %cr0, %f30, %f0
        bge     none
        advance 2, 0, 0, 2835, 2846, rest_above
advanced:
        bl      grKrossik_801FA854
        li      %r3, 1
        b       out
none:   li      %r3, 0
out:    lmw     %r26, 104(%r1)
        lwz     %r0, 156(%r1)
        lfd     %f31, 144(%r1)
        lfd     %f30, 136(%r1)
        lfd     %f29, 128(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr
k_zero: .long   0
k_ten:  .long   0x41200000
k_half: .long   0x3F000000
