# One name-tag marker's per-frame placement (r3 = marker GObj) at its guest
# address: hidden when its player is absent, out of the match, without
# stocks or unmarked; else moved to the fighter's screen position, with the
# name line of a named human player beside it.
# r31 = slot, r30 = marker joint, r29 = GObj; w at r1 + 0x20, p at r1 + 0x14.

        .set    W, 0x20
        .set    P, 0x14
        .set    FORCED, 0x804D6D70
        .set    TEXT, 0x804D6D78
        .set    LINES, 0x804A1EF8
        .set    FILE_263, 0x804D5800
        .set    EXPRESSION_264, 0x804D5808

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm

        .macro  of_slot fn
        mr      %r3, %r31
        bl      \fn
        .endm

# The marker joint's first child (0 without a joint) into r3.
        .macro  first_child
        li      %r3, 0
        cmplwi  %r30, 0
        beq     1f
        lwz     %r3, 0x10(%r30)
1:
        .endm

# __assert of a missing joint at `line`.
        .macro  joint_assert line
        cmplwi  %r30, 0
        bne     1f
        la      %r3, FILE_263
        li      %r4, \line
        la      %r5, EXPRESSION_264
        bl      __assert
1:
        .endm

# The joint's matrix marked dirty unless its flags say it need not be
# (0x02000000) or already is (0x40 without 0x00800000).
        .macro  mark_dirty
        cmplwi  %r30, 0
        beq     3f
        lwz     %r0, 0x14(%r30)
        andis.  %r12, %r0, 0x0200
        bne     3f
        andis.  %r12, %r0, 0x0080
        bne     2f
        andi.   %r12, %r0, 0x40
        bne     3f
2:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# The slot's name line to (f1, f2) when the slot is human and named; else
# on to `skip`.
        .macro  move_name skip
        of_slot Player_GetPlayerSlotType
        cmpwi   %r3, 0
        bne     \skip
        of_slot Player_GetNametagSlotID
        cmplwi  %r3, 0x78
        beq     \skip
        .endm

        .macro  name_line_call
        lis     %r3, TEXT@ha
        lwz     %r3, TEXT@l(%r3)
        la      %r4, LINES
        slwi    %r0, %r31, 2
        lwzx    %r4, %r4, %r0
        bl      TUL_SisLib_803A746C
        .endm

        .globl  fn_802FCC44
        .text

fn_802FCC44:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r29, 52(%r1)
        mr      %r29, %r3
        lwz     %r4, 0x2C(%r29)
        lbz     %r31, 0(%r4)
        lwz     %r30, 0x28(%r29)
        of_slot Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     hide
        of_slot Player_GetPlayerState
        cmpwi   %r3, 0
        beq     hide
        of_slot Player_GetStocks
        cmpwi   %r3, 0
        beq     hide
        la      %r4, FORCED
        lbzx    %r0, %r4, %r31
        cmplwi  %r0, 0
        bne     show
        of_slot Player_GetNametagSlotID
        cmplwi  %r3, 0x78
        bne     show
        of_slot Player_80036058
        cmpwi   %r3, 0
        bne     show
        of_slot gm_8016B258
        cmpwi   %r3, 0
        bne     show
hide:
        first_child
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        move_name done
        lis     %r12, pool@ha
        lfs     %f1, pool@l + 0(%r12)   # -5000.0
        lfs     %f2, pool@l + 4(%r12)   # 0.0
        name_line_call
        b       done
show:
        first_child
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        mr      %r3, %r31
        addi    %r4, %r1, W
        bl      Player_LoadPlayerCoords
        of_slot Player_800360D8
        lfs     %f0, W + 4(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, W + 4(%r1)
        lfs     %f0, W + 4(%r1)
        lis     %r12, pool@ha
        lfs     %f1, pool@l + 8(%r12)   # 2.5
        fsubs   %f0, %f0, %f1
        stfs    %f0, W + 4(%r1)
        bl      Camera_80030A50
        lwz     %r3, 0x28(%r3)
        addi    %r4, %r1, W
        addi    %r5, %r1, P
        li      %r6, 0
        bl      lbVector_WorldToScreen
        joint_assert 932
        lfs     %f0, P(%r1)
        stfs    %f0, 0x38(%r30)
        mark_dirty
        joint_assert 947
        lfs     %f0, P + 4(%r1)
        fneg    %f0, %f0
        stfs    %f0, 0x3C(%r30)
        mark_dirty
        move_name done
        lfs     %f1, P(%r1)
        lfs     %f0, P + 4(%r1)
        lis     %r12, pool@ha
        lfs     %f2, pool@l + 12(%r12)  # 56.0
        fsubs   %f2, %f0, %f2
        name_line_call
done:
        lmw     %r29, 52(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .balign 4
pool:   .float  -5000.0, 0.0, 2.5, 56.0
