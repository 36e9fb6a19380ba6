# The name-tag marker's per-frame placement as the guest has it, written
# from its steps (r31 = the user data, its byte +0 the slot; r30 = the root
# joint), with the shown marker's box load at 0x802FCCE8 where External/
# Extended Nametag Box branches to its code; and that code, 38 words, as its
# words are given.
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
        lbz     %r3, 0(%r31)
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
        lbz     %r0, 0(%r31)
        slwi    %r0, %r0, 2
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
        mr      %r31, %r4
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
        lbz     %r0, 0(%r31)
        lbzx    %r0, %r4, %r0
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
        beq     hide
show:
        li      %r3, 0
        cmplwi  %r30, 0
        beq     1f
        lwz     %r3, 0x10(%r30)         # 0x802FCCE8
1:      li      %r4, 0x10
        bl      TUL_JObjClearFlags
        b       place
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

place:
        lbz     %r3, 0(%r31)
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

        .org    0x400
        .globl  extended_nametag_box
extended_nametag_box:
        .long   0x3C608003, 0x6063556C, 0x7C6803A6, 0x887F0000, 0x4E800021, 0x5460063E, 0x28000078, 0x41820070
        .long   0x3C608045, 0x6063D84F, 0x1C0001A4, 0x7C630214, 0x38800000, 0x8C030001, 0x2C000000, 0x41820018
        .long   0x38840001, 0x2C000080, 0x41A0FFEC, 0x8C030001, 0x4BFFFFE4, 0x2C040005, 0x41800034, 0x3C604080
        .long   0x9061FFF0, 0xC221FFF0, 0x3E404330, 0xCA028C58, 0x9241FFEC, 0x9081FFF0, 0xC9E1FFEC, 0xEDEF8028
        .long   0xEDEF8824, 0x807E0010, 0xD1E3002C, 0x807E0010, 0x60000000, 0
