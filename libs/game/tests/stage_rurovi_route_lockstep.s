# The rurovi route's set-up, camera start, map-object creation, follower
# on-init and process, barrier switch, block-broken callback, block items,
# splash device, scaled stage effect, above-joint test and camera value,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  grRuroviRoute_80207420
        .set    BASE, 0x80207420
        # The constants, from r2 (the test places them).
        .set    K_10D, -0x100
        .set    K_20, -0xF8
        .set    K_EPS, -0xF4
        .set    K_1, -0xF0
        .set    K_WATER, -0xEC
        .set    K_10, -0xE8
        .set    K_15, -0xE4
        .set    K_0, -0xE0
        .set    K_7, -0xDC

        # 12 bytes from \sbase + \soff to \dbase + \doff.
        .macro  copy12 dbase, doff, sbase, soff
        lwz     %r5, \soff(\sbase)
        lwz     %r6, \soff + 4(\sbase)
        lwz     %r7, \soff + 8(\sbase)
        stw     %r5, \doff(\dbase)
        stw     %r6, \doff + 4(\dbase)
        stw     %r7, \doff + 8(\dbase)
        .endm

        .macro  assert_at file_hi, file_lo, line, text_hi, text_lo
        lis     %r3, \file_hi
        addi    %r3, %r3, \file_lo
        li      %r4, \line
        lis     %r5, \text_hi
        addi    %r5, %r5, \text_lo
        bl      __assert
        .endm

        # One camera bound widened 1.5 times around the offset's \c (at r1 + \c).
        .macro  widen get, c, set
        bl      \get
        lfs     %f0, \c(%r1)
        fsubs   %f0, %f1, %f0
        lfs     %f1, K_15(%r2)
        fmuls   %f1, %f1, %f0
        bl      \set
        .endm

        # The inline joint setter's matrix-dirty rule for the joint in r31.
        .macro  dirty_rule label
        cmpwi   %r31, 0
        beq     \label
        lwz     %r0, 0x14(%r31)
        andis.  %r4, %r0, 0x0200
        bne     \label
        andis.  %r4, %r0, 0x0080
        bne     1f
        andi.   %r4, %r0, 0x40
        bne     \label
1:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
\label:
        .endm

        # __assert(the joint header's file name, line, the null-joint text) when r31 is 0.
        .macro  joint_assert line
        cmpwi   %r31, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x47F8
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4800
        bl      __assert
1:
        .endm

# Set-up: the parameter block, the stage flags, map objects 2, 0, 1 and 3.
grRuroviRoute_80207420:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, -0x4C50(%r13)      # yakumono_param
        lis     %r4, 0x804A
        lbz     %r0, -0x18AC(%r4)       # stage_info +0x8C
        andi.   %r0, %r0, 0xF7
        stb     %r0, -0x18AC(%r4)
        lbz     %r0, -0x18AC(%r4)
        ori     %r0, %r0, 0x04
        stb     %r0, -0x18AC(%r4)
        li      %r3, 2
        bl      grRuroviRoute_8020754C
        li      %r3, 0
        bl      grRuroviRoute_8020754C
        li      %r3, 1
        bl      grRuroviRoute_8020754C
        li      %r3, 3
        bl      grRuroviRoute_8020754C
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x80207490 - BASE
# Camera start: the offset on the player-1 fighter, 20 above it.
grRuroviRoute_80207490:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        bl      Ground_GetP1Fighter
        cmpwi   %r3, 0
        beq     cs_out
        addi    %r4, %r1, 8
        bl      ftLib_GetPos
        lfs     %f2, K_20(%r2)
        lfs     %f0, 12(%r1)
        fadds   %f2, %f2, %f0
        lfs     %f1, 8(%r1)
        bl      Ground_801C38BC
        bl      Camera_8002F3AC
cs_out:
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8020754C - BASE
# Map-object creation: r3 = id.
grRuroviRoute_8020754C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r29, 20(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     cr_made
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x5880
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x58A4
        li      %r5, 249
        mr      %r6, %r31
        crclr   6
        bl      OSReport
        li      %r3, 0
        b       cr_out
cr_made:
        lwz     %r29, 44(%r30)
        li      %r0, 0
        stw     %r0, 8(%r29)
        stw     %r0, 12(%r29)
        mr      %r3, %r30
        lis     %r4, 0x801C
        addi    %r4, %r4, 0x5DB0
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x57F0
        add     %r31, %r3, %r0
        lwz     %r0, 12(%r31)
        cmpwi   %r0, 0
        beq     cr_init
        lwz     %r0, 12(%r31)
        stw     %r0, 0x1C(%r29)
cr_init:
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        beq     cr_proc
        lwz     %r0, 0(%r31)
        rlwinm  %r0, %r0, 0, 0, 29
        mtlr    %r0
        mr      %r3, %r30
        blrl
cr_proc:
        lwz     %r0, 8(%r31)
        cmpwi   %r0, 0
        beq     cr_done
        mr      %r3, %r30
        lwz     %r4, 8(%r31)
        li      %r5, 4
        bl      TUL_GObj_SetupProc
cr_done:
        mr      %r3, %r30
cr_out:
        lmw     %r29, 20(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80207634 - BASE
# Follower on-init: offsets from stage position 148, the camera bounds widened.
grRuroviRoute_80207634:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r28, 48(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        li      %r3, 148
        bl      Ground_801C2CF4
        mr.     %r29, %r3
        beq     fi_none
        addi    %r4, %r1, 36
        cmpwi   %r4, 0
        bne     fi_base
        assert_at 0x804D, 0x47F8, 980, 0x803E, 0x58B4
fi_base:
        copy12  %r1, 36, %r29, 0x38
        li      %r28, 0
        addi    %r29, %r30, 0xC4
fi_loop:
        addi    %r3, %r28, 127
        bl      Ground_801C2CF4
        stw     %r3, 12(%r29)
        cmpwi   %r3, 0
        beq     fi_next
        lwz     %r3, 12(%r29)
        cmpwi   %r3, 0
        bne     1f
        assert_at 0x804D, 0x47F8, 979, 0x804D, 0x4800
1:      cmpwi   %r29, 0
        bne     2f
        assert_at 0x804D, 0x47F8, 980, 0x803E, 0x58B4
2:      lwz     %r3, 12(%r29)
        copy12  %r29, 0, %r3, 0x38
        mr      %r3, %r29
        addi    %r4, %r1, 36
        bl      lbVector_Sub
fi_next:
        addi    %r29, %r29, 16
        addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     fi_loop
        b       fi_bounds
fi_none:
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        stw     %r0, 0xE0(%r30)
        stw     %r0, 0xF0(%r30)
        stw     %r0, 0x100(%r30)
fi_bounds:
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        addi    %r3, %r1, 12
        bl      Stage_UnkSetVec3TCam_Offset
        widen   Stage_GetCamBoundsTopOffset, 16, Ground_801C3880
        widen   Stage_GetCamBoundsBottomOffset, 16, Ground_801C3890
        widen   Stage_GetCamBoundsLeftOffset, 12, Ground_801C38A0
        widen   Stage_GetCamBoundsRightOffset, 12, Ground_801C38AC
        lmw     %r28, 48(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x802078F0 - BASE
# Follower process: four joints at (offset + fighter) / stage scale.
grRuroviRoute_802078F0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r0, 44(%r3)
        stw     %r0, 8(%r1)
        bl      Ground_GetP1Fighter
        cmpwi   %r3, 0
        beq     fp_out
        addi    %r4, %r1, 12
        bl      ftLib_GetPos
        bl      Ground_801C0498
        lfs     %f0, K_EPS(%r2)
        lfs     %f31, K_1(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     fp_inv
        fdivs   %f31, %f31, %f1
fp_inv:
        li      %r30, 0
fp_loop:
        lwz     %r3, 8(%r1)
        lwz     %r0, 0xD0(%r3)
        cmpwi   %r0, 0
        beq     fp_next
        lwz     %r3, 8(%r1)
        lwz     %r31, 0xD0(%r3)
        lfs     %f1, 0xC4(%r3)
        lfs     %f0, 12(%r1)
        fadds   %f0, %f1, %f0
        fmuls   %f30, %f31, %f0
        joint_assert 932
        stfs    %f30, 0x38(%r31)
        dirty_rule fp_x_done
        lwz     %r3, 8(%r1)
        lwz     %r31, 0xD0(%r3)
        lfs     %f1, 0xC8(%r3)
        lfs     %f0, 16(%r1)
        fadds   %f0, %f1, %f0
        fmuls   %f30, %f31, %f0
        joint_assert 947
        stfs    %f30, 0x3C(%r31)
        dirty_rule fp_y_done
fp_next:
        lwz     %r3, 8(%r1)
        addi    %r0, %r3, 16
        stw     %r0, 8(%r1)
        addi    %r30, %r30, 1
        cmpwi   %r30, 4
        blt     fp_loop
fp_out:
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x8020836C - BASE
# Barrier switch: r4 non-zero on, 0 off.
grRuroviRoute_8020836C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r4, 83
        bl      Ground_801C3FA4
        mr.     %r29, %r3
        beq     ba_out
        cmpwi   %r30, 0
        beq     ba_off
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r3, 60
        bl      mpJointListAdd
        li      %r3, 51
        bl      mpJointListAdd
        lwz     %r3, -0x3E74(%r13)      # TUL_GObjPLinkHead
        lwz     %r31, 0x24(%r3)
ba_on_walk:
        cmpwi   %r31, 0
        beq     ba_on_rest
        mr      %r3, %r31
        bl      itGetKind
        cmpwi   %r3, 160
        bne     1f
        mr      %r3, %r31
        bl      grMaterial_801C8E08
1:      lwz     %r31, 8(%r31)
        b       ba_on_walk
ba_on_rest:
        li      %r3, 12
        bl      mpJointListAdd
        li      %r3, 13
        bl      mpJointListAdd
        li      %r3, 14
        bl      mpJointListAdd
        li      %r3, 15
        bl      mpJointListAdd
        b       ba_out
ba_off:
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 60
        bl      mpLib_80057BC0
        li      %r3, 51
        bl      mpLib_80057BC0
        lwz     %r3, -0x3E74(%r13)
        lwz     %r31, 0x24(%r3)
ba_off_walk:
        cmpwi   %r31, 0
        beq     ba_off_rest
        mr      %r3, %r31
        bl      itGetKind
        cmpwi   %r3, 160
        bne     2f
        mr      %r3, %r31
        bl      grMaterial_801C8E28
2:      lwz     %r31, 8(%r31)
        b       ba_off_walk
ba_off_rest:
        li      %r3, 12
        bl      mpLib_80057BC0
        li      %r3, 13
        bl      mpLib_80057BC0
        li      %r3, 14
        bl      mpLib_80057BC0
        li      %r3, 15
        bl      mpLib_80057BC0
ba_out:
        lmw     %r29, 28(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x802084B4 - BASE
# Block-broken callback: r3 = the block item.
grRuroviRoute_802084B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r30, 48(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lwz     %r3, 0xDD8(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 3
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     bb_world
        lwz     %r3, 44(%r3)
        cmpwi   %r3, 0
        beq     bb_world
        lbz     %r0, 0xC4(%r3)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC4(%r3)
bb_world:
        lwz     %r3, 0xDD8(%r30)
        li      %r4, 0
        addi    %r5, %r1, 32
        bl      lb_8000B1CC
        li      %r3, 1090
        mr      %r4, %r31
        addi    %r5, %r1, 32
        crclr   6
        bl      efSync_Spawn
        li      %r3, 2
        li      %r4, 0
        bl      Camera_RequestQuake
        li      %r3, 310
        li      %r4, 186
        bl      Ground_801C5414
        mr      %r3, %r31
        bl      grMaterial_801C8CDC
        lmw     %r30, 48(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x80208564 - BASE
# The fifty-one block items on the joints of the table.
grRuroviRoute_80208564:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stmw    %r28, 128(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x7D0C       # 0x803B82F4
        li      %r0, 25
        mtctr   %r0
        addi    %r4, %r1, 12
        addi    %r5, %r3, -4
1:      lwzu    %r6, 4(%r5)
        stwu    %r6, 4(%r4)
        bdnz    1b
        lhz     %r6, 4(%r5)
        sth     %r6, 4(%r4)
        li      %r28, 0
bl_loop:
        addi    %r3, %r1, 16
        slwi    %r0, %r28, 1
        lhax    %r4, %r3, %r0
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r6, %r3
        li      %r3, 8
        li      %r4, 0
        mr      %r5, %r30
        li      %r7, 0
        lis     %r8, 0x8021
        addi    %r8, %r8, -0x7B4C       # 0x802084B4
        li      %r9, 0
        bl      grMaterial_801C8CFC
        mr.     %r29, %r3
        beq     bl_next
        lfs     %f1, K_0(%r2)
        fmr     %f2, %f1
        fmr     %f3, %f1
        fmr     %f4, %f1
        fmr     %f5, %f1
        fmr     %f6, %f1
        lfs     %f7, K_7(%r2)
        bl      grMaterial_801C8DE0
        mr      %r3, %r29
        bl      grMaterial_801C8E08
        mr      %r3, %r29
        li      %r4, 0
        bl      grMaterial_801C8E68
bl_next:
        addi    %r28, %r28, 1
        cmpwi   %r28, 51
        blt     bl_loop
        lmw     %r28, 128(%r1)
        lwz     %r0, 148(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr

        .org    0x80208660 - BASE
# Splash device: a fighter dropping through the water line y = 5.5.
grRuroviRoute_80208660:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r4, 8(%r1)
        mr      %r3, %r4
        addi    %r4, %r1, 36
        bl      ftLib_GetPos
        lwz     %r3, 8(%r1)
        addi    %r4, %r1, 24
        bl      ftLib_GetPrevPos
        lfs     %f0, K_WATER(%r2)
        lfs     %f1, 40(%r1)
        fcmpo   %cr0, %f1, %f0
        bnl     sp_out
        lfs     %f1, 28(%r1)
        fcmpo   %cr0, %f1, %f0
        bng     sp_out
        lwz     %r3, 8(%r1)
        bl      ftLib_80086B80
        lfs     %f0, K_10(%r2)
        fdivs   %f1, %f1, %f0
        lis     %r0, 0x40B0
        stw     %r0, 40(%r1)
        addi    %r3, %r1, 36
        bl      grRuroviRoute_802086EC
        lis     %r3, 7
        addi    %r3, %r3, 31248
        bl      Ground_801C53EC
sp_out:
        li      %r3, 0
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        .org    0x802086EC - BASE
# Scaled stage effect: effect 30000 of bank 30 at r3, its scale vector times f1.
grRuroviRoute_802086EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stfd    %f31, 16(%r1)
        fmr     %f31, %f1
        mr      %r5, %r3
        li      %r3, 30000
        li      %r4, 30
        bl      grLib_801C96F8
        cmpwi   %r3, 0
        beq     se_out
        lwz     %r3, 84(%r3)
        lfs     %f0, 36(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 36(%r3)
        lfs     %f0, 40(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 40(%r3)
        lfs     %f0, 44(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 44(%r3)
se_out:
        lfd     %f31, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8020875C - BASE
# Above-joint test: the position higher than the joint.
grRuroviRoute_8020875C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lfs     %f1, 4(%r31)
        lfs     %f0, 24(%r1)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        ble     aj_out
        li      %r3, 1
aj_out:
        lwz     %r31, 36(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x802087B0 - BASE
# The match camera's value for this stage.
grRuroviRoute_802087B0:
        lfd     %f1, K_10D(%r2)
        blr
