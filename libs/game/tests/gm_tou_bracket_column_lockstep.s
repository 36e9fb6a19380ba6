# The match-up screen's panel and bouncing marker, written from their steps
# at their guest addresses. T (TournamentData) in r30, the player index in
# r29, the joint tree in r28.
        .text
        .globl fn_80196FFC, fn_801977AC

        .set TD_STATE, 0x000
        .set TD_PLAYERS, 0x030
        .set TD_KIND, 0x4B8          # + 10p
        .set TD_LABEL, 0x52C
        .set BS_HI, 0x8048
        .set BS_LO, -0x6628          # lbl_804799D8
        .set PADS_HI, 0x804C
        .set PADS_LO, 0x1FAC
        .set UNIT_HI, 0x803E
        .set UNIT_LO, -0x5F30        # lbl_803DA0D0

# r3 = the panel table, copied word by word to r1 + 20
        .macro copy_word off
        lwz     0, \off(3)
        stw     0, 20+\off(1)
        .endm

# f0 = r3 converted to a single (signed)
        .macro to_single_signed
        xoris   3, 3, 0x8000
        stw     3, 12(1)
        lis     3, 0x4330
        stw     3, 8(1)
        lfd     0, 8(1)
        lis     3, consts@ha
        addi    3, 3, consts@l
        lfd     13, 0(3)
        fsub    0, 0, 13
        frsp    0, 0
        .endm

# f12 = the column x of player r29: every step a single
        .macro column_x
        mr      3, 29
        to_single_signed
        lis     3, consts@ha
        addi    3, 3, consts@l
        lfs     11, 16(3)            # 13
        lfs     10, 20(3)            # 19.5
        lfs     9, 24(3)             # 6.5
        lbz     0, TD_PLAYERS(30)
        cmpwi   0, 4
        bne     101f
        fmuls   12, 11, 0
        fsubs   12, 12, 10
        b       103f
101:    cmpwi   0, 3
        bne     102f
        fmuls   12, 11, 0
        fsubs   12, 12, 10
        fadds   12, 12, 9
        b       103f
102:    lfs     8, 28(3)             # 2
        fmuls   0, 8, 0
        fmuls   12, 11, 0
        fsubs   12, 12, 10
        fadds   12, 12, 9
103:
        .endm

# The inline setters' tail: r28's matrix marked dirty unless its flags say
# it is (0x2000000, or 0x40 without 0x800000).
        .macro dirty
        lwz     0, 0x14(28)
        andis.  3, 0, 0x0200
        bne     111f
        andi.   3, 0, 0x40
        beq     110f
        andis.  3, 0, 0x0080
        beq     111f
110:    mr      3, 28
        bl      TUL_JObjSetMtxDirtySub
111:
        .endm

        .macro null_joint line
        cmpwi   28, 0
        bne     120f
        lis     3, 0x804D
        addi    3, 3, 0x4198
        li      4, \line
        lis     5, 0x804D
        addi    5, 5, 0x41A0
        bl      __assert
120:
        .endm


fn_80196FFC:
        stwu    1, -96(1)
        mflr    0
        stw     0, 100(1)
        stmw    26, 72(1)
        mr      31, 3
        lis     3, 0x803B
        addi    3, 3, 0x7CE0
        copy_word 0
        copy_word 4
        copy_word 8
        copy_word 12
        copy_word 16
        copy_word 20
        copy_word 24
        copy_word 28
        copy_word 32
        bl      gm_GetTournamentData
        mr      30, 3
        mr      3, 31
        bl      fn_8018F62C
        mr      29, 3
        lwz     28, 0x28(31)
        lwz     0, TD_STATE(30)
        cmpwi   0, 27
        blt     1f
        cmpwi   0, 30
        ble     2f
1:      mr      3, 28
        li      4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lp_end
2:      mr      3, 28
        li      4, 0x10
        bl      TUL_JObjClearFlagsAll
        # r27 = k, r26 = BracketScene + 6p
        mulli   0, 29, 10
        add     3, 30, 0
        lbz     27, TD_KIND(3)
        lis     26, BS_HI
        addi    26, 26, BS_LO
        mulli   0, 29, 6
        add     26, 26, 0
        mulli   0, 29, 68
        lis     3, PADS_HI
        addi    3, 3, PADS_LO
        add     3, 3, 0
        lbz     0, 0x41(3)
        cmpwi   0, 0
        beq     3f
        cmplwi  27, 1
        beq     3f
        mr      3, 28
        li      4, 0x10
        bl      TUL_JObjSetFlagsAll
        lis     3, consts@ha
        addi    3, 3, consts@l
        lfs     1, 8(3)              # 0
        fmr     2, 1
        lwz     3, TD_LABEL(30)
        mr      4, 29
        bl      TUL_SisLib_803A7548
        b       .Lp_end
3:      lis     3, consts@ha
        addi    3, 3, consts@l
        lbz     0, 0x2D(26)
        cmpwi   0, 4
        lfs     1, 8(3)              # 0
        beq     4f
        lfs     1, 12(3)             # 1
4:      fmr     2, 1
        lwz     3, TD_LABEL(30)
        mr      4, 29
        bl      TUL_SisLib_803A7548
        column_x
        null_joint 932
        stfs    12, 0x38(28)
        dirty
        lwz     3, TD_LABEL(30)
        li      0, 0
        stb     0, 0x4D(3)
        # the row of the port state, from the frame's copy
        lbz     0, 0x2D(26)
        mulli   0, 0, 6
        addi    3, 1, 20
        add     3, 3, 0
        lhz     0, 0(3)
        stb     0, 0x2A(26)
        lhz     0, 2(3)
        stb     0, 0x2C(26)
        lhz     0, 4(3)
        stb     0, 0x2F(26)
        lbz     3, 0x2B(26)
        lbz     0, 0x2A(26)
        cmplw   3, 0
        bge     5f
        stb     0, 0x2B(26)
5:      lbz     3, 0x2B(26)
        lbz     0, 0x2C(26)
        cmplw   3, 0
        bge     6f
        addi    3, 3, 1
        stb     3, 0x2B(26)
        b       8f
6:      li      0, 1
        stb     0, 0x2E(26)
        lbz     0, 0x2F(26)
        cmpwi   0, 0
        beq     7f
        lbz     0, 0x2A(26)
        stb     0, 0x2B(26)
        b       8f
7:      lbz     0, 0x2C(26)
        stb     0, 0x2B(26)
8:      lbz     0, 0x2D(26)
        cmpwi   0, 0
        bne     9f
        lis     3, BS_HI
        addi    3, 3, BS_LO
        add     3, 3, 29
        lbz     0, 0x44(3)
        cmpwi   0, 6
        bne     9f
        lbz     0, 0x2E(26)
        cmpwi   0, 0
        beq     9f
        cmpwi   27, 0
        beq     9f
        li      0, 1
        stb     0, 0x2D(26)
        li      0, 0
        stb     0, 0x2E(26)
9:      lbz     0, 0x2D(26)
        cmpwi   0, 1
        bne     10f
        lbz     0, 0x2E(26)
        cmpwi   0, 0
        beq     10f
        li      0, 2
        stb     0, 0x2D(26)
        li      0, 0
        stb     0, 0x2E(26)
10:     lbz     3, 0x2B(26)
        to_single_signed
        fmr     1, 0
        mr      3, 28
        bl      fn_8019044C
.Lp_end:
        lmw     26, 72(1)
        lwz     0, 100(1)
        mtlr    0
        addi    1, 1, 96
        blr

        .org    fn_80196FFC + 1020
        .org    fn_80196FFC + 0x7B0
fn_801977AC:
        stwu    1, -48(1)
        mflr    0
        stw     0, 52(1)
        stfd    31, 16(1)
        stmw    27, 28(1)
        mr      31, 3
        bl      gm_GetTournamentData
        mr      30, 3
        mr      3, 31
        bl      fn_8018F62C
        mr      29, 3
        lwz     28, 0x28(31)
        lwz     0, TD_STATE(30)
        cmpwi   0, 27
        blt     1f
        cmpwi   0, 30
        ble     2f
1:      mr      3, 28
        li      4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lm_end
2:      mr      3, 28
        li      4, 0x10
        bl      TUL_JObjClearFlagsAll
        column_x
        fmr     31, 12
        bl      .Lm_place
        # r27 = BracketScene + p
        lis     27, BS_HI
        addi    27, 27, BS_LO
        add     27, 27, 29
        mulli   0, 29, 6
        add     3, 27, 0
        sub     3, 3, 29
        lbz     0, 0x2D(3)
        cmpwi   0, 4
        bne     4f
        lbz     3, 0x1D(27)
        cmplwi  3, 39
        bgt     3f
        addi    3, 3, 1
        stb     3, 0x1D(27)
3:      slwi    3, 3, 2
        lis     4, UNIT_HI
        addi    4, 4, UNIT_LO
        add     4, 4, 3
        lfs     0, 0xE0(4)
        stfd    0, 8(1)
        null_joint 947
        lfd     0, 8(1)
        stfs    0, 0x3C(28)
        dirty
        b       5f
4:      li      0, 0
        stb     0, 0x1D(27)
5:      mulli   0, 29, 68
        lis     3, PADS_HI
        addi    3, 3, PADS_LO
        add     3, 3, 0
        lbz     0, 0x41(3)
        cmpwi   0, 0
        beq     .Lm_end
        mulli   0, 29, 10
        add     3, 30, 0
        lbz     0, TD_KIND(3)
        cmplwi  0, 1
        beq     .Lm_end
        mr      3, 28
        li      4, 0x10
        bl      TUL_JObjClearFlagsAll
        bl      .Lm_place
.Lm_end:
        lmw     27, 28(1)
        lfd     31, 16(1)
        lwz     0, 52(1)
        mtlr    0
        addi    1, 1, 48
        blr
# fn_8018FDC4(j, x + 0.3, 12.6, 666): the place call of its two sites
.Lm_place:
        mflr    0
        stw     0, 24(1)
        lis     3, consts@ha
        addi    3, 3, consts@l
        lfs     0, 32(3)             # 0.3
        fadds   1, 31, 0
        lfs     2, 36(3)             # 12.6
        lfs     3, 40(3)             # 666
        mr      3, 28
        bl      fn_8018FDC4
        lwz     0, 24(1)
        mtlr    0
        blr
        .org    fn_801977AC + 836

        .section .rodata
        .balign 8
consts:
        .long   0x43300000, 0x80000000
        .float  0.0, 1.0, 13.0, 19.5, 6.5, 2.0, 0.3, 12.6, 666.0
