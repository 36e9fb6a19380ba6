# The results screen's panel camera and winner camera as guest code at their
# guest addresses, written from their steps (the same single-precision
# operations in the same operand order, the same guest calls), for the
# lockstep tests of their ports. The unit's constants are read from their
# guest addresses; the player number i + 1 as a single comes from a table
# of the test's pool below r2. Callees are linked by address.

        .set    POOL_R2, -0x100         # singles 1.0 .. 4.0, then the double 2^52 + 2^31
        .set    VIEW, 0x8046E3AC        # ResultsFighterView
        .set    RESULTS, 0x8046E3D4     # its copy of the match result
        .set    POSITIONS, 0x803B7B68
        .set    CAMERA_DESC, 0x803D7910
        .set    SCALE_DATA, 0x803D6A18
        .set    PLACE_DATA, 0x803D7058 + 0x80
        .set    SCISSOR, 0x804DA3F0
        .set    K1, 0x804DA3B8
        .set    K2, 0x804DA3BC
        .set    K3, 0x804DA3C0
        .set    K4, 0x804DA3C4
        .set    K5, 0x804DA3DC
        .set    K6, 0x804DA3E0
        .set    K7, 0x804DA3E4
        .set    K8, 0x804DA3E8
        .set    K9, 0x804DA3EC
        .set    K10, 0x804DA3F8
        .set    K11, 0x804DA3FC

        .globl  fn_8017A078, fn_8017A318

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm
        .macro  lfsa freg, addr
        lis     %r12, \addr@ha
        lfs     \freg, \addr@l(%r12)
        .endm
# Copies `words` words from addr to r1 + at.
        .macro  copy_words addr, at, words
        la      %r12, \addr
        .set    .Lw, 0
        .rept   \words
        lwz     %r0, .Lw(%r12)
        stw     %r0, \at + .Lw(%r1)
        .set    .Lw, .Lw + 4
        .endr
        .endm
# f-register = the single of the signed word in r0, through the stack
# word pair at r1 + 8 + at.
        .macro  to_single freg, at
        xoris   %r0, %r0, 0x8000
        stw     %r0, \at + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \freg, \at(%r1)
        lfd     %f13, POOL_R2 + 16(%r2)
        fsubs   \freg, \freg, %f13
        .endm
# n, the player number as a single, into freg (r31 = player).
        .macro  player_number freg
        slwi    %r12, %r31, 2
        addi    %r12, %r12, POOL_R2
        lfsx    \freg, %r2, %r12
        .endm
# The camera object: r30 = GObj, r29 = camera.
        .macro  make_camera
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r30, %r3
        la      %r3, CAMERA_DESC
        bl      TUL_CObjLoadDesc
        mr      %r29, %r3
        mr      %r3, %r30
        lis     %r4, 0x804D784B@ha
        lbz     %r4, 0x804D784B@l(%r4)
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        .endm

# The winner camera: r31 = player, r28 = extra winners, r27 = ordinal; the
# eye P at r1 + 40, the interest T at r1 + 28, the callbacks at r1 + 12.
        .section .t_winner, "ax"
fn_8017A078:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stmw    %r27, 100(%r1)
        mr      %r31, %r3
        copy_words POSITIONS + 0x24, 40, 3
        copy_words POSITIONS + 0x30, 28, 3
        copy_words POSITIONS + 0x3C, 12, 4
        make_camera
        mr      %r3, %r31
        bl      Player_800360D8
        lfsa    %f0, K5
        fmuls   %f0, %f0, %f1
        player_number %f2
        lfs     %f3, 44(%r1)
        fmadds  %f3, %f3, %f2, %f0
        stfs    %f3, 44(%r1)
        mr      %r3, %r31
        bl      Player_800360D8
        lfsa    %f0, K5
        fmuls   %f0, %f0, %f1
        player_number %f2
        lfs     %f3, 32(%r1)
        fmadds  %f3, %f3, %f2, %f0
        stfs    %f3, 32(%r1)
        bl      fn_801795D4
        mr      %r28, %r3
        mr      %r3, %r31
        bl      fn_801796F0
        mr      %r27, %r3
        slwi    %r0, %r28, 3
        slwi    %r3, %r27, 1
        add     %r3, %r3, %r0
        la      %r4, VIEW + 0x22D4
        lhax    %r0, %r4, %r3
        to_single %f1, 80
        lfs     %f0, 28(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 28(%r1)
        lfs     %f0, 40(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 40(%r1)
        lfsa    %f1, K4
        lfs     %f0, 32(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 32(%r1)
        lfs     %f0, 44(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 44(%r1)
        subi    %r0, %r28, 2
        to_single %f1, 80
        lfsa    %f2, K7
        lfsa    %f3, K6
        fmadds  %f1, %f2, %f1, %f3
        lfs     %f0, 48(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 48(%r1)
        cmpwi   %r28, 0
        bne     .Lw_set
        slwi    %r0, %r31, 2
        la      %r3, VIEW + 0x14
        lwzx    %r4, %r3, %r0
        la      %r3, VIEW + 0x0E
        lbzx    %r5, %r3, %r31
        cmplwi  %r4, 5
        bne     1f
        cmplwi  %r5, 1
        bne     1f
        lfsa    %f1, K8
        b       .Lw_depth
1:      cmplwi  %r4, 9
        bne     2f
        cmplwi  %r5, 1
        bne     2f
        lfsa    %f1, K9
        b       .Lw_depth
2:      cmplwi  %r4, 0
        bne     .Lw_set
        cmplwi  %r5, 2
        bne     .Lw_set
        lfsa    %f1, K8
.Lw_depth:
        lfs     %f0, 48(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 48(%r1)
.Lw_set:
        mr      %r3, %r29
        addi    %r4, %r1, 40
        bl      TUL_CObjSetEyePosition
        mr      %r3, %r29
        addi    %r4, %r1, 28
        bl      TUL_CObjSetInterest
        slwi    %r0, %r31, 2
        addi    %r4, %r1, 12
        lwzx    %r4, %r4, %r0
        mr      %r3, %r30
        li      %r5, 5
        bl      GObj_SetupGXLinkMax
        lmw     %r27, 100(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

# The panel camera: r31 = player, r28 = placing, r27 = pose column, r26 =
# scale record, r25 = placing record; the eye E at r1 + 64, the interest I
# at r1 + 52, the scissor at r1 + 76, the callbacks at r1 + 36.
        .section .t_panel, "ax"
fn_8017A318:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stmw    %r25, 116(%r1)
        mr      %r31, %r3
        bl      fn_801795D4
        mr      %r3, %r31
        bl      fn_801796F0
        copy_words SCISSOR, 76, 2
        copy_words POSITIONS + 0x4C, 64, 3
        copy_words POSITIONS + 0x58, 52, 3
        copy_words POSITIONS + 0x64, 36, 4
        la      %r3, RESULTS
        mulli   %r0, %r31, 168
        add     %r4, %r3, %r0
        lbz     %r0, 6(%r3)
        cmplwi  %r0, 0
        beq     1f
        lbz     %r0, 0x5F(%r4)
        mulli   %r0, %r0, 12
        add     %r4, %r3, %r0
        lbz     %r28, 0x24(%r4)
        b       2f
1:      lbz     %r28, 0x5D(%r4)
2:      make_camera
        player_number %f1
        lfs     %f0, 68(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 68(%r1)
        lfs     %f0, 56(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 56(%r1)
        la      %r3, VIEW + 0x0E
        lbzx    %r27, %r3, %r31
        cmplwi  %r27, 3
        ble     3f
        li      %r27, 3
3:      slwi    %r27, %r27, 2
        slwi    %r0, %r31, 2
        la      %r3, VIEW + 0x14
        lwzx    %r0, %r3, %r0
        mulli   %r0, %r0, 48
        la      %r26, SCALE_DATA
        add     %r26, %r26, %r0
        la      %r25, PLACE_DATA
        add     %r25, %r25, %r0
        addi    %r3, %r26, 0x10
        lfsx    %f1, %r3, %r27
        lfs     %f0, 68(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 68(%r1)
        lfs     %f0, 56(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 56(%r1)
        lfsx    %f1, %r26, %r27
        lfs     %f0, 64(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 64(%r1)
        lfs     %f0, 52(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 52(%r1)
        slwi    %r3, %r28, 2
        lfsx    %f1, %r25, %r3
        lfs     %f0, 64(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 64(%r1)
        lfs     %f0, 52(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 52(%r1)
        addi    %r4, %r25, 0x10
        lfsx    %f1, %r4, %r3
        lfs     %f0, 68(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 68(%r1)
        lfs     %f0, 56(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 56(%r1)
        cmplwi  %r28, 0
        bne     4f
        lfsa    %f1, K10
        lfs     %f0, 72(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 72(%r1)
4:      addi    %r3, %r26, 0x20
        lfsx    %f1, %r3, %r27
        lfsa    %f0, K2
        fsubs   %f2, %f0, %f1
        lfsa    %f0, K1
        fcmpo   %cr0, %f2, %f0
        bge     5f
        bun     5f
        lfsa    %f3, K3
        b       6f
5:      lfsa    %f3, K11
6:      lfs     %f0, 72(%r1)
        fmadds  %f0, %f3, %f2, %f0
        stfs    %f0, 72(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 64
        bl      TUL_CObjSetEyePosition
        mr      %r3, %r29
        addi    %r4, %r1, 52
        bl      TUL_CObjSetInterest
        mr      %r3, %r29
        addi    %r4, %r1, 76
        bl      TUL_CObjSetScissor
        slwi    %r0, %r31, 2
        addi    %r4, %r1, 36
        lwzx    %r4, %r4, %r0
        mr      %r3, %r30
        li      %r5, 0
        bl      GObj_SetupGXLinkMax
        cmplwi  %r28, 0
        bne     7f
        mr      %r3, %r31
        bl      fn_8017A078
7:      lmw     %r25, 116(%r1)
        lwz     %r0, 148(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
