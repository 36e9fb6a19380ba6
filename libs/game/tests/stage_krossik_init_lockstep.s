# The krossik stage init, written from its steps; its callees are stand-ins
# of the test.
        .text
        .globl  grKrossik_801F686C
        .set    PARAM, -19628           # yakumono_param from r13
        .set    SEGMENT0, -19640        # the three course-segment globals
        .set    SEGMENT1, -19636
        .set    SEGMENT2, -19632
        .set    NO_OBJECT, -28560       # condition texts from r13
        .set    NULL_JOINT, -28552
        .set    FACTOR, -17520          # the base-height factor from r2
        .set    FILE, 1680              # from r31 = krossik_field
        .set    NO_PICK, 1692

        # r3 := the id of the table entry that list entry \n names.
        .macro  listed_id n
        lwz     %r7, PARAM(%r13)
        lwz     %r7, 0xAC(%r7)
        lha     %r8, \n(%r7)
        mulli   %r8, %r8, 12
        lwzx    %r3, %r31, %r8
        .endm

        # \dst := the id of the table entry whose index is in \src.
        .macro  id_of dst, src
        mulli   %r8, \src, 12
        lwzx    \dst, %r31, %r8
        .endm

        # \to := the first table id none of the list's first two entries nor
        # of \ex1, \ex2 (r0 when absent); the assert at \line when none.
        .macro  pick to, ex1, ex2, line
        li      %r9, 0
1:      cmpwi   %r9, 6
        bge     3f
        mulli   %r8, %r9, 12
        lwzx    \to, %r31, %r8
        lwz     %r7, PARAM(%r13)
        lwz     %r7, 0xAC(%r7)
        lha     %r8, 0(%r7)
        cmpw    %r8, \to
        beq     2f
        lwz     %r7, PARAM(%r13)
        lwz     %r7, 0xAC(%r7)
        lha     %r8, 2(%r7)
        cmpw    %r8, \to
        beq     2f
        .ifnc   \ex1, none
        cmpw    \ex1, \to
        beq     2f
        .endif
        .ifnc   \ex2, none
        cmpw    \ex2, \to
        beq     2f
        .endif
        b       4f
2:      addi    %r9, %r9, 1
        b       1b
3:      addi    %r3, %r31, FILE
        li      %r4, \line
        addi    %r5, %r31, NO_PICK
        bl      __assert
4:
        .endm

        # A course segment: list entry \n created, its root joint at height
        # \height, its GObj kept in \global.
        .macro  segment n, height, line, global
        listed_id \n
        bl      setupStageCallbacks
        mr.     %r28, %r3
        bne     1f
        addi    %r3, %r31, FILE
        li      %r4, \line
        addi    %r5, %r13, NO_OBJECT
        bl      __assert
1:      lwz     %r27, 0x28(%r28)
        cmplwi  %r27, 0
        bne     2f
        addi    %r3, %r31, FILE
        li      %r4, \line + 1
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
2:      stfs    \height, 0x3C(%r27)
        lwz     %r0, 0x14(%r27)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     3f
        lwz     %r0, 0x14(%r27)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     4f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     3f
4:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
3:      stw     %r28, \global(%r13)
        .endm

grKrossik_801F686C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stfd    %f29, 48(%r1)
        stmw    %r27, 28(%r1)
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x4068
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        lis     %r4, 0x804A
        addi    %r4, %r4, -0x18AC       # stage_info +0x8C
        lbz     %r0, 0(%r4)
        ori     %r0, %r0, 8
        stb     %r0, 0(%r4)
        li      %r27, 0
        lbz     %r0, 0(%r4)
        rlwimi  %r0, %r27, 2, 29, 29
        stb     %r0, 0(%r4)
        li      %r3, 0
        bl      setupStageCallbacks
        li      %r3, 8
        bl      setupStageCallbacks
        li      %r3, 1
        bl      Ground_801C3260
        li      %r3, 2
        bl      Ground_801C3260
        li      %r3, 3
        bl      Ground_801C3260
        li      %r3, 4
        bl      Ground_801C3260
        li      %r3, 5
        bl      Ground_801C3260
        li      %r3, 6
        bl      Ground_801C3260
        bl      Stage_80225194
        cmpwi   %r3, 76
        bne     other

        pick    %r28, none, none, 600
        pick    %r29, %r28, none, 609
        pick    %r30, %r28, %r29, 619
        bl      Ground_801C0498
        lfs     %f0, FACTOR(%r2)
        fmuls   %f31, %f0, %f1
        listed_id 0
        mr      %r10, %r3
        listed_id 2
        mr      %r4, %r3
        mr      %r3, %r10
        bl      grKrossik_801F993C
        fadds   %f31, %f31, %f1
        listed_id 2
        id_of   %r4, %r28
        bl      grKrossik_801F993C
        fadds   %f31, %f31, %f1
        id_of   %r3, %r28
        id_of   %r4, %r29
        bl      grKrossik_801F993C
        fadds   %f30, %f31, %f1
        id_of   %r3, %r29
        id_of   %r4, %r30
        bl      grKrossik_801F993C
        fadds   %f29, %f30, %f1
        segment 4, %f31, 636, SEGMENT0
        segment 6, %f30, 641, SEGMENT1
        segment 8, %f29, 646, SEGMENT2
        li      %r3, 10
        bl      setupStageCallbacks
        b       end

other:  li      %r3, 9
        bl      setupStageCallbacks
        stw     %r27, SEGMENT0(%r13)
        stw     %r27, SEGMENT1(%r13)
        stw     %r27, SEGMENT2(%r13)

end:    bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lmw     %r27, 28(%r1)
        lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f29, 48(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
