# The match frame step as the guest has it, written from its steps, with its
# three sites (0x8016D294 stb r3, 8(r31); 0x8016D298 lbz r0, 8(r31);
# 0x8016D304 mr r3, r31) and the blocks the playback codes go on at; and the
# three codes, written from their steps.
        .set    BASE, 0x8016CFE0
        .set    DB_LEVEL, 0x804D4A08 - 0x804DB6A0
        .text
start:
        .set    gm_801A46B8, start + (0x801A46B8 - BASE)
        .set    fn_8016C7F0, start + (0x8016C7F0 - BASE)
        .set    gm_801A4B60, start + (0x801A4B60 - BASE)
        .set    fn_8016719C, start + (0x8016719C - BASE)
        .set    fn_8016A4C8, start + (0x8016A4C8 - BASE)
        .set    fn_8016758C, start + (0x8016758C - BASE)
        .set    gm_GetDbPauseFlag, start + (0x801A45E8 - BASE)
        .set    gm_GetButtonsTriggered, start + (0x801A36A0 - BASE)
        .set    gm_GetButtonsPressed, start + (0x801A3680 - BASE)
        .set    fn_8016CF4C, start + (0x8016CF4C - BASE)
        .set    gm_DoUnpauseChecksAndRoutine, start + (0x8016CBE8 - BASE)
        .set    gm_DoPauseChecksAndRoutine, start + (0x8016CA68 - BASE)
        .set    gm_GetMatchOutcome, start + (0x8016C35C - BASE)
        .set    fn_8016B918, start + (0x8016B918 - BASE)
        .set    ifStatus_802F7034, start + (0x802F7034 - BASE)
        .set    lbAudioAx_80024D50, start + (0x80024D50 - BASE)
        .set    gm_SetDbPauseFlag, start + (0x801A4634 - BASE)
        .set    fn_8016CD98, start + (0x8016CD98 - BASE)
        .macro  to offset
        .rept   (\offset - (. - fn_8016CFE0)) / 4
        nop
        .endr
        .endm

        .globl  fn_8016CFE0
fn_8016CFE0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        lis     %r31, 0x8047
        addi    %r31, %r31, -0x4960     # the match controller
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        blt     1f
        li      %r3, 0
        bl      gm_801A46B8
        cmpwi   %r3, 0
        beq     1f
        lis     %r3, 0x804C
        lwz     %r0, 0x20BC(%r3)
        andi.   %r4, %r0, 0x1160
        cmpwi   %r4, 0x1160
        bne     1f
        bl      fn_8016C7F0
        bl      gm_801A4B60
1:      li      %r30, 0
2:      mulli   %r29, %r30, 14
        add     %r29, %r29, %r31
        lbz     %r3, 0x42(%r29)
        cmplwi  %r3, 0
        beq     3f
        subi    %r3, %r3, 1
        stb     %r3, 0x42(%r29)
        clrlwi. %r3, %r3, 24
        bne     3f
        mr      %r3, %r30
        lbz     %r4, 0x43(%r29)
        bl      fn_8016719C
3:      addi    %r30, %r30, 1
        cmpwi   %r30, 6
        blt     2b
        bl      fn_8016A4C8
        bl      fn_8016758C
        li      %r3, 1
        bl      gm_GetDbPauseFlag
        cmpwi   %r3, 0
        beq     .Lunpaused
        li      %r30, -1
        li      %r28, 0
4:      mulli   %r4, %r28, 68
        lis     %r5, 0x804C
        addi    %r5, %r5, 0x20BC
        add     %r5, %r5, %r4
        lbz     %r0, 0x41(%r5)
        cmpwi   %r0, 0
        bne     6f
        lwz     %r0, DB_LEVEL(%r13)
        cmpwi   %r0, 3
        bge     5f
        lwz     %r0, 8(%r5)
        andi.   %r0, %r0, 0x1000
        bne     7f
        b       6f
5:      lwz     %r0, 8(%r5)
        andi.   %r0, %r0, 8
        beq     6f
        lwz     %r0, 0(%r5)
        andi.   %r0, %r0, 0x400
        bne     7f
6:      addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     4b
        b       8f
7:      mr      %r30, %r28
8:      lwz     %r0, DB_LEVEL(%r13)
        li      %r29, 0x1160
        cmpwi   %r0, 3
        blt     9f
        li      %r29, 0x160
9:      lbz     %r0, 0x24CB(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     10f
        lbz     %r0, 2(%r31)
        cmpwi   %r0, 0
        bne     10f
        lbz     %r0, 3(%r31)
        cmpwi   %r0, 0
        bne     10f
        lbz     %r3, 1(%r31)
        bl      gm_GetButtonsTriggered
        and.    %r0, %r4, %r29
        beq     10f
        lbz     %r3, 1(%r31)
        bl      gm_GetButtonsPressed
        and     %r0, %r4, %r29
        cmpw    %r0, %r29
        bne     10f
        mr      %r3, %r30
        li      %r4, 7
        bl      fn_8016CF4C
        b       .Lepilogue
10:     lbz     %r0, 0x24CB(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     11f
        lbz     %r0, 2(%r31)
        cmpwi   %r0, 0
        bne     11f
        lbz     %r0, 3(%r31)
        cmpwi   %r0, 0
        bne     11f
        lbz     %r3, 1(%r31)
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r4, 0x10
        beq     11f
        mr      %r3, %r30
        li      %r4, 8
        bl      fn_8016CF4C
        b       .Lepilogue
11:     mr      %r3, %r31
        li      %r4, 1
        bl      gm_DoUnpauseChecksAndRoutine
        lbz     %r3, 2(%r31)
        cmplwi  %r3, 0
        beq     12f
        subi    %r3, %r3, 1
        stb     %r3, 2(%r31)
12:     b       .Lsteal
.Lunpaused:
        bl      gm_GetMatchOutcome
        to      0x2B4
        stb     %r3, 8(%r31)            # 0x8016D294
        lbz     %r0, 8(%r31)            # 0x8016D298
        cmplwi  %r0, 0                  # 0x8016D29C
        bne     .Lend
        mr      %r3, %r31
        li      %r4, 1
        bl      gm_DoPauseChecksAndRoutine
        lbz     %r3, 4(%r31)
        cmplwi  %r3, 0
        beq     13f
        subi    %r3, %r3, 1
        stb     %r3, 4(%r31)
13:     to      0x2E4
.Lsteal:
        bl      fn_8016B918             # 0x8016D2C4
        bl      gm_GetMatchOutcome
        stb     %r3, 8(%r31)
        lbz     %r0, 8(%r31)
        cmplwi  %r0, 0
        beq     .Lnext
.Lend:  bl      fn_8016C7F0             # 0x8016D2DC
        lis     %r3, 0x8017
        addi    %r3, %r3, -0x4774       # fn_8016B88C
        bl      ifStatus_802F7034
        bl      lbAudioAx_80024D50
        li      %r3, 4
        bl      gm_SetDbPauseFlag
        li      %r0, 1
        stb     %r0, 0(%r31)
        b       .Lepilogue
.Lnext: mr      %r3, %r31               # 0x8016D304
        bl      fn_8016CD98
.Lepilogue:
        lmw     %r28, 40(%r1)           # 0x8016D30C
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x400
        .include "patched_match_frame_codes.s"
