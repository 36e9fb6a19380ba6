# The gildwater view-triggered platforms' per-frame states, written from their
# steps at their guest address; their callees are stand-ins of the test.
        .text
        .globl  grGildwater_80201588
        .set    BASE, 0x80201588

        # An animation of the platform's joint: r5 = 2, r6 = \n, f1 = 0.0, f2 = 1.0.
        .macro  anim n
        mr      %r3, %r31
        lha     %r4, 0(%r28)
        li      %r5, 2
        li      %r6, \n
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f2, k_one@l(%r9)
        bl      grAnime_801C7FF8
        .endm

        # The swap: the copy's joint through \flags, the main model's display
        # objects through \dobj; nothing without either object, a copy
        # without its joint skipped.
        .macro  swap flags, dobj, done
        lha     %r26, 0(%r28)
        li      %r3, 5
        bl      Ground_GetMapGObj
        mr.     %r25, %r3
        beq     \done
        li      %r3, 1
        bl      Ground_GetMapGObj
        mr.     %r24, %r3
        beq     \done
        mr      %r3, %r25
        mr      %r4, %r26
        bl      Ground_801C3FA4
        cmplwi  %r3, 0
        beq     1f
        li      %r4, 0x10
        bl      \flags
1:      mr      %r3, %r24
        mr      %r4, %r26
        bl      Ground_801C3FA4
        cmplwi  %r3, 0
        beq     \done
        lis     %r4, \dobj@ha
        addi    %r4, %r4, \dobj@l
        li      %r5, 1
        bl      grGildwater_80201288
        .endm

        # r3 = Camera_8003118C of the platform joint's world position, margin -20.
        .macro  in_view
        lwz     %r3, 4(%r27)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        addi    %r3, %r1, 0x10
        lis     %r9, k_m20@ha
        lfs     %f1, k_m20@l(%r9)
        bl      Camera_8003118C
        cmpwi   %r3, 0
        .endm

grGildwater_80201588:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r24, 0x20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x134(%r30)
        cmplwi  %r0, 0
        bne     2f
        lis     %r3, lbl_803E4F24@ha
        addi    %r3, %r3, lbl_803E4F24@l
        li      %r4, 1494
        lis     %r5, lbl_803E50B4@ha
        addi    %r5, %r5, lbl_803E50B4@l
        bl      __assert
2:      li      %r29, 0
v_loop:
        lis     %r9, lbl_803E5014@ha
        addi    %r9, %r9, lbl_803E5014@l
        slwi    %r0, %r29, 3
        add     %r28, %r9, %r0
        lwz     %r0, 4(%r28)
        cmpwi   %r0, 0
        bne     v_next
        lwz     %r9, 0x134(%r30)
        slwi    %r0, %r29, 3
        add     %r27, %r9, %r0
        lhz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     v_waiting
        cmplwi  %r0, 1
        beq     v_out
        cmplwi  %r0, 2
        beq     v_swapped
        cmplwi  %r0, 3
        beq     v_back
        b       v_next

v_waiting:
        in_view
        beq     v_next
        li      %r0, 1
        sth     %r0, 0(%r27)
        anim    2
        lha     %r3, 2(%r28)
        bl      mpJointListAdd
        lha     %r3, 2(%r28)
        bl      mpLib_80055E9C
        lha     %r3, 2(%r28)
        bl      mpLib_80057424
        b       v_next

v_out:
        mr      %r3, %r31
        lha     %r4, 0(%r28)
        li      %r5, 2
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     v_next
        li      %r0, 2
        sth     %r0, 0(%r27)
        swap    TUL_JObjClearFlagsAll, TUL_DObjSetFlags, v_next
        b       v_next

v_swapped:
        in_view
        bne     v_next
        li      %r0, 3
        sth     %r0, 0(%r27)
        anim    3
        swap    TUL_JObjSetFlagsAll, TUL_DObjClearFlags, v_next
        b       v_next

v_back:
        mr      %r3, %r31
        lha     %r4, 0(%r28)
        li      %r5, 2
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     v_next
        li      %r0, 0
        sth     %r0, 0(%r27)
        anim    1
        li      %r26, 0
3:      lis     %r9, lbl_803E5014@ha
        addi    %r9, %r9, lbl_803E5014@l
        slwi    %r0, %r26, 3
        addi    %r9, %r9, 2
        lhax    %r3, %r9, %r0
        lha     %r4, 2(%r28)
        cmpw    %r3, %r4
        bne     4f
        lwz     %r9, 0x134(%r30)
        lhzx    %r0, %r9, %r0
        cmplwi  %r0, 0
        bne     v_next
4:      addi    %r26, %r26, 1
        cmpwi   %r26, 20
        blt     3b
        lha     %r3, 2(%r28)
        bl      mpLib_80057BC0

v_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 20
        blt     v_loop
        lmw     %r24, 0x20(%r1)
        lwz     %r0, 0x54(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        # Constants, in the first stage query's place (not under test).
        .org    0x80201918 - BASE
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_m20:
        .float  -20.0
