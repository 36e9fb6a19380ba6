# Gubran's per-frame placement of the slap's four hitboxes on the floor, at
# its guest address, written from its steps: the integer-to-float
# conversion through the frame's double, the fused multiply-subtract and the
# constants read from the small data. Callees are host stand-ins.
        .globl  ftGu_Init_8010DB3C
        .text
        .set    BASE, 0x8010DB3C
        .include "sub24d_guest.inc"
start:
ftGu_Init_8010DB3C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stfd    %f29, 120(%r1)
        stmw    %r25, 92(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2210(%r31)
        addi    %r30, %r31, 0x6F0
        lwz     %r29, 0x2D4(%r31)
        rlwinm. %r3, %r0, 0, 27, 27
        beq     9f
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        lwz     %r0, 0x134(%r30)
        lis     %r3, 1
        ori     %r3, %r3, 0x8000
        and.    %r0, %r0, %r3
        beq     9f
        lfd     %f31, -0x6420(%r2)
        lfs     %f30, -0x6428(%r2)
        lfs     %f29, -0x6424(%r2)
        li      %r28, 0
        addi    %r27, %r1, 20
        addi    %r26, %r31, 0x914
        lis     %r25, 0x4330
1:      xoris   %r0, %r28, 0x8000
        stw     %r0, 84(%r1)
        stw     %r25, 80(%r1)
        lfs     %f2, 0x68(%r29)
        lfs     %f0, 0x6C(%r29)
        fmuls   %f3, %f30, %f2
        lfs     %f1, 0x2C(%r31)
        fmuls   %f4, %f0, %f1
        lwz     %r3, 0x14C(%r30)
        lfd     %f0, 80(%r1)
        fsubs   %f0, %f0, %f31
        fmsubs  %f1, %f2, %f0, %f3
        fadds   %f1, %f1, %f4
        addi    %r4, %r31, 0xB0
        li      %r5, 0
        mr      %r6, %r27
        li      %r7, 0
        li      %r8, 0
        lfs     %f2, 0x70(%r29)
        bl      mpLib_80056C54
        cmpwi   %r3, 0
        bne     2f
        lwz     %r0, 0xB0(%r31)
        stw     %r0, 0(%r27)
        lwz     %r0, 0xB4(%r31)
        stw     %r0, 4(%r27)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 8(%r27)
2:      lfs     %f0, 4(%r27)
        fadds   %f0, %f0, %f29
        stfs    %f0, 4(%r27)
        mr      %r3, %r26
        mr      %r4, %r27
        bl      ftColl_8007B8A8
        addi    %r28, %r28, 1
        addi    %r27, %r27, 12
        addi    %r26, %r26, 0x138
        cmpwi   %r28, 4
        blt     1b
9:      lmw     %r25, 92(%r1)
        lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lfd     %f29, 120(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
