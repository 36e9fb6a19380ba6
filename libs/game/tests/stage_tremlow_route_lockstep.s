# The tremlow route's set-up, map-object creation, scenery model B, route
# controller on-init and process, path set-up, spawn timer with its spawn step, normalise with axis snap, camera
# clamp, car models onto joints and above-joint test, written from their steps at their guest
# addresses; their callees are stand-ins of the test.
        .text
        .globl  grTremlowRoute_8020B89C
        .set    BASE, 0x8020B89C
        .set    PARAM, -0x4C38          # yakumono_param from r13
        # The constants, from r2 (the test places them).
        .set    K_MAGIC, -0x100         # 2^52 + 2^31, for a signed word to double
        .set    K_1, -0xF8
        .set    K_0, -0xF4
        .set    K_HALF, -0xF0
        .set    K_SPAN, -0xEC
        .set    K_BASE, -0xE8
        .set    K_M1, -0xE4
        .set    K_M1140, -0xE0
        .set    K_20, -0xDC
        .set    K_250, -0xD8
        .set    K_M3, -0xD4
        .set    K_30, -0xD0
        .set    K_4000, -0xCC

        # r4 := the car record of slot r28 / 44 (cars read afresh).
        .macro  car_record
        lwz     %r4, 0xC8(%r30)
        add     %r4, %r4, %r28
        .endm

        # __assert(r3 text hi/lo, line, r5 text hi/lo).
        .macro  assert_at file_hi, file_lo, line, text_hi, text_lo
        lis     %r3, \file_hi
        addi    %r3, %r3, \file_lo
        li      %r4, \line
        lis     %r5, \text_hi
        addi    %r5, %r5, \text_lo
        bl      __assert
        .endm

        # The inline rotation setter of 0.0 on the joint in r27, with the
        # matrix-dirty rule of the traffic code (its null-joint assert at 564).
        .macro  rotation_zero line, offset, label
        cmpwi   %r27, 0
        bne     1f
        assert_at 0x804D, 0x4850, \line, 0x804D, 0x4858
1:      lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0002
        beq     2f
        assert_at 0x804D, 0x4850, \line + 1, 0x803E, 0x6250
2:      lfs     %f0, K_0(%r2)
        stfs    %f0, \offset(%r27)
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0200
        bne     \label
        cmpwi   %r27, 0
        bne     3f
        assert_at 0x804D, 0x4850, 564, 0x804D, 0x4858
3:      lwz     %r0, 0x14(%r27)
        andis.  %r4, %r0, 0x0080
        bne     4f
        andi.   %r4, %r0, 0x40
        bne     \label
4:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
\label:
        .endm

        # The inline joint setter's store of f31 at \offset of the joint in \j,
        # with its null-joint assert at \line and the matrix-dirty rule.
        .macro  set_component j, line, offset, label
        cmpwi   \j, 0
        bne     1f
        assert_at 0x804D, 0x4850, \line, 0x804D, 0x4858
1:      stfs    %f31, \offset(\j)
        cmpwi   \j, 0
        beq     \label
        lwz     %r0, 0x14(\j)
        andis.  %r4, %r0, 0x0200
        bne     \label
        andis.  %r4, %r0, 0x0080
        bne     2f
        andi.   %r4, %r0, 0x40
        bne     \label
2:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
\label:
        .endm

# Set-up: the parameter block, the stage flags, map objects 0, 32 and 31.
grTremlowRoute_8020B89C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        lis     %r4, 0x804A
        lbz     %r0, -0x18AC(%r4)       # stage_info +0x8C
        andi.   %r0, %r0, 0xF7
        stb     %r0, -0x18AC(%r4)
        lbz     %r0, -0x18AC(%r4)
        ori     %r0, %r0, 0x04
        stb     %r0, -0x18AC(%r4)
        li      %r3, 0
        bl      grTremlowRoute_8020B9D4
        li      %r3, 32
        bl      grTremlowRoute_8020B9D4
        li      %r3, 31
        bl      grTremlowRoute_8020B9D4
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        li      %r3, 1
        bl      Camera_80030AE0
        bl      grTremlowRoute_8020DE48
        bl      un_802FD8E8
        bl      un_802FD65C
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x8020B9D4 - BASE
# Map-object creation: r3 = id.
grTremlowRoute_8020B9D4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r29, 20(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     cr_made
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x61B0
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x61D4
        li      %r5, 279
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
        addi    %r3, %r3, 0x5E78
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

        .org    0x8020BB68 - BASE
# Scenery model B: its animations and six joints for the stage core.
grTremlowRoute_8020BB68:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r26, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C77FC
        mr      %r3, %r31
        li      %r4, 7
        bl      Ground_801C3FA4
        mr      %r30, %r3
        mr      %r3, %r31
        li      %r4, 8
        bl      Ground_801C3FA4
        mr      %r29, %r3
        mr      %r3, %r31
        li      %r4, 4
        bl      Ground_801C3FA4
        mr      %r28, %r3
        mr      %r3, %r31
        li      %r4, 5
        bl      Ground_801C3FA4
        mr      %r27, %r3
        mr      %r3, %r31
        li      %r4, 3
        bl      Ground_801C3FA4
        mr      %r26, %r3
        mr      %r3, %r31
        li      %r4, 6
        bl      Ground_801C3FA4
        mr      %r4, %r26
        mr      %r5, %r27
        mr      %r6, %r28
        mr      %r7, %r29
        mr      %r8, %r30
        bl      Ground_801C4E70
        lmw     %r26, 16(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x8020BC68 - BASE
# Route controller on-init: the followers' offsets, stage position 4, the queued callback.
grTremlowRoute_8020BC68:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        stw     %r0, 8(%r30)
        stw     %r0, 12(%r30)
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x10(%r30)
        li      %r0, 0
        sth     %r0, 0xC8(%r30)
        li      %r3, 148
        addi    %r4, %r1, 16
        bl      Ground_801C2D24
        cmpwi   %r3, 0
        beq     ci_none
        li      %r28, 0
        addi    %r29, %r30, 0xD8
ci_loop:
        addi    %r3, %r28, 127
        bl      Ground_801C2CF4
        stw     %r3, 12(%r29)
        cmpwi   %r3, 0
        beq     ci_next
        lwz     %r3, 12(%r29)
        cmpwi   %r3, 0
        bne     1f
        assert_at 0x804D, 0x4850, 979, 0x804D, 0x4858
1:      cmpwi   %r29, 0
        bne     2f
        assert_at 0x804D, 0x4850, 980, 0x803E, 0x61E8
2:      lwz     %r3, 12(%r29)
        lwz     %r5, 0x38(%r3)
        lwz     %r6, 0x3C(%r3)
        lwz     %r7, 0x40(%r3)
        stw     %r5, 0(%r29)
        stw     %r6, 4(%r29)
        stw     %r7, 8(%r29)
        mr      %r3, %r29
        addi    %r4, %r1, 16
        bl      lbVector_Sub
ci_next:
        addi    %r29, %r29, 16
        addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     ci_loop
        b       ci_position4
ci_none:
        li      %r0, 0
        stw     %r0, 0xE4(%r30)
        stw     %r0, 0xF4(%r30)
        stw     %r0, 0x104(%r30)
        stw     %r0, 0x114(%r30)
ci_position4:
        li      %r3, 4
        bl      Ground_801C2CF4
        mr.     %r28, %r3
        bne     ci_anchor
        assert_at 0x803E, 0x61D4, 452, 0x803E, 0x61F4
        assert_at 0x804D, 0x4850, 979, 0x804D, 0x4858
ci_anchor:
        addi    %r4, %r30, 0xCC
        cmpwi   %r4, 0
        bne     3f
        assert_at 0x804D, 0x4850, 980, 0x803E, 0x61E8
3:      lwz     %r5, 0x38(%r28)
        lwz     %r6, 0x3C(%r28)
        lwz     %r7, 0x40(%r28)
        stw     %r5, 0xCC(%r30)
        stw     %r6, 0xD0(%r30)
        stw     %r7, 0xD4(%r30)
        mr      %r3, %r31
        lis     %r4, 0x8021
        addi    %r4, %r4, -0x43CC       # 0x8020BC34
        bl      Ground_801C10B8
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .org    0x8020BF38 - BASE
# Route controller process: camera and followers with the fighter, the section count.
# Q at r1+28 leaves room for r28-r31 below f31: the fighter's register
# holds each follower's joint once the hit-stun test is made.
grTremlowRoute_8020BF38:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r28, 40(%r1)
        lwz     %r30, 44(%r3)
        bl      Ground_GetP1Fighter
        mr      %r29, %r3
        li      %r3, 0
        lfs     %f1, K_30(%r2)
        lfs     %f2, K_4000(%r2)
        bl      Ground_801C3D44
        cmpwi   %r29, 0
        beq     rc_tail
        mr      %r3, %r29
        addi    %r4, %r1, 16
        bl      ftLib_GetPos
        mr      %r3, %r29
        bl      ftLib_IsInHitstun
        cmpwi   %r3, 0
        bne     rc_section
        addi    %r3, %r1, 16
        bl      grTremlowRoute_8020DED4
        li      %r28, 0
        addi    %r31, %r30, 0xD8
rc_loop:
        lwz     %r0, 12(%r31)
        cmpwi   %r0, 0
        beq     rc_next
        lwz     %r29, 12(%r31)
        lfs     %f1, 0(%r31)
        lfs     %f0, 16(%r1)
        fadds   %f31, %f1, %f0
        set_component %r29, 932, 0x38, rc_x
        lwz     %r29, 12(%r31)
        lfs     %f1, 4(%r31)
        lfs     %f0, 20(%r1)
        fadds   %f31, %f1, %f0
        set_component %r29, 947, 0x3C, rc_y
rc_next:
        addi    %r31, %r31, 16
        addi    %r28, %r28, 1
        cmpwi   %r28, 3
        blt     rc_loop
        li      %r3, 1
        bl      Camera_80030AE0
rc_section:
        lha     %r28, 0xC8(%r30)
        lha     %r0, 0xC8(%r30)
        cmpwi   %r0, 2
        bgt     rc_publish
        addi    %r3, %r28, 5
        addi    %r4, %r1, 28
        bl      Ground_801C2D24
        cmpwi   %r3, 0
        beq     rc_publish
        lfs     %f1, 16(%r1)
        lfs     %f0, 28(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     rc_publish
        lha     %r3, 0xC8(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 0xC8(%r30)
rc_publish:
        lha     %r0, 0xC8(%r30)
        lis     %r4, 0x804A
        sth     %r0, -0x125C(%r4)
rc_tail:
        bl      lb_800115F4
        lmw     %r28, 40(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x8020C238 - BASE
# Path set-up: car joints hidden and scaled, the car buffer, the path ends.
# R at r1+20 leaves room for r30 and r31 below f31; the root joint is read
# only for its first child.
grTremlowRoute_8020C238:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r30, 32(%r1)
        lwz     %r4, 40(%r3)
        lwz     %r30, 44(%r3)
        cmpwi   %r4, 0
        beq     ps_alloc
        lwz     %r31, 16(%r4)
ps_loop:
        cmpwi   %r31, 0
        beq     ps_alloc
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, PARAM(%r13)
        lfs     %f31, 4(%r3)
        set_component %r31, 776, 0x2C, ps_x
        lwz     %r3, PARAM(%r13)
        lfs     %f31, 4(%r3)
        set_component %r31, 791, 0x30, ps_y
        lwz     %r3, PARAM(%r13)
        lfs     %f31, 4(%r3)
        set_component %r31, 806, 0x34, ps_z
        lwz     %r31, 8(%r31)
        b       ps_loop
ps_alloc:
        li      %r3, 1364
        bl      TUL_MemAlloc
        stw     %r3, 0xC8(%r30)
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 0
        bne     ps_zero
        assert_at 0x803E, 0x61D4, 674, 0x803E, 0x623C
ps_zero:
        lwz     %r3, 0xC8(%r30)
        li      %r4, 1364
        bl      memzero
        li      %r0, 0
        sth     %r0, 0x10A(%r30)
        sth     %r0, 0x108(%r30)
        addi    %r3, %r30, 0xD8
        lwz     %r4, 0xCC(%r30)
        lfs     %f1, K_0(%r2)
        bl      splGetSplinePoint
        addi    %r3, %r30, 0xE4
        lwz     %r4, 0xCC(%r30)
        lfs     %f1, K_1(%r2)
        bl      splGetSplinePoint
        addi    %r3, %r30, 0xF0
        lwz     %r4, 0xD0(%r30)
        lfs     %f1, K_0(%r2)
        bl      splGetSplinePoint
        addi    %r3, %r1, 20
        lwz     %r4, 0xD4(%r30)
        lfs     %f1, K_0(%r2)
        bl      splGetSplinePoint
        addi    %r3, %r30, 0xF0
        addi    %r4, %r1, 20
        bl      lbVector_Add
        lfs     %f0, K_HALF(%r2)
        lfs     %f1, 0xF0(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xF0(%r30)
        lfs     %f1, 0xF4(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xF4(%r30)
        lfs     %f1, 0xF8(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xF8(%r30)
        addi    %r3, %r30, 0xFC
        lwz     %r4, 0xD0(%r30)
        lfs     %f1, K_1(%r2)
        bl      splGetSplinePoint
        addi    %r3, %r1, 20
        lwz     %r4, 0xD4(%r30)
        lfs     %f1, K_1(%r2)
        bl      splGetSplinePoint
        addi    %r3, %r30, 0xFC
        addi    %r4, %r1, 20
        bl      lbVector_Add
        lfs     %f0, K_HALF(%r2)
        lfs     %f1, 0xFC(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xFC(%r30)
        lfs     %f1, 0x100(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x100(%r30)
        lfs     %f1, 0x104(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x104(%r30)
        lmw     %r30, 32(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .org    0x8020C85C - BASE
# Spawn timer: counts down while cars may start, and starts one when it ran out.
grTremlowRoute_8020C85C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lha     %r0, 0x108(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, K_MAGIC(%r2)
        fsub    %f0, %f0, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x40(%r3)
        lfs     %f2, K_1(%r2)
        fadds   %f1, %f2, %f1
        fcmpo   %cr0, %f1, %f0
        ble     st_out
        lha     %r29, 0x10A(%r30)
        lha     %r3, 0x10A(%r30)
        subi    %r3, %r3, 1
        sth     %r3, 0x10A(%r30)
        cmpwi   %r29, 0
        bge     st_out
        lha     %r0, 0x108(%r30)
        cmpwi   %r0, 0
        beq     st_first
        mr      %r3, %r31
        bl      grTremlowRoute_8020C530
        mr      %r29, %r3
        cmpwi   %r29, -1
        beq     st_delay
        mulli   %r28, %r29, 44
        car_record
        lbz     %r0, 0(%r4)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0(%r4)
st_delay:
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x44(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r28, 20(%r1)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x48(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r27, 28(%r1)
        cmpw    %r28, %r27
        bge     st_not_below
        sub     %r3, %r27, %r28
        bl      TUL_Randi
        add     %r0, %r28, %r3
        b       st_store_delay
st_not_below:
        cmpw    %r28, %r27
        ble     st_equal
        sub     %r3, %r28, %r27
        bl      TUL_Randi
        add     %r0, %r27, %r3
        b       st_store_delay
st_equal:
        mr      %r0, %r28
st_store_delay:
        sth     %r0, 0x10A(%r30)
        cmpwi   %r29, -1
        beq     st_count
        b       st_setup
st_first:
        lwz     %r4, 0xC8(%r30)
        lbz     %r0, 1320(%r4)
        ori     %r0, %r0, 0x40
        stb     %r0, 1320(%r4)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x4C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        sth     %r0, 0x10A(%r30)
        li      %r29, 30
st_setup:
        mulli   %r28, %r29, 44
        car_record
        lbz     %r0, 0(%r4)
        ori     %r0, %r0, 0x80
        stb     %r0, 0(%r4)
        car_record
        lbz     %r0, 0(%r4)
        andi.   %r0, %r0, 0xFD
        stb     %r0, 0(%r4)
        car_record
        lbz     %r0, 0(%r4)
        andi.   %r0, %r0, 0xC3
        ori     %r0, %r0, 0x04
        stb     %r0, 0(%r4)
        car_record
        lfs     %f0, K_1(%r2)
        stfs    %f0, 4(%r4)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x20(%r3)
        car_record
        stfs    %f0, 8(%r4)
        car_record
        lfs     %f0, K_HALF(%r2)
        stfs    %f0, 0xC(%r4)
        bl      TUL_Randf
        car_record
        stfs    %f1, 0x10(%r4)
        car_record
        lfs     %f0, K_0(%r2)
        stfs    %f0, 0x14(%r4)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x3C(%r3)
        car_record
        stfs    %f0, 0x18(%r4)
        car_record
        lfs     %f0, K_0(%r2)
        stfs    %f0, 0x1C(%r4)
        bl      TUL_Randf
        lfs     %f2, K_SPAN(%r2)
        lfs     %f3, K_BASE(%r2)
        fmsubs  %f1, %f2, %f1, %f3
        car_record
        stfs    %f1, 0x20(%r4)
        car_record
        lbz     %r0, 0(%r4)
        andi.   %r0, %r0, 0x40
        bne     st_count
        lwz     %r3, 40(%r31)
        cmpwi   %r3, 0
        beq     st_count
        lwz     %r27, 16(%r3)
        cmpwi   %r27, 0
        beq     st_count
        mr      %r3, %r29
st_walk:
        cmpwi   %r3, 0
        beq     st_walked
        lwz     %r27, 8(%r27)
        cmpwi   %r27, 0
        beq     st_walked
        subi    %r3, %r3, 1
        b       st_walk
st_walked:
        cmpwi   %r27, 0
        bne     st_joint
        assert_at 0x803E, 0x61D4, 901, 0x804D, 0x4858
st_joint:
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        rotation_zero 639, 0x1C, st_rx
        rotation_zero 660, 0x20, st_ry
        rotation_zero 681, 0x24, st_rz
        li      %r3, 0
        li      %r4, 1
        mr      %r5, %r30
        mr      %r6, %r27
        lis     %r7, 0x8021
        addi    %r7, %r7, -0x2154       # 0x8020DEAC
        li      %r8, 0
        li      %r9, 0
        bl      grMaterial_801C8CFC
        car_record
        stw     %r3, 0x28(%r4)
        cmpwi   %r3, 0
        beq     st_count
        car_record
        lwz     %r3, 0x28(%r4)
        bl      grMaterial_801C8E28
st_count:
        lha     %r3, 0x108(%r30)
        addi    %r3, %r3, 1
        sth     %r3, 0x108(%r30)
st_out:
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        .org    0x8020DAB4 - BASE
# Car models onto joints: r3 = list of joints, r4 = count, f1 = scale.
grTremlowRoute_8020DAB4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stmw    %r25, 36(%r1)
        mr.     %r31, %r3
        fmr     %f31, %f1
        mr      %r30, %r4
        beq     hc_out
        li      %r3, 4
        bl      grTremlowRoute_8020B9D4
        mr.     %r29, %r3
        bne     1f
        assert_at 0x803E, 0x61D4, 1414, 0x804D, 0x4864
1:      lwz     %r0, 44(%r29)
        cmpwi   %r0, 0
        bne     2f
        assert_at 0x803E, 0x61D4, 1415, 0x804D, 0x486C
2:      li      %r28, 30
        li      %r27, 0
hc_loop:
        cmpw    %r27, %r30
        bge     hc_done
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        beq     hc_done
        li      %r26, 0
        cmpwi   %r28, 0
        beq     hc_drawn
        mr      %r3, %r28
        bl      TUL_Randi
        mr      %r26, %r3
hc_drawn:
        subi    %r28, %r28, 1
        lwz     %r25, 40(%r29)
        cmpwi   %r25, 0
        bne     hc_first
        assert_at 0x803E, 0x61D4, 1434, 0x804D, 0x4858
        li      %r25, 0
        b       hc_found
hc_first:
        lwz     %r25, 16(%r25)
hc_walk:
        cmpwi   %r26, 0
        beq     hc_found
        cmpwi   %r25, 0
        beq     hc_lost
        lwz     %r25, 8(%r25)
        b       hc_step
hc_lost:
        assert_at 0x803E, 0x61D4, 1437, 0x804D, 0x4858
hc_step:
        subi    %r26, %r26, 1
        b       hc_walk
hc_found:
        mr      %r3, %r25
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        set_component %r25, 776, 0x2C, hc_x
        set_component %r25, 791, 0x30, hc_y
        set_component %r25, 806, 0x34, hc_z
        mr      %r3, %r25
        lwz     %r4, 0(%r31)
        bl      TUL_JObjReparent
        addi    %r31, %r31, 4
        addi    %r27, %r27, 1
        b       hc_loop
hc_done:
        mr      %r3, %r29
        bl      Ground_801C4A08
hc_out:
        lmw     %r25, 36(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        .org    0x8020DD64 - BASE
# Normalise, then snap a component beyond 1 to its axis.
grTremlowRoute_8020DD64:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stfd    %f31, 16(%r1)
        stw     %r31, 12(%r1)
        mr      %r31, %r3
        bl      lbVector_Normalize
        fmr     %f31, %f1
        lfs     %f2, K_1(%r2)
        lfs     %f3, K_M1(%r2)
        lfs     %f0, K_0(%r2)
        lfs     %f1, 0(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     sn_x_low
        stfs    %f2, 0(%r31)
        b       sn_x_rest
sn_x_low:
        fcmpo   %cr0, %f1, %f3
        bnl     sn_y
        stfs    %f3, 0(%r31)
sn_x_rest:
        stfs    %f0, 8(%r31)
        stfs    %f0, 4(%r31)
        b       sn_out
sn_y:
        lfs     %f1, 4(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     sn_y_low
        stfs    %f2, 4(%r31)
        b       sn_y_rest
sn_y_low:
        lfs     %f1, 4(%r31)
        fcmpo   %cr0, %f1, %f3
        bnl     sn_z
        stfs    %f3, 4(%r31)
sn_y_rest:
        stfs    %f0, 8(%r31)
        stfs    %f0, 0(%r31)
        b       sn_out
sn_z:
        lfs     %f1, 8(%r31)
        fcmpo   %cr0, %f1, %f2
        ble     sn_z_low
        stfs    %f2, 8(%r31)
        b       sn_z_rest
sn_z_low:
        lfs     %f1, 8(%r31)
        fcmpo   %cr0, %f1, %f3
        bnl     sn_out
        stfs    %f3, 8(%r31)
sn_z_rest:
        stfs    %f0, 4(%r31)
        stfs    %f0, 0(%r31)
sn_out:
        fmr     %f1, %f31
        lwz     %r31, 12(%r1)
        lfd     %f31, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8020DED4 - BASE
# Camera clamp: x not below -1140 s, y between 20 s and 250 s.
grTremlowRoute_8020DED4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 24(%r1)
        stfd    %f30, 16(%r1)
        lfs     %f31, 0(%r3)
        lfs     %f30, 4(%r3)
        bl      Ground_801C0498
        lfs     %f0, K_M1140(%r2)
        fmuls   %f0, %f0, %f1
        fcmpo   %cr0, %f31, %f0
        bnl     cl_y
        bl      Ground_801C0498
        lfs     %f0, K_M1140(%r2)
        fmuls   %f31, %f0, %f1
cl_y:
        bl      Ground_801C0498
        lfs     %f0, K_20(%r2)
        fmuls   %f0, %f0, %f1
        fcmpo   %cr0, %f30, %f0
        bnl     cl_high
        bl      Ground_801C0498
        lfs     %f0, K_20(%r2)
        fmuls   %f30, %f0, %f1
        b       cl_set
cl_high:
        bl      Ground_801C0498
        lfs     %f0, K_250(%r2)
        fmuls   %f0, %f0, %f1
        fcmpo   %cr0, %f30, %f0
        ble     cl_set
        bl      Ground_801C0498
        lfs     %f0, K_250(%r2)
        fmuls   %f30, %f0, %f1
cl_set:
        fmr     %f1, %f31
        fmr     %f2, %f30
        bl      Ground_801C38BC
        lfd     %f30, 16(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x8020DF80 - BASE
# Above-joint test: the position higher than the joint's height less 3.
grTremlowRoute_8020DF80:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lfs     %f0, 24(%r1)
        lfs     %f1, K_M3(%r2)
        fadds   %f0, %f1, %f0
        lfs     %f1, 4(%r31)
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
