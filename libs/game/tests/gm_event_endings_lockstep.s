# The event mode's won ending and sub-match ending at their guest addresses,
# written from their steps: the time result clamped to an hour and compared
# with the record unsigned, the knock-out sum with its slot types and the
# event-31 difference, and the saved clock with its signed floor.
        .globl  gm_801BC4F4
        .globl  gm_801BC670
        .text
        .set    BASE, 0x801BC4F4
        .include "sub24d_guest.inc"

start:
gm_801BC4F4:
        enter   56
        stmw    %r26, 0x20(%r1)
        mr      %r31, %r3
        lis     %r3, 0x804D
        lwz     %r30, 0x3EE0(%r3)
        lbz     %r29, 0x535(%r30)
        lbz     %r0, 0x53B(%r30)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x53B(%r30)
        mr      %r3, %r29
        bl      gmMainLib_8015CF5C
        mr      %r28, %r3
        lbz     %r0, 0x53B(%r30)
        andi.   %r0, %r0, 0x02
        beq     ko
        bl      gm_GetFrameCount
        lwz     %r4, 0x564(%r30)
        cmplwi  %r29, 49
        beq     1f
        add     %r4, %r4, %r3
1:      lis     %r5, 215999@ha
        addi    %r5, %r5, 215999@l
        cmplw   %r4, %r5
        blt     2f
        mr      %r4, %r5
2:      stw     %r4, 0x53C(%r30)
        addi    %r3, %r28, -1
        cmplw   %r3, %r4
        li      %r26, 1
        blt     tail
        li      %r26, 0
        b       tail
ko:     li      %r26, 0
        li      %r27, 1
4:      mr      %r3, %r27
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     5f
        li      %r3, 0
        mr      %r4, %r27
        bl      Player_GetKOsByPlayerIndex
        add     %r26, %r26, %r3
5:      addi    %r27, %r27, 1
        cmpwi   %r27, 5
        ble     4b
        cmplwi  %r29, 31
        bne     6f
        li      %r3, 0
        bl      pl_8003FBFC
        mr      %r27, %r3
        li      %r3, 0
        li      %r4, 1
        bl      Player_GetKOsByPlayerIndex
        subf    %r26, %r27, %r3
6:      stw     %r26, 0x53C(%r30)
        cmplw   %r26, %r28
        li      %r26, 1
        ble     tail
        li      %r26, 0
tail:   li      %r3, 0
        li      %r4, 1
        bl      Player_80036844
        bl      lbAudioAx_80028B90
        lis     %r3, 0x804E
        lfs     %f1, -0x5388(%r3)
        bl      gm_SetGameSpeed
        li      %r3, 2
        bl      gm_8016B33C
        cmpwi   %r26, 0
        beq     7f
        li      %r3, 325
        bl      gm_8016B364
        b       8f
7:      lis     %r3, 40000@ha
        addi    %r3, %r3, 40000@l
        bl      gm_8016B350
        li      %r3, 324
        bl      gm_8016B364
8:      bl      gm_8016B328
        mr      %r3, %r31
        bl      TUL_GObjFree
        lmw     %r26, 0x20(%r1)
        leave   56
        pad_to  0x801BC670

gm_801BC670:
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        lis     %r3, 0x804D
        lwz     %r31, 0x3EE0(%r3)
        lis     %r3, 0x804D
        lwz     %r3, 0x6900(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r30, 4(%r3)
        lbz     %r0, 0x53B(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x53B(%r31)
        lwz     %r0, 4(%r30)
        subfic  %r0, %r0, 120
        stw     %r0, 0x540(%r31)
        bl      gm_8016AEEC
        stw     %r3, 0x55C(%r31)
        bl      gm_8016AEFC
        clrlwi  %r3, %r3, 16
        stw     %r3, 0x560(%r31)
        lwz     %r3, 0x55C(%r31)
        lwz     %r0, 0(%r30)
        cmpw    %r3, %r0
        bge     1f
        stw     %r0, 0x55C(%r31)
        li      %r0, 0
        stw     %r0, 0x560(%r31)
1:      li      %r3, 0
        bl      Player_80036394
        cmpwi   %r3, 7
        li      %r0, 33
        bne     2f
        li      %r0, 19
2:      stb     %r0, 0x568(%r31)
        bl      gm_GetFrameCount
        lwz     %r0, 0x564(%r31)
        add     %r0, %r0, %r3
        stw     %r0, 0x564(%r31)
        li      %r3, 0
        li      %r4, 1
        bl      Player_80036844
        bl      lbAudioAx_80028B90
        lis     %r3, 0x804E
        lfs     %f1, -0x5388(%r3)
        bl      gm_SetGameSpeed
        li      %r3, 8
        bl      gm_8016B33C
        bl      gm_8016B328
        lwz     %r30, 0x20(%r1)
        lwz     %r31, 0x24(%r1)
        leave   40
        pad_to  0x801BC754
