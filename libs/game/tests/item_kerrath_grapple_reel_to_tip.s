# The grapple's reel step toward the anchored tip, written from its blocks
# at their guest addresses (each block placed where it starts, so that the
# return addresses of its calls are the guest's); every callee is a host
# stand-in.
        .set    BASE, 0x802BA3BC

        .macro  block addr
        .org    \addr - BASE
        .endm

        # The tip back at the copy saved on the stack.
        .macro  restore_tip
        lwz     %r3, 28(%r1)
        lwz     %r0, 32(%r1)
        stw     %r3, 0x14(%r28)
        stw     %r0, 0x18(%r28)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x1C(%r28)
        .endm

        # \to(\tr) .. +8 := direction at r1+40 times A+0x38 plus \from(\fr),
        # A+0x38 already in f2 for x.
        .macro  pull_to tr, to, fr, from
        lfs     %f1, 40(%r1)
        lfs     %f0, \from(\fr)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, \to(\tr)
        lfs     %f1, 44(%r1)
        lfs     %f2, 0x38(%r30)
        lfs     %f0, \from+4(\fr)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, \to+4(\tr)
        lfs     %f1, 48(%r1)
        lfs     %f2, 0x38(%r30)
        lfs     %f0, \from+8(\fr)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, \to+8(\tr)
        .endm

        .text
        .globl  it_802BA3BC

        block   0x802BA3BC
it_802BA3BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        fmr     %f31, %f1
        stmw    %r25, 68(%r1)
        mr      %r25, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r30, %r6
        mr      %r3, %r28
        bl      it_802A4454
        block   0x802BA3EC
        lwz     %r26, 0(%r25)
        li      %r31, 0
        lwz     %r3, 0x14(%r28)
        lwz     %r0, 0x18(%r28)
        stw     %r3, 28(%r1)
        stw     %r0, 32(%r1)
        lwz     %r0, 0x1C(%r28)
        stw     %r0, 36(%r1)
        b       b418
        block   0x802BA410
b410:   mr      %r25, %r26
        lwz     %r26, 0(%r26)
        block   0x802BA418
b418:   cmplwi  %r26, 0
        beq     b42c
        block   0x802BA420
        lbz     %r0, 0x2C(%r25)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     b410
        block   0x802BA42C
b42c:   mr      %r3, %r25
        mr      %r4, %r29
        mr      %r5, %r30
        lfs     %f1, 0x38(%r30)
        bl      it_802B91C4
        block   0x802BA440
        restore_tip
        addi    %r3, %r25, 0x14
        mr      %r4, %r29
        addi    %r5, %r1, 40
        bl      it_802A3C98
        block   0x802BA468
        li      %r27, 0
        b       b494
        block   0x802BA470
b470:   lbz     %r0, 0x2C(%r25)
        rlwimi  %r0, %r27, 7, 24, 24
        stb     %r0, 0x2C(%r25)
        addi    %r3, %r26, 0x14
        mr      %r4, %r29
        addi    %r5, %r1, 40
        bl      it_802A3C98
        block   0x802BA48C
        mr      %r25, %r26
        lwz     %r26, 0(%r26)
        block   0x802BA494
b494:   cmplwi  %r26, 0
        beq     b4a4
        block   0x802BA49C
        fcmpo   %cr0, %f31, %f1
        bgt     b470
        block   0x802BA4A4
b4a4:   fsubs   %f1, %f1, %f31
        lfs     %f0, 0x38(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     b4b8
        block   0x802BA4B4
        fmr     %f1, %f0
        block   0x802BA4B8
b4b8:   mr      %r3, %r25
        mr      %r4, %r29
        mr      %r5, %r30
        bl      it_802B91C4
        block   0x802BA4C8
        restore_tip
        lwz     %r27, 4(%r28)
        b       b548
        block   0x802BA4E8
b4e8:   addi    %r31, %r31, 1
        addi    %r3, %r27, 0x14
        addi    %r4, %r28, 0x14
        addi    %r5, %r1, 40
        bl      it_802A3C98
        block   0x802BA4FC
        lfs     %f2, 0x38(%r30)
        fcmpo   %cr0, %f1, %f2
        ble     b540
        block   0x802BA508
        pull_to %r27, 0x14, %r28, 0x14
        block   0x802BA540
b540:   mr      %r28, %r27
        lwz     %r27, 4(%r27)
        block   0x802BA548
b548:   cmplwi  %r27, 0
        beq     b55c
        block   0x802BA550
        lbz     %r0, 0x2C(%r27)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     b4e8
        block   0x802BA55C
b55c:   mr      %r3, %r29
        addi    %r4, %r28, 0x14
        addi    %r5, %r1, 40
        bl      it_802A3C98
        block   0x802BA56C
        lfs     %f2, 0x38(%r30)
        fcmpo   %cr0, %f1, %f2
        ble     b5b0
        block   0x802BA578
        pull_to %r29, 0, %r28, 0x14
        block   0x802BA5B0
b5b0:   cmpwi   %r31, 0
        bne     b5c0
        block   0x802BA5B8
        li      %r3, 1
        b       b5c4
        block   0x802BA5C0
b5c0:   li      %r3, 0
        block   0x802BA5C4
b5c4:   lmw     %r25, 68(%r1)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
