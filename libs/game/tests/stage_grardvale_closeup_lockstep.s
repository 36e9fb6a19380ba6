# The arena screen's close-up framing at its guest address, written from its
# steps: the fighter's camera point on the screen, the 124 x 80 rectangle
# around it clamped to the match camera's viewport with every step stored
# to the frame as a single, its corner truncated to an even pixel, and the
# answer whether it fitted.
        .text
        .globl  grArdvale_801D32D0
        .set    HALF_W, -0x3FF8         # f32 62.0
        .set    WIDTH, -0x3FF4          # f32 124.0
        .set    HALF_H, -0x3FF0         # f32 40.0
        .set    HEIGHT, -0x3FEC         # f32 80.0

        # Clamps the single at \slot(r1) to the viewport edges at \lo and \hi
        # of the camera, for a rectangle of size \size centred by \half.
        .macro  CLAMP slot, half, size, lo, hi
        lfs     %f1, \slot(%r1)
        lfs     %f0, \half(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \slot(%r1)
        lfs     %f1, \slot(%r1)
        lfs     %f0, \lo(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, \slot(%r1)
        li      %r29, 1
        b       2f
1:      lfs     %f2, \size(%r2)
        fadds   %f2, %f1, %f2
        lfs     %f0, \hi(%r30)
        fcmpo   %cr0, %f2, %f0
        ble     2f
        lfs     %f2, \size(%r2)
        fsubs   %f0, %f0, %f2
        stfs    %f0, \slot(%r1)
        li      %r29, 1
2:
        .endm

        # The single at \slot(r1) truncated, bit 0 cleared, to \at(r28).
        .macro  CORNER slot, conv, at
        lfs     %f0, \slot(%r1)
        fctiwz  %f0, %f0
        stfd    %f0, \conv(%r1)
        lwz     %r0, \conv+4(%r1)
        rlwinm  %r0, %r0, 0, 0, 30
        sth     %r0, \at(%r28)
        .endm

grArdvale_801D32D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      Camera_80030A50
        lwz     %r30, 0x28(%r3)
        cmplwi  %r30, 0
        beq     .Lnone
        lha     %r3, 0xEE(%r31)
        bl      Player_GetEntity
        mr.     %r29, %r3
        beq     .Lnone
        lha     %r3, 0xEE(%r31)
        bl      Player_8003219C
        cmpwi   %r3, 0
        bne     .Lnone
        lwz     %r3, 0xDC(%r31)
        lwz     %r28, 0x2C(%r3)
        cmplwi  %r28, 0
        beq     .Lnone
        mr      %r3, %r29
        addi    %r4, %r1, 0x24
        bl      ftLib_GetCameraSubjectBonePos
        mr      %r3, %r30
        addi    %r4, %r1, 0x24
        addi    %r5, %r1, 0x18
        li      %r6, 0
        bl      lbVector_WorldToScreen
        li      %r29, 0
        CLAMP   0x18, HALF_W, WIDTH, 0x0C, 0x10
        CLAMP   0x1C, HALF_H, HEIGHT, 0x14, 0x18
        CORNER  0x18, 0x30, 0x1A
        CORNER  0x1C, 0x38, 0x1C
        cntlzw  %r0, %r29
        srwi    %r3, %r0, 5
        b       .Lout
.Lnone:
        li      %r3, 0
.Lout:
        lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr
