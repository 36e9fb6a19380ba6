# The yo-yo's string steps at their guest addresses, written from their
# steps: a segment's collision step, the pull of the string toward a point,
# the step with the body placed by the owner and the step in flight; the
# chain's collision and direction steps are the tether library's ports, the
# scale and the stage test host stand-ins.
        .globl  fn_802BF030, fn_802BF180, fn_802BF28C, fn_802BF4A0
        .text
        .set    BASE, 0x802BF030
        .include "item_kind_guest.inc"

        # the segment at \dst put at the point at \from plus \len along the
        # unit vector at \dir(r1): x, y, z, one fused multiply-add each
        .macro  along dst, from, dir, len
        .irp    k, 0, 4, 8
        lfs     %f0, \dir + \k(%r1)
        lfs     %f2, \k(\from)
        fmadds  %f0, %f0, \len, %f2
        stfs    %f0, 0x14 + \k(\dst)
        .endr
        .endm

        # the 12 bytes at \src copied to \dst, word by word
        .macro  copy12 dst, src
        .irp    k, 0, 4, 8
        lwz     %r0, \k(\src)
        stw     %r0, \k(\dst)
        .endr
        .endm

start:
# r3 G, r4 the latch request, f1 the lift
fn_802BF030:
        stwu    %r1, -0x30(%r1)
        mflr    %r0
        stw     %r0, 0x34(%r1)
        stfd    %f31, 0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        addi    %r3, %r31, 0x4C
        addi    %r4, %r31, 0x34
        copy12  %r3, %r4
        addi    %r3, %r31, 0x34
        addi    %r4, %r31, 0x14
        copy12  %r3, %r4
        addi    %r3, %r31, 0x30
        bl      mpColl_800471F8
        cmpwi   %r3, 0
        beq     2f
        lbz     %r0, 0x2C(%r31)
        cmpwi   %r30, 0
        beq     1f
        andi.   %r0, %r0, 0x40
        bne     1f
        lbz     %r0, 0x2C(%r31)
        andi.   %r3, %r0, 0x20
        bne     1f
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2C(%r31)
1:      lbz     %r0, 0x2C(%r31)
        ori     %r0, %r0, 0x40
        b       3f
2:      lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0xBF
3:      stb     %r0, 0x2C(%r31)
        lwz     %r0, 0x164(%r31)
        rlwinm. %r3, %r0, 0, 15, 16
        beq     4f
        lfs     %f0, 0x14(%r31)
        stfs    %f0, 0x34(%r31)
        b       5f
4:      andi.   %r3, %r0, 0xFFF
        beq     5f
        lwz     %r3, 4(%r31)
        cmplwi  %r3, 0
        beq     5f
        lbz     %r0, 0x2C(%r3)
        andi.   %r0, %r0, 0x80
        beq     5f
        lwz     %r0, 0(%r31)
        cmplwi  %r0, 0
        beq     5f
        lfs     %f0, 0x38(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x38(%r31)
5:      addi    %r3, %r31, 0x14
        addi    %r4, %r31, 0x34
        copy12  %r3, %r4
        lwz     %r0, 0x164(%r31)
        lis     %r3, 1
        ori     %r3, %r3, 0x8FFF
        and     %r3, %r0, %r3
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        lfd     %f31, 0x28(%r1)
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        addi    %r1, %r1, 0x30
        blr

# r3 G, r4 X, f1 D
        at      0x802BF180
fn_802BF180:
        stwu    %r1, -0x58(%r1)
        mflr    %r0
        stw     %r0, 0x5C(%r1)
        stfd    %f31, 0x50(%r1)
        stmw    %r29, 0x44(%r1)
        fmr     %f31, %f1
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0(%r3)
        addi    %r3, %r3, 0x14
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
        along   %r30, %r29, 0x1C, %f31
1:      cmplwi  %r31, 0
        beq     3f
        const   %f0, zero
        stfs    %f0, 0xC(%r31)
        mr      %r3, %r31
        bl      it_802A4420
        mr      %r3, %r31
        bl      it_802A43EC
        mr      %r3, %r31
        bl      it_802A3D90
        addi    %r3, %r31, 0x14
        addi    %r4, %r30, 0x14
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
        fcmpo   %cr0, %f31, %f1
        bnl     2f
        addi    %r4, %r30, 0x14
        along   %r31, %r4, 0x1C, %f31
2:      mr      %r30, %r31
        lwz     %r31, 0(%r31)
        b       1b
3:      lmw     %r29, 0x44(%r1)
        lfd     %f31, 0x50(%r1)
        lwz     %r0, 0x5C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x58
        blr

# r3 S, r4 P, r5 A, r6 I
        at      0x802BF28C
fn_802BF28C:
        stwu    %r1, -0x78(%r1)
        mflr    %r0
        stw     %r0, 0x7C(%r1)
        stfd    %f31, 0x70(%r1)
        stfd    %f30, 0x68(%r1)
        stmw    %r26, 0x50(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        lwz     %r3, 0x518(%r28)
        bl      ftLib_GetScale
        lfs     %f0, 0x10(%r29)
        fmuls   %f31, %f0, %f1
        lwz     %r3, 0x518(%r28)
        bl      ftLib_GetScale
        lfs     %f0, 0xC(%r29)
        fmuls   %f30, %f0, %f1
        lwz     %r3, 0xDE4(%r28)
        lwz     %r27, 0x2C(%r3)
        lwz     %r26, 4(%r31)
        addi    %r4, %r27, 0x2230
        addi    %r3, %r31, 0x14
        copy12  %r3, %r4
        const   %f0, zero
        stfs    %f0, 0x10(%r31)
        stfs    %f0, 0xC(%r31)
        stfs    %f0, 0x8(%r31)
        mr      %r27, %r31
10:     cmplwi  %r26, 0
        beq     19f
        addi    %r28, %r27, 0x14
        lbz     %r0, 0x2C(%r26)
        andi.   %r0, %r0, 0x80
        beq     15f
        # paid out: on the anchor point, then spaced from its predecessor
        addi    %r3, %r26, 0x14
        copy12  %r3, %r30
        mr      %r4, %r28
        addi    %r5, %r1, 0x38
        bl      it_802A3C98
        fcmpo   %cr0, %f30, %f1
        bnl     12f
        along   %r26, %r28, 0x38, %f30
        b       18f
12:     fcmpo   %cr0, %f31, %f1
        bng     18f
        addi    %r3, %r26, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x2C
        bl      it_802A3C98
        const   %f0, tenth
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     13f
        lbz     %r0, 0x2C(%r26)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0x2C(%r26)
        b       18f
13:     along   %r26, %r28, 0x38, %f31
        b       18f
        # not paid out: paid out once the anchor point is out of reach
15:     mr      %r3, %r30
        mr      %r4, %r28
        addi    %r5, %r1, 0x38
        bl      it_802A3C98
        fcmpo   %cr0, %f30, %f1
        bnl     17f
        along   %r26, %r28, 0x38, %f30
        lbz     %r0, 0x2C(%r26)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r26)
18:     mr      %r27, %r26
        lwz     %r26, 4(%r26)
        b       10b
17:     li      %r3, 0
        b       20f
19:     li      %r3, 2
20:     lmw     %r26, 0x50(%r1)
        lfd     %f31, 0x70(%r1)
        lfd     %f30, 0x68(%r1)
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x78
        blr

# r3 S, r4 P, r5 A, r6 I
        at      0x802BF4A0
fn_802BF4A0:
        stwu    %r1, -0x70(%r1)
        mflr    %r0
        stw     %r0, 0x74(%r1)
        stfd    %f31, 0x68(%r1)
        stmw    %r24, 0x48(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        lwz     %r3, 0x518(%r28)
        bl      ftLib_GetScale
        lwz     %r3, 0x518(%r28)
        bl      ftLib_GetScale
        lfs     %f0, 0xC(%r29)
        fmuls   %f31, %f0, %f1
        lwz     %r26, 4(%r31)
        # the body's sideways speed
        lfs     %f1, 8(%r31)
        fabs    %f2, %f1
        lfs     %f0, 0x2C(%r29)
        fcmpo   %cr0, %f2, %f0
        bnl     3f
        lfs     %f0, 0x28(%r29)
        lfs     %f2, 0x2C(%r28)
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 8(%r31)
        b       4f
3:      lfs     %f0, 0x2C(%r29)
        lfs     %f2, 0x2C(%r28)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 8(%r31)
        # and its vertical speed
4:      lfs     %f1, 0xC(%r31)
        fabs    %f2, %f1
        lfs     %f0, 0x38(%r29)
        fcmpo   %cr0, %f2, %f0
        bnl     7f
        lfs     %f0, 0x34(%r29)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xC(%r31)
        b       8f
7:      lfs     %f0, 0x38(%r29)
        fneg    %f0, %f0
        stfs    %f0, 0xC(%r31)
8:      mr      %r3, %r31
        bl      it_802A4420
        mr      %r3, %r31
        li      %r4, 0
        fmr     %f1, %f31
        bl      fn_802BF030
        mr      %r24, %r3
        rlwinm. %r0, %r24, 0, 15, 16
        beq     9f
        lfs     %f0, 0x38(%r31)
        const   %f1, thousandth
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x38(%r31)
        lfs     %f0, 0x38(%r31)
        stfs    %f0, 0x18(%r31)
        lfs     %f0, 0xC(%r31)
        const   %f1, zero
        fcmpo   %cr0, %f0, %f1
        bnl     9f
        stfs    %f1, 0xC(%r31)
9:      mr      %r27, %r31
        li      %r25, 0
        # toward the hand
10:     cmplwi  %r26, 0
        beq     20f
        lbz     %r0, 0x2C(%r26)
        addi    %r25, %r25, 1
        andi.   %r0, %r0, 0x80
        beq     15f
        lfs     %f0, 0xC(%r26)
        lfs     %f1, 0x3C(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r26)
        mr      %r3, %r26
        bl      it_802A4420
        mr      %r3, %r27
        li      %r4, 0
        fmr     %f1, %f31
        bl      fn_802BF030
        addi    %r3, %r26, 0x14
        addi    %r4, %r27, 0x14
        addi    %r5, %r1, 0x28
        bl      it_802A3C98
        fcmpo   %cr0, %f31, %f1
        bnl     11f
        li      %r11, 0
        b       30f
11:     mr      %r3, %r26
        bl      it_802A43EC
        lfs     %f1, 4(%r30)
        lis     %r12, onehalf@ha
        lfd     %f0, onehalf@l(%r12)
        fadd    %f1, %f0, %f1
        frsp    %f1, %f1
        mr      %r3, %r26
        bl      it_802A42F4
        b       18f
15:     lwz     %r0, 0xDD4(%r28)
        cmpwi   %r0, 342
        bne     16f
        lwz     %r0, 4(%r29)
        b       17f
16:     lwz     %r0, 8(%r29)
17:     cmpw    %r0, %r25
        bge     12f
        addi    %r3, %r26, 0x14
        copy12  %r3, %r30
        b       18f
12:     mr      %r3, %r30
        addi    %r4, %r27, 0x14
        addi    %r5, %r1, 0x28
        bl      it_802A3C98
        fcmpo   %cr0, %f31, %f1
        bnl     13f
        li      %r11, 1
        # spaced from its predecessor: after the collision steps of a paid-out
        # segment, before the pay-out of a new one
30:     addi    %r4, %r27, 0x14
        along   %r26, %r4, 0x28, %f31
        cmpwi   %r11, 0
        beq     11b
        lbz     %r0, 0x2C(%r26)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r26)
        mr      %r3, %r26
        bl      it_802A43B8
18:     mr      %r27, %r26
        lwz     %r26, 4(%r26)
        b       10b
13:     andi.   %r0, %r24, 0xFFF
        li      %r3, 0
        beq     99f
        li      %r3, 1
        b       99f
        # back toward the body from the first segment
20:     lwz     %r26, 0(%r27)
        addi    %r3, %r27, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x18
        bl      it_802A3C98
        mr      %r4, %r30
        mr      %r5, %r27
        b       31f
21:     cmplwi  %r26, 0
        beq     23f
        addi    %r3, %r26, 0x14
        addi    %r4, %r27, 0x14
        addi    %r5, %r1, 0x18
        bl      it_802A3C98
        fcmpo   %cr0, %f31, %f1
        bnl     22f
        addi    %r4, %r27, 0x14
        mr      %r5, %r26
        # the first segment from the anchor point, or one from the one before
31:     along   %r5, %r4, 0x18, %f31
        cmplw   %r5, %r27
        beq     21b
22:     lwz     %r0, 0(%r26)
        cmplwi  %r0, 0
        beq     23f
        mr      %r27, %r26
        mr      %r26, %r0
        b       21b
23:     lfs     %f0, 8(%r31)
        const   %f1, ninetenths
        fmuls   %f0, %f0, %f1
        stfs    %f0, 8(%r31)
        li      %r3, 2
99:     lmw     %r24, 0x48(%r1)
        lfd     %f31, 0x68(%r1)
        lwz     %r0, 0x74(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x70
        blr
        .balign 8
onehalf:    .double 1.5
zero:       .float  0.0
tenth:      .float  0.1
thousandth: .float  0.001
ninetenths: .float  0.9

