# The rurovi route controller's per-frame process written from its steps at
# its guest address: the encounter frame, the roaming frame with its clamps,
# trigger test and section count, and the camera part's easing, trailing and
# collision refresh; its callees are stand-ins of the test.
        .text
        .globl  grRuroviRoute_80207C88
        .set    BASE, 0x80207C88
        # The constants, from r2 (the test places them).
        .set    K_MAGIC, -0x100         # 2^52 + 2^31, for a signed word to double
        .set    K_HALFD, -0xF8
        .set    K_3D, -0xF0
        .set    K_1, -0xE8
        .set    K_0, -0xE4
        .set    K_10, -0xE0
        .set    K_20, -0xDC
        .set    K_30, -0xD8
        .set    K_50, -0xD4
        .set    K_60, -0xD0
        .set    K_250, -0xCC
        .set    K_10000, -0xC8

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

        # The translation-vector setter: the joint in r28, the vector at \vbase + \voff.
        .macro  set_translation vbase, voff, label
        cmpwi   %r28, 0
        bne     1f
        assert_at 0x804D, 0x47F8, 916, 0x804D, 0x4800
1:      addi    %r4, \vbase, \voff
        cmpwi   %r4, 0
        bne     2f
        assert_at 0x804D, 0x47F8, 917, 0x803E, 0x58B4
2:      copy12  %r28, 0x38, \vbase, \voff
        cmpwi   %r28, 0
        beq     \label
        lwz     %r0, 0x14(%r28)
        andis.  %r4, %r0, 0x0200
        bne     \label
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     \label
3:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
\label:
        .endm

        # Map objects 0 and 2 removed when there (\first, \second are the ids).
        .macro  remove_map id, label
        li      %r3, \id
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     \label
        bl      Ground_801C4A08
\label:
        .endm

grRuroviRoute_80207C88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stfd    %f31, 152(%r1)
        stmw    %r27, 132(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x7D18       # 0x803B82E8
        copy12  %r1, 108, %r3, 0
        bl      Ground_801C0498
        fmr     %f31, %f1
        bl      Ground_GetP1Fighter
        mr.     %r29, %r3
        beq     out
        addi    %r4, %r1, 108
        bl      ftLib_GetPos
        lha     %r0, 0xC6(%r30)
        cmpwi   %r0, 2
        bne     roam

# The encounter frame.
        lha     %r3, 0xC8(%r30)
        addi    %r4, %r1, 108
        bl      Ground_801C2D24
        lfs     %f0, 112(%r1)
        lfs     %f1, K_30(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 112(%r1)
        copy12  %r1, 84, %r1, 108
        li      %r3, 0
        bl      Camera_80030AE0
        li      %r0, 0
        lis     %r4, 0x804A
        sth     %r0, -0x125C(%r4)       # stage_info +0x6DC
        li      %r3, 4
        bl      Ground_801C2CF4
        mr      %r28, %r3
        li      %r3, 189
        bl      Ground_801C2CF4
        mr      %r27, %r3
        cmpwi   %r28, 0
        beq     e_missing
        cmpwi   %r27, 0
        bne     e_joints
e_missing:
        assert_at 0x803E, 0x58A4, 617, 0x803E, 0x58CC
        cmpwi   %r27, 0
        bne     e_joints
        assert_at 0x804D, 0x47F8, 979, 0x804D, 0x4800
e_joints:
        addi    %r4, %r1, 32
        cmpwi   %r4, 0
        bne     e_copy
        assert_at 0x804D, 0x47F8, 980, 0x803E, 0x58B4
e_copy:
        copy12  %r1, 32, %r27, 0x38
        lfs     %f0, 36(%r1)
        lfs     %f1, K_50(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 36(%r1)
        set_translation %r1, 32, e_set
        lha     %r0, 0xCC(%r30)
        cmpwi   %r0, 0
        bne     e_done_test
        mr      %r3, %r31
        li      %r4, 0
        bl      grRuroviRoute_8020836C
e_done_test:
        bl      Ground_801C5764
        cmpwi   %r3, 1
        bne     camera
        li      %r0, 3
        sth     %r0, 0xC6(%r30)
        li      %r0, 60
        sth     %r0, 0xCC(%r30)
        mr      %r3, %r31
        li      %r4, 1
        bl      grRuroviRoute_8020836C
        li      %r3, 1
        bl      grYelkGenerator_801CAEF0
        li      %r3, 4
        bl      Ground_801C2CF4
        mr      %r28, %r3
        cmpwi   %r28, 0
        bne     e_home
        assert_at 0x803E, 0x58A4, 654, 0x803E, 0x58C0
e_home:
        set_translation %r30, 0xD0, e_home_set
        remove_map 0, e_rm0
        remove_map 2, e_rm2
        li      %r3, 2
        bl      grRuroviRoute_8020754C
        li      %r3, 0
        bl      grRuroviRoute_8020754C
        lfs     %f1, 84(%r1)
        lfs     %f2, 88(%r1)
        bl      Ground_801C38BC
        b       camera

# The roaming frame.
roam:
        mr      %r3, %r29
        bl      ftLib_IsInHitstun
        cmpwi   %r3, 0
        beq     r_alive
        addi    %r3, %r1, 84
        bl      Stage_UnkSetVec3TCam_Offset
        li      %r0, 60
        sth     %r0, 0xCC(%r30)
        b       r_join
r_alive:
        mr      %r3, %r29
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        beq     r_clamp
        addi    %r3, %r1, 84
        bl      Stage_UnkSetVec3TCam_Offset
        li      %r0, 0
        sth     %r0, 0xCC(%r30)
        b       r_join
r_clamp:
        lfs     %f0, K_20(%r2)
        fmuls   %f0, %f0, %f31
        lfs     %f1, 112(%r1)
        fcmpo   %cr0, %f0, %f1
        ble     r_high
        lfs     %f0, K_20(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 112(%r1)
        b       r_x
r_high:
        lfs     %f1, 112(%r1)
        lfs     %f0, K_250(%r2)
        fmuls   %f0, %f0, %f31
        fcmpo   %cr0, %f1, %f0
        ble     r_x
        lfs     %f0, K_250(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 112(%r1)
r_x:
        lha     %r0, 0xC8(%r30)
        cmpwi   %r0, -1
        bne     r_area
        li      %r3, 0
        addi    %r4, %r1, 44
        bl      Ground_801C2D24
        lfs     %f0, 44(%r1)
        lfs     %f1, 108(%r1)
        fcmpo   %cr0, %f0, %f1
        ble     r_upper
        stfs    %f0, 108(%r1)
r_upper:
        li      %r3, 189
        addi    %r4, %r1, 44
        bl      Ground_801C2D24
        lfs     %f1, 108(%r1)
        lfs     %f0, 44(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     r_goal
        stfs    %f0, 108(%r1)
        b       r_goal
r_area:
        lha     %r3, 0xC8(%r30)
        addi    %r4, %r1, 56
        bl      Ground_801C2D24
        lfs     %f1, 108(%r1)
        lfs     %f0, 56(%r1)
        fcmpo   %cr0, %f1, %f0
        bnl     r_goal
        stfs    %f0, 108(%r1)
r_goal:
        copy12  %r1, 84, %r1, 108
        li      %r3, 1
        bl      Camera_80030AE0
r_join:
        li      %r3, 0
        lfs     %f1, K_30(%r2)
        lfs     %f2, K_10000(%r2)
        bl      Ground_801C3D44
        lha     %r0, 0xC6(%r30)
        cmpwi   %r0, 1
        bgt     r_section
        li      %r3, 0
        lfs     %f1, K_60(%r2)
        lfs     %f2, K_10000(%r2)
        bl      Ground_801C3DB4
        sth     %r3, 0xC8(%r30)
        clrlwi  %r0, %r3, 16
        cmplwi  %r0, 0xFFFF
        beq     r_section
        li      %r0, 2
        sth     %r0, 0xC6(%r30)
        li      %r0, 60
        sth     %r0, 0xCC(%r30)
        bl      Ground_801C5750
        li      %r3, 17
        li      %r4, 10
        li      %r5, 3
        li      %r6, -77
        lis     %r7, 0x8021
        addi    %r7, %r7, -0x7B80       # 0x80208480
        bl      gm_801674C4
        li      %r0, 2
        sth     %r0, 0xCA(%r30)
        remove_map 0, r_rm0
        remove_map 2, r_rm2
        li      %r3, 0
        bl      grRuroviRoute_8020754C
        li      %r3, 2
        bl      grRuroviRoute_8020754C
        lfs     %f1, 84(%r1)
        lfs     %f2, 88(%r1)
        bl      Ground_801C38BC
        bl      grYelkGenerator_801CAF08
        li      %r0, 60
        sth     %r0, 0xCC(%r30)
r_section:
        lha     %r3, 0xCA(%r30)
        cmpwi   %r3, 2
        bge     r_publish
        addi    %r3, %r3, 5
        addi    %r4, %r1, 96
        bl      Ground_801C2D24
        cmpwi   %r3, 0
        beq     r_publish
        lfs     %f1, 108(%r1)
        lfs     %f0, 96(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     r_publish
        lha     %r3, 0xCA(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 0xCA(%r30)
r_publish:
        lha     %r0, 0xCA(%r30)
        lis     %r4, 0x804A
        sth     %r0, -0x125C(%r4)

# The camera part.
camera:
        addi    %r3, %r1, 72
        bl      Stage_UnkSetVec3TCam_Offset
        lha     %r3, 0xCC(%r30)
        cmpwi   %r3, 0
        beq     trail
        xoris   %r0, %r3, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_MAGIC(%r2)
        fsub    %f0, %f0, %f1
        lfs     %f1, K_1(%r2)
        fdivs   %f31, %f1, %f0
        addi    %r3, %r1, 84
        addi    %r4, %r1, 72
        bl      lbVector_Sub
        lfs     %f0, 84(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 84(%r1)
        lfs     %f0, 88(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 88(%r1)
        lfs     %f0, 92(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 92(%r1)
        addi    %r3, %r1, 72
        addi    %r4, %r1, 84
        bl      lbVector_Add
        lfs     %f1, 72(%r1)
        lfs     %f2, 76(%r1)
        bl      Ground_801C38BC
        lha     %r3, 0xCC(%r30)
        subi    %r3, %r3, 1
        sth     %r3, 0xCC(%r30)
        b       tail
trail:
        addi    %r3, %r1, 72
        addi    %r4, %r1, 84
        addi    %r5, %r1, 20
        bl      lbVector_Diff
        lfs     %f0, 28(%r1)
        fmuls   %f3, %f0, %f0
        lfs     %f1, 20(%r1)
        fmuls   %f1, %f1, %f1
        lfs     %f2, 24(%r1)
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        fadds   %f1, %f3, %f1
        lfs     %f0, K_0(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     t_length
        frsqrte %f2, %f1
        lfd     %f4, K_HALFD(%r2)
        lfd     %f5, K_3D(%r2)
        .rept   3
        fmul    %f3, %f2, %f2
        fnmsub  %f3, %f1, %f3, %f5
        fmul    %f2, %f4, %f2
        fmul    %f2, %f2, %f3
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
t_length:
        lfs     %f0, K_10(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     tail
        addi    %r3, %r1, 20
        bl      lbVector_Normalize
        lfs     %f0, K_10(%r2)
        lfs     %f1, 20(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 20(%r1)
        lfs     %f1, 24(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 24(%r1)
        lfs     %f1, 28(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 28(%r1)
        lfs     %f1, 84(%r1)
        lfs     %f0, 20(%r1)
        fadds   %f1, %f1, %f0
        lfs     %f2, 88(%r1)
        lfs     %f0, 24(%r1)
        fadds   %f2, %f2, %f0
        bl      Ground_801C38BC
tail:
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x80
        beq     out
        bl      mpLib_80058560
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xC4(%r30)
out:
        lmw     %r27, 132(%r1)
        lfd     %f31, 152(%r1)
        lwz     %r0, 164(%r1)
        mtlr    %r0
        addi    %r1, %r1, 160
        blr
