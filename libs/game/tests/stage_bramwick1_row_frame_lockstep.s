# The bramwick1 block row's per-frame step: the all-blocks pick's cool-down
# and start, the two timed picks and the block states, written from its steps
# at its guest address; its callees are stand-ins of the test.
        .text
        .globl  grBramwick1_801FB3F0
        .set    BASE, 0x801FB3F0
        .set    PARAM, -0x4CA8          # yakumono_param from r13

        .macro  params
        lwz     %r4, PARAM(%r13)
        .endm

        # r5 := the block record r28 is the offset of.
        .macro  entry
        lwz     %r5, 0xDC(%r31)
        add     %r5, %r5, %r28
        .endm

        # A timed pick: the timer at \timer, the last pick at \last, the kind
        # given and the assert line when no block can be had.
        .macro  timed_pick timer, last, kind, line
        lha     %r3, \timer(%r31)
        cmpwi   %r3, 0
        ble     .Lno_pick\@
        addi    %r3, %r3, -1
        sth     %r3, \timer(%r31)
        lha     %r0, \timer(%r31)
        cmpwi   %r0, 0
        bne     .Lno_pick\@
        li      %r27, 0
.Ldraw\@:
        li      %r3, 19
        bl      TUL_Randi
        mr      %r26, %r3
        lha     %r0, \last(%r31)
        cmpw    %r26, %r0
        beq     .Lretry\@
        lwz     %r5, 0xDC(%r31)
        mulli   %r6, %r26, 36
        lhax    %r0, %r5, %r6
        cmpwi   %r0, 0
        beq     .Lpicked\@
.Lretry\@:
        addi    %r27, %r27, 1
        cmpwi   %r27, 20
        blt     .Ldraw\@
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x49A8
        li      %r4, \line
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x4A14
        bl      __assert
.Lpicked\@:
        sth     %r26, \last(%r31)
        mulli   %r28, %r26, 36
        entry
        li      %r0, \kind
        sth     %r0, 0(%r5)
        mr      %r3, %r30
        mr      %r4, %r26
        bl      grBramwick1_801FBAA0
        entry
        li      %r0, 0
        sth     %r0, 0x20(%r5)
.Lno_pick\@:
        .endm

grBramwick1_801FB3F0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stmw    %r26, 128(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        # the all-blocks pick's cool-down
        lwz     %r3, 0xD8(%r31)
        cmpwi   %r3, 0
        ble     1f
        addi    %r3, %r3, -1
        stw     %r3, 0xD8(%r31)
1:      lwz     %r0, 0xD8(%r31)
        cmpwi   %r0, 0
        bne     .Ltimed
        lha     %r0, 0xC6(%r31)
        cmpwi   %r0, 1
        bne     2f
        lha     %r0, 0xC8(%r31)
        cmpwi   %r0, 0
        ble     2f
        params
        lha     %r3, 0x14(%r4)
        lha     %r0, 0xC8(%r31)
        cmpw    %r0, %r3
        blt     .Lall
2:      lha     %r0, 0xC8(%r31)
        cmpwi   %r0, 1
        bne     .Ltimed
        lha     %r0, 0xC6(%r31)
        cmpwi   %r0, 0
        ble     .Ltimed
        params
        lha     %r3, 0x14(%r4)
        lha     %r0, 0xC6(%r31)
        cmpw    %r0, %r3
        bge     .Ltimed
.Lall:
        li      %r0, 0
        sth     %r0, 0xC8(%r31)
        sth     %r0, 0xC6(%r31)
        li      %r26, 0
3:      mulli   %r28, %r26, 36
        entry
        li      %r0, 3
        sth     %r0, 0(%r5)
        mr      %r3, %r30
        mr      %r4, %r26
        bl      grBramwick1_801FBAA0
        entry
        li      %r0, 0
        sth     %r0, 0x20(%r5)
        addi    %r26, %r26, 1
        cmpwi   %r26, 19
        blt     3b
        b       .Lstates
.Ltimed:
        timed_pick 0xC6, 0xCA, 1, 720
        timed_pick 0xC8, 0xCC, 2, 747
.Lstates:
        li      %r26, 0
.Lblock:
        mulli   %r28, %r26, 36
        entry
        lhz     %r0, 2(%r5)
        cmplwi  %r0, 0
        beq     .Lbroken
        cmplwi  %r0, 1
        beq     .Lreappearing
        cmplwi  %r0, 2
        beq     .Lstanding
        b       .Lnext
.Lbroken:
        lha     %r3, 0x20(%r5)
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        sth     %r3, 0x20(%r5)
        b       .Lmarker_hidden
1:      lwz     %r3, 0x14(%r5)
        li      %r4, 0
        addi    %r5, %r1, 64
        bl      lb_8000B1CC
        addi    %r3, %r1, 64
        lis     %r12, k_radius@ha
        lfs     %f1, k_radius@l(%r12)
        bl      grLib_801C9EE8
        cmpwi   %r3, 0
        bne     .Lmarker_hidden
        entry
        lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
2:      stw     %r3, 8(%r1)
        lwz     %r0, 8(%r1)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r3, 8(%r1)
        li      %r4, 1
        bl      TUL_DObjClearFlags
        lwz     %r3, 8(%r1)
        lwz     %r3, 4(%r3)
        b       2b
3:      entry
        lwz     %r3, 0x14(%r5)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        entry
        lwz     %r3, 0x1C(%r5)
        bl      grMaterial_801C8E08
        entry
        li      %r0, 1
        sth     %r0, 2(%r5)
        params
        lha     %r0, 0x18(%r4)
        entry
        sth     %r0, 0x22(%r5)
.Lmarker_hidden:
        entry
        lwz     %r3, 0x18(%r5)
        cmpwi   %r3, 0
        beq     .Lnext
        lwz     %r27, 0x28(%r3)
        mr      %r3, %r27
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        bne     .Lnext
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lnext
.Lreappearing:
        lha     %r0, 0x22(%r5)
        cmpwi   %r0, 1
        bge     1f
        li      %r0, 2
        sth     %r0, 2(%r5)
        li      %r0, 0
        sth     %r0, 4(%r5)
        b       .Lnext
1:      lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
        entry
        lwz     %r3, 0x18(%r5)
        cmpwi   %r3, 0
        beq     .Lno_marker
        lwz     %r27, 0x28(%r3)
        entry
        lha     %r0, 0x22(%r5)
        andi.   %r0, %r0, 1
        beq     2f
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       3f
2:      mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
3:      entry
        lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
        mr.     %r29, %r3
        beq     .Lcount
4:      mr      %r3, %r29
        li      %r4, 1
        bl      TUL_DObjClearFlags
        lwz     %r29, 4(%r29)
        cmpwi   %r29, 0
        bne     4b
        b       .Lcount
.Lno_marker:
        entry
        lha     %r0, 0x22(%r5)
        andi.   %r0, %r0, 1
        xori    %r29, %r0, 1
        entry
        lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
5:      stw     %r3, 8(%r1)
        lwz     %r0, 8(%r1)
        cmpwi   %r0, 0
        beq     .Lcount
        cmpwi   %r29, 0
        beq     6f
        lwz     %r3, 8(%r1)
        li      %r4, 1
        bl      TUL_DObjSetFlags
        b       7f
6:      lwz     %r3, 8(%r1)
        li      %r4, 1
        bl      TUL_DObjClearFlags
7:      lwz     %r3, 8(%r1)
        lwz     %r3, 4(%r3)
        b       5b
.Lcount:
        entry
        lha     %r3, 0x22(%r5)
        addi    %r3, %r3, -1
        sth     %r3, 0x22(%r5)
        b       .Lnext
.Lstanding:
        lha     %r3, 4(%r5)
        cmpwi   %r3, 0
        beq     .Lnext
        addi    %r3, %r3, -1
        sth     %r3, 4(%r5)
.Lnext:
        addi    %r26, %r26, 1
        cmpwi   %r26, 19
        blt     .Lblock
        lmw     %r26, 128(%r1)
        lwz     %r0, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 152
        blr

        .org    0x801FCBC0 - BASE
k_radius:
        .float  15.0
