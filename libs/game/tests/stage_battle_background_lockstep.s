# The battle stage background's scenery-cycle process, written from its
# steps at its guest address; its callees are stand-ins of the test.
        .text
        .globl  grBattle_BG_Callback2
        .set    PARAMW, 0x804D6ACC      # yakumono_param
        .set    FILE, 0x803E7E90        # the unit's file name
        .set    NONE, 0x803E7E9C        # no scenery model found
        .set    MISSING, 0x804D4960     # a missing scenery model

        .macro  FAIL line, text
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        bl      __assert
        .endm

# r3 the background's GObj.
grBattle_BG_Callback2:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stmw    %r27, 0x2C(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x28(%r3)         # the joint tree
        lwz     %r30, 0x2C(%r3)
        li      %r0, 1
        sth     %r0, 0x20(%r1)
        li      %r0, 2
        sth     %r0, 0x22(%r1)
        li      %r0, 4
        sth     %r0, 0x24(%r1)
        lwz     %r0, 0xC4(%r30)
        cmpwi   %r0, 0
        beq     waiting
        cmpwi   %r0, 1
        beq     animating
        cmpwi   %r0, 2
        beq     swapping
        b       out

waiting:
        lwz     %r3, 0xD0(%r30)
        addi    %r0, %r3, -1
        stw     %r0, 0xD0(%r30)
        cmpwi   %r3, 0
        bge     out
        li      %r0, 1
        stw     %r0, 0xC4(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        b       out

animating:
        mr      %r3, %r29
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        beq     1f
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
1:      mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     out
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, -1
        bne     pick
        li      %r28, 0
find:   cmpwi   %r28, 3
        bge     none
        slwi    %r0, %r28, 1
        addi    %r3, %r1, 0x20
        lhax    %r27, %r3, %r0
        mr      %r3, %r27
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     2f
        stw     %r27, 0xC8(%r30)
        b       pick
2:      addi    %r28, %r28, 1
        b       find
none:   FAIL    527, NONE
pick:   lwz     %r0, 0xC8(%r30)
        stw     %r0, 0xCC(%r30)
again:  li      %r3, 3
        bl      TUL_Randi
        slwi    %r0, %r3, 1
        addi    %r3, %r1, 0x20
        lhax    %r0, %r3, %r0
        stw     %r0, 0xC8(%r30)
        lwz     %r3, 0xCC(%r30)
        cmpw    %r0, %r3
        beq     again
        lwz     %r3, 0xCC(%r30)
        bl      Ground_GetMapGObj
        mr.     %r28, %r3
        bne     3f
        FAIL    535, MISSING
3:      lis     %r4, PARAMW@ha
        lwz     %r4, PARAMW@l(%r4)
        lwz     %r4, 4(%r4)
        mr      %r3, %r28
        li      %r5, 0
        bl      grMaterial_801C9604
        lwz     %r3, 0xC8(%r30)
        bl      grBattle_80219D84
        mr.     %r28, %r3
        bne     4f
        FAIL    539, MISSING
4:      lis     %r4, PARAMW@ha
        lwz     %r4, PARAMW@l(%r4)
        lwz     %r4, 0(%r4)
        mr      %r3, %r28
        li      %r5, 0
        bl      grMaterial_801C9604
        li      %r0, 2
        stw     %r0, 0xC4(%r30)
        b       out

swapping:
        lwz     %r3, 0xCC(%r30)
        bl      Ground_GetMapGObj
        mr.     %r28, %r3
        bne     5f
        FAIL    546, MISSING
5:      mr      %r3, %r28
        bl      grLib_801C96E8
        cmpwi   %r3, 0
        beq     out
        mr      %r3, %r28
        bl      Ground_801C4A08
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
        li      %r3, 1200
        bl      TUL_Randi
        addi    %r0, %r3, 2400
        stw     %r0, 0xD0(%r30)

out:    lmw     %r27, 0x2C(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr
