# The two-boss event check at its guest address, written from its steps:
# the phase update, the one-down stage, the finish with its counter, and the
# player-out and time-up tests with their own copies of the lost ending.
        .globl  gm_801BE638
        .text
        .set    BASE, 0x801BE638
        .include "sub24d_guest.inc"

        # The lost-event ending, inline.
        .macro  end_lost
        lis     %r3, 0x804D
        lwz     %r3, 0x3EE0(%r3)
        lbz     %r0, 0x53B(%r3)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x53B(%r3)
        bl      lbAudioAx_80028B90
        lis     %r3, 0x804E
        lfs     %f1, -0x5388(%r3)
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
        .endm

start:
gm_801BE638:
        enter   72
        stw     %r31, 0x44(%r1)
        stw     %r30, 0x40(%r1)
        stw     %r29, 0x3C(%r1)
        stw     %r28, 0x38(%r1)
        stw     %r27, 0x34(%r1)
        mr      %r31, %r3
        lis     %r3, 0x804D
        lwz     %r30, 0x3EE0(%r3)
        bl      ftBossLib_8015C74C
        mr      %r29, %r3
        bl      ftBossLib_8015C7EC
        mr      %r28, %r3
        bl      ftBossLib_8015C92C
        mr      %r27, %r3
        # phase update
        lwz     %r0, 0x550(%r30)
        cmpwi   %r0, 1
        beq     phase1
        cmpwi   %r0, 0
        beq     phase0
        b       step3
phase1: li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     step3
        li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     step3
        li      %r0, 2
        stw     %r0, 0x550(%r30)
        li      %r0, 0
        stw     %r0, 0x540(%r30)
        b       step3
phase0: li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        ble     1f
        li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     step3
1:      li      %r0, 1
        stw     %r0, 0x550(%r30)
        li      %r0, 0
        stw     %r0, 0x540(%r30)
step3:  li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     up
        li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        ble     down
up:     li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        ble     one
        li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     step5
one:    li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        li      %r0, 2
        bgt     2f
        li      %r0, 1
2:      stw     %r0, 0x548(%r30)
        lwz     %r0, 0x540(%r30)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r3, 0x548(%r30)
        bl      ftBossLib_8015CB9C
        li      %r3, 6
        bl      gm_SetDbPauseFlag
3:      lwz     %r0, 0x540(%r30)
        cmpw    %r0, %r29
        bne     4f
        lis     %r3, 320000@ha
        addi    %r3, %r3, 320000@l
        bl      lbAudioAx_8002438C
        bl      ftBossLib_8015CC14
        li      %r3, 6
        bl      gm_ClearDbPauseFlag
        lis     %r3, 0x804E
        lfs     %f1, -0x5380(%r3)
        bl      gm_SetGameSpeed
4:      lwz     %r0, 0x540(%r30)
        add     %r4, %r29, %r28
        cmpw    %r0, %r4
        bne     5f
        lis     %r3, 0x804E
        lfs     %f1, -0x5388(%r3)
        bl      gm_SetGameSpeed
5:      lwz     %r3, 0x540(%r30)
        add     %r4, %r29, %r28
        cmpw    %r3, %r4
        bgt     step5
        addi    %r3, %r3, 1
        stw     %r3, 0x540(%r30)
        b       step5
down:   lwz     %r0, 0x540(%r30)
        cmpwi   %r0, 0
        bne     6f
        bl      gmVs_GetSceneController
        li      %r0, 0
        stb     %r0, 5(%r3)
        lwz     %r0, 0x548(%r30)
        cmpwi   %r0, 1
        li      %r0, 1
        bne     7f
        li      %r0, 2
7:      stw     %r0, 0x548(%r30)
        lwz     %r3, 0x548(%r30)
        bl      ftBossLib_8015CB9C
        li      %r3, 6
        bl      gm_SetDbPauseFlag
        li      %r3, 0
        bl      Player_80031790
        li      %r3, 0
        li      %r4, 1
        bl      Player_80036844
        bl      gm_GetFrameCount
        stw     %r3, 0x564(%r30)
        bl      gmVs_GetSceneController
        lbz     %r0, 0x24C8(%r3)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x24C8(%r3)
6:      lwz     %r0, 0x540(%r30)
        cmpw    %r0, %r29
        bne     8f
        lis     %r3, 320000@ha
        addi    %r3, %r3, 320000@l
        bl      lbAudioAx_8002438C
        bl      ftBossLib_8015CC14
        li      %r3, 6
        bl      gm_ClearDbPauseFlag
        lis     %r3, 0x804E
        lfs     %f1, -0x5380(%r3)
        bl      gm_SetGameSpeed
        mr      %r3, %r27
        bl      lbBgFlash_80020688
8:      lwz     %r3, 0x540(%r30)
        add     %r0, %r27, %r29
        cmpw    %r3, %r0
        blt     9f
        mr      %r3, %r31
        bl      gm_801BC4F4
        b       done
9:      cmpw    %r3, %r29
        blt     10f
        bl      lbAudioAx_80028B6C
10:     lwz     %r3, 0x540(%r30)
        li      %r0, 30
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     11f
        li      %r3, 0
        bl      Player_GetNametagSlotID
        clrlwi  %r4, %r3, 24
        lbz     %r3, 0x536(%r30)
        li      %r5, 2
        li      %r6, 30
        bl      gm_80167858
        li      %r3, 3
        li      %r4, 0
        bl      Camera_RequestQuake
11:     lwz     %r3, 0x540(%r30)
        add     %r0, %r27, %r29
        cmpw    %r3, %r0
        bgt     step5
        addi    %r3, %r3, 1
        stw     %r3, 0x540(%r30)
step5:  bl      Player_GetP1Stock
        cmpwi   %r3, 0
        bgt     12f
        end_lost
        b       done
12:     lis     %r3, 0x804D
        lwz     %r30, 0x3EE0(%r3)
        bl      gmVs_GetSceneController
        lbz     %r0, 0x53B(%r30)
        andi.   %r0, %r0, 0x80
        bne     done
        lbz     %r0, 0x24C8(%r3)
        andi.   %r0, %r0, 0x02
        beq     done
        bl      gm_8016AEEC
        cmpwi   %r3, 0
        bne     done
        bl      gm_8016AEFC
        clrlwi  %r0, %r3, 16
        cmplwi  %r0, 59
        bne     done
        end_lost
done:   lwz     %r27, 0x34(%r1)
        lwz     %r28, 0x38(%r1)
        lwz     %r29, 0x3C(%r1)
        lwz     %r30, 0x40(%r1)
        lwz     %r31, 0x44(%r1)
        leave   72
        pad_to  0x801BEA10
