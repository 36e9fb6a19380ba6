# The stock-steal check as the guest has it, written from its steps, with its
# load of DbLevel at 0x8016B9C0 where Playback/Core/RestoreStockSteal
# branches to its code, and its blocks at 0x8016BA1C (the giver search) and
# 0x8016BAC8 (the next slot) where that code goes on.
        .set    BASE, 0x8016B918
        .set    DB_LEVEL, 0x804D4A08 - 0x804DB6A0
        .text
start:
        .set    Player_GetPlayerSlotType, start + (0x8003241C - BASE)
        .set    Player_GetEntity, start + (0x80034110 - BASE)
        .set    Player_8003219C, start + (0x8003219C - BASE)
        .set    Player_GetStocks, start + (0x80033BD8 - BASE)
        .set    Player_GetPadPort, start + (0x8003345C - BASE)
        .set    Player_GetTeam, start + (0x80033370 - BASE)
        .set    ifStock_802F7EFC, start + (0x802F7EFC - BASE)
        .set    Player_LoseStock, start + (0x80033CE0 - BASE)
        .set    Player_SetStocks, start + (0x80033C60 - BASE)
        .set    gm_GetMatchEndPlayerScore, start + (0x8016C658 - BASE)
        .set    fn_8016719C, start + (0x8016719C - BASE)
        .macro  to offset
        .rept   (\offset - (. - fn_8016B918)) / 4
        nop
        .endr
        .endm

        .globl  fn_8016B918
fn_8016B918:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        lis     %r3, 0x8047
        addi    %r3, %r3, -0x2498       # the rules copy
        lbz     %r0, 4(%r3)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     .Lend
        lbz     %r0, 8(%r3)
        cmplwi  %r0, 1
        bne     .Lend
        li      %r31, 0
.Lslot: mr      %r3, %r31
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     .Lnext
        mr      %r3, %r31
        bl      Player_GetEntity
        cmplwi  %r3, 0
        beq     .Lnext
        mr      %r3, %r31
        bl      Player_8003219C
        cmpwi   %r3, 0
        beq     .Lnext
        mr      %r3, %r31
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bne     .Lnext
        mr      %r3, %r31
        bl      Player_GetPadPort
        to      0xA8
        lwz     %r0, DB_LEVEL(%r13)     # 0x8016B9C0
        clrlwi  %r4, %r3, 24
        mulli   %r4, %r4, 68
        lis     %r5, 0x804C
        addi    %r5, %r5, 0x20BC        # TUL_PadCopyStatus
        add     %r5, %r5, %r4
        cmpwi   %r0, 3
        bge     1f
        lwz     %r0, 8(%r5)
        andi.   %r0, %r0, 0x1000
        beq     .Lnext
        b       .Ltake
1:      lwz     %r0, 8(%r5)
        andi.   %r0, %r0, 0x0008
        beq     .Lnext
        lwz     %r0, 0(%r5)
        andi.   %r0, %r0, 0x0400
        beq     .Lnext
        to      0x104
.Ltake: mr      %r3, %r31               # 0x8016BA1C
        bl      Player_GetTeam
        mr      %r30, %r3
        li      %r28, 0
2:      mr      %r3, %r28
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     3f
        cmpw    %r28, %r31
        beq     3f
        mr      %r3, %r28
        bl      Player_GetTeam
        cmpw    %r3, %r30
        bne     3f
        mr      %r3, %r28
        bl      Player_GetStocks
        cmpwi   %r3, 2
        bge     4f
3:      addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     2b
        b       .Lnext
4:      mr      %r3, %r31
        mr      %r4, %r28
        bl      ifStock_802F7EFC
        cmpwi   %r3, 0
        bne     .Lnext
        mr      %r3, %r28
        bl      Player_LoseStock
        mr      %r3, %r31
        bl      Player_GetStocks
        addi    %r4, %r3, 1
        mr      %r3, %r31
        bl      Player_SetStocks
        mr      %r3, %r31
        bl      gm_GetMatchEndPlayerScore
        mr      %r3, %r31
        li      %r4, 0
        bl      fn_8016719C
        to      0x1B0
.Lnext: addi    %r31, %r31, 1           # 0x8016BAC8
        cmpwi   %r31, 6
        blt     .Lslot
.Lend:  lmw     %r28, 32(%r1)           # 0x8016BAD4
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x200
        .globl  restore_stock_steal
restore_stock_steal:
        .include "patched_restore_stock_steal.s"
