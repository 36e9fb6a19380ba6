# The crowd's reaction levels as guest code at their guest addresses, written
# from their steps (ordered compares, single sums and differences, the
# single product of the scale), for the lockstep tests of their ports. The
# configuration is reached through its pointer in the small-data area; the
# stage bounds at their absolute addresses; the reaction player is linked by
# address.

        .set    BASE, 0x80322258
        .set    CFG, 0x804D6500 - 0x804DB6A0
        .set    BOUNDS, 0x80458880

        .globl  un_80322258, un_80322298, un_803222EC, un_803224DC, un_80322598

# f1 = x -> r3 = 1 near or beyond a side bound.
un_80322258:
        lwz     %r3, CFG(%r13)
        lis     %r4, BOUNDS@ha
        lfs     %f2, 0x2C(%r3)
        lfs     %f0, BOUNDS@l(%r4)
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        blt     1f
        lfs     %f0, BOUNDS@l+4(%r4)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        li      %r3, 0
        blr
1:      li      %r3, 1
        blr

        .org    0x80322298 - BASE
# f1 = k -> r3 = level 0..3.
un_80322298:
        lwz     %r4, CFG(%r13)
        lfs     %f0, 8(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        li      %r3, 3
        blr
1:      lfs     %f0, 4(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        li      %r3, 2
        blr
2:      lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        li      %r3, 1
        blr
3:      li      %r3, 0
        blr

        .org    0x803222EC - BASE
# f1 = a, f2 = b -> f1.
un_803222EC:
        lwz     %r3, CFG(%r13)
        lfs     %f0, 0x0C(%r3)
        fcmpo   %cr0, %f2, %f0
        ble     1f
        lfs     %f0, 0x10(%r3)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        lfs     %f0, 0x14(%r3)
        fmuls   %f1, %f1, %f0
1:      blr

        .org    0x803224DC - BASE
# r3 = v, f1 = x, f2 = k -> r3.
un_803224DC:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        fmr     %f1, %f2
        bl      un_80322298
        mr      %r30, %r3
        lwz     %r3, CFG(%r13)
        lis     %r4, BOUNDS@ha
        lfs     %f2, 0x2C(%r3)
        lfs     %f0, BOUNDS@l(%r4)
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f31, %f0
        blt     1f
        lfs     %f0, BOUNDS@l+4(%r4)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f31, %f0
        bgt     1f
        li      %r3, 0
        b       2f
1:      mr      %r3, %r31
        mr      %r4, %r30
        bl      un_8032201C
2:      lwz     %r0, 36(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x80322598 - BASE
# r3 = v, f1 = y -> r3.
un_80322598:
        stwu    %r1, -16(%r1)
        mflr    %r0
        stw     %r0, 20(%r1)
        lis     %r4, BOUNDS@ha
        lfs     %f2, BOUNDS@l-4(%r4)
        fcmpo   %cr0, %f2, %f1
        cror    2, 0, 2
        beq     9f
        lwz     %r4, CFG(%r13)
        lfs     %f0, 0x38(%r4)
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f0, %f1
        bgt     9f
        lfs     %f0, 0x30(%r4)
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f0, %f1
        bge     1f
        li      %r4, 3
        b       3f
1:      lfs     %f0, 0x34(%r4)
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f0, %f1
        bge     2f
        li      %r4, 2
        b       3f
2:      li      %r4, 1
3:      bl      un_8032201C
        b       4f
9:      li      %r3, 0
4:      lwz     %r0, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 16
        blr
        .org    0x80322620 - BASE
