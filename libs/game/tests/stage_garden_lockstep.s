# The garden stage's on-inits, the hazard's process, the push callback and
# the splash, written from their steps at their guest addresses; their
# callees are stand-ins of the test.
        .text
        .globl  grGarden_80202DC8
        .set    BASE, 0x80202DC8
        .set    PARAM, -0x4C78          # yakumono_param from r13
        # The constants from r2, where the test puts them.
        .set    K_MAGIC, 0x7F00
        .set    K_ZERO, 0x7F08
        .set    K_TEN, 0x7F0C
        .set    K_MINUS_THIRTY, 0x7F10

        # the 3-bit draw pass at +0x11 of the record in \gp set to \pass
        .macro  draw_pass gp, pass
        lbz     %r0, 0x11(\gp)
        li      %r3, \pass
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(\gp)
        .endm
        .macro  clear_words gp
        li      %r0, 0
        stw     %r0, 8(\gp)
        stw     %r0, 0xC(\gp)
        .endm

# The current's on-init: animation, start callback, pass and flag.
grGarden_80202DC8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        clear_words %r30
        mr      %r3, %r31
        lis     %r4, 0x8020
        addi    %r4, %r4, 0x2D9C
        bl      Ground_801C10B8
        draw_pass %r30, 1
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

# The marker's on-init: animation, pass, six joints to the stage core.
        .org    0x80202E6C - BASE
        .globl  grGarden_80202E6C
grGarden_80202E6C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stmw    %r25, 0x0C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        clear_words %r30
        draw_pass %r30, 1
        .irp    j, 9, 10, 6, 7, 3
        mr      %r3, %r31
        li      %r4, \j
        bl      Ground_801C3FA4
        .if     \j == 9
        mr      %r29, %r3
        .elseif \j == 10
        mr      %r28, %r3
        .elseif \j == 6
        mr      %r27, %r3
        .elseif \j == 7
        mr      %r26, %r3
        .else
        mr      %r25, %r3
        .endif
        .endr
        mr      %r3, %r31
        li      %r4, 4
        bl      Ground_801C3FA4
        mr      %r4, %r25
        mr      %r5, %r26
        mr      %r6, %r27
        mr      %r7, %r28
        mr      %r8, %r29
        bl      Ground_801C4E70
        lmw     %r25, 0x0C(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

        # a scenery on-init: animation, cleared words, its pass
        .macro  scenery pass
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        clear_words %r31
        draw_pass %r31, \pass
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr
        .endm

        .org    0x80202F44 - BASE
        .globl  grGarden_80202F44
grGarden_80202F44:
        scenery 1

        .org    0x80202FA4 - BASE
        .globl  grGarden_80202FA4
grGarden_80202FA4:
        scenery 2

# The cycling object's on-init: animation 0 with its first hold.
        .org    0x80203004 - BASE
        .globl  grGarden_80203004
grGarden_80203004:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
        lwz     %r3, PARAM(%r13)
        lwz     %r3, 8(%r3)
        cmpwi   %r3, 0
        li      %r0, 1
        beq     1f
        bl      TUL_Randi
        addi    %r0, %r3, 1
1:
        stw     %r0, 0xC8(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        lwz     %r5, 0xC4(%r30)
        bl      grAnime_801C8138
        clear_words %r30
        draw_pass %r30, 1
        lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

# The hazard's on-init: its stage item on joint 8, the first wait.
        .org    0x802031A4 - BASE
        .globl  grGarden_802031A4
grGarden_802031A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 8
        bl      Ground_801C3FA4
        mr      %r6, %r3
        li      %r3, 0
        li      %r4, 0
        mr      %r5, %r31
        lis     %r7, 0x8020
        addi    %r7, %r7, 0x3498
        li      %r8, 0
        li      %r9, 0
        bl      grMaterial_801C8CFC
        stw     %r3, 0xC4(%r31)
        lwz     %r3, PARAM(%r13)
        lwz     %r0, 0x14(%r3)
        cmpwi   %r0, 0
        li      %r3, 0
        beq     1f
        mr      %r3, %r0
        bl      TUL_Randi
1:
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x10(%r4)
        add     %r0, %r3, %r0
        stw     %r0, 0xCC(%r31)
        li      %r0, 0
        stb     %r0, 0xC8(%r31)
        stw     %r0, 8(%r31)
        stw     %r0, 0xC(%r31)
        draw_pass %r31, 1
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

# The hazard's per-frame process: waiting, emerging at a drawn x, out with
# its sounds, back to waiting.
        .org    0x80203250 - BASE
        .globl  grGarden_80203250
grGarden_80203250:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stfd    %f31, 0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 0
        bl      Ground_801C3FA4
        mr      %r29, %r3
        lbz     %r0, 0xC8(%r30)
        cmpwi   %r0, 1
        beq     h_out
        cmpwi   %r0, 0
        beq     h_wait
        b       h_done
h_out:
        lwz     %r0, 0xCC(%r30)
        cmpwi   %r0, 38
        beq     h_sound1
        cmpwi   %r0, 148
        beq     h_sound1
        cmpwi   %r0, 110
        beq     h_sound2
        cmpwi   %r0, 210
        beq     h_sound2
        b       h_ended
h_sound1:
        lis     %r3, 410001@ha
        addi    %r3, %r3, 410001@l
        bl      Ground_801C53EC
        b       h_ended
h_sound2:
        lis     %r3, 410002@ha
        addi    %r3, %r3, 410002@l
        bl      Ground_801C53EC
h_ended:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     h_count
        lwz     %r3, 0xC4(%r30)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r29
        bl      TUL_JObjRemoveAnimAll
        lwz     %r3, PARAM(%r13)
        lwz     %r0, 0x14(%r3)
        cmpwi   %r0, 0
        beq     h_no_wait_draw
        lwz     %r3, PARAM(%r13)
        lwz     %r3, 0x14(%r3)
        bl      TUL_Randi
        b       h_wait_drawn
h_no_wait_draw:
        li      %r3, 0
h_wait_drawn:
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x10(%r4)
        add     %r0, %r3, %r0
        stw     %r0, 0xCC(%r30)
        li      %r0, 0
        stb     %r0, 0xC8(%r30)
h_count:
        lwz     %r3, 0xCC(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xCC(%r30)
        b       h_done
h_wait:
        lwz     %r3, 0xCC(%r30)
        cmpwi   %r3, 0
        beq     h_emerge
        addi    %r0, %r3, -1
        stw     %r0, 0xCC(%r30)
        b       h_done
h_emerge:
        lwz     %r3, 0xC4(%r30)
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 0x14(%r30)
        mr      %r3, %r31
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r3, PARAM(%r13)
        lfs     %f31, 0x18(%r3)
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x1C(%r3)
        lfs     %f0, 0x18(%r3)
        fsubs   %f0, %f1, %f0
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     h_span_kept
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x1C(%r3)
        lfs     %f0, 0x18(%r3)
        fsubs   %f0, %f1, %f0
        fneg    %f1, %f0
        b       h_span
h_span_kept:
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x1C(%r3)
        lfs     %f0, 0x18(%r3)
        fsubs   %f1, %f1, %f0
h_span:
        fctiwz  %f0, %f1
        stfd    %f0, 8(%r1)
        lwz     %r3, 12(%r1)
        cmpwi   %r3, 0
        beq     h_no_x_draw
        bl      TUL_Randi
        xoris   %r0, %r3, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f1, 0x10(%r1)
        lfd     %f0, K_MAGIC(%r2)
        fsubs   %f1, %f1, %f0
        b       h_x
h_no_x_draw:
        lfs     %f1, K_ZERO(%r2)
h_x:
        fadds   %f31, %f31, %f1
        cmplwi  %r29, 0
        bne     h_joint
        addi    %r3, %r13, 0x47A8 - 0xB6A0
        li      %r4, 932
        addi    %r5, %r13, 0x47B0 - 0xB6A0
        bl      __assert
h_joint:
        stfs    %f31, 0x38(%r29)
        lwz     %r0, 0x14(%r29)
        cmplwi  %r29, 0
        beq     h_out_state
        rlwinm. %r0, %r0, 0, 6, 6       # 0x02000000
        bne     h_out_state
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 8, 8       # 0x00800000
        bne     h_mark
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 25, 25     # 0x40
        bne     h_out_state
h_mark:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
h_out_state:
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        li      %r0, 1
        stb     %r0, 0xC8(%r30)
h_done:
        lfd     %f31, 0x30(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r29, 0x24(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr

# The push callback: the fighter's positions in the frame, the level test,
# the splash on a downward crossing, the push.
        .org    0x8020349C - BASE
        .globl  grGarden_8020349C
grGarden_8020349C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stfd    %f31, 0x38(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        mr      %r31, %r4
        mr      %r30, %r5
        lwz     %r3, PARAM(%r13)
        lfs     %f31, 0(%r3)
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      ftLib_GetPos
        mr      %r3, %r31
        addi    %r4, %r1, 0x14
        bl      ftLib_GetPrevPos
        lfs     %f0, 0x24(%r1)
        fcmpo   %cr0, %f31, %f0
        bgt     p_below
        li      %r3, 0
        b       p_done
p_below:
        lfs     %f0, 0x18(%r1)
        fcmpo   %cr0, %f0, %f31
        ble     p_push
        mr      %r3, %r31
        bl      ftLib_80086B80
        lfs     %f0, K_TEN(%r2)
        fdivs   %f1, %f1, %f0
        lfs     %f0, K_MINUS_THIRTY(%r2)
        stfs    %f0, 0x24(%r1)
        addi    %r3, %r1, 0x20
        bl      grGarden_80203560
        lis     %r3, 410000@ha
        addi    %r3, %r3, 410000@l
        bl      Ground_801C53EC
p_push:
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 4(%r3)
        stfs    %f0, 0(%r30)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 4(%r30)
        stfs    %f0, 8(%r30)
        li      %r3, 1
p_done:
        lfd     %f31, 0x38(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

# The splash: the effect at the position, its three scales multiplied.
        .org    0x80203560 - BASE
        .globl  grGarden_80203560
grGarden_80203560:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stfd    %f31, 0x10(%r1)
        fmr     %f31, %f1
        mr      %r5, %r3
        li      %r3, 30010
        li      %r4, 30
        bl      grLib_801C96F8
        cmpwi   %r3, 0
        beq     s_done
        lwz     %r3, 0x54(%r3)
        addi    %r3, %r3, 0x24
        lfs     %f0, 0(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0(%r3)
        lfs     %f0, 4(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 4(%r3)
        lfs     %f0, 8(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 8(%r3)
s_done:
        lfd     %f31, 0x10(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr
