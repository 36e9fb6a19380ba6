# The story stage's spawner step at its guest address, written from its
# steps: it stands while an enemy of kind 210 exists, counts down, and at
# zero draws the delay (kept at 120), a spawn point other than the last, the
# variant and the two group-size choices, then creates the group, each enemy
# after the first at a random height around the point's.
        .text
        .globl  grStory_801E3418
        .set    LEFT, -0x4000           # f32 -292.0
        .set    RIGHT, -0x3FFC          # f32 304.0
        .set    DEPTH, -0x3FF8          # f32 2.0
        .set    STAGGER, -0x3FF4        # f32 25.0
        .set    HALF, -0x3FF0           # f32 0.5
        .set    TWO, -0x3FEC            # f32 2.0
        .set    SPREAD, -0x3FE8         # f32 3.0
        .set    MAGIC, -0x3FE0          # f64 2^52 + 2^31

        # The single in \fr truncated to the word in \reg.
        .macro  TOINT fr, reg
        fctiwz  \fr, \fr
        stfd    \fr, 0x50(%r1)
        lwz     \reg, 0x54(%r1)
        .endm

        # The signed word in \reg (changed) as a single in \fr.
        .macro  TOFLOAT reg, fr
        lis     %r12, 0x4330
        stw     %r12, 0x48(%r1)
        xoris   \reg, \reg, 0x8000
        stw     \reg, 0x4C(%r1)
        lfd     \fr, 0x48(%r1)
        lfd     %f2, MAGIC(%r2)
        fsubs   \fr, \fr, %f2
        .endm

        # A group size into the byte at +0xC4: 1 when the draw with r3 was
        # not 0, else 3 plus a draw of 3.
        .macro  SIZE
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 1
        b       2f
1:      li      %r3, 3
        bl      TUL_Randi
        addi    %r0, %r3, 3
2:      stb     %r0, 0xC4(%r31)
        .endm

grStory_801E3418:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 0x78(%r1)
        stw     %r31, 0x74(%r1)
        stw     %r30, 0x70(%r1)
        stw     %r29, 0x6C(%r1)
        stw     %r28, 0x68(%r1)
        stw     %r27, 0x64(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r3, 210
        bl      it_8026B3C0
        cmpwi   %r3, 0
        bne     .Lout
        lwz     %r3, 0xC8(%r31)
        cmpwi   %r3, 0
        beq     .Lsend
        addi    %r0, %r3, -1
        stw     %r0, 0xC8(%r31)
        b       .Lout
.Lsend:
        lis     %r3, 0x804D
        lwz     %r30, 0x69B8(%r3)
        lfs     %f0, 4(%r30)
        TOINT   %f0, %r3
        cmpwi   %r3, 0
        beq     .Lno_spread
        bl      TUL_Randi
        b       .Lspread
.Lno_spread:
        li      %r3, 0
.Lspread:
        TOFLOAT %r3, %f1
        lfs     %f0, 0(%r30)
        fadds   %f0, %f0, %f1
        TOINT   %f0, %r0
        stw     %r0, 0xC8(%r31)
        li      %r0, 120
        stw     %r0, 0xC8(%r31)
.Lpoint:
        li      %r3, 6
        bl      TUL_Randi
        lbz     %r0, 0xC5(%r31)
        extsb   %r0, %r0
        cmpw    %r3, %r0
        beq     .Lpoint
        stb     %r3, 0xC5(%r31)
        mr      %r29, %r3
        cmpwi   %r29, 3
        lfs     %f0, LEFT(%r2)
        blt     .Lside
        lfs     %f0, RIGHT(%r2)
.Lside:
        stfs    %f0, 0x18(%r1)
        slwi    %r0, %r29, 2
        add     %r3, %r30, %r0
        lfs     %f0, 0x0C(%r3)
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, DEPTH(%r2)
        stfs    %f0, 0x20(%r1)
        li      %r3, 3
        bl      TUL_Randi
        mr      %r27, %r3
        lfs     %f0, 8(%r30)
        TOINT   %f0, %r3
        cmpwi   %r3, 0
        beq     .Lfirst_else
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     .Lfirst_else
        li      %r0, 1
        b       .Lfirst_store
.Lfirst_else:
        li      %r3, 3
        bl      TUL_Randi
        addi    %r0, %r3, 3
.Lfirst_store:
        stb     %r0, 0xC4(%r31)
.Lsecond:
        li      %r3, 2
        SIZE
        li      %r28, 0
        lfs     %f31, STAGGER(%r2)
        b       .Ltest
.Lmake:
        mr      %r0, %r28
        TOFLOAT %r0, %f0
        fmuls   %f0, %f31, %f0
        TOINT   %f0, %r6
        mr      %r3, %r28
        addi    %r4, %r1, 0x18
        mr      %r5, %r27
        bl      it_802D8618
        bl      TUL_Randf
        lfs     %f0, HALF(%r2)
        fsubs   %f0, %f1, %f0
        lfs     %f2, TWO(%r2)
        fmuls   %f0, %f2, %f0
        slwi    %r0, %r29, 2
        add     %r3, %r30, %r0
        lfs     %f2, 0x0C(%r3)
        lfs     %f1, SPREAD(%r2)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x1C(%r1)
        addi    %r28, %r28, 1
.Ltest:
        lbz     %r0, 0xC4(%r31)
        extsb   %r0, %r0
        cmpw    %r28, %r0
        blt     .Lmake
.Lout:
        lwz     %r0, 0x84(%r1)
        lfd     %f31, 0x78(%r1)
        lwz     %r31, 0x74(%r1)
        lwz     %r30, 0x70(%r1)
        lwz     %r29, 0x6C(%r1)
        lwz     %r28, 0x68(%r1)
        lwz     %r27, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 128
        blr
