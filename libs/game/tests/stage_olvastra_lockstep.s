# The olvastra stage's set-up and map-object creation, the surfacing
# platform's on-init and side choice, the pobbin platform's on-init, process
# and contact callback, and the floating platform's easing step and contact
# callback, written from their steps at their guest addresses; their callees
# are stand-ins of the test.
        .text
        .globl  grOlvastra_801F4240
        .set    BASE, 0x801F4240
        .set    PARAM, -0x4CC0          # grOv_804D69E0 from r13
        .set    JOINT_FILE, -0x6FA8     # the joint header's file name from r13
        .set    JOINT_MESSAGE, -0x6FA0
        .set    UNIT_MESSAGE, -0x6F98

        # The engine's rule after a joint field changed (the joint in \j).
        .macro  dirty j
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9\@f
        lwz     %r0, 0x14(\j)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     8\@f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     9\@f
8\@:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
9\@:
        .endm

        # The null-joint assert of a joint step (the joint in \j).
        .macro  joint_assert j, line
        cmpwi   \j, 0
        bne     7\@f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        addi    %r5, %r13, JOINT_MESSAGE
        bl      __assert
7\@:
        .endm

        # \f := the signed word in \r as a single (slot at \slot(r1)).
        .macro  int_to_single f, r, slot
        xoris   \r, \r, 0x8000
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        stw     \r, \slot + 4(%r1)
        lfd     \f, \slot(%r1)
        lis     %r12, k_signed@ha
        lfd     %f13, k_signed@l(%r12)
        fsubs   \f, \f, %f13
        .endm

# Set-up: the parameter block, the stage flags, seven map objects and the
# stage core's closing steps.
grOlvastra_801F4240:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x10(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        lis     %r9, 0x804A
        addi    %r9, %r9, -0x18AC       # stage_info +0x8C
        lbz     %r0, 0(%r9)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, 0(%r9)
        lbz     %r0, 0(%r9)
        ori     %r0, %r0, 4
        stb     %r0, 0(%r9)
        li      %r3, 0
        bl      grOlvastra_801F4300
        li      %r3, 3
        bl      grOlvastra_801F4300
        li      %r3, 4
        bl      grOlvastra_801F4300
        li      %r3, 2
        bl      grOlvastra_801F4300
        li      %r3, 1
        bl      grOlvastra_801F4300
        li      %r3, 9
        bl      grOlvastra_801F4300
        li      %r3, 10
        bl      grOlvastra_801F4300
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lwz     %r0, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x10
        blr

        .org    0x801F4300 - BASE
# Map-object creation: r3 = index; object 10's process at priority 5.
grOlvastra_801F4300:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r28, 0x10(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     m_made
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x3FA0
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x3FC4
        li      %r5, 247
        mr      %r6, %r31
        crclr   6
        bl      OSReport
        li      %r3, 0
        b       m_out
m_made:
        lwz     %r29, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r29)
        stw     %r0, 0xC(%r29)
        mr      %r3, %r30
        lis     %r4, grDisplay_801C5DB0@ha
        addi    %r4, %r4, grDisplay_801C5DB0@l
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r28, 0x803E
        addi    %r28, %r28, 0x3E84
        add     %r28, %r28, %r0
        lwz     %r0, 0xC(%r28)
        cmpwi   %r0, 0
        beq     m_init
        stw     %r0, 0x1C(%r29)
m_init:
        lwz     %r12, 0(%r28)
        cmpwi   %r12, 0
        beq     m_proc
        mtlr    %r12
        mr      %r3, %r30
        blrl
m_proc:
        lwz     %r4, 8(%r28)
        cmpwi   %r4, 0
        beq     m_done
        mr      %r3, %r30
        li      %r5, 4
        cmpwi   %r31, 10
        bne     m_setup
        li      %r5, 5
m_setup:
        bl      TUL_GObj_SetupProc
m_done:
        mr      %r3, %r30
m_out:
        lmw     %r28, 0x10(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        # Animation 0 of the map object in r3 (its record in r31).
        .macro  first_anim
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        .endm

        .macro  enter
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stmw    %r30, 0x10(%r1)
        mr      %r30, %r3
        .endm

        .macro  leave
        lmw     %r30, 0x10(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr
        .endm

        .macro  pass n
        lbz     %r0, 0x11(%r31)
        rlwinm  %r0, %r0, 0, 27, 31
        ori     %r0, %r0, \n << 5
        stb     %r0, 0x11(%r31)
        .endm

        .macro  held_scenery n
        enter
        first_anim
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C77FC
        pass    \n
        leave
        .endm

        .org    0x801F4404 - BASE
# The plain scenery: the shared on-init of the other units' stages, in its
# 8-byte frame.
grOlvastra_801F4404:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x801F4440 - BASE
grOlvastra_801F4440:
        held_scenery 1

        .org    0x801F44B0 - BASE
grOlvastra_801F44B0:
        held_scenery 3

        .org    0x801F4520 - BASE
# The water device: this object, kind 6.
grOlvastra_801F4520:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x10(%r1)
        li      %r4, 6
        lis     %r5, grOlvastra_801F6708@ha
        addi    %r5, %r5, grOlvastra_801F6708@l
        bl      ftCo_800C07F8
        lwz     %r0, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x10
        blr

        .org    0x801F454C - BASE
# Floating platform on-init.
grOlvastra_801F454C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stmw    %r21, 0x10(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r31)
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        stw     %r0, 8(%r30)
        stw     %r0, 0xC(%r30)
        # Bit 5 of +0x10 and render pass 1 in +0x11, the other bits kept.
        lhz     %r0, 0x10(%r30)
        rlwinm  %r0, %r0, 0, 27, 23
        ori     %r0, %r0, 0x0420
        sth     %r0, 0x10(%r30)
        .irp    n, 5, 6, 2, 3, 1, 4
        mr      %r3, %r31
        li      %r4, \n
        bl      Ground_801C3FA4
        mr      %r2\n, %r3
        .endr
        mr      %r3, %r24
        mr      %r4, %r21
        mr      %r5, %r23
        mr      %r6, %r22
        mr      %r7, %r26
        mr      %r8, %r25
        bl      Ground_801C4E70
        li      %r3, 1
        bl      mpLib_80057BC0
        mr      %r3, %r31
        bl      grOlvastra_801F5D4C
        mr      %r3, %r31
        lis     %r4, grOlvastra_801F4520@ha
        addi    %r4, %r4, grOlvastra_801F4520@l
        bl      Ground_801C10B8
        lmw     %r21, 0x10(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

        .org    0x801F4658 - BASE
# Floating platform process.
grOlvastra_801F4658:
        enter
        bl      grOlvastra_801F5E28
        mr      %r3, %r30
        bl      Ground_UpdateMapColl
        bl      lb_800115F4
        leave

        .org    0x801F4694 - BASE
# Surfacing platform on-init.
grOlvastra_801F4694:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stfd    %f31, 0x28(%r1)
        stmw    %r29, 0x34(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        joint_assert %r29, 823
        addi    %r9, %r1, 0x1C
        cmpwi   %r9, 0
        bne     i_got
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 824
        lis     %r5, 0x803C
        addi    %r5, %r5, -0x7E30       # 0x803B81D0
        bl      __assert
i_got:
        lwz     %r0, 0x2C(%r29)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0x30(%r29)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0x34(%r29)
        stw     %r0, 0x24(%r1)
        lwz     %r9, PARAM(%r13)
        lfs     %f1, 0x68(%r9)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, 0x20(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x24(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(%r1)
        joint_assert %r29, 760
        addi    %r9, %r1, 0x1C
        cmpwi   %r9, 0
        bne     i_set
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 761
        lis     %r5, 0x803C
        addi    %r5, %r5, -0x7E30
        bl      __assert
i_set:
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x2C(%r29)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x34(%r29)
        dirty   %r29
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 0x4C(%r9)
        lfs     %f1, 0x54(%r9)
        fadds   %f31, %f0, %f1
        joint_assert %r29, 932
        stfs    %f31, 0x38(%r29)
        dirty   %r29
        lwz     %r9, PARAM(%r13)
        lfs     %f31, 0x50(%r9)
        joint_assert %r29, 947
        stfs    %f31, 0x3C(%r29)
        dirty   %r29
        mr      %r3, %r31
        li      %r4, 2
        bl      Ground_801C3FA4
        mr      %r29, %r3
        joint_assert %r29, 1006
        lfs     %f0, 0x3C(%r29)
        stfs    %f0, 0xCC(%r30)
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        lbz     %r0, 0xC5(%r30)
        rlwinm  %r0, %r0, 0, 31, 31
        stb     %r0, 0xC5(%r30)
        lwz     %r9, PARAM(%r13)
        lha     %r3, 0x46(%r9)
        lha     %r4, 0x44(%r9)
        cmpw    %r3, %r4
        beq     i_timer
        blt     i_a_low
        mr      %r29, %r4
        subf    %r3, %r4, %r3
        b       i_draw
i_a_low:
        mr      %r29, %r3
        subf    %r3, %r3, %r4
i_draw:
        bl      TUL_Randi
        add     %r3, %r3, %r29
i_timer:
        sth     %r3, 0xC6(%r30)
        lbz     %r0, 0xC5(%r30)
        ori     %r0, %r0, 1
        stb     %r0, 0xC5(%r30)
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        lbz     %r0, 0x11(%r30)
        rlwinm  %r0, %r0, 0, 27, 31
        ori     %r0, %r0, 0x20
        stb     %r0, 0x11(%r30)
        lmw     %r29, 0x34(%r1)
        lfd     %f31, 0x28(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

        .org    0x801F5460 - BASE

# Pobbin platform on-init.
grOlvastra_801F5460:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r29, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        li      %r0, 0
        stw     %r0, 0x0C(%r30)
        li      %r3, 5
        mr      %r4, %r30
        lis     %r5, grOlvastra_801F5914@ha
        addi    %r5, %r5, grOlvastra_801F5914@l
        bl      mpJointSetCb1
        li      %r3, 5
        bl      mpJointListAdd
        joint_assert %r29, 932
        lis     %r9, k_1000@ha
        lfs     %f0, k_1000@l(%r9)
        stfs    %f0, 0x38(%r29)
        dirty   %r29
        joint_assert %r29, 947
        lis     %r9, k_1000@ha
        lfs     %f0, k_1000@l(%r9)
        stfs    %f0, 0x3C(%r29)
        dirty   %r29
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        li      %r3, 5
        bl      mpLib_80057424
        mr      %r3, %r31
        bl      it_802ECA70
        stw     %r3, 0xF0(%r30)
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
        stw     %r0, 0xC8(%r30)
        stw     %r0, 0xD0(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD8(%r30)
        stw     %r0, 0xDC(%r30)
        lis     %r9, k_zero@ha
        lfs     %f0, k_zero@l(%r9)
        stfs    %f0, 0xE0(%r30)
        lmw     %r29, 0x14(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        .org    0x801F5600 - BASE
# Pobbin platform per-frame process.
grOlvastra_801F5600:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stmw    %r29, 0x24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r3, 0xF0(%r30)
        addi    %r4, %r30, 0xC4
        addi    %r5, %r30, 0xE4
        bl      it_802ECCA4
        lfs     %f0, 0xE8(%r30)
        lis     %r9, k_m50@ha
        lfs     %f1, k_m50@l(%r9)
        fcmpo   %cr0, %f0, %f1
        bge     o_kept
        lwz     %r3, 0xF0(%r30)
        bl      it_802EC830
        li      %r3, 5
        bl      mpLib_80057424
        mr      %r3, %r31
        bl      it_802ECA70
        stw     %r3, 0xF0(%r30)
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
        stw     %r0, 0xC8(%r30)
        stw     %r0, 0xD0(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD8(%r30)
        stw     %r0, 0xDC(%r30)
        stw     %r0, 0xE0(%r30)         # 0.0
        b       o_out
o_kept:
        lwz     %r3, 0xF0(%r30)
        lfs     %f1, 0xE0(%r30)
        bl      it_802ECC98
        lwz     %r0, 0xC4(%r30)
        cmplwi  %r0, 1
        beq     o_1
        cmplwi  %r0, 2
        beq     o_25
        cmplwi  %r0, 5
        beq     o_25
        cmplwi  %r0, 4
        beq     o_4
        cmplwi  %r0, 6
        beq     o_67
        cmplwi  %r0, 7
        beq     o_67
        cmplwi  %r0, 8
        beq     o_8
        cmplwi  %r0, 9
        beq     o_9
        cmplwi  %r0, 12
        beq     o_12
        b       o_after
o_1:
        li      %r3, 5
        bl      mpJointListAdd
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        b       o_after
o_25:
        lwz     %r0, 0xD8(%r30)
        cmpwi   %r0, 0
        beq     o_after
        lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        bne     o_after
        lwz     %r3, 0xF0(%r30)
        bl      it_802EBD14
        b       o_after
o_4:
        lwz     %r0, 0xD8(%r30)
        cmpwi   %r0, 0
        beq     o_4z
        lwz     %r4, 0xDC(%r30)
        cmpw    %r4, %r0
        beq     o_after
        lwz     %r3, 0xF0(%r30)
        bl      it_802EBD14
        b       o_after
o_4z:
        lwz     %r3, 0xF0(%r30)
        bl      it_802EBFAC
        b       o_after
o_67:
        lwz     %r0, 0xCC(%r30)
        cmpwi   %r0, 0
        bne     o_67j
        lwz     %r3, 0xF0(%r30)
        bl      it_802ECC8C
        cmpwi   %r3, 0
        bne     o_67j
        lwz     %r0, 0xE4(%r30)
        stw     %r0, 0x10(%r1)
        lwz     %r0, 0xE8(%r30)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0xEC(%r30)
        stw     %r0, 0x18(%r1)
        lfs     %f0, 0x14(%r1)
        lis     %r9, k_10@ha
        lfs     %f1, k_10@l(%r9)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x14(%r1)
        li      %r3, 30004
        li      %r4, 30
        addi    %r5, %r1, 0x10
        bl      grLib_801C96F8
        lis     %r3, 5
        ori     %r3, %r3, 0x7E4A        # 360010
        bl      Ground_801C53EC
        li      %r0, 1
        stw     %r0, 0xCC(%r30)
o_67j:
        li      %r3, 5
        bl      mpLib_80057BC0
        b       o_after
o_8:
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 0
        bne     o_after
        lfs     %f0, 0xE8(%r30)
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     o_after
        li      %r0, 1
        stw     %r0, 0xD0(%r30)
        li      %r3, 30007
        li      %r4, 30
        addi    %r5, %r30, 0xE4
        bl      grLib_801C96F8
        lis     %r3, 5
        ori     %r3, %r3, 0x7E48        # 360008
        bl      Ground_801C53EC
        b       o_after
o_9:
        lwz     %r0, 0xC8(%r30)
        lwz     %r4, 0xC4(%r30)
        cmpw    %r0, %r4
        beq     o_after
        lis     %r3, 5
        ori     %r3, %r3, 0x7E47        # 360007
        bl      Ground_801C53EC
        b       o_after
o_12:
        lwz     %r0, 0xC8(%r30)
        lwz     %r4, 0xC4(%r30)
        cmpw    %r0, %r4
        beq     o_12b
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        li      %r3, 5
        bl      mpJointListAdd
o_12b:
        lwz     %r0, 0xD8(%r30)
        cmpwi   %r0, 0
        beq     o_after
        lwz     %r3, 0xF0(%r30)
        bl      it_802EBD14
o_after:
        lwz     %r0, 0xC4(%r30)
        stw     %r0, 0xC8(%r30)
        joint_assert %r29, 916
        addi    %r9, %r30, 0xE4
        cmpwi   %r9, 0
        bne     o_vec
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 917
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x4008
        bl      __assert
o_vec:
        lwz     %r0, 0xE4(%r30)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 0xE8(%r30)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 0xEC(%r30)
        stw     %r0, 0x40(%r29)
        dirty   %r29
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lwz     %r0, 0xD8(%r30)
        stw     %r0, 0xDC(%r30)
        li      %r0, 0
        stw     %r0, 0xD8(%r30)
        stw     %r0, 0xE0(%r30)         # 0.0
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
o_out:
        lmw     %r29, 0x24(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        .org    0x801F5914 - BASE
# Pobbin platform contact callback: r3 = record, r5 = CollData, r6 = weight.
grOlvastra_801F5914:
        stwu    %r1, -0x18(%r1)
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmplwi  %r0, 1
        blt     b_out
        cmplwi  %r0, 3
        bgt     b_out
        lwz     %r0, 0x134(%r5)
        andis.  %r0, %r0, 0x0300
        stw     %r0, 0xD4(%r3)
        lwz     %r9, 0xD8(%r3)
        addi    %r9, %r9, 1
        stw     %r9, 0xD8(%r3)
        int_to_single %f1, %r6, 8
        lis     %r9, k_100@ha
        lfs     %f0, k_100@l(%r9)
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0xE0(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xE0(%r3)
b_out:
        addi    %r1, %r1, 0x18
        blr


        .org    0x801F598C - BASE
# Group member on-init: animation 0 held at rate 0, render pass 2.
grOlvastra_801F598C:
        enter
        first_anim
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        bl      grAnime_801C7A04
        pass    2
        leave

        # r3 := random(r3, r4), the base kept in \keep.
        .macro  random keep
        cmpw    %r3, %r4
        beq     5\@f
        blt     4\@f
        mr      \keep, %r4
        subf    %r3, %r4, %r3
        b       3\@f
4\@:
        mr      \keep, %r3
        subf    %r3, %r3, %r4
3\@:
        bl      TUL_Randi
        add     %r3, %r3, \keep
5\@:
        .endm

        .org    0x801F5A00 - BASE
# Group leader on-init: its animation held, members 5 to 8 made, a pause.
grOlvastra_801F5A00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r28, 0x10(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        bl      grAnime_801C7A04
        li      %r29, 0
g_make:
        addi    %r3, %r29, 5
        bl      grOlvastra_801F4300
        slwi    %r0, %r29, 2
        add     %r9, %r30, %r0
        stw     %r3, 0xC4(%r9)
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     g_make
        lwz     %r9, PARAM(%r13)
        lha     %r3, 0x02(%r9)
        lha     %r4, 0x00(%r9)
        random  %r28
        sth     %r3, 0xD4(%r30)
        lbz     %r0, 0x11(%r30)
        rlwinm  %r0, %r0, 0, 27, 31
        ori     %r0, %r0, 0x40
        stb     %r0, 0x11(%r30)
        lmw     %r28, 0x10(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        .macro  mark bit
        lis     %r9, k_zero@ha
        lfs     %f0, k_zero@l(%r9)
        fcmpo   %cr0, %f31, %f0
        ble     1\@f
        lbz     %r0, 0xD6(%r30)
        andi.   %r4, %r0, \bit
        bne     1\@f
        ori     %r0, %r0, \bit
        stb     %r0, 0xD6(%r30)
1\@:
        .endm

        .macro  unmark bit
        lbz     %r0, 0xD6(%r30)
        andi.   %r0, %r0, 0xFF - \bit
        stb     %r0, 0xD6(%r30)
        .endm

        .org    0x801F5AF8 - BASE
# Group leader process: the pause, then a run of the whole group.
grOlvastra_801F5AF8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stfd    %f31, 0x28(%r1)
        stmw    %r27, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lha     %r28, 0xD4(%r30)
        cmpwi   %r28, 0
        bgt     g_pause
        mr      %r3, %r29
        bl      Ground_801C3F20
        fmr     %f31, %f1
        mark    0x80
        mark    0x40
        mark    0x20
        mark    0x10
        mr      %r3, %r29
        bl      lb_8000B134
        cmpwi   %r3, 0
        beq     g_out
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        bl      grAnime_801C7A04
        li      %r28, 0
g_stop:
        slwi    %r0, %r28, 2
        add     %r9, %r30, %r0
        lwz     %r3, 0xC4(%r9)
        cmpwi   %r3, 0
        beq     g_stop_next
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        bl      grAnime_801C7A04
g_stop_next:
        addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     g_stop
        lwz     %r9, PARAM(%r13)
        lha     %r3, 0x02(%r9)
        lha     %r4, 0x00(%r9)
        random  %r27
        sth     %r3, 0xD4(%r30)
        b       g_out
g_pause:
        subi    %r28, %r28, 1
        sth     %r28, 0xD4(%r30)
        cmpwi   %r28, 0
        bne     g_out
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_one@ha
        lfs     %f1, k_one@l(%r9)
        bl      grAnime_801C7A04
        li      %r28, 0
g_start:
        slwi    %r0, %r28, 2
        add     %r9, %r30, %r0
        lwz     %r27, 0xC4(%r9)
        cmpwi   %r27, 0
        beq     g_start_next
        lwz     %r9, 0x2C(%r27)
        cmpwi   %r9, 0
        beq     g_start_next
        mr      %r3, %r27
        lwz     %r4, 0x14(%r9)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r27
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_one@ha
        lfs     %f1, k_one@l(%r9)
        bl      grAnime_801C7A04
g_start_next:
        addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     g_start
        unmark  0x80
        unmark  0x40
        unmark  0x20
        unmark  0x10
g_out:
        lmw     %r27, 0x14(%r1)
        lfd     %f31, 0x28(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        .org    0x801F5D4C - BASE
# Floating platform set-up step: the contact callback and the rest pose.
grOlvastra_801F5D4C:
        enter
        lwz     %r31, 0x2C(%r3)
        li      %r3, 0
        mr      %r4, %r31
        lis     %r5, grOlvastra_801F60C4@ha
        addi    %r5, %r5, grOlvastra_801F60C4@l
        bl      mpJointSetCb1
        mr      %r3, %r30
        li      %r4, 49
        bl      Ground_801C3FA4
        stw     %r3, 0xE4(%r31)
        cmpwi   %r3, 0
        beq     f_missing
        lwz     %r3, 0xE4(%r31)
        joint_assert %r3, 993
        lfs     %f0, 0x38(%r3)
        stfs    %f0, 0xC4(%r31)
        lwz     %r3, 0xE4(%r31)
        joint_assert %r3, 1006
        lfs     %f0, 0x3C(%r3)
        stfs    %f0, 0xC8(%r31)
        b       f_zero
f_missing:
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x3FC4
        li      %r4, 1132
        addi    %r5, %r13, UNIT_MESSAGE
        bl      __assert
f_zero:
        li      %r0, 0
        stw     %r0, 0xCC(%r31)
        stw     %r0, 0xD0(%r31)
        stw     %r0, 0xD4(%r31)
        stw     %r0, 0xD8(%r31)
        stw     %r0, 0xDC(%r31)
        stw     %r0, 0xE0(%r31)
        leave

        .org    0x801F5E28 - BASE
# Floating platform: ease the current values toward the targets, move the
# joint, clear the targets.
grOlvastra_801F5E28:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stmw    %r30, 0x20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0xE4(%r31)
        cmpwi   %r30, 0
        beq     u_out
        lwz     %r9, PARAM(%r13)
        lis     %r10, k_zero@ha
        lfs     %f9, k_zero@l(%r10)
        # angle
        lfs     %f1, 0xCC(%r31)
        lfs     %f2, 0xD8(%r31)
        fsubs   %f3, %f1, %f2
        fneg    %f4, %f2
        fmuls   %f4, %f4, %f3
        fcmpo   %cr0, %f4, %f9
        lfs     %f5, 0x18(%r9)
        bge     u_a
        lfs     %f5, 0x14(%r9)
u_a:
        fmadds  %f2, %f3, %f5, %f2
        stfs    %f2, 0xD8(%r31)
        # sideways
        lfs     %f1, 0xD0(%r31)
        lfs     %f2, 0xDC(%r31)
        fsubs   %f3, %f1, %f2
        fneg    %f4, %f2
        fmuls   %f4, %f4, %f3
        fcmpo   %cr0, %f4, %f9
        lfs     %f5, 0x2C(%r9)
        bge     u_s
        lfs     %f5, 0x28(%r9)
u_s:
        fmadds  %f2, %f3, %f5, %f2
        stfs    %f2, 0xDC(%r31)
        # vertical
        lfs     %f1, 0xD4(%r31)
        lfs     %f2, 0xE0(%r31)
        fsubs   %f3, %f1, %f2
        fcmpo   %cr0, %f3, %f9
        lfs     %f5, 0x3C(%r9)
        bge     u_v
        lfs     %f5, 0x40(%r9)
u_v:
        fmadds  %f2, %f3, %f5, %f2
        stfs    %f2, 0xE0(%r31)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     u_rot
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 682
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x3FE0
        bl      __assert
u_rot:
        lfs     %f0, 0xD8(%r31)
        stfs    %f0, 0x24(%r30)
        dirty   %r30
        lfs     %f0, 0xC4(%r31)
        lfs     %f1, 0xDC(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x38(%r30)
        dirty   %r30
        lfs     %f0, 0xC8(%r31)
        lfs     %f1, 0xE0(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r30)
        dirty   %r30
        lis     %r10, k_zero@ha
        lfs     %f0, k_zero@l(%r10)
        stfs    %f0, 0xCC(%r31)
        stfs    %f0, 0xD0(%r31)
        stfs    %f0, 0xD4(%r31)
u_out:
        lmw     %r30, 0x20(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

        .org    0x801F60C4 - BASE
# Floating platform contact callback: r3 = record, r5 = CollData,
# r6 = weight, r7 = contact mode.
grOlvastra_801F60C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x60(%r1)
        stmw    %r29, 0x54(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        andi.   %r4, %r0, 0xFD
        cmplwi  %r4, 1
        bne     f_out
        cmpwi   %r7, 1
        bne     f_weight
        int_to_single %f1, %r6, 0x40
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 4(%r9)
        fmuls   %f1, %f1, %f0
        fctiwz  %f1, %f1
        stfd    %f1, 0x48(%r1)
        lwz     %r6, 0x4C(%r1)
f_weight:
        mr      %r29, %r6
        lwz     %r3, 0xE4(%r31)
        cmpwi   %r3, 0
        beq     f_out
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        lfs     %f0, 4(%r30)
        lfs     %f1, 0x20(%r1)
        fsubs   %f2, %f0, %f1           # dx
        fabs    %f0, %f2
        lis     %r10, k_15@ha
        lfs     %f1, k_15@l(%r10)
        fdivs   %f3, %f0, %f1           # t
        lfs     %f0, k_one@l(%r10)
        fcmpo   %cr0, %f3, %f0
        ble     f_t
        fmr     %f3, %f0
f_t:
        mr      %r6, %r29
        int_to_single %f4, %r6, 0x40    # w
        lwz     %r9, PARAM(%r13)
        lfs     %f5, 0x08(%r9)
        lfs     %f6, 0x0C(%r9)
        fmadds  %f5, %f4, %f5, %f6
        lis     %r10, k_degree@ha
        lfs     %f0, k_degree@l(%r10)
        fmuls   %f5, %f0, %f5
        fmuls   %f5, %f3, %f5           # angle
        lfs     %f6, 0x1C(%r9)
        lfs     %f7, 0x20(%r9)
        fmadds  %f6, %f4, %f6, %f7
        fmuls   %f6, %f3, %f6           # side
        lfs     %f7, 0x30(%r9)
        lfs     %f8, 0x34(%r9)
        fmadds  %f7, %f4, %f7, %f8      # sink
        lis     %r10, k_zero@ha
        lfs     %f0, k_zero@l(%r10)
        fcmpo   %cr0, %f2, %f0
        bge     f_right
        lfs     %f0, 0xCC(%r31)
        fadds   %f0, %f0, %f5
        stfs    %f0, 0xCC(%r31)
        lfs     %f0, 0xCC(%r31)
        lfs     %f1, 0x10(%r9)
        fcmpo   %cr0, %f0, %f1
        ble     f_l2
        stfs    %f1, 0xCC(%r31)
f_l2:
        lfs     %f0, 0xD0(%r31)
        fadds   %f0, %f0, %f6
        stfs    %f0, 0xD0(%r31)
        lfs     %f0, 0xD0(%r31)
        lfs     %f1, 0x24(%r9)
        fcmpo   %cr0, %f0, %f1
        ble     f_sink
        stfs    %f1, 0xD0(%r31)
        b       f_sink
f_right:
        lfs     %f0, 0xCC(%r31)
        fsubs   %f0, %f0, %f5
        stfs    %f0, 0xCC(%r31)
        lfs     %f0, 0xCC(%r31)
        lfs     %f1, 0x10(%r9)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     f_r2
        stfs    %f1, 0xCC(%r31)
f_r2:
        lfs     %f0, 0xD0(%r31)
        fsubs   %f0, %f0, %f6
        stfs    %f0, 0xD0(%r31)
        lfs     %f0, 0xD0(%r31)
        lfs     %f1, 0x24(%r9)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     f_sink
        stfs    %f1, 0xD0(%r31)
f_sink:
        lfs     %f0, 0xD4(%r31)
        fsubs   %f0, %f0, %f7
        stfs    %f0, 0xD4(%r31)
        lfs     %f0, 0xD4(%r31)
        lfs     %f1, 0x38(%r9)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     f_out
        stfs    %f1, 0xD4(%r31)
f_out:
        lmw     %r29, 0x54(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr

        .org    0x801F62F8 - BASE
# Side choice of the surfacing platform: r3 = previous side.
grOlvastra_801F62F8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r28, 0x10(%r1)
        mr      %r31, %r3
        li      %r30, 0
c_roll:
        lwz     %r9, PARAM(%r13)
        lha     %r3, 0x70(%r9)
        lha     %r4, 0x72(%r9)
        add     %r3, %r3, %r4
        lha     %r4, 0x76(%r9)
        add     %r3, %r3, %r4
        lha     %r4, 0x74(%r9)
        add     %r3, %r3, %r4
        li      %r29, 0
        cmpwi   %r3, 0
        beq     c_walk
        bl      TUL_Randi
        mr      %r29, %r3
c_walk:
        lwz     %r9, PARAM(%r13)
        lha     %r4, 0x74(%r9)
        sub     %r29, %r29, %r4
        cmpwi   %r29, 0
        li      %r28, 1
        blt     c_side
        lha     %r4, 0x72(%r9)
        sub     %r29, %r29, %r4
        cmpwi   %r29, 0
        li      %r28, 2
        blt     c_side
        lha     %r4, 0x70(%r9)
        sub     %r29, %r29, %r4
        cmpwi   %r29, 0
        li      %r28, 0
        blt     c_side
        lha     %r4, 0x76(%r9)
        sub     %r29, %r29, %r4
        cmpwi   %r29, 0
        li      %r28, 3
        blt     c_side
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x3FC4
        li      %r4, 1277
        addi    %r5, %r13, UNIT_MESSAGE
        bl      __assert
c_side:
        cmpw    %r28, %r31
        bne     c_found
        cmpwi   %r30, 1001
        bge     c_none
        addi    %r30, %r30, 1
        b       c_roll
c_none:
        li      %r3, 0
        b       c_out
c_found:
        mr      %r3, %r28
c_out:
        lmw     %r28, 0x10(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        .org    0x801F63F4 - BASE
# Item drop of the surfacing platform: r3 = GObj; answers 1 once tried.
grOlvastra_801F63F4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x88(%r1)
        stmw    %r28, 0x78(%r1)
        mr      %r31, %r3
        lis     %r9, 0x803C
        addi    %r9, %r9, -0x7E38       # 0x803B81C8
        lwz     %r0, 0(%r9)
        stw     %r0, 0x6C(%r1)
        lwz     %r0, 4(%r9)
        stw     %r0, 0x70(%r1)
        lwz     %r0, 8(%r9)
        stw     %r0, 0x74(%r1)
        mr      %r3, %r31
        li      %r4, 2
        bl      Ground_801C3FA4
        cmpwi   %r3, 0
        beq     d_0
        addi    %r4, %r1, 0x6C
        addi    %r5, %r1, 0x60
        bl      lb_8000B1CC
        lis     %r9, k_zero@ha
        lfs     %f0, k_zero@l(%r9)
        stfs    %f0, 0x68(%r1)
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x64(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     d_0
        bl      TUL_Randf
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 0x78(%r9)
        fcmpo   %cr0, %f1, %f0
        bgt     d_1
        li      %r30, 0
        li      %r29, 0
d_sum:
        lwz     %r9, PARAM(%r13)
        slwi    %r0, %r29, 2
        add     %r28, %r9, %r0
        lha     %r3, 0x7C(%r28)
        cmpwi   %r3, -1
        beq     d_sum_next
        bl      it_8026D324
        cmpwi   %r3, 0
        beq     d_sum_next
        lha     %r0, 0x7E(%r28)
        add     %r30, %r30, %r0
d_sum_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     d_sum
        cmpwi   %r30, 0
        beq     d_1
        mr      %r3, %r30
        bl      TUL_Randi
        mr      %r30, %r3
        li      %r29, 0
d_walk:
        lwz     %r9, PARAM(%r13)
        slwi    %r0, %r29, 2
        add     %r28, %r9, %r0
        lha     %r3, 0x7C(%r28)
        cmpwi   %r3, -1
        beq     d_walk_next
        bl      it_8026D324
        cmpwi   %r3, 0
        beq     d_walk_next
        lha     %r0, 0x7E(%r28)
        subf    %r30, %r0, %r30
        cmpwi   %r30, 0
        bge     d_walk_next
        lha     %r28, 0x7C(%r28)
        cmpwi   %r28, -1
        beq     d_1
        lis     %r9, 0x803C
        addi    %r9, %r9, -0x7E30       # 0x803B81D4 - 4
        addi    %r10, %r1, 0x0C
        li      %r0, 19
        mtctr   %r0
d_copy:
        lwzu    %r0, 4(%r9)
        stwu    %r0, 4(%r10)
        bdnz    d_copy
        stw     %r28, 0x18(%r1)
        lwz     %r0, 0x60(%r1)
        stw     %r0, 0x30(%r1)
        lwz     %r0, 0x64(%r1)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 0x68(%r1)
        stw     %r0, 0x38(%r1)
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x28(%r1)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x2C(%r1)
        addi    %r3, %r1, 0x10
        bl      Item_80268B18
        b       d_1
d_walk_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 10
        blt     d_walk
d_1:
        li      %r3, 1
        b       d_out
d_0:
        li      %r3, 0
d_out:
        lmw     %r28, 0x78(%r1)
        lwz     %r0, 0x8C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x88
        blr

        .org    0x801F660C - BASE
# Collision vertices follow seven joints of the surfacing platform.
grOlvastra_801F660C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stmw    %r29, 0x24(%r1)
        mr      %r31, %r3
        li      %r30, 0
v_loop:
        lis     %r9, 0x803E
        addi    %r9, %r9, 0x4048
        slwi    %r0, %r30, 2
        add     %r29, %r9, %r0
        mr      %r3, %r31
        lha     %r4, 2(%r29)
        bl      Ground_801C3FA4
        cmpwi   %r3, 0
        bne     v_joint
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x3FC4
        li      %r4, 1398
        addi    %r5, %r13, JOINT_MESSAGE
        bl      __assert
        li      %r3, 0
v_joint:
        li      %r4, 0
        addi    %r5, %r1, 0x0C
        bl      lb_8000B1CC
        lha     %r3, 0(%r29)
        lfs     %f1, 0x0C(%r1)
        lfs     %f2, 0x10(%r1)
        bl      mpVtxSetPos
        addi    %r30, %r30, 1
        cmpwi   %r30, 7
        blt     v_loop
        lmw     %r29, 0x24(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        .org    0x801F66A4 - BASE
# CPU query: this stage, map object 1 there and its state byte nonzero.
grOlvastra_801F66A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r9, 0x804A
        lwz     %r0, -0x18B0(%r9)       # stage_info +0x88
        cmpwi   %r0, 6
        li      %r3, 0
        bne     q_out
        li      %r3, 1
        bl      Ground_GetMapGObj
        cmpwi   %r3, 0
        beq     q_out
        lwz     %r9, 0x2C(%r3)
        li      %r3, 0
        cmpwi   %r9, 0
        beq     q_out
        lbz     %r0, 0xC4(%r9)
        cmpwi   %r0, 0
        beq     q_out
        li      %r3, 1
q_out:
        lwz     %r0, 0xC(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x801F6708 - BASE
# Water device callback: r4 = fighter; a splash when it falls through the
# surface.
grOlvastra_801F6708:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stw     %r31, 0x34(%r1)
        mr      %r31, %r4
        mr      %r3, %r31
        addi    %r4, %r1, 0x24
        bl      ftLib_GetPos
        mr      %r3, %r31
        addi    %r4, %r1, 0x18
        bl      ftLib_GetPrevPos
        mr      %r3, %r31
        bl      ft_80087838
        cmpwi   %r3, 0
        bne     w_zero
        lfs     %f1, -0x9E0(%r2)        # -5.0, set by the test
        lfs     %f0, 0x28(%r1)
        fcmpo   %cr0, %f0, %f1
        bge     w_zero
        lfs     %f0, 0x1C(%r1)
        fcmpo   %cr0, %f0, %f1
        ble     w_zero
        mr      %r3, %r31
        bl      ftLib_80086B80
        lfs     %f0, -0x9DC(%r2)        # 10.0, set by the test
        fdivs   %f1, %f1, %f0
        lis     %r0, 0xC0A0             # -5.0
        stw     %r0, 0x28(%r1)
        addi    %r3, %r1, 0x24
        bl      grOlvastra_801F67A4
        lis     %r3, 5
        ori     %r3, %r3, 0x7E40        # 360000
        bl      Ground_801C53EC
w_zero:
        li      %r3, 0
        lwz     %r31, 0x34(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr

        .org    0x801F67A4 - BASE
# Splash effect at r3, its scale times f1.
grOlvastra_801F67A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stfd    %f31, 0x10(%r1)
        fmr     %f31, %f1
        mr      %r5, %r3
        li      %r3, 30007
        li      %r4, 30
        bl      grLib_801C96F8
        cmpwi   %r3, 0
        beq     e_out
        lwz     %r9, 0x54(%r3)
        lfs     %f0, 0x24(%r9)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x24(%r9)
        lfs     %f0, 0x28(%r9)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x28(%r9)
        lfs     %f0, 0x2C(%r9)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x2C(%r9)
e_out:
        lfd     %f31, 0x10(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

        # Constants, in the place of the last callbacks (not under test).
        .org    0x801F680C - BASE
k_signed:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_100:
        .float  100.0
k_1000:
        .float  1000.0
k_15:
        .float  15.0
k_degree:
        .float  0.017453292
k_m50:
        .float  -50.0
k_10:
        .float  10.0

