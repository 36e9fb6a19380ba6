# Row 1 of the rules menu as guest code at its guest addresses, written from
# the steps: the time display (the digit joints shown with the limit frame,
# the tens and units of the limit converted from unsigned words, two joints
# at frame 0; or the digit joints hidden and the no-limit frame) and the
# switch between the time and stock joints, which ends in the time display
# or in the stock count's two digits.

        .set    LIMIT_FRAME, 0x804D6BD8
        .set    NO_LIMIT_FRAME, 0x804D4B90
        .set    SCENE, 0x804D6BD0
        .set    STOCK_ONLY, 0x804DBE04
        .set    TIME_ONLY, 0x804DBE08
        .set    ROW1, 0x34 + 36
        # The test keeps the conversion's bias, 0x4330000000000000, here.
        .set    BIAS, 0x80D00400

        .globl  mn_8022FB88
        .globl  mn_8022FD18

# f1 = the unsigned word in \reg as a single, through the frame's scratch
# (f31 holds the conversion's bias).
        .macro  to_float reg
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        stw     \reg, 28(%r1)
        lfd     %f1, 24(%r1)
        fsubs   %f1, %f1, %f31
        .endm

        .macro  load_bias
        lis     %r3, BIAS@ha
        lfd     %f31, BIAS@l(%r3)
        .endm

# Joint \k of row 1's value tree (record in \rec) to the frame in f1.
        .macro  set_frame rec, k
        lwz     %r3, ROW1 + 4 * \k(\rec)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, ROW1 + 4 * \k(\rec)
        bl      TUL_JObjAnimAll
        .endm

# For the four indices at 8(r1): \fn(row 1 joint, 0x10).
        .macro  stack_flags fn
        li      %r29, 0
1:      addi    %r3, %r1, 8
        lbzx    %r0, %r3, %r29
        slwi    %r0, %r0, 2
        add     %r3, %r30, %r0
        lwz     %r3, ROW1(%r3)
        li      %r4, 0x10
        bl      \fn
        addi    %r29, %r29, 1
        cmplwi  %r29, 4
        blt     1b
        .endm

# For the n indices of the table at \list: \fn(row 1 joint, 0x10).
        .macro  flags list, n, fn
        lis     %r28, \list@ha
        addi    %r28, %r28, \list@l
        li      %r29, 0
1:      lbzx    %r0, %r28, %r29
        slwi    %r0, %r0, 2
        add     %r3, %r30, %r0
        lwz     %r3, ROW1(%r3)
        li      %r4, 0x10
        bl      \fn
        addi    %r29, %r29, 1
        cmplwi  %r29, \n
        blt     1b
        .endm

mn_8022FB88:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stfd    %f31, 40(%r1)
        clrlwi  %r31, %r3, 24
        mr      %r30, %r4
        load_bias
        li      %r0, 2
        stb     %r0, 8(%r1)
        li      %r0, 3
        stb     %r0, 9(%r1)
        li      %r0, 5
        stb     %r0, 10(%r1)
        li      %r0, 6
        stb     %r0, 11(%r1)
        cmplwi  %r31, 0
        beq     5f
        stack_flags TUL_JObjClearFlagsAll
        lis     %r4, LIMIT_FRAME@ha
        lfs     %f1, LIMIT_FRAME@l(%r4)
        set_frame %r30, 4
        li      %r0, 10
        divwu   %r29, %r31, %r0
        to_float %r29
        set_frame %r30, 2
        mulli   %r0, %r29, 10
        subf    %r29, %r0, %r31
        to_float %r29
        set_frame %r30, 3
        lis     %r4, zero@ha
        lfs     %f1, zero@l(%r4)
        set_frame %r30, 5
        lis     %r4, zero@ha
        lfs     %f1, zero@l(%r4)
        set_frame %r30, 6
        b       9f
5:      stack_flags TUL_JObjSetFlagsAll
        lis     %r4, NO_LIMIT_FRAME@ha
        lfs     %f1, NO_LIMIT_FRAME@l(%r4)
        set_frame %r30, 4
9:      lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lfd     %f31, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
zero:   .long   0

        .org    0x8022FD18 - 0x8022FB88
mn_8022FD18:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        stw     %r28, 56(%r1)
        stfd    %f31, 40(%r1)
        lis     %r4, SCENE@ha
        lwz     %r4, SCENE@l(%r4)
        lwz     %r30, 0x2C(%r4)
        clrlwi. %r31, %r3, 24
        beq     5f
        flags   STOCK_ONLY, 2, TUL_JObjSetFlagsAll
        flags   TIME_ONLY, 5, TUL_JObjClearFlagsAll
        lbz     %r3, 3(%r30)
        mr      %r4, %r30
        lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r28, 56(%r1)
        lfd     %f31, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        b       mn_8022FB88
5:      flags   STOCK_ONLY, 2, TUL_JObjClearFlagsAll
        flags   TIME_ONLY, 5, TUL_JObjSetFlagsAll
        lbz     %r31, 9(%r30)
        load_bias
        li      %r0, 10
        divwu   %r29, %r31, %r0
        to_float %r29
        set_frame %r30, 7
        mulli   %r0, %r29, 10
        subf    %r29, %r0, %r31
        to_float %r29
        set_frame %r30, 8
        lwz     %r0, 76(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        lwz     %r28, 56(%r1)
        lfd     %f31, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
