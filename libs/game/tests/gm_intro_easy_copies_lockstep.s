# The easy intro's costume copies, written from their steps at their guest
# addresses: the copies' player slots, the reveal proc, the square root, the
# sprite builder and the variant-4 builder. Callees are stand-ins of the test.
        .text
        .globl  fn_801851C0
        .globl  fn_801855BC
        .globl  fn_801857C4
        .globl  fn_801859C8
        .globl  fn_80185A0C
        .set    BASE, 0x801851C0
        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0
        # The costume record and the enter copy from one base.
        .set    WORK, 0x80473600
        .set    SEQ, 0x78
        .set    SPRITES, 0x84
        .set    COUNT, 0x88
        .set    CAPTURED, 0x89
        .set    KIND_B, 0x9C
        .set    FLAG_B, 0xA8
        .set    COLOUR, 0x804735E8
        .set    CHAR_OFFSET, 0x803D92B8
        .set    CAPTURE_CAMERA, 0x804D65F0 - SDA
        .set    P2, 0x804D6600 - SDA
        .set    PROC_BITS, 0x804D783C - SDA
        .set    CAMERA_KIND, 0x804D784B - SDA
        .set    SOBJ_KIND, 0x804D7960 - SDA
        .set    FACING, 0x804DA540 - SDA2
        .set    KS, 0x804DA560 - SDA2
        .set    LEFT, 0x804DA580 - SDA2
        .set    WIDTH, 0x804DA584 - SDA2
        .set    JITTER, 0x804DA588 - SDA2
        .set    TOP, 0x804DA58C - SDA2
        .set    HEIGHT, 0x804DA590 - SDA2
        .set    K, 0x804DA598 - SDA2
        .set    NEGATIVE_ROOT, 0x80400770

# The copies: slots 1 to c, each team B's first kind in costume j.
fn_801851C0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 36(%r1)
        lis     %r3, CHAR_OFFSET@ha
        addi    %r31, %r3, CHAR_OFFSET@l
        lis     %r30, WORK@ha
        addi    %r30, %r30, WORK@l
        li      %r29, 0
        b       c_test
c_body:
        addi    %r28, %r29, 1
        mr      %r3, %r28
        lbz     %r4, KIND_B(%r30)
        bl      Player_SetPlayerCharacter
        mr      %r3, %r28
        li      %r4, 0
        bl      Player_SetPadPort
        mr      %r3, %r28
        li      %r4, 2
        bl      Player_SetSlottype
        mr      %r3, %r28
        lfs     %f1, FACING(%r2)
        bl      Player_SetFacingDirection
        mr      %r3, %r28
        mr      %r4, %r29
        bl      Player_SetCostumeId
        lbz     %r0, KIND_B(%r30)
        mulli   %r0, %r0, 12
        add     %r5, %r31, %r0
        lwz     %r0, 0(%r5)
        stw     %r0, 8(%r1)
        lwz     %r0, 4(%r5)
        stw     %r0, 12(%r1)
        lwz     %r0, 8(%r5)
        stw     %r0, 16(%r1)
        mr      %r3, %r28
        addi    %r4, %r1, 8
        bl      Player_80032768
        lbz     %r0, KIND_B(%r30)
        cmplwi  %r0, 14
        bne     c_scale
        lfs     %f1, 8(%r1)
        lfs     %f0, 0x150(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 8(%r1)
        lfs     %f1, 12(%r1)
        lfs     %f0, 0x154(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 12(%r1)
        lfs     %f1, 16(%r1)
        lfs     %f0, 0x158(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 16(%r1)
        mr      %r3, %r28
        li      %r4, 1
        addi    %r5, %r1, 8
        bl      Player_80032828
c_scale:
        lbz     %r0, KIND_B(%r30)
        slwi    %r0, %r0, 2
        addi    %r4, %r31, -0x70        # the kinds' scales lie before their offsets
        lfsx    %f1, %r4, %r0
        mr      %r3, %r28
        bl      Player_SetModelScale
        mr      %r3, %r28
        lbz     %r4, FLAG_B(%r30)
        bl      Player_SetFlagsBit5
        mr      %r3, %r28
        li      %r4, 6
        bl      Player_80037054
        addi    %r29, %r29, 1
c_test:
        lbz     %r0, COUNT(%r30)
        cmpw    %r29, %r0
        blt     c_body
        lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

# The square root: four Newton steps from the estimate; 0 for a zero, the
# library's constant for a negative value or a NaN.
        .org    0x801855BC - BASE
fn_801855BC:
        lis     %r3, sq_zero@ha
        addi    %r3, %r3, sq_zero@l
        lfs     %f0, 0(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     sq_not_positive
        frsqrte %f2, %f1
        lfs     %f3, 4(%r3)
        lfs     %f4, 8(%r3)
        .rept   4
        fmul    %f0, %f2, %f2
        fnmsub  %f0, %f1, %f0, %f4
        fmul    %f5, %f3, %f2
        fmul    %f2, %f5, %f0
        .endr
        fmul    %f1, %f1, %f2
        blr
sq_not_positive:
        bne     sq_negative
        fmr     %f1, %f0
        blr
sq_negative:
        lis     %r3, NEGATIVE_ROOT@ha
        lfs     %f1, NEGATIVE_ROOT@l(%r3)
        blr
sq_zero:
        .float  0.0
        .float  0.5
        .float  3.0

# The sprite builder: once the copies are captured, ten sprites in a
# jittered grid, then the capture camera and the builder itself go.
        .org    0x801857C4 - BASE
fn_801857C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -216(%r1)
        stfd    %f31, 0xD0(%r1)
        stfd    %f30, 0xC8(%r1)
        stfd    %f29, 0xC0(%r1)
        stfd    %f28, 0xB8(%r1)
        stfd    %f27, 0xB0(%r1)
        stfd    %f26, 0xA8(%r1)
        stfd    %f25, 0xA0(%r1)
        stmw    %r23, 0x7C(%r1)
        mr      %r31, %r3
        lis     %r30, WORK@ha
        addi    %r30, %r30, WORK@l
        lbz     %r0, CAPTURED(%r30)
        cmplwi  %r0, 0
        beq     s_out
        lwz     %r3, CAPTURE_CAMERA(%r13)
        bl      TUL_GObjFree
        lfs     %f25, HEIGHT(%r2)
        lfs     %f26, TOP(%r2)
        lfs     %f28, JITTER(%r2)
        lfs     %f29, LEFT(%r2)
        lfs     %f30, WIDTH(%r2)
        lfd     %f31, K(%r2)
        lfd     %f27, KS(%r2)
        li      %r29, 1
        li      %r28, 0
        lis     %r27, 0x4330
        lis     %r26, COLOUR@ha
        addi    %r26, %r26, COLOUR@l
s_loop:
        add     %r3, %r30, %r28
        lbz     %r0, SEQ(%r3)
        mulli   %r0, %r0, 24
        add     %r4, %r26, %r0
        stw     %r4, 0x38(%r1)
        li      %r0, 0
        stw     %r0, 0x3C(%r1)
        addi    %r4, %r4, 0x48
        stw     %r4, 0x40(%r1)
        lwz     %r3, SPRITES(%r30)
        addi    %r4, %r1, 0x38
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0x80
        li      %r8, 1
        bl      TUL_SObjLib_803A477C
        mr      %r25, %r3
        li      %r0, 10
        stw     %r0, 0x74(%r1)
        stw     %r27, 0x70(%r1)
        lfd     %f1, 0x70(%r1)
        fsub    %f1, %f1, %f31
        bl      fn_801855BC
        fctiwz  %f0, %f1
        stfd    %f0, 0x68(%r1)
        lwz     %r24, 0x6C(%r1)
        bl      TUL_Randf
        clrlwi  %r24, %r24, 24
        addi    %r3, %r24, 9
        divwu   %r3, %r3, %r24
        divwu   %r23, %r28, %r24
        mullw   %r0, %r24, %r23
        subf    %r4, %r0, %r28
        stw     %r3, 0x64(%r1)
        stw     %r27, 0x60(%r1)
        lfd     %f2, 0x60(%r1)
        fsubs   %f2, %f2, %f31
        xoris   %r0, %r4, 0x8000
        stw     %r0, 0x5C(%r1)
        stw     %r27, 0x58(%r1)
        lfd     %f3, 0x58(%r1)
        fsubs   %f3, %f3, %f27
        fdivs   %f2, %f30, %f2
        fmuls   %f2, %f2, %f3
        fadds   %f2, %f29, %f2
        fmadds  %f1, %f28, %f1, %f2
        stfs    %f1, 0x10(%r1)
        bl      TUL_Randf
        stw     %r24, 0x54(%r1)
        stw     %r27, 0x50(%r1)
        lfd     %f2, 0x50(%r1)
        fsubs   %f2, %f2, %f31
        xoris   %r0, %r23, 0x8000
        stw     %r0, 0x4C(%r1)
        stw     %r27, 0x48(%r1)
        lfd     %f3, 0x48(%r1)
        fsubs   %f3, %f3, %f27
        fdivs   %f2, %f25, %f2
        fmadds  %f2, %f2, %f3, %f26
        fmadds  %f1, %f28, %f1, %f2
        stfs    %f1, 0x14(%r1)
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x28(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x2C(%r1)
        lfs     %f0, 0x24(%r1)
        stfs    %f0, 0x10(%r25)
        lfs     %f0, 0x28(%r1)
        stfs    %f0, 0x14(%r25)
        stw     %r29, 0x48(%r25)
        addi    %r29, %r29, 8
        lwz     %r0, 0x40(%r25)
        ori     %r0, %r0, 9
        stw     %r0, 0x40(%r25)
        addi    %r28, %r28, 1
        cmplwi  %r28, 10
        blt     s_loop
        mr      %r3, %r31
        bl      TUL_GObjFree
s_out:
        lmw     %r23, 0x7C(%r1)
        lfd     %f25, 0xA0(%r1)
        lfd     %f26, 0xA8(%r1)
        lfd     %f27, 0xB0(%r1)
        lfd     %f28, 0xB8(%r1)
        lfd     %f29, 0xC0(%r1)
        lfd     %f30, 0xC8(%r1)
        lfd     %f31, 0xD0(%r1)
        lwz     %r0, 220(%r1)
        mtlr    %r0
        addi    %r1, %r1, 216
        blr

# The reveal proc: each sprite's countdown down by one; at 0 it shows.
        .org    0x801859C8 - BASE
fn_801859C8:
        lwz     %r3, 0x28(%r3)
        b       r_test
r_next:
        lwz     %r4, 0x48(%r3)
        cmplwi  %r4, 0
        beq     r_step
        addi    %r0, %r4, -1
        stw     %r0, 0x48(%r3)
        lwz     %r0, 0x48(%r3)
        cmplwi  %r0, 0
        bne     r_step
        lwz     %r0, 0x40(%r3)
        rlwinm  %r0, %r0, 0, 0, 30
        stw     %r0, 0x40(%r3)
r_step:
        lwz     %r3, 4(%r3)
r_test:
        cmplwi  %r3, 0
        bne     r_next
        blr

# The variant-4 builder: sprite camera, sprite GObj and its reveal proc, the
# copies' images and sequence, the sprite builder, the capture camera.
        .org    0x80185A0C - BASE
fn_80185A0C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r26, 32(%r1)
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        li      %r4, 640
        li      %r5, 480
        li      %r6, 11
        bl      TUL_SObjLib_803A55DC
        lis     %r0, 2
        stw     %r0, 0x24(%r31)
        li      %r0, 0
        stw     %r0, 0x20(%r31)
        mr      %r3, %r31
        bl      TUL_GObjGXLink_8039084C
        mr      %r3, %r31
        lis     %r4, fn_8018564C@ha
        addi    %r4, %r4, fn_8018564C@l
        li      %r5, 11
        bl      GObj_SetupGXLinkMax
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r30, %r3
        lbz     %r4, SOBJ_KIND(%r13)
        li      %r5, 0
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, TUL_SObjLib_803A49E0@ha
        addi    %r4, %r4, TUL_SObjLib_803A49E0@l
        li      %r5, 17
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r30
        lis     %r4, fn_801859C8@ha
        addi    %r4, %r4, fn_801859C8@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r0, PROC_BITS(%r13)
        lbz     %r4, 0x0D(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 0x0D(%r3)
        lis     %r29, WORK@ha
        addi    %r29, %r29, WORK@l
        lbz     %r3, KIND_B(%r29)
        bl      gm_GetNumCostumesForCKind
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 3
        ble     b_count
        li      %r0, 3
b_count:
        stb     %r0, COUNT(%r29)
        stw     %r30, SPRITES(%r29)
        li      %r0, 0
        stb     %r0, CAPTURED(%r29)
        li      %r28, 0
        lis     %r27, COLOUR@ha
        addi    %r27, %r27, COLOUR@l
        b       b_image_test
b_image:
        li      %r0, 0
        stw     %r0, 0(%r27)
        mr      %r3, %r27
        li      %r4, 380
        li      %r5, 400
        li      %r6, 5
        li      %r7, 0
        bl      lb_800121FC
        li      %r0, 0
        stw     %r0, 0x48(%r27)
        addi    %r3, %r27, 0x48
        li      %r4, 380
        li      %r5, 400
        li      %r6, 22
        li      %r7, 0
        bl      lb_800121FC
        addi    %r27, %r27, 24
        addi    %r28, %r28, 1
b_image_test:
        lbz     %r0, COUNT(%r29)
        cmpw    %r28, %r0
        blt     b_image
        li      %r28, 0
b_sequence:
        lbz     %r0, COUNT(%r29)
        divw    %r3, %r28, %r0
        mullw   %r4, %r3, %r0
        subf    %r4, %r4, %r28
        clrlwi. %r5, %r3, 31
        beq     b_store
        subf    %r4, %r4, %r0
        addi    %r4, %r4, -1
b_store:
        addi    %r5, %r29, SEQ
        stbx    %r4, %r5, %r28
        addi    %r28, %r28, 1
        cmpwi   %r28, 10
        blt     b_sequence
        li      %r3, 19
        li      %r4, 1
        li      %r5, 0
        bl      GObj_Create
        lis     %r4, fn_801857C4@ha
        addi    %r4, %r4, fn_801857C4@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r26, %r3
        lwz     %r3, P2(%r13)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_CObjLoadDesc
        mr      %r5, %r3
        mr      %r3, %r26
        lbz     %r4, CAMERA_KIND(%r13)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r26
        lis     %r4, fn_801852FC@ha
        addi    %r4, %r4, fn_801852FC@l
        li      %r5, 0
        bl      GObj_SetupGXLinkMax
        li      %r0, 0x61
        stw     %r0, 0x24(%r26)
        li      %r0, 0
        stw     %r0, 0x20(%r26)
        stw     %r26, CAPTURE_CAMERA(%r13)
        bl      fn_801851C0
        lmw     %r26, 32(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
