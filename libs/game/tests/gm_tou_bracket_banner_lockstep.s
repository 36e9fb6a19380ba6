# The round banner's proc and the computer-level marker of a match-up
# column, written from their steps.
        .text
        .set    BS, 0x804799D8
        .set    PADS, 0x804C1FAC

fn_80196EEC:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        bl      gm_GetTournamentData
        mr      %r30, %r3
        lwz     %r31, 0x28(%r31)
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 19
        blt     0f
        cmpwi   %r0, 26
        ble     1f
0:      mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lbanner_end
1:      mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lis     %r4, BS@ha
        addi    %r4, %r4, BS@l
        lbz     %r5, 0x1B(%r4)
        cmplwi  %r5, 0
        bne     2f
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 20
        bne     .Lbanner_end
        li      %r0, 21
        stw     %r0, 0(%r30)
        b       .Lbanner_end
2:      subi    %r5, %r5, 1
        stb     %r5, 0x1B(%r4)
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        lbz     %r3, 0x33(%r30)
        lbz     %r0, 0x34(%r30)
        cmplw   %r3, %r0
        bne     .Lbanner_end
        lis     %r4, BS@ha
        addi    %r4, %r4, BS@l
        lbz     %r0, 0x1B(%r4)
        cmplwi  %r0, 3
        blt     3f
        li      %r0, 2
        stb     %r0, 0x1B(%r4)
3:      mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
.Lbanner_end:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80197E18 - 0x80196EEC - 4  # the link puts one word before the first function
fn_80197E18:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        bl      gm_GetTournamentData
        mr      %r30, %r3
        mr      %r3, %r28
        bl      fn_8018F62C
        mr      %r29, %r3
        lwz     %r31, 0x28(%r28)
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 27
        blt     0f
        cmpwi   %r0, 30
        ble     1f
0:      mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lmarker_end
1:      mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mulli   %r0, %r29, 10
        add     %r4, %r30, %r0
        lbz     %r28, 0x4B8(%r4)
        mulli   %r0, %r29, 68
        lis     %r4, PADS@ha
        addi    %r4, %r4, PADS@l
        add     %r4, %r4, %r0
        lbz     %r0, 0x41(%r4)
        cmplwi  %r0, 0
        beq     2f
        cmplwi  %r28, 1
        beq     2f
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lmarker_end
2:      cmplwi  %r28, 1
        beq     3f
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
3:      lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        xoris   %r3, %r29, 0x8000
        stw     %r3, 20(%r1)
        lfd     %f1, 16(%r1)
        lis     %r4, SIGNED@ha
        lfd     %f0, SIGNED@l(%r4)
        fsubs   %f1, %f1, %f0
        lis     %r4, CONSTS@ha
        addi    %r4, %r4, CONSTS@l
        lfs     %f2, 0(%r4)             # 13
        lfs     %f3, 4(%r4)             # 19.5
        lfs     %f4, 8(%r4)             # 6.5
        lfs     %f5, 12(%r4)            # 2
        lbz     %r0, 0x30(%r30)
        cmplwi  %r0, 4
        bne     4f
        fmsubs  %f1, %f2, %f1, %f3
        b       6f
4:      cmplwi  %r0, 3
        bne     5f
        fmsubs  %f1, %f2, %f1, %f3
        fadds   %f1, %f1, %f4
        b       6f
5:      fmuls   %f1, %f5, %f1
        fmsubs  %f1, %f2, %f1, %f3
        fadds   %f1, %f1, %f4
6:      stfs    %f1, 8(%r1)
        lfs     %f1, 8(%r1)
        lfs     %f2, 16(%r4)            # 666
        fmr     %f3, %f2
        mr      %r3, %r31
        bl      fn_8018FDC4
.Lmarker_end:
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .balign 8
SIGNED: .long   0x43300000, 0x80000000
CONSTS: .float  13.0, 19.5, 6.5, 2.0, 666.0
