# fn_8016DCC0 as the guest has it, written from its steps (r31 = the match
# controller, r30 = the start record), with its epilogue at 0x8016DED4 where
# Common/CostumeBoundCheck/main branches to its code; and that code, 114
# words, written from its steps in the form of the playback codes (calls
# through lis/ori/mtctr/bctrl, the 224-byte frame), each block at the offset
# its steps give.
        .set    BASE, 0x8016DCC0
        .set    CONTROLLER, 0x8046B6A0
        .text
        .globl  fn_8016DCC0
fn_8016DCC0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lis     %r31, CONTROLLER@ha
        addi    %r31, %r31, CONTROLLER@l
        mr      %r30, %r3
        mr      %r3, %r31
        li      %r4, 0x24C8
        bl      memzero
        li      %r0, 6
        stb     %r0, 0x0D(%r31)
        lis     %r3, 0x803D5630@ha
        addi    %r3, %r3, 0x803D5630@l
        stw     %r3, 0x1C(%r31)
        lis     %r3, 0x803D5620@ha
        addi    %r3, %r3, 0x803D5620@l
        stw     %r3, 0x20(%r31)
        li      %r0, 0
        stb     %r0, 0(%r31)
        # The rules, two words a step.
        li      %r8, 12
        mr      %r4, %r30
        addi    %r5, %r31, 0x24C8
1:      lwz     %r6, 0(%r4)
        lwz     %r7, 4(%r4)
        stw     %r6, 0(%r5)
        stw     %r7, 4(%r5)
        addi    %r4, %r4, 8
        addi    %r5, %r5, 8
        addi    %r8, %r8, -1
        cmpwi   %r8, 0
        bne     1b
        lbz     %r0, 0(%r30)
        srwi    %r0, %r0, 5
        stb     %r0, 0x251(%r31)
        lbz     %r0, 8(%r30)
        stb     %r0, 0x252(%r31)
        lbz     %r0, 7(%r30)
        cmplwi  %r0, 0
        beq     1f
        stb     %r0, 0x0B(%r31)
1:      lbz     %r0, 0x0C(%r30)
        stb     %r0, 0x258(%r31)
        lfs     %f1, 0x2C(%r30)
        bl      Camera_SetQuakeScale
        # The timer fields.
        lbz     %r0, 0x24C8(%r31)
        rlwinm. %r3, %r0, 0, 30, 30
        beq     no_seconds
        rlwinm. %r3, %r0, 0, 31, 31
        beq     seconds_only
        lbz     %r3, 0x14(%r30)
        cmplwi  %r3, 0
        beq     1f
        addi    %r3, %r3, -1
1:      sth     %r3, 0x2C(%r31)
        li      %r0, -1
        stw     %r0, 0x24D8(%r31)
        lwz     %r0, 0x10(%r30)
        stw     %r0, 0x28(%r31)
        b       timer_done
seconds_only:
        lwz     %r3, 0x10(%r30)
        cmpwi   %r3, 0
        bne     1f
        li      %r3, -1
1:      stw     %r3, 0x28(%r31)
        lbz     %r3, 0x14(%r30)
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 60
1:      addi    %r3, %r3, -1
        sth     %r3, 0x2C(%r31)
        b       timer_done
no_seconds:
        lbz     %r0, 0x24C9(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     timer_done
        lwz     %r0, 0x10(%r30)
        stw     %r0, 0x28(%r31)
        lbz     %r0, 0x14(%r30)
        sth     %r0, 0x2C(%r31)
timer_done:
        lwz     %r3, 0x54(%r30)
        li      %r0, 0
        cmplwi  %r3, 0
        beq     1f
        li      %r0, 1
1:      stb     %r0, 7(%r31)
        bl      Player_InitAllPlayers
        lbz     %r0, 7(%r31)
        cmpwi   %r0, 1
        beq     goal
        cmplwi  %r0, 3
        bgt     done
        b       all_players
goal:
        li      %r3, 0
        addi    %r4, %r30, 0x60
        bl      fn_8016D8AC
        li      %r31, 1
1:      mr      %r3, %r31
        li      %r4, 3
        bl      Player_SetSlottype
        addi    %r31, %r31, 1
        cmpwi   %r31, 6
        blt     1b
        lwz     %r3, 0x54(%r30)
        lbz     %r0, 16(%r3)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     done
        bl      fn_8016A09C
        b       done
all_players:
        li      %r31, 0
        addi    %r30, %r30, 0x60
1:      mr      %r3, %r31
        mr      %r4, %r30
        bl      fn_8016D8AC
        addi    %r31, %r31, 1
        addi    %r30, %r30, 0x24
        cmpwi   %r31, 6
        blt     1b
done:
        b       epilogue
        .org    0x8016DED4 - BASE
epilogue:
        lwz     %r0, 0x1C(%r1)          # 0x8016DED4
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm

        .set    GetPlayerSlotType, 0x8003241C
        .set    GetCostumeId, 0x80033198
        .set    SetCostumeId, 0x80033208
        .set    GetPlayerCharacter, 0x80032330
        .set    GetSubColor, 0x80033284
        .set    SetSubColor, 0x800332F4
        .set    NumCostumesForCKind, 0x80169238

        .org    0x300
        .globl  costume_bound_check
costume_bound_check:
        mflr    %r0                     # +0x000
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        li      %r31, 0
range:  mr      %r3, %r31               # +0x014: the costume range of slot r31
        call    GetPlayerSlotType
        cmpwi   %r3, 3                  # +0x028
        beq     next_range
        mr      %r3, %r31               # +0x030
        call    GetCostumeId
        mr      %r30, %r3               # +0x044
        mr      %r3, %r31
        call    GetPlayerCharacter
        call    NumCostumesForCKind     # +0x05C
        cmpw    %r30, %r3               # +0x06C
        blt     next_range
        mr      %r3, %r31               # +0x074
        li      %r4, 0
        call    SetCostumeId
next_range:
        addi    %r31, %r31, 1           # +0x08C
        cmpwi   %r31, 6
        blt     range
        li      %r31, 0                 # +0x098
clash:  mr      %r3, %r31               # +0x09C: slot r31 against every other
        call    GetPlayerSlotType
        cmpwi   %r3, 3                  # +0x0B0
        beq     next_clash
        mr      %r3, %r31               # +0x0B8
        call    GetPlayerCharacter
        mr      %r29, %r3               # +0x0CC
        mr      %r3, %r31
        call    GetCostumeId
        mr      %r28, %r3               # +0x0E4
        mr      %r3, %r31
        call    GetSubColor
        mr      %r27, %r3               # +0x0FC
        li      %r30, 0
other:  cmpw    %r30, %r31              # +0x104
        beq     next_other
        mr      %r3, %r30               # +0x10C
        call    GetPlayerSlotType
        cmpwi   %r3, 3                  # +0x120
        beq     next_other
        mr      %r3, %r30               # +0x128
        call    GetPlayerCharacter
        cmpw    %r3, %r29               # +0x13C
        bne     next_other
        mr      %r3, %r30               # +0x144
        call    GetCostumeId
        cmpw    %r3, %r28               # +0x158
        bne     next_other
        mr      %r3, %r30               # +0x160
        call    GetSubColor
        cmpw    %r3, %r27               # +0x174
        bne     next_other
        mr      %r3, %r30               # +0x17C
        addi    %r4, %r27, 1
        call    SetSubColor
next_other:
        addi    %r30, %r30, 1           # +0x194
        cmpwi   %r30, 6
        blt     other
next_clash:
        addi    %r31, %r31, 1           # +0x1A0
        cmpwi   %r31, 6
        blt     clash
        lmw     %r20, 0xB0(%r1)         # +0x1AC
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lwz     %r0, 0x1C(%r1)          # the replaced instruction
        nop
        .long   0                       # +0x1C4: the branch back
