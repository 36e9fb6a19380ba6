# The tivvery tree's per-frame process, written from its steps at its guest
# address; its callees are stand-ins of the test.
        .text
        .globl  grTivvery_80213C10
        .set    BASE, 0x80213C10

        # r31 = the tree, r30 = its Ground, r29 = map object 4, r28 = its
        # Ground, r27 = the parameter block.
        .macro  anim_tree
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        bl      grAnime_801C8138
        .endm
        .macro  anim_companion
        mr      %r3, %r29
        lwz     %r4, 0x14(%r28)
        bl      grAnime_801C8138
        .endm
        .macro  tree_ended
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        .endm
        .macro  tree_looped
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C84A4
        cmpwi   %r3, 0
        .endm
        # The pair of the idle pose in r26 (times 4).
        .macro  idle_pair
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x775C
        lwzx    %r5, %r3, %r26
        anim_tree
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x77B4
        lwzx    %r5, %r3, %r26
        anim_companion
        .endm
        # r26 = step x 8 + side x 4.
        .macro  step_index
        lwz     %r3, 0xCC(%r30)
        lwz     %r4, 0xD8(%r30)
        slwi    %r3, %r3, 3
        slwi    %r4, %r4, 2
        add     %r26, %r3, %r4
        .endm
        .macro  start_step
        step_index
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x777C
        lwzx    %r5, %r3, %r26
        anim_tree
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x77D4
        lwzx    %r5, %r3, %r26
        anim_companion
        .endm
        .macro  next_mode
        lwz     %r3, 0xC4(%r30)
        addi    %r3, %r3, 1
        li      %r0, 10
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf    %r3, %r4, %r3
        stw     %r3, 0xC4(%r30)
        slwi    %r3, %r3, 2
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x7734
        lwzx    %r0, %r4, %r3
        stw     %r0, 0xC8(%r30)
        li      %r0, 1
        stw     %r0, 0xD4(%r30)
        .endm
        # f1 := the word in r3 as a single.
        .macro  to_single
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0xA4(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0xA0(%r1)
        lfd     %f1, 0xA0(%r1)
        lis     %r3, k_magic@ha
        lfd     %f0, k_magic@l(%r3)
        fsubs   %f1, %f1, %f0
        .endm
        # The tree joint's translation at \ofs(r1).
        .macro  copy_translation ofs
        lwz     %r26, 0x28(%r31)
        cmpwi   %r26, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4908
        li      %r4, 979
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4910
        bl      __assert
1:
        addi    %r0, %r1, \ofs
        cmpwi   %r0, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4908
        li      %r4, 980
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x7648
        bl      __assert
2:
        lwz     %r0, 0x38(%r26)
        stw     %r0, \ofs(%r1)
        lwz     %r0, 0x3C(%r26)
        stw     %r0, \ofs+4(%r1)
        lwz     %r0, 0x40(%r26)
        stw     %r0, \ofs+8(%r1)
        .endm
        # r0 := 1 when the fighters stand at x >= the point at \ofs(r1).
        .macro  fighters_side ofs
        addi    %r3, %r1, \ofs
        li      %r4, 0
        bl      ftLib_GetOpponentsDir
        lis     %r3, k_one@ha
        lfs     %f0, k_one@l(%r3)
        fcmpu   %cr0, %f1, %f0
        li      %r0, 0
        bne     1f
        li      %r0, 1
1:
        .endm
        .macro  wind_area
        lwz     %r0, 0xD8(%r30)
        lis     %r3, k_half@ha
        lfs     %f1, k_half@l(%r3)
        lis     %r3, k_zero@ha
        lfs     %f2, k_zero@l(%r3)
        fmr     %f3, %f2
        cmpwi   %r0, 0
        beq     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7818
        li      %r4, 15
        lfs     %f4, 0x40(%r27)
        lfs     %f5, 0x48(%r27)
        lfs     %f6, 0x44(%r27)
        lfs     %f7, 0x4C(%r27)
        bl      lb_80011A50
        b       2f
1:
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x780C
        li      %r4, 15
        lfs     %f4, 0x44(%r27)
        fneg    %f4, %f4
        lfs     %f5, 0x48(%r27)
        lfs     %f6, 0x40(%r27)
        fneg    %f6, %f6
        lfs     %f7, 0x4C(%r27)
        bl      lb_80011A50
2:
        .endm
        .macro  sound id
        lis     %r3, \id@h
        ori     %r3, %r3, \id@l
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        .endm
        # r3 := a random integer between the words in r3 and r4.
        .macro  random_between
        cmpw    %r3, %r4
        beq     3f
        blt     1f
        mr      %r26, %r4
        subf    %r3, %r4, %r3
        b       2f
1:
        mr      %r26, %r3
        subf    %r3, %r3, %r4
2:
        bl      TUL_Randi
        add     %r3, %r26, %r3
3:
        .endm

grTivvery_80213C10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xC8(%r1)
        stmw    %r26, 0xB0(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r3, 4
        bl      Ground_GetMapGObj
        mr      %r29, %r3
        lwz     %r28, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDC(%r30)
        lis     %r3, 0x804D
        lbz     %r0, 0x6AAC(%r3)
        cmpwi   %r0, 0
        bne     t_out
        lbz     %r0, 0x6AAD(%r3)
        cmpwi   %r0, 0
        bne     t_out
        lwz     %r3, 0xE0(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xE0(%r30)
        lis     %r27, 0x804D
        lwz     %r27, 0x6AA8(%r27)
        lwz     %r0, 0xC8(%r30)
        cmpwi   %r0, 0
        beq     t_idle
        cmpwi   %r0, 1
        beq     t_blow
        cmpwi   %r0, 2
        beq     t_apples
        b       t_out

t_idle:
        lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     t_idle_frame
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        li      %r3, 8
        bl      TUL_Randi
        stw     %r3, 0xCC(%r30)
        lwz     %r3, 0x38(%r27)
        lwz     %r4, 0x34(%r27)
        random_between
        stw     %r3, 0xD0(%r30)
        lwz     %r26, 0xCC(%r30)
        slwi    %r26, %r26, 2
        idle_pair
        b       t_out
t_idle_frame:
        lwz     %r3, 0xD0(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xD0(%r30)
        tree_looped
        beq     t_out
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 0
        bgt     1f
        next_mode
        b       t_out
1:
        li      %r3, 8
        bl      TUL_Randi
        stw     %r3, 0xCC(%r30)
        slwi    %r26, %r3, 2
        idle_pair
        b       t_out

t_blow:
        lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     t_blow_frame
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        copy_translation 0x6C
        fighters_side 0x6C
        stw     %r0, 0xD8(%r30)
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        start_step
        b       t_out
t_blow_frame:
        lwz     %r0, 0xCC(%r30)
        cmpwi   %r0, 0
        beq     t_step05
        cmpwi   %r0, 5
        beq     t_step05
        cmpwi   %r0, 1
        beq     t_step1
        cmpwi   %r0, 2
        beq     t_step2
        cmpwi   %r0, 3
        beq     t_step3
        cmpwi   %r0, 4
        beq     t_step4
        cmpwi   %r0, 6
        beq     t_step6
        b       t_out
t_step05:
        tree_ended
        beq     t_out
        lwz     %r3, 0xCC(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xCC(%r30)
        start_step
        b       t_out
t_step1:
        tree_ended
        beq     t_out
        lwz     %r3, 0xCC(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xCC(%r30)
        start_step
        sound   0x68FB8
        b       t_out
t_step2:
        tree_looped
        beq     1f
        lwz     %r3, 0xD0(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xD0(%r30)
1:
        lwz     %r3, 0xD0(%r30)
        to_single
        lfs     %f2, 0x50(%r27)
        fcmpo   %cr0, %f1, %f2
        ble     t_out
        lwz     %r3, 0xCC(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xCC(%r30)
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        start_step
        lwz     %r0, 0xD8(%r30)
        lis     %r3, 0x0006
        ori     %r3, %r3, 0x8FB0
        cmpwi   %r0, 0
        beq     2f
        ori     %r3, %r3, 0x8FB1
2:
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       t_out
t_step3:
        tree_ended
        beq     t_out
        lwz     %r3, 0xCC(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xCC(%r30)
        step_index
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x777C
        lwzx    %r5, %r3, %r26
        anim_tree
        wind_area
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x77D4
        lwzx    %r5, %r3, %r26
        anim_companion
        b       t_out
t_step4:
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        lwz     %r3, 0xD8(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xDC(%r30)
        tree_looped
        beq     t_out
        lwz     %r3, 0xD0(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xD0(%r30)
        to_single
        lfs     %f2, 0x54(%r27)
        fcmpo   %cr0, %f1, %f2
        bgt     t_advance
        lwz     %r3, 0xD0(%r30)
        to_single
        lfs     %f2, 0x58(%r27)
        fcmpo   %cr0, %f1, %f2
        ble     t_area
        b       t_check
t_advance:
        lwz     %r3, 0xCC(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xCC(%r30)
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        start_step
        b       t_out
t_check:
        copy_translation 0x5C
        fighters_side 0x5C
        lwz     %r3, 0xD8(%r30)
        cmpw    %r0, %r3
        bne     t_advance
t_area:
        wind_area
        b       t_out
t_step6:
        tree_ended
        beq     t_out
        next_mode
        b       t_out

t_apples:
        lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        beq     t_apple_frame
        li      %r0, 0
        stw     %r0, 0xD4(%r30)
        stw     %r0, 0xCC(%r30)
        stw     %r0, 0xD0(%r30)
        li      %r5, 7
        anim_tree
        li      %r5, 7
        anim_companion
        sound   0x68FB2
        lwz     %r3, 0x60(%r27)
        lwz     %r4, 0x5C(%r27)
        subi    %r4, %r4, 1
        random_between
        stw     %r3, 0xE4(%r30)
        li      %r3, 2
        bl      TUL_Randi
        stw     %r3, 0xE8(%r30)
        b       t_apples_end
t_apple_frame:
        tree_ended
        beq     t_drop
        lwz     %r0, 0xE4(%r30)
        cmpwi   %r0, 0
        bge     1f
        next_mode
        b       t_apples_end
1:
        li      %r5, 7
        anim_tree
        li      %r5, 7
        anim_companion
        b       t_apples_end
t_drop:
        lwz     %r0, 0xE4(%r30)
        cmpwi   %r0, 0
        blt     t_apples_end
        lwz     %r3, 0xD0(%r30)
        lwz     %r4, 0x64(%r27)
        cmpw    %r3, %r4
        blt     t_apples_end
        subf    %r3, %r4, %r3
        lwz     %r4, 0x68(%r27)
        divw    %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        cmpw    %r5, %r3
        bne     t_apples_end
        bl      TUL_Randf
        lis     %r3, k_forty@ha
        lfs     %f2, k_forty@l(%r3)
        fmuls   %f1, %f2, %f1
        lis     %r3, k_one@ha
        lfs     %f3, k_one@l(%r3)
        lwz     %r0, 0xE8(%r30)
        cmpwi   %r0, 0
        bne     1f
        fneg    %f3, %f3
1:
        fmuls   %f1, %f3, %f1
        stfs    %f1, 0x78(%r1)
        bl      TUL_Randf
        lfs     %f2, 0x70(%r27)
        lfs     %f3, 0x6C(%r27)
        fsubs   %f2, %f2, %f3
        fmadds  %f1, %f2, %f1, %f3
        stfs    %f1, 0x7C(%r1)
        lis     %r3, k_minus_forty@ha
        lfs     %f0, k_minus_forty@l(%r3)
        stfs    %f0, 0x80(%r1)
        sound   0x68FB3
        mr      %r3, %r31
        addi    %r4, %r1, 0x78
        lfs     %f1, 0x74(%r27)
        lfs     %f2, 0x78(%r27)
        bl      it_802EE200
        lwz     %r3, 0xE4(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE4(%r30)
        lwz     %r0, 0xE8(%r30)
        nor     %r0, %r0, %r0
        clrlwi  %r0, %r0, 31
        stw     %r0, 0xE8(%r30)
t_apples_end:
        lwz     %r3, 0xD0(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xD0(%r30)
t_out:
        lmw     %r26, 0xB0(%r1)
        lwz     %r0, 0xCC(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xC8
        blr

        .balign 8
k_magic:        .long   0x43300000, 0x80000000
k_one:          .float  1.0
k_half:         .float  0.5
k_zero:         .float  0.0
k_forty:        .float  40.0
k_minus_forty:  .float  -40.0
        .org    0x80214654 - BASE
