# The grapple's two chain follow steps, the pay-out step and the reel-in and
# retract pulls, at their guest
# addresses, written from their steps; callees are host stand-ins.
        .globl  it_802B900C, it_802B91C4, it_802B99A0, it_802B9CE8, it_802B9FD4, it_802BA194, it_802BA2D8, it_802BA5DC
        .text
        .set    BASE, 0x802B900C
        .include "sub24d_guest.inc"

        # \dst.xyz = fmadds(direction at r1+24, \len, \base.xyz), stored to \seg+0x14
        .macro  place seg, len, base
        .irp    k, 0, 4, 8
        lfs     %f0, 24 + \k(%r1)
        lfs     %f2, 0x14 + \k(\base)
        fmadds  %f0, %f0, \len, %f2
        stfs    %f0, 0x14 + \k(\seg)
        .endr
        .endm

        # the follow step: r31 = prev, r30 = cur, r29 = P, r28 = A, f31 = L;
        # \nudge 1: the random nudge, 0: the fall step
        .macro  follow size, nudge
        enter   \size
        stfd    %f31, \size - 8(%r1)
        stmw    %r27, \size - 28(%r1)
        .if     \nudge
        constants %r27
        .endif
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        fmr     %f31, %f1
        lwz     %r30, 0(%r3)
        addi    %r3, %r31, 0x14
        mr      %r4, %r29
        addi    %r5, %r1, 24
        bl      it_802A3C98
        .irp    k, 0, 4, 8
        lfs     %f0, 24 + \k(%r1)
        lfs     %f2, \k(%r29)
        fmadds  %f0, %f0, %f31, %f2
        stfs    %f0, 0x14 + \k(%r31)
        .endr
        b       9f
1:
        .if     \nudge
        nudge   %r30, %r27
        .else
        lfs     %f0, 0xC(%r30)
        lfs     %f2, 0x44(%r28)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0xC(%r30)
        .endif
        mr      %r3, %r30
        bl      it_802A4420
        mr      %r3, %r30
        bl      it_802A43EC
        addi    %r3, %r30, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 24
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        bgt     6f
        lfs     %f5, 0x3C(%r28)
        fcmpo   %cr0, %f1, %f5
        bge     7f
6:      place   %r30, %f5, %r31
7:      mr      %r31, %r30
        lwz     %r30, 0(%r30)
9:      cmplwi  %r30, 0
        bne     1b
        lmw     %r27, \size - 28(%r1)
        lfd     %f31, \size - 8(%r1)
        leave   \size
        .endm

        # the random nudge of the velocity y of the segment in \x, the
        # constants at \base: a first draw, then a second in either branch
        .macro  nudge x, base
        bl      TUL_Randf
        lfd     %f0, 0(\base)
        fcmpo   %cr0, %f1, %f0
        bgt     92f
        lfs     %f3, 12(\base)
        b       94f
92:     lfs     %f2, 0xC(\x)
        lfs     %f0, 12(\base)
        fcmpo   %cr0, %f0, %f2
        ble     93f
        bl      TUL_Randf
        lfs     %f2, 0xC(\x)
        lfs     %f4, 8(\base)
        fnmsubs %f3, %f4, %f1, %f2
        b       94f
93:     bl      TUL_Randf
        lfs     %f2, 0xC(\x)
        lfs     %f4, 8(\base)
        fmadds  %f3, %f4, %f1, %f2
94:     lfs     %f0, 0xC(\x)
        fsubs   %f0, %f0, %f3
        stfs    %f0, 0xC(\x)
        .endm

        .macro  constants base
        lis     \base, k_0_9@ha
        addi    \base, \base, k_0_9@l
        .endm

start:
it_802B900C:
        follow  96, 1
        pad_to  0x802B91C4
it_802B91C4:
        follow  72, 0
        pad_to  0x802B9328

k_0_9:  .double 0.9
k_0_6:  .long   0x3F19999A
k_zero: .float  0.0

        pad_to  0x802B99A0
        # the rebounding chain: r31 = prev, r30 = cur, r29 = P, r28 = A,
        # r27 = F, r26 = the item, then the constants, r25 = the contact code
it_802B99A0:
        enter   136
        stmw    %r25, 108(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        lwz     %r3, 0x223C(%r27)
        lwz     %r26, 0x2C(%r3)
        lwz     %r0, 0xE0(%r27)
        cmpwi   %r0, 0
        bne     3f
        lbz     %r0, 0xDEA(%r26)
        cmplwi  %r0, 1
        bne     3f
        lwz     %r0, 0x668(%r27)
        andi.   %r0, %r0, 0x100
        beq     2f
        lis     %r4, 0x803B8660@ha
        addi    %r4, %r4, 0x803B8660@l
        .irp    k, 0, 4, 8, 12, 16
        lwz     %r0, \k(%r4)
        stw     %r0, 32 + \k(%r1)
        .endr
        lwz     %r3, 0(%r27)
        bl      ftColl_8007AFF8
        lwz     %r3, 0(%r27)
        addi    %r4, %r1, 32
        bl      it_802B7160
        lbz     %r3, 0xDEA(%r26)
        addi    %r0, %r3, 1
        stb     %r0, 0xDEA(%r26)
        b       3f
2:      lwz     %r3, 0(%r27)
        bl      ftColl_8007AFF8
3:      lwz     %r30, 4(%r31)
        constants %r26
        nudge   %r31, %r26
        lfs     %f1, 0x8(%r31)
        lfs     %f2, 0x58(%r28)
        fcmpo   %cr0, %f1, %f2
        ble     4f
        fsubs   %f0, %f1, %f2
        stfs    %f0, 0x8(%r31)
        b       6f
4:      fneg    %f3, %f2
        fcmpo   %cr0, %f3, %f1
        ble     5f
        fadds   %f0, %f1, %f2
        stfs    %f0, 0x8(%r31)
        b       6f
5:      li      %r0, 0
        stw     %r0, 0x8(%r31)
6:      mr      %r3, %r31
        bl      it_802A4420
        mr      %r3, %r31
        bl      it_802A3D90
        li      %r25, 0
        cmplwi  %r3, 0
        beq     8f
        li      %r25, 2
        andi.   %r0, %r3, 0xFFF
        beq     8f
        li      %r25, 1
        b       8f
7:      lbz     %r0, 0x2C(%r30)
        andi.   %r0, %r0, 0x80
        beq     10f
        nudge   %r30, %r26
        mr      %r3, %r30
        bl      it_802A4420
        addi    %r3, %r30, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 56
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        bgt     9f
        lfs     %f5, 0x3C(%r28)
        fcmpo   %cr0, %f5, %f1
        ble     11f
9:      .irp    k, 0, 4, 8
        lfs     %f0, 56 + \k(%r1)
        lfs     %f2, 0x14 + \k(%r31)
        fmadds  %f0, %f0, %f5, %f2
        stfs    %f0, 0x14 + \k(%r30)
        .endr
11:     mr      %r3, %r30
        bl      it_802A43EC
        b       13f
10:     mr      %r3, %r29
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 56
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        bgt     12f
        mr      %r3, %r25
        b       15f
12:     .irp    k, 0, 4, 8
        lfs     %f0, 56 + \k(%r1)
        lfs     %f2, 0x14 + \k(%r31)
        fmadds  %f0, %f0, %f5, %f2
        stfs    %f0, 0x14 + \k(%r30)
        .endr
        lbz     %r0, 0x2C(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r30)
        mr      %r3, %r30
        bl      it_802A43B8
13:     mr      %r31, %r30
        lwz     %r30, 4(%r30)
8:      cmplwi  %r30, 0
        bne     7b
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r28
        lfs     %f1, 0x38(%r28)
        bl      it_802B900C
        li      %r3, 3
15:     lmw     %r25, 108(%r1)
        leave   136

        pad_to  0x802B9CE8
        # the dangling chain: r31 = S, then prev; r30 = cur; r29 = P;
        # r28 = attr; r27 = F; r26 = the item
it_802B9CE8:
        enter   136
        stmw    %r26, 112(%r1)
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        mr      %r27, %r6
        lwz     %r3, 0x223C(%r27)
        lwz     %r26, 0x2C(%r3)
        lwz     %r0, 0xE0(%r27)
        cmpwi   %r0, 0
        bne     3f
        lbz     %r0, 0xDEA(%r26)
        cmplwi  %r0, 1
        bne     3f
        lwz     %r0, 0x668(%r27)
        andi.   %r0, %r0, 0x100
        beq     2f
        lis     %r4, 0x803B8660@ha
        addi    %r4, %r4, 0x803B8660@l
        .irp    k, 0, 4, 8, 12, 16
        lwz     %r0, \k(%r4)
        stw     %r0, 0x20 + \k(%r1)
        .endr
        lwz     %r3, 0(%r27)
        bl      ftColl_8007AFF8
        lwz     %r3, 0(%r27)
        addi    %r4, %r1, 0x20
        bl      it_802B7160
        lbz     %r3, 0xDEA(%r26)
        addi    %r0, %r3, 1
        stb     %r0, 0xDEA(%r26)
        b       3f
2:      lwz     %r3, 0(%r27)
        bl      ftColl_8007AFF8
3:      lwz     %r30, 0(%r31)
        b       5f
4:      mr      %r31, %r30
        lwz     %r30, 0(%r30)
5:      cmplwi  %r30, 0
        beq     6f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        beq     4b
6:      constants %r26
        nudge   %r31, %r26
        mr      %r3, %r31
        bl      it_802A4420
        addi    %r3, %r31, 0x14
        mr      %r4, %r29
        addi    %r5, %r1, 0x38
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        ble     8f
        .irp    k, 0, 4, 8
        lfs     %f0, 0x38 + \k(%r1)
        lfs     %f2, \k(%r29)
        fmadds  %f0, %f0, %f5, %f2
        stfs    %f0, 0x14 + \k(%r31)
        .endr
        b       8f
7:      nudge   %r30, %r26
        mr      %r3, %r30
        bl      it_802A4420
        addi    %r3, %r30, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x38
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        bgt     12f
        lfs     %f5, 0x3C(%r28)
        fcmpo   %cr0, %f1, %f5
        bge     13f
12:     .irp    k, 0, 4, 8
        lfs     %f0, 0x38 + \k(%r1)
        lfs     %f2, 0x14 + \k(%r31)
        fmadds  %f0, %f0, %f5, %f2
        stfs    %f0, 0x14 + \k(%r30)
        .endr
13:     mr      %r31, %r30
        lwz     %r30, 0(%r30)
8:      cmplwi  %r30, 0
        bne     7b
        lfs     %f1, 0x8(%r31)
        lfs     %f2, 0x58(%r28)
        fcmpo   %cr0, %f1, %f2
        ble     14f
        fsubs   %f0, %f1, %f2
        stfs    %f0, 0x8(%r31)
        b       16f
14:     fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bge     15f
        fadds   %f0, %f1, %f2
        stfs    %f0, 0x8(%r31)
        b       16f
15:     li      %r0, 0
        stw     %r0, 0x8(%r31)
16:     lmw     %r26, 112(%r1)
        leave   136

        pad_to  0x802B9FD4
        # the pay-out step: r31 = prev, r30 = c, r29 = P, r28 = A
it_802B9FD4:
        enter   88
        stmw    %r27, 68(%r1)
        constants %r27
        mr      %r31, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        bl      it_802A4454
        lwz     %r30, 4(%r31)
        b       9f
1:      lbz     %r0, 0x2C(%r30)
        andi.   %r0, %r0, 0x80
        beq     5f
        nudge   %r30, %r27
        mr      %r3, %r30
        bl      it_802A4420
        addi    %r3, %r30, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 24
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        ble     6f
        place   %r30, %f5, %r31
6:      mr      %r3, %r30
        bl      it_802A43EC
        b       8f
5:      mr      %r3, %r29
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 24
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        bgt     7f
        li      %r3, 0
        b       10f
7:      place   %r30, %f5, %r31
        lbz     %r0, 0x2C(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r30)
        mr      %r3, %r30
        bl      it_802A43B8
8:      mr      %r31, %r30
        lwz     %r30, 4(%r30)
9:      cmplwi  %r30, 0
        bne     1b
        li      %r3, 1
10:     lmw     %r27, 68(%r1)
        leave   88

        pad_to  0x802BA194
        # the retract pull, laid out on its blocks: r26 = S, r27 = P,
        # r28 = A, r29 = the segment examined, r30 its neighbour toward the
        # tip, r31 = 0, f31 = L
it_802BA194:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        fmr     %f31, %f1
        stmw    %r26, 56(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        mr      %r28, %r5
        mr      %r29, %r3
        lwz     %r30, 0(%r3)
        b       1f
2:      mr      %r29, %r30
        lwz     %r30, 0(%r30)
1:      cmplwi  %r30, 0
        beq     3f
        lbz     %r0, 0x2C(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     2b
3:      addi    %r3, %r29, 0x14
        mr      %r4, %r27
        addi    %r5, %r1, 32
        bl      it_802A3C98
        li      %r31, 0
        b       5f
4:      lbz     %r0, 0x2C(%r29)
        rlwimi  %r0, %r31, 7, 24, 24
        stb     %r0, 0x2C(%r29)
        addi    %r3, %r30, 0x14
        mr      %r4, %r27
        addi    %r5, %r1, 32
        bl      it_802A3C98
        mr      %r29, %r30
        lwz     %r30, 0(%r30)
5:      cmplwi  %r30, 0
        beq     6f
        fcmpo   %cr0, %f31, %f1
        bgt     4b
6:      fsubs   %f1, %f1, %f31
        lfs     %f0, 0x38(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        fmr     %f1, %f0
7:      mr      %r3, %r29
        mr      %r4, %r27
        mr      %r5, %r28
        bl      it_802B900C
        cmplwi  %r30, 0
        beq     8f
        li      %r3, 0
        b       9f
8:      li      %r3, 1
9:      lfd     %f3, -0x2910(%r2)
        mr      %r4, %r26
        b       11f
10:     lfs     %f2, 0x34(%r4)
        lfs     %f0, 0x4C(%r4)
        lfs     %f1, 0x8(%r4)
        fsubs   %f0, %f2, %f0
        lfs     %f5, 0x3C(%r4)
        lfs     %f4, 0x54(%r4)
        lfs     %f2, 0x10(%r4)
        fsubs   %f0, %f0, %f1
        fsubs   %f4, %f5, %f4
        fmadd   %f0, %f3, %f0, %f1
        fsubs   %f1, %f4, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x8(%r4)
        lfs     %f0, 0x10(%r4)
        fmadd   %f0, %f3, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x10(%r4)
        lwz     %r4, 0(%r4)
11:     cmplwi  %r4, 0
        bne     10b
        lmw     %r26, 56(%r1)
        lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        pad_to  0x802BA2D8
        # r31 = a, r30 = n, r29 = P, r28 = A, f31 = L; d stays in f1
it_802BA2D8:
        enter   80
        stfd    %f31, 72(%r1)
        stmw    %r28, 56(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        mr      %r28, %r5
        fmr     %f31, %f1
        b       2f
1:      lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     3f
2:      mr      %r31, %r30
        lwz     %r30, 0(%r30)
        cmplwi  %r30, 0
        bne     1b
3:      addi    %r3, %r31, 0x14
        mr      %r4, %r29
        addi    %r5, %r1, 24
        bl      it_802A3C98
        b       5f
4:      lbz     %r0, 0x2C(%r31)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0x2C(%r31)
        addi    %r3, %r30, 0x14
        mr      %r4, %r29
        addi    %r5, %r1, 24
        bl      it_802A3C98
        mr      %r31, %r30
        lwz     %r30, 0(%r30)
5:      cmplwi  %r30, 0
        beq     6f
        fcmpo   %cr0, %f31, %f1
        bgt     4b
6:      fsubs   %f1, %f1, %f31
        stw     %r30, 8(%r1)
        stw     %r31, 12(%r1)
        lfs     %f0, 0x38(%r28)
        fcmpo   %cr0, %f0, %f1
        bge     7f
        fmr     %f1, %f0
7:      stfs    %f1, 16(%r1)
        lwz     %r3, 12(%r1)
        mr      %r4, %r29
        mr      %r5, %r28
        lfs     %f1, 16(%r1)
        bl      it_802B900C
        lwz     %r0, 8(%r1)
        cntlzw  %r0, %r0
        srwi    %r3, %r0, 5
        lmw     %r28, 56(%r1)
        lfd     %f31, 72(%r1)
        leave   80
        pad_to  0x802BA3BC

        pad_to  0x802BA5DC
        # the hanging chain: r27 = A, then the segment to pin; r31 = T, then
        # prev; r30 = cur; r29 = P; r28 = attr; r26 = still pulling
it_802BA5DC:
        enter   88
        stmw    %r26, 64(%r1)
        mr      %r27, %r3
        mr      %r31, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r3, %r31
        bl      it_802A4454
        .irp    k, 0, 4, 8
        lwz     %r0, 0x14 + \k(%r31)
        stw     %r0, 0x30 + \k(%r1)
        .endr
        lwz     %r30, 0(%r27)
        b       2f
1:      mr      %r27, %r30
        lwz     %r30, 0(%r30)
2:      cmplwi  %r30, 0
        beq     3f
        lbz     %r0, 0x2C(%r27)
        andi.   %r0, %r0, 0x80
        beq     1b
3:      mr      %r3, %r27
        mr      %r4, %r29
        mr      %r5, %r28
        lfs     %f1, 0x38(%r28)
        bl      it_802B91C4
        .irp    k, 0, 4, 8
        lwz     %r0, 0x30 + \k(%r1)
        stw     %r0, 0x14 + \k(%r31)
        .endr
        lwz     %r30, 4(%r31)
        li      %r26, 1
        b       7f
4:      lbz     %r0, 0x2C(%r30)
        andi.   %r0, %r0, 0x80
        beq     8f
        cmpwi   %r26, 0
        beq     6f
        addi    %r3, %r30, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x18
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        ble     5f
        place   %r30, %f5, %r31
        b       6f
5:      li      %r26, 0
6:      mr      %r31, %r30
        lwz     %r30, 4(%r30)
7:      cmplwi  %r30, 0
        bne     4b
8:      mr      %r3, %r29
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x18
        bl      it_802A3C98
        lfs     %f5, 0x38(%r28)
        fcmpo   %cr0, %f1, %f5
        ble     9f
        .irp    k, 0, 4, 8
        lfs     %f0, 24 + \k(%r1)
        lfs     %f2, 0x14 + \k(%r31)
        fmadds  %f0, %f0, %f5, %f2
        stfs    %f0, \k(%r29)
        .endr
9:      lmw     %r26, 64(%r1)
        leave   88
        pad_to  0x802BA760
