# The arena screen's choice of its next mode at its guest address, written
# from its steps: random choices weighted by the four signed weights (read
# again for each draw) until one differs from the current and the previous
# mode, or the standings once the count of choices reaches its limit; then
# the count and the mode change.
        .text
        .globl  grArdvale_801D2A60
        .set    ZERO, -0x4000           # f32 0.0
        .set    MAGIC, -0x3FF8          # f64 2^52 + 2^31

        # The signed word in \reg as a single in \fr, through the frame's
        # conversion slot (its high word stored once per draw, the magic
        # number in f3).
        .macro  TOFLOAT reg, fr
        xoris   \reg, \reg, 0x8000
        stw     \reg, 0x0C(%r1)
        lfd     \fr, 0x08(%r1)
        fsubs   \fr, \fr, %f3
        .endm

        # x -= (float)weight at \off; choose \mode when x < 0 (0.0 in f4).
        .macro  TAKE off, mode
        lha     %r3, \off(%r29)
        TOFLOAT %r3, %f0
        fsubs   %f1, %f1, %f0
        li      %r28, \mode
        fcmpo   %cr0, %f1, %f4
        blt     .Lcheck
        .endm

grArdvale_801D2A60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lha     %r0, 0xF2(%r30)
        lis     %r3, 0x804D
        lwz     %r29, 0x6978(%r3)
        lha     %r3, 0x50(%r29)
        cmpw    %r0, %r3
        bge     .Lforce
.Ldraw:
        bl      TUL_Randf
        lis     %r12, 0x4330
        stw     %r12, 0x08(%r1)
        lfd     %f3, MAGIC(%r2)
        lfs     %f4, ZERO(%r2)
        lis     %r3, 0x804D
        lwz     %r29, 0x6978(%r3)
        lha     %r0, 0x48(%r29)
        lha     %r3, 0x4A(%r29)
        add     %r0, %r0, %r3
        lha     %r3, 0x4C(%r29)
        add     %r0, %r0, %r3
        lha     %r3, 0x4E(%r29)
        add     %r0, %r0, %r3
        TOFLOAT %r0, %f0
        fmuls   %f1, %f0, %f1
        TAKE    0x48, 8
        TAKE    0x4C, 7
        TAKE    0x4A, 1
        TAKE    0x4E, 15
        li      %r28, 1
.Lcheck:
        lha     %r0, 0xE4(%r30)
        cmpw    %r28, %r0
        beq     .Ldraw
        lha     %r0, 0xEA(%r30)
        cmpw    %r28, %r0
        beq     .Ldraw
        b       .Lchosen
.Lforce:
        li      %r0, 0
        sth     %r0, 0xF2(%r30)
        li      %r28, 14
.Lchosen:
        lha     %r3, 0xF2(%r30)
        addi    %r0, %r3, 1
        sth     %r0, 0xF2(%r30)
        mr      %r3, %r31
        mr      %r4, %r28
        li      %r5, 0
        bl      grArdvale_801D2528
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
