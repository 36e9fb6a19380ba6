# The per-frame blend of the part-animation slots at its guest address,
# written from its steps; 1.0 and 0.0 are read from words of its own.
        .text
        .globl  ftAnim_800707B0
ftAnim_800707B0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stmw    %r26, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
        addi    %r29, %r31, 0x8B0
1:      lbz     %r0, 0x11(%r29)
        cmplwi  %r0, 0xFF
        beq     8f
        lwz     %r3, 0x10C(%r31)
        lwz     %r3, 0x1C(%r3)
        slwi    %r4, %r30, 2
        lwzx    %r28, %r3, %r4
        lwz     %r27, 4(%r28)
        lfs     %f0, 8(%r29)
        lfs     %f1, 0xC(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 8(%r29)
        lfs     %f1, 4(%r29)
        lfs     %f0, 8(%r29)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     2f
        stfs    %f1, 8(%r29)
        lis     %r3, one@ha
        lfs     %f31, one@l(%r3)
        lis     %r3, zero@ha
        lfs     %f30, zero@l(%r3)
        b       3f
2:      lfs     %f2, 0xC(%r29)
        lfs     %f3, 4(%r29)
        lfs     %f4, 8(%r29)
        fsubs   %f3, %f3, %f4
        fadds   %f3, %f2, %f3
        fdivs   %f31, %f2, %f3
        lis     %r3, one@ha
        lfs     %f0, one@l(%r3)
        fsubs   %f30, %f0, %f31
3:      li      %r26, 0
4:      lhz     %r0, 2(%r28)
        cmplw   %r26, %r0
        bge     8f
        lbzx    %r3, %r27, %r26
        lwz     %r4, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        add     %r5, %r4, %r3
        lbz     %r0, 8(%r5)
        andi.   %r0, %r0, 4
        beq     6f
        lis     %r3, zero@ha
        lfs     %f0, zero@l(%r3)
        fcmpu   %cr0, %f30, %f0
        beq     5f
        lwz     %r3, 4(%r5)
        lwz     %r4, 0(%r5)
        lwz     %r5, 0(%r5)
        fmr     %f1, %f31
        fmr     %f2, %f30
        bl      lb_8000C490
        b       6f
5:      lwz     %r3, 4(%r5)
        lwz     %r4, 0(%r5)
        bl      lbCopyJObjSRT
6:      addi    %r26, %r26, 1
        b       4b
8:      addi    %r30, %r30, 1
        addi    %r29, %r29, 20
        cmpwi   %r30, 5
        blt     1b
        lmw     %r26, 40(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
one:    .float  1.0
zero:   .float  0.0
        .rept   (340 - (. - ftAnim_800707B0)) / 4
        blr
        .endr
