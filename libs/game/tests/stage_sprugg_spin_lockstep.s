# The sprugg stage's rotating platform: its per-frame spin and the trigger the
# lurker calls, written from their steps at their guest addresses; their
# callees are stand-ins of the test.
        .text
        .globl  grSprugg_801FE440
        .globl  grSprugg_801FE6D8
        .set    BASE, 0x801FE440
        .set    PARAM, -0x4C98          # yakumono_param through r13

        # The platform's per-frame spin: r3 = its GObj.
grSprugg_801FE440:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        stw     %r28, 0x28(%r1)
        stw     %r27, 0x24(%r1)
        stfd    %f31, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 0
        bl      Ground_801C3FA4
        mr      %r29, %r3
        lis     %r3, grSp_803B8278@ha
        addi    %r3, %r3, grSp_803B8278@l
        lwz     %r4, 0(%r3)
        lwz     %r0, 4(%r3)
        stw     %r4, 0x10(%r1)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x18(%r1)
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 1
        beq     p_spinning
        cmplwi  %r0, 0
        beq     p_idle
        b       p_anim

p_spinning:
        lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     p_decay
        lwz     %r3, 0xD4(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xD4(%r30)
        b       p_end_test
p_decay:
        lfs     %f1, 0xCC(%r30)
        lfs     %f0, 0xD0(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xCC(%r30)
p_end_test:
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f0, 0xD0(%r30)
        fcmpo   %cr0, %f0, %f1
        blt     p_decel_neg
        lfs     %f2, 0xD0(%r30)
        b       p_have_decel
p_decel_neg:
        lfs     %f0, 0xD0(%r30)
        fneg    %f2, %f0
p_have_decel:
        lfs     %f3, 0xCC(%r30)
        fabs    %f0, %f3
        fcmpo   %cr0, %f2, %f0
        bng     p_turn
        lfs     %f0, k_zero@l(%r9)
        stfs    %f0, 0xD0(%r30)
        stfs    %f0, 0xCC(%r30)
        stfs    %f0, 0xC8(%r30)
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        b       p_anim
p_turn:
        lfs     %f1, k_pi@l(%r9)
        lfs     %f0, k_180@l(%r9)
        fdivs   %f1, %f1, %f0
        fmuls   %f31, %f1, %f3
        cmplwi  %r29, 0
        bne     p_has_joint
        lis     %r3, lbl_804D4770@ha
        addi    %r3, %r3, lbl_804D4770@l
        li      %r4, 1053
        lis     %r5, lbl_804D4778@ha
        addi    %r5, %r5, lbl_804D4778@l
        bl      __assert
p_has_joint:
        lfs     %f0, 0x24(%r29)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x24(%r29)
        cmplwi  %r29, 0
        beq     p_marked
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     p_marked
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0080
        bne     p_mark
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x40
        bne     p_marked
p_mark:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
p_marked:
        li      %r3, 1
        addi    %r4, %r1, 0x10
        bl      Camera_RequestQuake
        b       p_anim

p_idle:
        lis     %r9, k_zero@ha
        lfs     %f0, k_zero@l(%r9)
        lfs     %f1, 0xC8(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     p_anim
        lwz     %r9, PARAM(%r13)
        lwz     %r28, 4(%r9)
        lwz     %r9, PARAM(%r13)
        lwz     %r27, 0(%r9)
        cmpw    %r28, %r27
        blt     p_hold_below
        beq     p_hold_equal
        subf    %r3, %r27, %r28
        bl      TUL_Randi
        add     %r3, %r27, %r3
        b       p_hold
p_hold_below:
        subf    %r3, %r28, %r27
        bl      TUL_Randi
        add     %r3, %r28, %r3
        b       p_hold
p_hold_equal:
        mr      %r3, %r28
p_hold:
        stw     %r3, 0xD4(%r30)
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        mr      %r3, %r31
        li      %r4, 18
        li      %r5, 7
        li      %r6, 1
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f2, k_one@l(%r9)
        bl      grAnime_801C7FF8
        lis     %r3, 6
        ori     %r3, %r3, 0x68A7        # 420007
        bl      Ground_801C53EC
        li      %r0, 1
        stb     %r0, 0xC5(%r30)

p_anim:
        lbz     %r0, 0xC5(%r30)
        cmplwi  %r0, 0
        beq     p_tail
        mr      %r3, %r31
        li      %r4, 18
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     p_tail
        mr      %r3, %r31
        li      %r4, 18
        li      %r5, 7
        li      %r6, 0
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f2, k_one@l(%r9)
        bl      grAnime_801C7FF8
        li      %r0, 0
        stb     %r0, 0xC5(%r30)
p_tail:
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        mr      %r3, %r31
        bl      grSprugg_801FF150
        lfd     %f31, 0x1C(%r1)
        lwz     %r27, 0x24(%r1)
        lwz     %r28, 0x28(%r1)
        lwz     %r29, 0x2C(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        # The spin trigger: r3 = a joint of the lurker, f1 = the direction.
        .org    0x801FE6D8 - BASE
grSprugg_801FE6D8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        fmr     %f31, %f1
        mr      %r31, %r3
        li      %r3, 3
        bl      Ground_GetMapGObj
        lwz     %r30, 0x2C(%r3)
        lis     %r10, k_zero@ha
        lfs     %f1, k_zero@l(%r10)
        lfs     %f0, 0xC8(%r30)
        fcmpu   %cr0, %f0, %f1
        bne     t_out
        stfs    %f31, 0xC8(%r30)
        mr      %r3, %r31
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lis     %r3, lbl_803E4D8C@ha
        addi    %r3, %r3, lbl_803E4D8C@l
        lfs     %f1, 0x14(%r1)
        creqv   6, 6, 6
        bl      OSReport
        lwz     %r9, PARAM(%r13)
        lfs     %f1, 0x10(%r9)
        lfs     %f2, 0x0C(%r9)
        fdivs   %f0, %f1, %f2
        lis     %r10, k_zero@ha
        lfs     %f3, k_132@l(%r10)
        fdivs   %f0, %f0, %f3
        fmuls   %f4, %f0, %f2
        lfs     %f0, 0x0C(%r9)
        stfs    %f0, 0x0C(%r9)
        lfs     %f1, k_zero@l(%r10)
        lfs     %f0, 0x14(%r1)
        fcmpo   %cr0, %f0, %f1
        bnl     t_have_m
        fneg    %f0, %f0
t_have_m:
        fmuls   %f0, %f4, %f0
        stfs    %f0, 0xCC(%r30)
        lfs     %f1, 0x0C(%r9)
        fcmpo   %cr0, %f0, %f1
        bnl     t_above_min
        stfs    %f1, 0xCC(%r30)
t_above_min:
        lfs     %f0, 0xCC(%r30)
        lfs     %f1, 0x10(%r9)
        fcmpo   %cr0, %f0, %f1
        bng     t_below_max
        stfs    %f1, 0xCC(%r30)
t_below_max:
        lfs     %f0, 0xCC(%r30)
        lfs     %f1, 0xC8(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xCC(%r30)
        lwz     %r0, 8(%r9)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        lfd     %f1, 0x20(%r1)
        lfd     %f2, k_magic@l(%r10)
        fsubs   %f1, %f1, %f2
        lfs     %f0, 0xCC(%r30)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xD0(%r30)
        lis     %r3, 6
        ori     %r3, %r3, 0x68A5        # 420005
        bl      Ground_801C53EC
        li      %r3, 3
        addi    %r4, %r1, 0x14
        bl      Camera_RequestQuake
t_out:
        lwz     %r30, 0x28(%r1)
        lwz     %r31, 0x2C(%r1)
        lfd     %f31, 0x30(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        # Constants, in the lurker on-init's place (not under test).
        .org    0x801FE818 - BASE
        .balign 8
k_magic:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_pi:
        .long   0x40490FDB
k_180:
        .float  180.0
k_132:
        .float  132.0
