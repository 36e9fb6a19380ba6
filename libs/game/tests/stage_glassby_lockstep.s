# The glassby stage's set-up and map-object creation, its collapsing platform
# process, contact callbacks,
# struck callback and spring step,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  grGlassby_801E3738
        .set    BASE, 0x801E3738
        .set    PARAM, -0x4CE0          # yakumono_param from r13
        .set    JOINT_FILE, -0x7010     # the joint header's file name from r13
        .set    JOINT_MESSAGE, -0x7008

        # f1 := the u32 in r4 as a single, through the frame's slot at 8(r1).
        .macro  u32_to_single
        lis     %r5, 0x4330
        stw     %r5, 8(%r1)
        stw     %r4, 12(%r1)
        lfd     %f1, 8(%r1)
        lis     %r6, k_magic@ha
        lfd     %f2, k_magic@l(%r6)
        fsubs   %f1, %f1, %f2
        .endm

# Set-up: the parameter block, the stage flags, five map objects, the hazard
# warning and the stage core's closing steps.
grGlassby_801E3738:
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
        bl      grGlassby_801E37F4
        li      %r3, 2
        bl      grGlassby_801E37F4
        li      %r3, 5
        bl      grGlassby_801E37F4
        li      %r3, 4
        bl      grGlassby_801E37F4
        li      %r3, 3
        bl      grGlassby_801E37F4
        bl      grGlassby_801E56FC
        bl      un_802FD8A0
        bl      un_802FD65C
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lwz     %r0, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x10
        blr

        .org    0x801E37F4 - BASE
# Map-object creation: r3 = index.
grGlassby_801E37F4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r28, 0x10(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     m_made
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x288C
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x28B0
        li      %r5, 235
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
        addi    %r28, %r28, 0x27E0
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
        bl      TUL_GObj_SetupProc
m_done:
        mr      %r3, %r30
m_out:
        lmw     %r28, 0x10(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        # \r := the parameter at \off as a count (slot at 8(r1)).
        .macro  whole r, off
        lwz     %r9, PARAM(%r13)
        lfs     %f0, \off(%r9)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     \r, 12(%r1)
        .endm

        # r3 := the range draw of the counts at \a and \b (r29 the base).
        .macro  range a, b
        whole   %r3, \a
        whole   %r4, \b
        cmpw    %r4, %r3
        beq     5\@f
        blt     4\@f
        mr      %r29, %r3
        subf    %r3, %r3, %r4
        b       3\@f
4\@:
        mr      %r29, %r4
        subf    %r3, %r4, %r3
3\@:
        bl      TUL_Randi
        add     %r3, %r3, %r29
5\@:
        .endm

        .macro  platform j, rec
        mr      %r3, %r31
        li      %r4, \j
        bl      Ground_801C3FA4
        stw     %r3, \rec(%r30)
        mr      %r29, %r3
        cmpwi   %r29, 0
        bne     1\@f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 1006
        addi    %r5, %r13, JOINT_MESSAGE
        bl      __assert
1\@:
        lfs     %f0, 0x3C(%r29)
        stfs    %f0, \rec + 4(%r30)
        li      %r0, 0                  # 0.0 and 0
        stw     %r0, \rec + 8(%r30)
        stw     %r0, \rec + 0xC(%r30)
        sth     %r0, \rec + 0x16(%r30)
        sth     %r0, \rec + 0x14(%r30)
        sth     %r0, \rec + 0x1A(%r30)
        sth     %r0, \rec + 0x18(%r30)
        .endm

        .macro  part n, r
        mr      %r3, %r31
        li      %r4, \n
        bl      Ground_801C3FA4
        mr      \r, %r3
        .endm

        .macro  box_store off, k
        lfs     %f0, \k@l(%r10)
        stfs    %f0, \off(%r9)
        .endm

        .org    0x801E38DC - BASE
# Plain on-init: animation 0, render pass 2, in the 24-byte frame of the
# host function it shares with the same on-init of another stage.
grGlassby_801E38DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        lbz     %r0, 0x11(%r31)
        rlwinm  %r0, %r0, 0, 27, 31
        ori     %r0, %r0, 0x40
        stb     %r0, 0x11(%r31)
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

        .org    0x801E3930 - BASE
# Sprung platforms' deferred set-up: contact callbacks and the camera subject.
grGlassby_801E3930:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x10(%r1)
        stw     %r30, 8(%r1)
        lwz     %r30, 0x2C(%r3)
        li      %r3, 0
        mr      %r4, %r30
        lis     %r5, grGlassby_801E54B4@ha
        addi    %r5, %r5, grGlassby_801E54B4@l
        bl      mpJointSetCb1
        li      %r3, 1
        mr      %r4, %r30
        lis     %r5, grGlassby_801E54B4@ha
        addi    %r5, %r5, grGlassby_801E54B4@l
        bl      mpJointSetCb1
        bl      Camera_80029020
        stw     %r3, 0x104(%r30)
        lwz     %r0, 0x104(%r30)
        cmpwi   %r0, 0
        bne     b_box
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x28B0
        li      %r4, 331
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x28BC
        bl      __assert
b_box:
        lwz     %r9, 0x104(%r30)
        lis     %r10, k_zero@ha
        box_store 0x40, k_m40
        box_store 0x44, k_40
        box_store 0x48, k_20
        box_store 0x4C, k_m20
        box_store 0x50, k_one
        box_store 0x10, k_zero
        box_store 0x14, k_zero
        box_store 0x18, k_zero
        lwz     %r9, 0x104(%r30)
        lwz     %r3, 0x10(%r9)
        lwz     %r4, 0x14(%r9)
        lwz     %r5, 0x18(%r9)
        stw     %r3, 0x1C(%r9)
        stw     %r4, 0x20(%r9)
        stw     %r5, 0x24(%r9)
        li      %r0, 1
        lwz     %r9, 0x104(%r30)
        stw     %r0, 8(%r9)
        lwz     %r30, 8(%r1)
        lwz     %r0, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x10
        blr

        .org    0x801E3A34 - BASE
# Sprung platforms' on-init.
grGlassby_801E3A34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stmw    %r24, 0x20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r31)
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        li      %r0, 0
        stw     %r0, 0x104(%r30)
        stw     %r0, 0xD4(%r30)         # 0.0
        platform 14, 0xC4
        stw     %r0, 0xF0(%r30)         # 0.0
        platform 15, 0xE0
        range   0x28, 0x24
        stw     %r3, 0xFC(%r30)
        li      %r0, 0
        stw     %r0, 0x100(%r30)
        part    21, %r29
        part    18, %r28
        part    20, %r27
        part    19, %r26
        part    17, %r25
        part    16, %r24
        mr      %r3, %r24
        mr      %r4, %r25
        mr      %r5, %r26
        mr      %r6, %r27
        mr      %r7, %r28
        mr      %r8, %r29
        bl      Ground_801C4E70
        mr      %r3, %r31
        lis     %r4, grGlassby_801E3930@ha
        addi    %r4, %r4, grGlassby_801E3930@l
        bl      Ground_801C10B8
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lmw     %r24, 0x20(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

        .org    0x801E3C60 - BASE
# Sprung platforms' per-frame process.
grGlassby_801E3C60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x10(%r1)
        stmw    %r30, 8(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      grGlassby_801E5214
        mr      %r3, %r31
        bl      grGlassby_801E5538
        lwz     %r0, 0x104(%r30)
        cmpwi   %r0, 0
        beq     v_step
        bl      Ground_801C5794
        cmpwi   %r3, 0
        li      %r0, 0
        bne     v_flag
        li      %r0, 1
v_flag:
        lwz     %r9, 0x104(%r30)
        stw     %r0, 8(%r9)
v_step:
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lmw     %r30, 8(%r1)
        lwz     %r0, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x10
        blr

        .org    0x801E3DA0 - BASE

        # r3 := the animation-ended query of the model's part 0.
        .macro  anim_ended
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        .endm

        .macro  hide_part n
        mr      %r3, %r31
        li      %r4, \n
        bl      Ground_801C3FA4
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        .endm

# Collapsing platform: the state's per-frame steps, then the state change.
grGlassby_801E3DA0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stmw    %r29, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0xCC(%r30)
        addi    %r4, %r4, 1
        stw     %r4, 0xCC(%r30)
        lhz     %r0, 0xC4(%r30)
        cmplwi  %r0, 1
        beq     q_1
        cmplwi  %r0, 2
        beq     q_2
        cmplwi  %r0, 4
        beq     q_4
        cmplwi  %r0, 5
        beq     q_5
        cmplwi  %r0, 6
        beq     q_6
        cmplwi  %r0, 7
        beq     q_7
        b       q_apply
q_1:
        anim_ended
        beq     q_apply
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
        b       q_apply
q_2:
        lwz     %r0, 0xCC(%r30)
        cmplwi  %r0, 140
        bne     q_2b
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 5
        ori     %r5, %r5, 0xF373        # 390003
        bl      Ground_801C5440
q_2b:
        anim_ended
        beq     q_apply
        li      %r0, 3
        sth     %r0, 0xC6(%r30)
        b       q_apply
q_4:
        anim_ended
        beq     q_apply
        li      %r0, 3
        sth     %r0, 0xC6(%r30)
        b       q_apply
q_5:
        lwz     %r0, 0xCC(%r30)
        cmplwi  %r0, 70
        beq     q_5s
        cmplwi  %r0, 130
        bne     q_5b
q_5s:
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 5
        ori     %r5, %r5, 0xF374        # 390004
        bl      Ground_801C5440
q_5b:
        anim_ended
        beq     q_5j
        bl      TUL_Randf
        lwz     %r9, PARAM(%r13)
        lfs     %f2, 0x40(%r9)
        lfs     %f3, 0x3C(%r9)
        fsubs   %f2, %f2, %f3
        fmadds  %f1, %f2, %f1, %f3
        fctiwz  %f1, %f1
        stfd    %f1, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xD0(%r30)
        li      %r0, 6
        sth     %r0, 0xC6(%r30)
q_5j:
        lwz     %r0, 0xCC(%r30)
        cmplwi  %r0, 20
        bne     q_5k
        li      %r3, 3
        bl      mpLib_80057BC0
        b       q_apply
q_5k:
        cmplwi  %r0, 90
        bne     q_apply
        li      %r3, 4
        bl      mpLib_80057BC0
        b       q_apply
q_6:
        lwz     %r3, 0xD0(%r30)
        subi    %r4, %r3, 1
        stw     %r4, 0xD0(%r30)
        cmpwi   %r3, 0
        bge     q_apply
        li      %r0, 7
        sth     %r0, 0xC6(%r30)
        li      %r0, 60
        stw     %r0, 0xD0(%r30)
        b       q_apply
q_7:
        lwz     %r0, 0xD0(%r30)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     q_7show
        hide_part 5
        hide_part 2
        hide_part 4
        b       q_7t
q_7show:
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
q_7t:
        lwz     %r3, 0xD0(%r30)
        subi    %r4, %r3, 1
        stw     %r4, 0xD0(%r30)
        cmpwi   %r3, 0
        bge     q_apply
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
q_apply:
        lhz     %r0, 0xC6(%r30)
        lhz     %r4, 0xC4(%r30)
        cmplw   %r0, %r4
        beq     q_done
        sth     %r0, 0xC4(%r30)
        # Animations start from frame 0 at rate 1, all kinds of part 0.
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f2, k_one@l(%r9)
        cmplwi  %r0, 1
        beq     q_a1
        cmplwi  %r0, 2
        beq     q_a2
        cmplwi  %r0, 4
        beq     q_a4
        cmplwi  %r0, 5
        beq     q_a5
        cmplwi  %r0, 6
        beq     q_a6
        cmplwi  %r0, 7
        beq     q_a7
        b       q_reset
q_a1:
        li      %r6, 1
        bl      grAnime_801C7FF8
        b       q_reset
q_a2:
        li      %r6, 3
        bl      grAnime_801C7FF8
        b       q_reset
q_a4:
        li      %r6, 4
        bl      grAnime_801C7FF8
        b       q_reset
q_a5:
        li      %r6, 5
        bl      grAnime_801C7FF8
        b       q_reset
q_a6:
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
        b       q_reset
q_a7:
        li      %r6, 0
        bl      grAnime_801C7FF8
        li      %r3, 3
        bl      mpJointListAdd
        li      %r3, 4
        bl      mpJointListAdd
q_reset:
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
q_done:
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lmw     %r29, 0x1C(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

        .org    0x801E40E4 - BASE
# Collapsing platform: counts contacts of code 1 and picks the next state.
grGlassby_801E40E4:
        stwu    %r1, -0x18(%r1)
        cmpwi   %r7, 1
        bne     c_out
        lwz     %r4, 0xC8(%r3)
        addi    %r4, %r4, 1
        stw     %r4, 0xC8(%r3)
        lhz     %r0, 0xC4(%r3)
        cmplwi  %r0, 3
        bne     c_whole
        u32_to_single
        lwz     %r6, PARAM(%r13)
        lfs     %f0, 0x38(%r6)
        fcmpo   %cr0, %f0, %f1
        li      %r0, 4
        bgt     c_store
        li      %r0, 5
        b       c_store
c_whole:
        cmplwi  %r0, 0
        bne     c_out
        u32_to_single
        lwz     %r6, PARAM(%r13)
        lfs     %f0, 0x34(%r6)
        fcmpo   %cr0, %f0, %f1
        li      %r0, 1
        bgt     c_store
        li      %r0, 2
c_store:
        sth     %r0, 0xC6(%r3)
c_out:
        addi    %r1, %r1, 0x18
        blr

        .org    0x801E41B0 - BASE
# The passer object's deferred callback: the process starts.
grGlassby_801E41B0:
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xC4(%r4)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xC4(%r4)
        blr

        .macro  store_part n, off
        mr      %r3, %r31
        li      %r4, \n
        bl      Ground_801C3FA4
        stw     %r3, \off(%r30)
        .endm

        .org    0x801E41C8 - BASE
# The passer object's on-init.
grGlassby_801E41C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r27, 0x0C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        stw     %r0, 8(%r30)
        stw     %r0, 0xC(%r30)
        store_part 11, 0xC8
        store_part 1, 0xCC
        store_part 6, 0xD0
        store_part 16, 0xD4
        store_part 16, 0xD8
        store_part 15, 0xF0
        store_part 5, 0xF4
        store_part 10, 0xF8
        store_part 20, 0xFC
        store_part 20, 0x100
        li      %r29, 0
n_loop:
        slwi    %r0, %r29, 2
        add     %r9, %r30, %r0
        lwz     %r28, 0xC8(%r9)
        cmpwi   %r28, 0
        bne     n_joint
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 932
        addi    %r5, %r13, JOINT_MESSAGE
        bl      __assert
n_joint:
        lis     %r9, k_726@ha
        lfs     %f0, k_726@l(%r9)
        stfs    %f0, 0x38(%r28)
        lwz     %r0, 0x14(%r28)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     n_hide
        lwz     %r0, 0x14(%r28)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     n_dirty
        rlwinm. %r4, %r0, 0, 25, 25
        bne     n_hide
n_dirty:
        mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
n_hide:
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 0
        li      %r4, 0
        mr      %r5, %r30
        mr      %r6, %r28
        lis     %r7, grGlassby_801E5030@ha
        addi    %r7, %r7, grGlassby_801E5030@l
        li      %r8, 0
        li      %r9, 0
        bl      grMaterial_801C8CFC
        slwi    %r0, %r29, 2
        add     %r9, %r30, %r0
        stw     %r3, 0xDC(%r9)
        mr      %r27, %r3
        bl      grMaterial_801C8E08
        mr      %r3, %r27
        bl      it_80274C60
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     n_loop
        li      %r3, 4
        bl      TUL_Randi
        stb     %r3, 0x104(%r30)
        li      %r0, 4
        stb     %r0, 0x118(%r30)
        stb     %r0, 0x104(%r30)
        li      %r0, 0
        stb     %r0, 0x119(%r30)
        stb     %r0, 0x105(%r30)
        stw     %r0, -0x4CDC(%r13)      # grGs_804D69C4
        mr      %r3, %r31
        lis     %r4, grGlassby_801E41B0@ha
        addi    %r4, %r4, grGlassby_801E41B0@l
        bl      Ground_801C10B8
        lbz     %r0, 0xC4(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC4(%r30)
        lmw     %r27, 0x0C(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        # Constants, in the passer process's place (not under test).
        .org    0x801E43D8 - BASE
k_magic:
        .long   0x43300000, 0
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_half:
        .float  0.5
k_m40:
        .float  -40.0
k_40:
        .float  40.0
k_20:
        .float  20.0
k_m20:
        .float  -20.0
k_1575:
        .float  15.75
k_2825:
        .float  28.25
k_726:
        .float  726.0

        .org    0x801E5030 - BASE
# Struck callback of the passer items: r4 = the passer object's record.
grGlassby_801E5030:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r31, %r4
        lbz     %r0, 0x105(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 4
        bne     s_other
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        lis     %r3, 5
        ori     %r3, %r3, 0xF37C        # 390012
        bne     s_play
        ori     %r3, %r3, 0xF37D        # 390013
        b       s_play
s_other:
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     s_hit
        li      %r0, 6
        stb     %r0, 0x105(%r31)
        b       s_out
s_hit:
        bl      TUL_Randf
        lis     %r5, k_half@ha
        lfs     %f2, k_half@l(%r5)
        fadds   %f1, %f2, %f1
        lfs     %f0, 0x114(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x114(%r31)
        lfs     %f0, 0x114(%r31)
        fabs    %f0, %f0
        fcmpo   %cr0, %f0, %f2
        bge     s_kept
        stfs    %f2, 0x114(%r31)
s_kept:
        li      %r0, 4
        stb     %r0, 0x105(%r31)
        stw     %r0, 0x110(%r31)
        li      %r0, 1
        stw     %r0, 0x108(%r31)
        li      %r3, 2
        bl      TUL_Randi
        mr      %r30, %r3
        mr      %r3, %r31
        li      %r4, 5
        bl      Ground_801C5544
        cmpwi   %r30, 0
        lis     %r3, 5
        ori     %r3, %r3, 0xF37C
        bne     s_play
        ori     %r3, %r3, 0xF37D
s_play:
        bl      Ground_801C53EC
s_out:
        lwz     %r30, 0x18(%r1)
        lwz     %r31, 0x1C(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

        .org    0x801E5214 - BASE
# Spring step of both sprung platforms.
grGlassby_801E5214:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stmw    %r27, 0x1C(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r29, 0
        addi    %r30, %r31, 0xC4
        lis     %r27, k_zero@ha
p_loop:
        lwz     %r28, PARAM(%r13)
        lfs     %f0, 8(%r30)
        lfs     %f1, 0x1C(%r28)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     p_target
        stfs    %f1, 8(%r30)
p_target:
        lfs     %f2, 8(%r30)            # t
        lfs     %f0, 0xC(%r30)
        fsubs   %f3, %f2, %f0           # d
        lfs     %f0, 0x10(%r30)
        lfs     %f1, 0x18(%r28)
        fadds   %f4, %f0, %f1           # s
        fabs    %f0, %f3
        lfs     %f1, 0x1C(%r28)
        fdivs   %f5, %f0, %f1           # q
        lfs     %f1, 0x14(%r28)
        lfs     %f0, k_zero@l(%r27)
        fcmpo   %cr0, %f3, %f0
        bge     p_up
        fnmsubs %f6, %f1, %f5, %f4      # s - gain * q
        b       p_k
p_up:
        fmadds  %f6, %f1, %f5, %f4      # gain * q + s
p_k:
        lfs     %f0, 0x18(%r28)
        fsubs   %f6, %f6, %f0
        lfs     %f0, k_one@l(%r27)
        lfs     %f1, 0x10(%r28)
        fsubs   %f0, %f0, %f1
        fmuls   %f6, %f6, %f0           # a
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f6, %f0
        ble     p_low
        fmr     %f6, %f0
        b       p_capped
p_low:
        fneg    %f0, %f0
        fcmpo   %cr0, %f6, %f0
        bge     p_capped
        fmr     %f6, %f0
p_capped:
        lfs     %f0, 0xC(%r30)
        fsubs   %f0, %f0, %f2
        fabs    %f0, %f0
        lfs     %f1, 0xC(%r28)
        fcmpo   %cr0, %f0, %f1
        bge     p_move
        lfs     %f1, 8(%r28)
        fabs    %f0, %f6
        fcmpo   %cr0, %f1, %f0
        ble     p_move
        stfs    %f2, 0xC(%r30)
        lfs     %f0, k_zero@l(%r27)
        stfs    %f0, 0x10(%r30)
        b       p_height
p_move:
        stfs    %f6, 0x10(%r30)
        lfs     %f0, 0xC(%r30)
        fadds   %f0, %f0, %f6
        stfs    %f0, 0xC(%r30)
        lfs     %f1, 0x1C(%r28)
        lfs     %f0, 0xC(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     p_below
        stfs    %f1, 0xC(%r30)
        b       p_height
p_below:
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     p_height
        stfs    %f1, 0xC(%r30)
p_height:
        lwz     %r3, 0(%r30)
        cmpwi   %r3, 0
        bne     p_joint
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 947
        addi    %r5, %r13, JOINT_MESSAGE
        bl      __assert
p_joint:
        lfs     %f0, 0xC(%r30)
        lfs     %f1, 4(%r30)
        lfs     %f2, 8(%r30)
        fadds   %f1, %f1, %f2
        fadds   %f0, %f0, %f1
        lwz     %r3, 0(%r30)
        stfs    %f0, 0x3C(%r3)
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     p_sound
        cmpwi   %r3, 0
        beq     p_sound
        lwz     %r0, 0x14(%r3)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     p_dirty
        rlwinm. %r4, %r0, 0, 25, 25
        bne     p_sound
p_dirty:
        bl      TUL_JObjSetMtxDirtySub
p_sound:
        lhz     %r0, 0x18(%r30)
        cmplwi  %r0, 0
        bne     p_clear
        lhz     %r0, 0x16(%r30)
        lhz     %r4, 0x14(%r30)
        cmplw   %r0, %r4
        bne     p_play
        lhz     %r0, 0x1A(%r30)
        cmplwi  %r0, 0
        beq     p_clear
p_play:
        li      %r3, 30003
        li      %r4, 30
        lwz     %r5, 0(%r30)
        bl      grLib_801C9808
        mr      %r3, %r31
        li      %r4, 0
        lis     %r5, 5
        ori     %r5, %r5, 0xF375        # 390005
        bl      Ground_801C5440
        li      %r0, 10
        sth     %r0, 0x18(%r30)
p_clear:
        lfs     %f0, k_zero@l(%r27)
        stfs    %f0, 8(%r30)
        lhz     %r0, 0x14(%r30)
        sth     %r0, 0x16(%r30)
        li      %r0, 0
        sth     %r0, 0x14(%r30)
        sth     %r0, 0x1A(%r30)
        lhz     %r4, 0x18(%r30)
        cmplwi  %r4, 0
        beq     p_next
        subi    %r4, %r4, 1
        sth     %r4, 0x18(%r30)
p_next:
        addi    %r29, %r29, 1
        addi    %r30, %r30, 28
        cmpwi   %r29, 2
        blt     p_loop
        lmw     %r27, 0x1C(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        .org    0x801E54B4 - BASE
# Contact callback of the sprung platforms.
grGlassby_801E54B4:
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmplwi  %r0, 1
        blt     k_out
        cmplwi  %r0, 3
        bgt     k_out
        cmpwi   %r4, 0
        addi    %r6, %r3, 0xC4
        beq     k_rec
        addi    %r6, %r3, 0xE0
k_rec:
        cmpwi   %r7, 1
        bne     k_load
        li      %r0, 1
        sth     %r0, 0x1A(%r6)
        lwz     %r8, PARAM(%r13)
        lfs     %f0, 0(%r8)
        stfs    %f0, 0x10(%r6)
k_load:
        lfs     %f1, 8(%r6)
        lwz     %r8, PARAM(%r13)
        lfs     %f0, 0x20(%r8)
        fadds   %f0, %f1, %f0
        stfs    %f0, 8(%r6)
        lhz     %r9, 0x14(%r6)
        addi    %r9, %r9, 1
        sth     %r9, 0x14(%r6)
k_out:
        blr

        .org    0x801E5538 - BASE
# Effect step of the sprung platforms object.
grGlassby_801E5538:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x58(%r1)
        stmw    %r29, 0x4C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xFC(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xFC(%r30)
        cmpwi   %r3, 0
        bge     x_out
        lwz     %r0, 0x100(%r30)
        cmpwi   %r0, 0
        beq     x_start
        range   0x28, 0x24
        stw     %r3, 0xFC(%r30)
        lwz     %r3, 0x100(%r30)
        bl      grLib_801C9834
        li      %r0, 0
        stw     %r0, 0x100(%r30)
        b       x_out
x_start:
        range   0x30, 0x2C
        stw     %r3, 0xFC(%r30)
        mr      %r3, %r31
        li      %r4, 6
        bl      Ground_801C3FA4
        cmpwi   %r3, 0
        beq     x_out
        mr      %r29, %r3
        lis     %r9, k_1575@ha
        lfs     %f0, k_1575@l(%r9)
        stfs    %f0, 0x10(%r1)
        lis     %r9, k_40@ha
        lfs     %f0, k_40@l(%r9)
        stfs    %f0, 0x14(%r1)
        lis     %r9, k_2825@ha
        lfs     %f0, k_2825@l(%r9)
        stfs    %f0, 0x18(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x10
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        li      %r3, 30000
        li      %r4, 30
        addi    %r5, %r1, 0x1C
        bl      grLib_801C96F8
        stw     %r3, 0x100(%r30)
x_out:
        lmw     %r29, 0x4C(%r1)
        lwz     %r0, 0x5C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x58
        blr

        .org    0x801E56FC - BASE
# Stage-file record query: record 1 of the file holding it.
grGlassby_801E56FC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x10(%r1)
        stw     %r31, 8(%r1)
        li      %r3, 1
        bl      grDatFiles_801C6330
        mr.     %r31, %r3
        bne     r_found
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x28B0
        li      %r4, 1319
        addi    %r5, %r13, -0x7000      # 0x804D46A0
        bl      __assert
r_found:
        lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     r_out
        lwz     %r3, 8(%r3)
        addi    %r3, %r3, 52
r_out:
        lwz     %r31, 8(%r1)
        lwz     %r0, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x10
        blr

        .org    0x801E5768 - BASE
# Shadow check: r3 = position, r5 = joint.
grGlassby_801E5768:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        mr      %r31, %r3
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lfs     %f1, 4(%r31)
        lfs     %f0, 0x18(%r1)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        ble     h_out
        li      %r3, 1
h_out:
        lwz     %r31, 0x24(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr
