# The match set-up, the boss battle's per-frame proc, the second boss's player record, the flash and push stages' match
# callbacks, the adventure match's loads, the run record's reset, the scene's enter data, the costume pick
# and the bookkeeping after a match of the shared single-player match logic,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  fn_8017C0C8
        .set    BASE, 0x8017C0C8
        .set    BOSS_STAMINA, 0x804706CC

# The second boss: a player record at sp + 8 filled from the first boss's
# settings, then entered into slot 1.
fn_8017C0C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        addi    %r3, %r1, 8
        bl      gm_SetupPlayerDefaults
        li      %r0, 1
        stb     %r0, 9(%r1)
        stb     %r0, 10(%r1)
        li      %r0, 4
        stb     %r0, 22(%r1)
        li      %r3, 2
        bl      Player_GetCpuLevel
        stb     %r3, 23(%r1)
        li      %r3, 2
        bl      Player_GetCpuType
        stb     %r3, 22(%r1)
        li      %r3, 2
        bl      Player_GetAttackRatio
        stfs    %f1, 32(%r1)
        li      %r3, 2
        bl      Player_GetUnk50
        stfs    %f1, 36(%r1)
        li      %r0, 0
        stb     %r0, 11(%r1)
        li      %r0, 30
        stb     %r0, 8(%r1)
        li      %r0, 4
        stb     %r0, 17(%r1)
        lbz     %r0, 20(%r1)
        ori     %r0, %r0, 0x01
        stb     %r0, 20(%r1)
        lis     %r4, BOSS_STAMINA@ha
        lwz     %r0, BOSS_STAMINA@l(%r4)
        sth     %r0, 28(%r1)
        lbz     %r0, 21(%r1)
        ori     %r0, %r0, 0x20
        stb     %r0, 21(%r1)
        lbz     %r0, 21(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 21(%r1)
        lbz     %r0, 21(%r1)
        ori     %r0, %r0, 0x20
        stb     %r0, 21(%r1)
        li      %r0, 1
        stb     %r0, 14(%r1)
        li      %r3, 1
        addi    %r4, %r1, 8
        bl      gm_8016EDDC
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x8017C1A4 - BASE
# The boss battle's per-frame proc: r31 the state record, r30..r27 the
# boss's four durations u, v, w, x, r26 the player's name slot.
fn_8017C1A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 0x28(%r1)
        lis     %r31, 0x8047
        addi    %r31, %r31, 0x06C0
        bl      ftBossLib_8015C74C
        mr      %r30, %r3
        bl      ftBossLib_8015C7EC
        mr      %r29, %r3
        bl      ftBossLib_8015C88C
        mr      %r28, %r3
        bl      ftBossLib_8015C9CC
        mr      %r27, %r3
        lwz     %r0, 0(%r31)
        cmplwi  %r0, 7
        bgt     done
        cmplwi  %r0, 0
        beq     s0
        cmplwi  %r0, 2
        beq     s2
        cmplwi  %r0, 3
        beq     s3
        cmplwi  %r0, 1
        beq     s1
        cmplwi  %r0, 4
        beq     s4
        cmplwi  %r0, 5
        beq     s5
        cmplwi  %r0, 6
        beq     s6
        b       s7

s0:     lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     s0_wait
        bl      gmVs_GetSceneController
        lbz     %r0, 0x24CA(%r3)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0x24CA(%r3)
        li      %r0, 0
        stb     %r0, 5(%r3)
        lis     %r3, 0x8
        addi    %r3, %r3, 0x1650
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        bl      ftLib_DisableAllInput
        li      %r0, 1
        stw     %r0, 8(%r31)
        b       done
s0_wait:
        bl      ftBossLib_IsVastrumEntry
        cmpwi   %r3, 0
        bne     done
        li      %r0, 2
        stw     %r0, 0(%r31)
        b       done

s2:     bl      gmVs_GetSceneController
        li      %r0, 1
        stb     %r0, 5(%r3)
        li      %r3, 0
        bl      Stage_80225074
        bl      ftLib_EnableAllInput
        bl      ftBossLib_8015CC14
        li      %r0, 3
        stw     %r0, 0(%r31)
        b       done

s3:     li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     s3_alive
        b       to_finish
s3_alive:
        li      %r3, 2
        bl      Player_GetRemainingHP
        lis     %r4, k_magic@ha
        lfd     %f2, k_magic@l(%r4)
        xoris   %r0, %r3, 0x8000
        stw     %r0, 0x24(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        lfd     %f1, 0x20(%r1)
        fsubs   %f1, %f1, %f2
        lwz     %r0, 12(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        lfd     %f3, 0x20(%r1)
        fsubs   %f3, %f3, %f2
        lis     %r4, k_half@ha
        lfs     %f4, k_half@l(%r4)
        fmuls   %f3, %f4, %f3
        fcmpo   %cr0, %f3, %f1
        cror    2, 0, 3
        beq     done
        bl      fn_8017EDDC
        cmpwi   %r3, 0
        beq     done
        li      %r0, 1
        stw     %r0, 0(%r31)
        li      %r0, 0
        stw     %r0, 8(%r31)
        b       done

s1:     lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     s1_one
        bl      gmVs_GetSceneController
        bl      lbAudioAx_800236DC
        li      %r3, 473
        bl      ftBossLib_8015CA6C
        li      %r3, 0
        li      %r4, 1
        bl      Player_SetMoreFlagsBit4
        li      %r3, 0
        li      %r4, 1
        bl      Player_SetMoreFlagsBit3
        li      %r3, 0
        bl      Player_GetEntity
        bl      ft_80087C58
        stw     %r3, 16(%r31)
        li      %r3, 0
        bl      Player_GetEntity
        li      %r4, 2
        bl      ft_80087C64
        li      %r3, 2
        bl      Player_GetEntity
        bl      ft_80087C58
        stw     %r3, 20(%r31)
        li      %r3, 2
        bl      Player_GetEntity
        li      %r4, 2
        bl      ft_80087C64
        li      %r0, 1
        stw     %r0, 8(%r31)
        b       done
s1_one: cmpwi   %r0, 1
        bne     s1_wait
        lis     %r3, 0x8
        addi    %r3, %r3, 0x1651
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        bl      fn_8017C0C8
        li      %r0, 2
        stw     %r0, 8(%r31)
        b       done
s1_wait:
        bl      ftBossLib_8015C2A8
        cmpwi   %r3, 0
        bne     done
        bl      gmVs_GetSceneController
        li      %r3, 0
        bl      Stage_80225074
        bl      ftBossLib_8015CB7C
        li      %r3, 0
        li      %r4, 0
        bl      Player_SetMoreFlagsBit4
        li      %r3, 0
        li      %r4, 0
        bl      Player_SetMoreFlagsBit3
        li      %r3, 0
        bl      Player_GetEntity
        lwz     %r4, 16(%r31)
        bl      ft_80087C64
        li      %r3, 2
        bl      Player_GetEntity
        lwz     %r4, 20(%r31)
        bl      ft_80087C64
        bl      ftBossLib_8015CC14
        li      %r0, 4
        stw     %r0, 0(%r31)
        b       done

s4:     li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     s4_some
        li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     s4_some
        b       to_finish
s4_some:
        li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        ble     s4_one
        li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     done
s4_one: li      %r0, 6
        stw     %r0, 0(%r31)
        li      %r0, 0
        stw     %r0, 8(%r31)
        b       done

s5:     li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     done
        li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     done
        b       to_finish

s6:     li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        li      %r0, 1
        bgt     s6_ko
        li      %r0, 2
s6_ko:  stw     %r0, 4(%r31)
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     s6_u
        lwz     %r3, 4(%r31)
        bl      ftBossLib_8015CB9C
        li      %r3, 6
        bl      gm_SetDbPauseFlag
        b       s6_step3
s6_u:   cmpw    %r0, %r30
        bne     s6_uv
        lis     %r3, 0x5
        addi    %r3, %r3, -0x1E00
        bl      lbAudioAx_8002438C
        bl      ftBossLib_8015CC14
        li      %r3, 6
        bl      gm_ClearDbPauseFlag
        lis     %r3, k_half@ha
        lfs     %f1, k_half@l(%r3)
        bl      gm_SetGameSpeed
        b       s6_step3
s6_uv:  add     %r4, %r30, %r29
        cmpw    %r0, %r4
        blt     s6_step3
        lis     %r3, k_one@ha
        lfs     %f1, k_one@l(%r3)
        bl      gm_SetGameSpeed
        li      %r0, 5
        stw     %r0, 0(%r31)
s6_step3:
        li      %r3, 2
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     s6_alive
        li      %r3, 1
        bl      Player_GetRemainingHP
        cmpwi   %r3, 0
        bgt     s6_alive
        b       to_finish
s6_alive:
        lwz     %r3, 8(%r31)
        add     %r4, %r30, %r29
        cmpw    %r3, %r4
        bgt     done
        addi    %r3, %r3, 1
        stw     %r3, 8(%r31)
        b       done

s7:     lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        bne     s7_u
        bl      gmVs_GetSceneController
        li      %r0, 0
        stb     %r0, 5(%r3)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 2
        li      %r0, 2
        bne     s7_ko
        li      %r0, 1
s7_ko:  stw     %r0, 4(%r31)
        lwz     %r3, 4(%r31)
        bl      ftBossLib_8015CB9C
        li      %r3, 6
        bl      gm_SetDbPauseFlag
        li      %r3, 0
        bl      Player_80031790
        li      %r3, 0
        li      %r4, 1
        bl      Player_80036844
        bl      gmVs_GetSceneController
        lbz     %r0, 0x24C8(%r3)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0x24C8(%r3)
        b       s7_step3
s7_u:   cmpw    %r0, %r30
        bne     s7_h
        lis     %r3, 0x5
        addi    %r3, %r3, -0x1E00
        bl      lbAudioAx_8002438C
        bl      ftBossLib_8015CC14
        li      %r3, 6
        bl      gm_ClearDbPauseFlag
        lis     %r3, k_half@ha
        lfs     %f1, k_half@l(%r3)
        bl      gm_SetGameSpeed
        mr      %r3, %r28
        bl      lbBgFlash_80020688
        b       s7_step3
s7_h:   add     %r4, %r30, %r28
        cmpw    %r0, %r4
        bne     s7_e
        mr      %r3, %r27
        bl      lbBgFlash_800205F0
        b       s7_step3
s7_e:   add     %r4, %r4, %r27
        cmpw    %r0, %r4
        blt     s7_step3
        bl      lbAudioAx_80028B90
        lis     %r3, k_one@ha
        lfs     %f1, k_one@l(%r3)
        bl      gm_SetGameSpeed
        li      %r3, 8
        bl      gm_8016B33C
        bl      gm_8016B328
        b       done
s7_step3:
        lwz     %r0, 8(%r31)
        cmpw    %r0, %r30
        blt     s7_q
        bl      lbAudioAx_80028B6C
s7_q:   lwz     %r0, 8(%r31)
        add     %r4, %r30, %r28
        cmpw    %r0, %r4
        bgt     s7_inc
        li      %r4, 30
        divw    %r3, %r0, %r4
        mullw   %r3, %r3, %r4
        subf.   %r3, %r3, %r0
        bne     s7_inc
        li      %r3, 0
        bl      Player_GetNametagSlotID
        clrlwi  %r26, %r3, 24
        li      %r3, 0
        bl      Player_GetPadPort
        mr      %r4, %r26
        li      %r5, 2
        li      %r6, 30
        bl      gm_80167858
        li      %r3, 3
        li      %r4, 0
        bl      Camera_RequestQuake
s7_inc: lwz     %r3, 8(%r31)
        add     %r4, %r30, %r28
        add     %r4, %r4, %r27
        cmpw    %r3, %r4
        bgt     done
        addi    %r3, %r3, 1
        stw     %r3, 8(%r31)
        b       done
to_finish:
        li      %r0, 7
        stw     %r0, 0(%r31)
        li      %r0, 0
        stw     %r0, 8(%r31)
done:   lmw     %r26, 0x28(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x8017C71C - BASE
# The match-start callback of a boss match: the proc, the state reset and
# the boss's stamina.
fn_8017C71C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        li      %r3, 15
        li      %r4, 17
        li      %r5, 0
        bl      GObj_Create
        lis     %r4, 0x8018
        addi    %r4, %r4, -0x3E5C       # fn_8017C1A4
        li      %r5, 21
        bl      TUL_GObj_SetupProc
        lis     %r4, 0x8047
        addi    %r4, %r4, 0x06C0
        li      %r0, 0
        li      %r6, 1
        stw     %r0, 0(%r4)
        stw     %r6, 4(%r4)
        stw     %r0, 8(%r4)
        bl      gm_8017E068
        bl      ftBossLib_8015C530
        lis     %r4, 0x8047
        addi    %r4, %r4, 0x06C0
        stw     %r3, 12(%r4)
        li      %r3, 2
        lwz     %r4, 12(%r4)
        bl      Player_SetOtherStamina
        li      %r3, 28
        li      %r4, 0
        bl      ftLib_LoadFighterCostume
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .org    0x8017C7A0 - BASE
# The flash stage: the flash, then the controller's value by the ground.
fn_8017C7A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 48
        bl      lbBgFlash_8002063C
        bl      Ground_801C1DAC
        cmpwi   %r3, 0
        beq     flash_plain
        lis     %r3, 0x8
        addi    %r3, %r3, -0x37A2       # 510046
        bl      gm_8016B350
        b       flash_out
flash_plain:
        lis     %r3, 0x1
        addi    %r3, %r3, -0x63B8       # 40008
        bl      gm_8016B350
flash_out:
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x8017C7EC - BASE
# The push stage: the value for the player's kind into the controller.
fn_8017C7EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stmw    %r30, 8(%r1)
        bl      fn_8017DF28
        mr      %r31, %r3
        bl      gmVs_GetSceneState
        mr      %r30, %r3
        lbz     %r3, 0(%r31)
        extsb   %r3, %r3
        bl      grPushOn_80219230
        stw     %r3, 0x28(%r30)
        lmw     %r30, 8(%r1)
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .org    0x8017C838 - BASE
# An adventure match's costume loads: a list of three kinds in the frame at
# sp + 0x10 by the stage kind, then the quake scale.  r31 = the adventure
# record (then the list index).
gm_8017C838:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r30, 0x18(%r1)
        bl      gm_GetAdventureData
        mr      %r31, %r3
        bl      gmVs_GetSceneController
        li      %r0, 33
        stb     %r0, 0x10(%r1)
        stb     %r0, 0x11(%r1)
        stb     %r0, 0x12(%r1)
        lhz     %r0, 0x24D6(%r3)
        cmplwi  %r0, 59
        beq     k59
        cmplwi  %r0, 63
        beq     k63
        cmplwi  %r0, 68
        beq     k68
        cmplwi  %r0, 72
        beq     k72
        cmplwi  %r0, 76
        beq     k76
        cmplwi  %r0, 78
        bne     loads
        li      %r0, 29
        stb     %r0, 0x10(%r1)
        li      %r0, 30
        stb     %r0, 0x11(%r1)
        b       loads
k59:    li      %r0, 14
        b       k_first
k63:    li      %r0, 6
k_first:
        stb     %r0, 0x10(%r1)
        b       loads
k68:    li      %r0, 4
        stb     %r0, 0x10(%r1)
        lbz     %r0, 0(%r31)
        xori    %r0, %r0, 4
        lbz     %r3, 1(%r31)
        or.     %r0, %r0, %r3
        li      %r3, 0
        bne     k68_hats
        li      %r3, 1
k68_hats:
        bl      ftLib_LoadPuvelHats
        b       loads
k72:    li      %r0, 12
        stb     %r0, 0x10(%r1)
        li      %r3, 24
        bl      gm_IsCKindUnlocked
        cmpwi   %r3, 0
        beq     k72_15
        li      %r0, 23
        stb     %r0, 0x11(%r1)
k72_15: li      %r3, 15
        bl      gm_IsCKindUnlocked
        cmpwi   %r3, 0
        beq     loads
        li      %r0, 15
        stb     %r0, 0x12(%r1)
        b       loads
k76:    li      %r0, 10
        stb     %r0, 0x10(%r1)
        li      %r0, 11
        stb     %r0, 0x11(%r1)
loads:  li      %r31, 0
load_one:
        addi    %r3, %r1, 0x10
        lbzx    %r0, %r3, %r31
        cmplwi  %r0, 33
        beq     load_next
        lbzx    %r3, %r3, %r31
        extsb   %r3, %r3
        bl      ftLib_LoadFighterAllCostumes
load_next:
        addi    %r31, %r31, 1
        cmpwi   %r31, 3
        blt     load_one
        lis     %r3, k_fifth@ha
        lfs     %f1, k_fifth@l(%r3)
        bl      Camera_SetQuakeScale
        lmw     %r30, 0x18(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x8017C984 - BASE
# The run record's reset: its first 116 bytes.
gm_8017C984:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 116
        bl      memzero
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# The enter data of the scene before the next match, from the run record and
# the per-mode table (no bound on the mode index).
gm_8017C9A8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 0x24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        clrlwi  %r29, %r5, 24
        lwz     %r0, 24(%r30)
        stw     %r0, 0(%r31)
        stw     %r29, 8(%r31)
        lbz     %r0, 0(%r30)
        extsb   %r0, %r0
        stw     %r0, 16(%r31)
        lbz     %r0, 3(%r30)
        stb     %r0, 20(%r31)
        lbz     %r0, 4(%r30)
        stb     %r0, 21(%r31)
        bl      gm_801623D8
        sth     %r3, 24(%r31)
        mulli   %r0, %r29, 5
        lbz     %r3, 2(%r30)
        add     %r0, %r0, %r3
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x7C08
        lbzx    %r0, %r4, %r0
        sth     %r0, 22(%r31)
        lmw     %r29, 0x24(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x8017CA38 - BASE
# The continue screen's exit: a continue counted and the stage again, or the
# run's end with its records and a possible challenger.  r31 = the exit
# data, r30 = the run, r29 = the selection, r28 = the mode index (then the
# challenger).
gm_8017CA38:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 0x18(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        clrlwi  %r28, %r6, 24
        lhz     %r0, 24(%r31)
        sth     %r0, 20(%r30)
        lhz     %r3, 20(%r30)
        bl      gm_801623FC
        lwz     %r0, 12(%r31)
        cmplwi  %r0, 0
        beq     ce_end
        lwz     %r3, 4(%r31)
        li      %r4, 1
        bl      lbTime_8000AEC8
        stw     %r3, 24(%r30)
        lbz     %r0, 1(%r29)
        stb     %r0, 5(%r30)
        lbz     %r3, 13(%r30)
        li      %r4, 1
        bl      lbTime_8000AF74
        stb     %r3, 13(%r30)
        lbz     %r3, 7(%r30)
        bl      gm_SetNextGameModeStateId
        b       ce_out
ce_end: mr      %r3, %r28
        li      %r4, 0
        bl      gm_80173224
        clrlwi  %r28, %r3, 24
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 5
        beq     ce_m5
        cmplwi  %r0, 4
        beq     ce_m4
        cmplwi  %r0, 3
        bne     ce_common
        lbz     %r3, 0(%r30)
        extsb   %r3, %r3
        lwz     %r4, 4(%r31)
        bl      fn_80162BFC
        b       ce_common
ce_m5:  lbz     %r3, 0(%r30)
        lwz     %r4, 4(%r31)
        bl      fn_80162FF4
        b       ce_common
ce_m4:  lbz     %r3, 0(%r30)
        lwz     %r4, 4(%r31)
        bl      fn_80162DF8
ce_common:
        bl      Ground_801C5A60
        bl      fn_8017DF90
        clrlwi  %r3, %r3, 24
        li      %r4, 0
        bl      gm_8017390C
        bl      gm_80173EEC
        li      %r3, 64
        bl      gm_80172898
        cmplwi  %r28, 33
        bne     ce_challenger
        li      %r3, 1
        lbz     %r4, 3(%r30)
        bl      gm_80173754
        cmpwi   %r3, 0
        bne     ce_out
        li      %r3, 1
        bl      gm_ChangeGameModeAfterCurrentScene
        b       ce_out
ce_challenger:
        lbz     %r3, 0(%r30)
        lbz     %r4, 1(%r30)
        lbz     %r5, 3(%r30)
        lbz     %r6, 4(%r30)
        mr      %r7, %r28
        li      %r8, 1
        bl      gm_InitChallengerData
        li      %r3, 20
        bl      gm_ChangeGameModeAfterCurrentScene
ce_out: lmw     %r28, 0x18(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x8017CBAC - BASE
# A won run: the character's records in the mode's save data, then the save
# and the next mode.  r31 = the run, r30 = the selection, r29 = the mode,
# r28 = the character's place.
gm_8017CBAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 0x18(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        clrlwi  %r29, %r5, 24
        lbz     %r3, 0(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r28, %r3, 24
        bl      Ground_801C5A60
        cmplwi  %r29, 23
        beq     won23
        cmplwi  %r29, 22
        beq     won22
        cmplwi  %r29, 21
        beq     won21
        b       won_save
won23:
        mr      %r3, %r28
        bl      gmMainLib_8015D384
        lbz     %r3, 0(%r31)
        lwz     %r4, 24(%r31)
        bl      fn_80162FF4
        li      %r3, 31
        bl      gm_80164430
        cmpwi   %r3, 0
        bne     won23_best
        li      %r3, 31
        bl      gm_80164504
won23_best:
        mr      %r3, %r28
        bl      gmMainLib_8015D3E4
        lbz     %r0, 0(%r3)
        lbz     %r4, 2(%r31)
        cmplw   %r0, %r4
        bge     won23_top
        stb     %r4, 0(%r3)
won23_top:
        mr      %r3, %r28
        bl      gmMainLib_8015D3FC
        lbz     %r0, 2(%r31)
        cmplwi  %r0, 4
        bne     won_save
        cmpwi   %r3, 0
        beq     won23_set
        lbz     %r0, 1(%r30)
        cmpw    %r0, %r3
        bge     won_save
won23_set:
        mr      %r3, %r28
        lbz     %r4, 1(%r30)
        bl      gmMainLib_8015D418
        b       won_save
won22:
        mr      %r3, %r28
        bl      gmMainLib_8015D25C
        lbz     %r3, 0(%r31)
        lwz     %r4, 24(%r31)
        bl      fn_80162DF8
won22_best:
        mr      %r3, %r28
        bl      gmMainLib_8015D2BC
        lbz     %r0, 0(%r3)
        lbz     %r4, 2(%r31)
        cmplw   %r0, %r4
        bge     won22_top
        stb     %r4, 0(%r3)
won22_top:
        mr      %r3, %r28
        bl      gmMainLib_8015D2D4
        lbz     %r0, 2(%r31)
        cmplwi  %r0, 4
        bne     won_save
        cmpwi   %r3, 0
        beq     won22_set
        lbz     %r0, 1(%r30)
        cmpw    %r0, %r3
        bge     won_save
won22_set:
        mr      %r3, %r28
        lbz     %r4, 1(%r30)
        bl      gmMainLib_8015D2F0
        b       won_save
won21:
        mr      %r3, %r28
        bl      gmMainLib_8015D134
        lbz     %r3, 0(%r31)
        extsb   %r3, %r3
        lwz     %r4, 24(%r31)
        bl      fn_80162BFC
won21_best:
        mr      %r3, %r28
        bl      gmMainLib_8015D194
        lbz     %r0, 0(%r3)
        lbz     %r4, 2(%r31)
        cmplw   %r0, %r4
        bge     won21_top
        stb     %r4, 0(%r3)
won21_top:
        mr      %r3, %r28
        bl      gmMainLib_8015D1AC
        lbz     %r0, 2(%r31)
        cmplwi  %r0, 4
        bne     won_save
        cmpwi   %r3, 0
        beq     won21_set
        lbz     %r0, 1(%r30)
        cmpw    %r0, %r3
        bge     won_save
won21_set:
        mr      %r3, %r28
        lbz     %r4, 1(%r30)
        bl      gmMainLib_8015D1C8
        b       won_save
won_save:
        bl      lbCardNew_AllocWorkArea
        li      %r3, 0
        bl      lbCardGame_LoadArchive
        bl      lbCardGame_SaveChanges
        mr      %r3, %r29
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
        lmw     %r28, 0x18(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x8017CD94 - BASE
# The costume pick: the run's costume callback modulo the kind's costumes.
gm_8017CD94:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 0x18(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r29, %r6
        clrlwi  %r3, %r4, 24
        bl      gm_GetNumCostumesForCKind
        clrlwi  %r28, %r3, 24
        lwz     %r12, 84(%r31)
        cmplwi  %r12, 0
        bne     pick_call
        li      %r3, 0
        b       pick_out
pick_call:
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        clrlwi  %r3, %r30, 24
        lbz     %r4, 2(%r31)
        clrlwi  %r5, %r29, 24
        bctrl
        clrlwi  %r0, %r3, 24
        cmplwi  %r28, 0
        beq     pick_none
        divwu   %r3, %r0, %r28
        mullw   %r3, %r3, %r28
        subf    %r3, %r3, %r0
        b       pick_out
pick_none:
        li      %r3, 0
pick_out:
        lmw     %r28, 0x18(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x8017CE34 - BASE
# The match set-up.  r31 = S, r30 = D, r29 = the opponents, r28..r26 = the
# three byte arguments, r25 = the rules word, r24 = the stage kind, r23 = the
# stage number's low byte, r22 = the outcome selector, r21 = the entry, r20
# = the level, r19 = the type, r18 = the bosses, r17 = the place, r16..r14
# scratch kept over calls; f31, f30 = the two ratios.
gm_8017CE34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -208(%r1)
        stfd    %f31, 0x80(%r1)
        stfd    %f30, 0x78(%r1)
        stmw    %r14, 0x88(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        clrlwi  %r28, %r6, 24
        clrlwi  %r27, %r7, 24
        clrlwi  %r26, %r8, 24
        mr      %r25, %r9
        mr      %r24, %r10
        lwz     %r0, 0xD8(%r1)
        clrlwi  %r23, %r0, 24
        lwz     %r22, 0xDC(%r1)
        li      %r0, 1
        stb     %r0, 12(%r30)
        bl      fn_8017E21C
        mr      %r3, %r31
        bl      fn_8016F030
        lis     %r0, 0x3F80
        stw     %r0, 48(%r31)
        lbz     %r0, 4(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 4(%r31)
        cmpwi   %r22, 2
        bne     su_out1
        li      %r0, 2
        stb     %r0, 10(%r31)
        b       su_bits
su_out1:
        cmpwi   %r22, 1
        bne     su_out0
        li      %r0, 3
        stb     %r0, 10(%r31)
        b       su_bits
su_out0:
        cmpwi   %r22, 0
        bne     su_bits
        li      %r0, 0
        stb     %r0, 10(%r31)
su_bits:
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 1(%r31)
        lbz     %r0, 4(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 4(%r31)
        lbz     %r0, 4(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 4(%r31)
        lbz     %r0, 2(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 2(%r31)
        lbz     %r3, 11(%r30)
        lbz     %r0, 0(%r31)
        rlwimi  %r0, %r3, 2, 27, 29
        stb     %r0, 0(%r31)
        cmplwi  %r25, 0
        beq     su_noword
        stw     %r25, 16(%r31)
        lbz     %r0, 0(%r31)
        ori     %r0, %r0, 0x02
        stb     %r0, 0(%r31)
        b       su_total
su_noword:
        lbz     %r0, 0(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0(%r31)
su_total:
        lwz     %r0, 24(%r30)
        stw     %r0, 24(%r31)
        sth     %r24, 14(%r31)
        lwz     %r12, 72(%r30)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        bctrl
        stb     %r3, 11(%r31)
        li      %r0, -1
        stw     %r0, 32(%r31)
        stw     %r0, 36(%r31)
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 33
        bne     su_flags
        lbz     %r0, 1(%r29)
        cmplwi  %r0, 33
        bne     su_flags
        lbz     %r0, 2(%r29)
        cmplwi  %r0, 33
        bne     su_flags
        lbz     %r0, 5(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 5(%r31)
su_flags:
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x01
        beq     su_f20
        lbz     %r0, 2(%r31)
        ori     %r0, %r0, 0x01
        stb     %r0, 2(%r31)
su_f20: lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x20
        beq     su_f80
        lbz     %r0, 4(%r31)
        ori     %r0, %r0, 0x04
        stb     %r0, 4(%r31)
su_f80: lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x80
        beq     su_stocks
        li      %r0, 5
        stb     %r0, 12(%r30)
        lbz     %r0, 9(%r30)
        cmplwi  %r0, 3
        beq     su_v3
        cmplwi  %r0, 2
        beq     su_v2
        cmplwi  %r0, 1
        bne     su_stocks
        lis     %r3, 0x8016
        addi    %r3, %r3, 0x5290
        stw     %r3, 0x3C(%r31)
        li      %r0, 1
        stb     %r0, 9(%r31)
        lbz     %r0, 3(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 3(%r31)
        lbz     %r0, 108(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 108(%r31)
        b       su_stocks
su_v3:  li      %r0, 2
        stb     %r0, 9(%r31)
        li      %r0, 9
        stb     %r0, 7(%r31)
        lbz     %r0, 4(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 4(%r31)
        lis     %r3, 0x8018
        addi    %r3, %r3, -0x3860
        stw     %r3, 0x50(%r31)
        li      %r0, 48
        stb     %r0, 13(%r31)
        b       su_stocks
su_v2:  li      %r0, 3
        stb     %r0, 9(%r31)
        lis     %r3, 0x8018
        addi    %r3, %r3, -0x3814
        stw     %r3, 0x44(%r31)
su_stocks:
        lbz     %r0, 8(%r30)
        extsb.  %r0, %r0
        li      %r6, 1
        blt     su_kind
        lbz     %r6, 5(%r30)
su_kind:
        lbz     %r4, 0(%r30)
        cmplwi  %r4, 18
        bne     su_kind2
        lbz     %r0, 18(%r30)
        cmplwi  %r0, 0
        beq     su_kind2
        li      %r4, 19
        b       su_human
su_kind2:
        lbz     %r0, 8(%r30)
        extsb.  %r0, %r0
        bge     su_human
        lbz     %r0, 9(%r30)
        cmplwi  %r0, 1
        bne     su_human
        cmplwi  %r4, 14
        bne     su_human
        li      %r4, 32
su_human:
        addi    %r3, %r31, 96
        lbz     %r5, 1(%r30)
        lbz     %r7, 3(%r30)
        bl      gm_SetupHumanPlayer
        lbz     %r0, 4(%r30)
        stb     %r0, 106(%r31)
        lbz     %r0, 10(%r30)
        stb     %r0, 102(%r31)
        li      %r5, 0
        lwz     %r12, 88(%r30)
        cmplwi  %r12, 0
        beq     su_allies
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        li      %r5, 0
        bctrl
        clrlwi  %r5, %r3, 24
su_allies:
        addi    %r3, %r31, 96
        addi    %r4, %r30, 36
        bl      fn_8017DD7C
        addi    %r21, %r3, 1
        li      %r0, 1
        stb     %r0, 8(%r31)
        lwz     %r12, 100(%r30)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        bctrl
        fmr     %f31, %f1
        lwz     %r12, 104(%r30)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        bctrl
        fmr     %f30, %f1
        li      %r17, 0
su_costume:
        lbzx    %r3, %r29, %r17
        bl      gm_GetNumCostumesForCKind
        clrlwi  %r16, %r3, 24
        li      %r0, 0
        lwz     %r12, 84(%r30)
        cmplwi  %r12, 0
        beq     su_choice
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        mr      %r5, %r17
        bctrl
        clrlwi  %r0, %r3, 24
        cmplwi  %r16, 0
        beq     su_nochoice
        divwu   %r3, %r0, %r16
        mullw   %r3, %r3, %r16
        subf    %r0, %r3, %r0
        b       su_choice
su_nochoice:
        li      %r0, 0
su_choice:
        addi    %r3, %r1, 0x58
        stbx    %r0, %r3, %r17
        addi    %r17, %r17, 1
        cmplwi  %r17, 3
        blt     su_costume
        frsp    %f31, %f31
        frsp    %f30, %f30
        li      %r20, 0
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x08
        beq     su_colours
        lbz     %r0, 17(%r30)
        cmplwi  %r0, 0
        beq     su_queue
        mr      %r3, %r31
        bl      gm_8016A21C
        li      %r20, 0
        li      %r0, 0
        stb     %r0, 17(%r30)
        b       su_colours
su_queue:
        li      %r16, 0
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 33
        beq     su_q1
        addi    %r16, %r16, 1
su_q1:  lbz     %r0, 1(%r29)
        cmplwi  %r0, 33
        beq     su_q2
        addi    %r16, %r16, 1
su_q2:  lbz     %r0, 2(%r29)
        cmplwi  %r0, 33
        beq     su_q3
        addi    %r16, %r16, 1
su_q3:  li      %r0, 3
        stb     %r0, 12(%r30)
        lwz     %r12, 76(%r30)
        cmplwi  %r12, 0
        beq     su_qkind
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        li      %r5, 0
        bctrl
        clrlwi  %r20, %r3, 24
su_qkind:
        li      %r15, 0
        li      %r14, 0
        li      %r17, 0
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 4
        beq     su_qcall
        cmplwi  %r0, 27
        beq     su_q27
        cmplwi  %r0, 28
        beq     su_q27
        cmplwi  %r0, 13
        bne     su_qcall
        lbz     %r0, 1(%r29)
        cmplwi  %r0, 13
        bne     su_q13
        lbz     %r0, 2(%r29)
        cmplwi  %r0, 13
        beq     su_qcall
su_q13: li      %r14, 2
        b       su_qcall
su_q27: lbz     %r0, 0(%r31)
        li      %r3, 6
        rlwimi  %r0, %r3, 2, 27, 29
        stb     %r0, 0(%r31)
        li      %r0, 0
        stb     %r0, 0x58(%r1)
        li      %r15, 1
        li      %r14, 1
        li      %r17, 1
        li      %r16, 5
su_qcall:
        mr      %r3, %r24
        bl      Stage_8022519C
        bl      Ground_801C5AD0
        li      %r0, 0
        stw     %r0, 8(%r1)
        lbz     %r0, 0(%r30)
        stw     %r0, 12(%r1)
        lbz     %r0, 1(%r30)
        stw     %r0, 16(%r1)
        stw     %r20, 20(%r1)
        stw     %r28, 24(%r1)
        stw     %r16, 28(%r1)
        stw     %r3, 32(%r1)
        stw     %r26, 36(%r1)
        stw     %r27, 40(%r1)
        lbz     %r3, 0(%r29)
        extsb   %r3, %r3
        lbz     %r4, 1(%r29)
        extsb   %r4, %r4
        lbz     %r5, 2(%r29)
        extsb   %r5, %r5
        lbz     %r6, 0x58(%r1)
        lbz     %r7, 0x59(%r1)
        lbz     %r8, 0x5A(%r1)
        mr      %r9, %r15
        mr      %r10, %r14
        fmr     %f1, %f31
        fmr     %f2, %f30
        bl      gm_8016A22C
        mr      %r3, %r31
        bl      gm_8016A21C
        li      %r0, 0
        stb     %r0, 17(%r30)
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x04
        beq     su_qtwo
        bl      fn_8016A450
su_qtwo:
        cmplwi  %r17, 1
        bne     su_colours
        bl      fn_8016A46C
        lbz     %r0, 108(%r31)
        ori     %r0, %r0, 0x04
        stb     %r0, 108(%r31)
su_colours:
        lbz     %r3, 0(%r30)
        extsb   %r3, %r3
        lbz     %r4, 1(%r30)
        mr      %r5, %r29
        addi    %r6, %r1, 0x58
        bl      gmRegSetupEnemyColorTable
        li      %r19, 0
        li      %r18, 0
        li      %r17, 0
su_opp: lbzx    %r0, %r29, %r17
        cmplwi  %r0, 33
        bne     su_fill
        cmplwi  %r17, 0
        bne     su_next
        lbz     %r0, 1(%r29)
        cmplwi  %r0, 26
        bne     su_next
        mulli   %r3, %r21, 36
        add     %r3, %r3, %r31
        li      %r0, 3
        stb     %r0, 97(%r3)
        addi    %r21, %r21, 1
        b       su_next
su_fill:
        cmpwi   %r21, 6
        bge     su_rest
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x08
        beq     su_byplace
        lwz     %r12, 76(%r30)
        cmplwi  %r12, 0
        beq     su_type0
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        li      %r5, 0
        bctrl
        clrlwi  %r20, %r3, 24
su_type0:
        lwz     %r12, 80(%r30)
        cmplwi  %r12, 0
        beq     su_entry
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        li      %r5, 0
        bctrl
        clrlwi  %r19, %r3, 24
        b       su_entry
su_byplace:
        lwz     %r12, 76(%r30)
        cmplwi  %r12, 0
        beq     su_typec
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        mr      %r5, %r17
        bctrl
        clrlwi  %r20, %r3, 24
su_typec:
        lwz     %r12, 80(%r30)
        cmplwi  %r12, 0
        beq     su_entry
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r23
        lbz     %r4, 2(%r30)
        mr      %r5, %r17
        bctrl
        clrlwi  %r19, %r3, 24
su_entry:
        mulli   %r16, %r21, 36
        add     %r16, %r16, %r31
        addi    %r16, %r16, 96
        mr      %r3, %r16
        bl      gm_SetupPlayerDefaults
        li      %r0, 1
        stb     %r0, 1(%r16)
        lbzx    %r0, %r29, %r17
        stb     %r0, 0(%r16)
        li      %r0, 1
        stb     %r0, 2(%r16)
        stb     %r20, 15(%r16)
        stb     %r19, 14(%r16)
        stfs    %f31, 24(%r16)
        stfs    %f30, 28(%r16)
        addi    %r3, %r1, 0x58
        lbzx    %r0, %r3, %r17
        stb     %r0, 3(%r16)
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x02
        beq     su_scale1
        lis     %r3, k_two@ha
        lfs     %f1, k_two@l(%r3)
        stfs    %f1, 32(%r16)
        li      %r0, 2
        stb     %r0, 11(%r16)
        b       su_scaled
su_scale1:
        lis     %r3, k_one@ha
        lfs     %f1, k_one@l(%r3)
        stfs    %f1, 32(%r16)
        li      %r0, 0
        stb     %r0, 11(%r16)
su_scaled:
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x04
        beq     su_k29
        lbz     %r0, 12(%r16)
        ori     %r0, %r0, 0x20
        stb     %r0, 12(%r16)
        li      %r0, 27
        stb     %r0, 14(%r16)
su_k29: lbz     %r0, 0(%r16)
        cmplwi  %r0, 29
        bne     su_kboss
        lbz     %r0, 12(%r16)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 12(%r16)
su_kboss:
        lbz     %r0, 0(%r16)
        rlwinm  %r0, %r0, 0, 30, 28
        cmplwi  %r0, 26
        bne     su_team
        lbz     %r0, 12(%r16)
        ori     %r0, %r0, 0x01
        stb     %r0, 12(%r16)
        li      %r0, 300
        sth     %r0, 20(%r16)
        lbz     %r0, 13(%r16)
        ori     %r0, %r0, 0x20
        stb     %r0, 13(%r16)
        lbz     %r0, 13(%r16)
        ori     %r0, %r0, 0x80
        stb     %r0, 13(%r16)
        lbz     %r0, 13(%r16)
        ori     %r0, %r0, 0x20
        stb     %r0, 13(%r16)
        li      %r0, 255
        stb     %r0, 6(%r16)
        lbz     %r0, 0(%r16)
        cmplwi  %r0, 30
        bne     su_boss
        li      %r0, 3
        stb     %r0, 1(%r16)
su_boss:
        addi    %r18, %r18, 1
su_team:
        lbz     %r0, 8(%r31)
        cmplwi  %r0, 1
        bne     su_inc
        li      %r0, 4
        stb     %r0, 9(%r16)
su_inc: addi    %r21, %r21, 1
        cmpwi   %r21, 6
        bge     su_rest
su_next:
        addi    %r17, %r17, 1
        cmplwi  %r17, 3
        blt     su_opp
su_rest:
        cmpwi   %r21, 6
        bge     su_code
        mulli   %r3, %r21, 36
        add     %r3, %r3, %r31
        li      %r0, 3
        stb     %r0, 97(%r3)
        addi    %r21, %r21, 1
        b       su_rest
su_code:
        lbz     %r0, 8(%r30)
        andi.   %r3, %r0, 0x40
        beq     su_code1
        li      %r3, 7
        stb     %r3, 12(%r30)
        b       su_bosses
su_code1:
        andi.   %r3, %r0, 0x01
        beq     su_bosses
        li      %r3, 2
        cmplwi  %r28, 2
        blt     su_code2
        andi.   %r4, %r0, 0x08
        beq     su_code2
        li      %r3, 4
su_code2:
        stb     %r3, 12(%r30)
su_bosses:
        cmplwi  %r18, 0
        beq     su_stage
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 1(%r31)
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 1(%r31)
        lbz     %r0, 1(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 1(%r31)
        lbz     %r0, 0(%r31)
        li      %r3, 3
        rlwimi  %r0, %r3, 2, 27, 29
        stb     %r0, 0(%r31)
        lbz     %r0, 2(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 2(%r31)
        li      %r0, 0
        stb     %r0, 7(%r31)
        lis     %r3, 0x8018
        addi    %r3, %r3, -0x38E4
        stw     %r3, 0x44(%r31)
        li      %r0, 6
        stb     %r0, 12(%r30)
su_stage:
        cmpwi   %r24, 73
        bne     su_out
        li      %r0, 8
        stb     %r0, 12(%r30)
su_out: lmw     %r14, 0x88(%r1)
        lfd     %f31, 0x80(%r1)
        lfd     %f30, 0x78(%r1)
        lwz     %r0, 0xD4(%r1)
        addi    %r1, %r1, 208
        mtlr    %r0
        blr
k_two:  .float  2.0

        .org    0x8017D7AC - BASE
# After a match: the run's totals and marks, a lost run's end, the stocks
# and the next state.  r31 = the exit data, r30 = the run, r29 = the state
# of the continue path.
gm_8017D7AC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r29, 0x1C(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lhz     %r3, 20(%r30)
        lhz     %r4, 114(%r31)
        bl      lbTime_8000AEC8
        sth     %r3, 20(%r30)
        lhz     %r3, 114(%r31)
        bl      gm_8016247C
        lwz     %r3, 28(%r30)
        lwz     %r4, 168(%r31)
        bl      lbTime_8000AEC8
        stw     %r3, 28(%r30)
        lwz     %r0, 20(%r31)
        li      %r4, 60
        divwu   %r3, %r0, %r4
        bl      gm_80162968
        lbz     %r0, 8(%r30)
        extsb.  %r0, %r0
        blt     pm_marks
        lwz     %r3, 32(%r30)
        lwz     %r4, 20(%r31)
        bl      lbTime_8000AEC8
        stw     %r3, 32(%r30)
pm_marks:
        lbz     %r0, 102(%r31)
        cmpwi   %r0, 7
        li      %r0, 0
        bne     pm_form
        li      %r0, 1
pm_form:
        stb     %r0, 18(%r30)
        bl      fn_8016B510
        cmpwi   %r3, 0
        beq     pm_no15
        li      %r0, 1
        stb     %r0, 15(%r30)
pm_no15:
        bl      fn_8016B4BC
        cmpwi   %r3, 0
        beq     pm_no14
        li      %r0, 1
        stb     %r0, 14(%r30)
pm_no14:
        lbz     %r0, 16(%r31)
        cmplwi  %r0, 7
        beq     pm_lost
        cmplwi  %r0, 8
        bne     pm_on
pm_lost:
        lis     %r4, 0x804D
        lwz     %r0, 0x4A08(%r4)
        cmpwi   %r0, 2
        bgt     pm_on
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 5
        beq     pm_m5
        cmplwi  %r0, 4
        beq     pm_m4
        cmplwi  %r0, 3
        beq     pm_m3
        b       pm_end
pm_m5:  lbz     %r3, 0(%r30)
        lwz     %r4, 24(%r30)
        bl      fn_80162FF4
        b       pm_end
pm_m4:  lbz     %r3, 0(%r30)
        lwz     %r4, 24(%r30)
        bl      fn_80162DF8
        b       pm_end
pm_m3:  lbz     %r3, 0(%r30)
        extsb   %r3, %r3
        lwz     %r4, 24(%r30)
        bl      fn_80162BFC
pm_end: li      %r3, 1
        bl      gm_ChangeGameModeAfterCurrentScene
        li      %r3, 0
        b       pm_out
pm_on:  bl      fn_8017E3C8
        lbz     %r0, 8(%r30)
        extsb.  %r0, %r0
        blt     pm_next
        lbz     %r0, 108(%r31)
        stb     %r0, 5(%r30)
        lbz     %r0, 5(%r30)
        cmplwi  %r0, 0
        bne     pm_lose
        li      %r0, 0
        stb     %r0, 16(%r30)
        clrlwi  %r3, %r29, 24
        bl      gm_SetNextGameModeStateId
        li      %r3, 0
        b       pm_out
pm_lose:
        lbz     %r0, 16(%r31)
        cmplwi  %r0, 1
        bne     pm_next
        lbz     %r3, 5(%r30)
        addi    %r3, %r3, -1
        stb     %r3, 5(%r30)
        lbz     %r0, 5(%r30)
        cmplwi  %r0, 0
        bne     pm_left
        clrlwi  %r3, %r29, 24
        bl      gm_SetNextGameModeStateId
        li      %r3, 0
        b       pm_out
pm_left:
        lbz     %r0, 8(%r30)
        andi.   %r0, %r0, 0x40
        bne     pm_next
        lbz     %r3, 16(%r30)
        addi    %r3, %r3, 1
        stb     %r3, 16(%r30)
        bl      gm_GetCurrentSceneIndex
        clrlwi  %r3, %r3, 24
        bl      gm_SetNextGameModeStateId
        li      %r3, 0
        b       pm_out
pm_next:
        lwz     %r0, 0(%r31)
        stw     %r0, 24(%r30)
        li      %r0, 0
        stb     %r0, 16(%r30)
        li      %r3, 1
pm_out: lmw     %r29, 0x1C(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .align  3
k_magic:
        .long   0x43300000, 0x80000000
k_half: .float  0.5
k_one:  .float  1.0

        .org    0x8017D9C0 - BASE
# A random kind from the pool, shuffled in place, unlocked and in neither
# list; the pool's length and cursor live in the frame.  r31, r30 = the
# lists, r29 = the index, r28 = the pool, r27 = the kind being moved.
fn_8017D9C0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 0x24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r3, 0x803D
        addi    %r3, %r3, 0x79F0
        stw     %r3, 12(%r1)
        li      %r0, 0
        stw     %r0, 8(%r1)
pool_count:
        lwz     %r3, 12(%r1)
        lbz     %r0, 0(%r3)
        cmplwi  %r0, 33
        beq     pool_shuffle
        addi    %r3, %r3, 1
        stw     %r3, 12(%r1)
        lwz     %r3, 8(%r1)
        addi    %r3, %r3, 1
        stw     %r3, 8(%r1)
        b       pool_count
pool_shuffle:
        lis     %r28, 0x803D
        addi    %r28, %r28, 0x79F0
        li      %r29, 0
pool_swap:
        lwz     %r0, 8(%r1)
        cmpw    %r29, %r0
        bge     pool_search
        lbzx    %r27, %r28, %r29
        lwz     %r3, 8(%r1)
        bl      TUL_Randi
        lbzx    %r0, %r28, %r3
        stbx    %r0, %r28, %r29
        stbx    %r27, %r28, %r3
        addi    %r29, %r29, 1
        b       pool_swap
pool_search:
        li      %r29, 0
pool_try:
        lwz     %r0, 8(%r1)
        cmpw    %r29, %r0
        bge     pool_none
        lbzx    %r3, %r28, %r29
        bl      gm_IsCKindUnlocked
        cmpwi   %r3, 0
        beq     pool_next
        lbzx    %r0, %r28, %r29
        lbz     %r3, 0(%r31)
        cmplw   %r0, %r3
        beq     pool_next
        lbz     %r3, 1(%r31)
        cmplw   %r0, %r3
        beq     pool_next
        lbz     %r3, 2(%r31)
        cmplw   %r0, %r3
        beq     pool_next
        lbz     %r3, 3(%r31)
        cmplw   %r0, %r3
        beq     pool_next
        lbz     %r3, 0(%r30)
        cmplw   %r0, %r3
        beq     pool_next
        lbz     %r3, 1(%r30)
        cmplw   %r0, %r3
        beq     pool_next
        lbz     %r3, 2(%r30)
        cmplw   %r0, %r3
        beq     pool_next
        lbzx    %r3, %r28, %r29
        b       pool_out
pool_next:
        addi    %r29, %r29, 1
        b       pool_try
pool_none:
        li      %r3, 33
pool_out:
        lmw     %r27, 0x24(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
k_fifth: .long  0x3E4CCCCD
