# The event check won by two sleeping opponents, at its guest address,
# written from its steps on the guest registers: r30 tested as it stands
# when a slot has no entity, and the one lost ending every losing path
# branches to.
        .globl  gm_801BD46C
        .text
        .set    BASE, 0x801BD46C
        .include "sub24d_guest.inc"

start:
gm_801BD46C:
        enter   88
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        stw     %r29, 0x4C(%r1)
        stw     %r28, 0x48(%r1)
        mr      %r31, %r3
        li      %r29, 1
        li      %r28, 0
1:      cmpwi   %r29, 3
        bge     3f
        mr      %r3, %r29
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmplwi  %r3, 0
        beq     2f
        bl      ftLib_IsSleeping_8008731C
        mr      %r30, %r3
2:      cmpwi   %r30, 0
        beq     21f
        addi    %r28, %r28, 1
21:     addi    %r29, %r29, 1
        b       1b
3:      cmpwi   %r28, 2
        bne     4f
        mr      %r3, %r31
        bl      gm_801BC4F4
        b       9f
4:      li      %r30, 1
5:      cmpwi   %r30, 3
        bge     6f
        mr      %r3, %r30
        bl      Player_GetStocks
        cmpwi   %r3, 0
        ble     8f
        addi    %r30, %r30, 1
        b       5b
6:      bl      Player_GetP1Stock
        cmpwi   %r3, 0
        ble     8f
        lis     %r3, 0x804D
        lwz     %r3, 0x3EE0(%r3)
        addi    %r30, %r3, 0x530
        bl      gmVs_GetSceneController
        lbz     %r0, 0x0B(%r30)
        andi.   %r0, %r0, 0x80
        beq     61f
        li      %r0, 0
        b       7f
61:     lbz     %r0, 0x24C8(%r3)
        andi.   %r0, %r0, 0x02
        bne     62f
        li      %r0, 0
        b       7f
62:     bl      gm_8016AEEC
        cmpwi   %r3, 0
        beq     63f
        li      %r0, 0
        b       7f
63:     bl      gm_8016AEFC
        clrlwi  %r3, %r3, 16
        subfic  %r0, %r3, 59
        cntlzw  %r0, %r0
        srwi    %r0, %r0, 5
7:      cmpwi   %r0, 0
        beq     9f
8:      lis     %r3, 0x804D
        lwz     %r3, 0x3EE0(%r3)
        li      %r4, 0
        lbz     %r0, 0x53B(%r3)
        rlwimi  %r0, %r4, 6, 25, 25
        stb     %r0, 0x53B(%r3)
        bl      lbAudioAx_80028B90
        lfs     %f1, -0x4D68(%r2)
        bl      gm_SetGameSpeed
        li      %r3, 6
        bl      gm_8016B33C
        li      %r3, 328
        bl      gm_8016B364
        li      %r3, 40
        bl      gm_8016B378
        bl      gm_8016B328
        mr      %r3, %r31
        bl      TUL_GObjFree
9:      lwz     %r0, 0x5C(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        lwz     %r29, 0x4C(%r1)
        lwz     %r28, 0x48(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
