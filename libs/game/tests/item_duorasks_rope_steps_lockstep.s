# The climbing pair's rope steps at their guest addresses, written from their
# steps: the two pull passes and the steps of the thrown, hanging and
# reeling states. The direction and move steps are the tether library's
# ports.
        .globl  fn_802C2CA8, fn_802C2DB0, fn_802C2EC4, fn_802C30E8, fn_802C32D4
        .text
        .set    BASE, 0x802C2CA8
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

        .macro  copy12 dst, src
        .irp    k, 0, 4, 8
        lwz     %r0, \k(\src)
        stw     %r0, \k(\dst)
        .endr
        .endm

        # r3 = the distance from the point at \b to the point at \a, the
        # direction at \dir(r1)
        .macro  measure a, b, dir
        \a
        \b
        addi    %r5, %r1, \dir
        bl      it_802A3C98
        .endm

        # the first segment (r31) at \len from the anchor (r30), r28 = the
        # segment after it
        .macro  place dir
        lwz     %r28, 0(%r31)
        addi    %r3, %r31, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, \dir
        bl      it_802A3C98
        along   %r31, %r30, \dir, %f31
        .endm

        # the thrower's partner hand position (r27 the thrower's record), when
        # it has one, copied to the tail (r31); to \none otherwise
        .macro  partner_hand none
        lfs     %f1, 0x2240(%r27)
        const   %f0, zero
        fcmpu   %cr0, %f1, %f0
        bne     201f
        lfs     %f1, 0x2244(%r27)
        fcmpu   %cr0, %f1, %f0
        beq     \none
201:    addi    %r3, %r31, 0x14
        addi    %r4, %r27, 0x2240
        copy12  %r3, %r4
        .endm

start:
# r3 S0, r4 H, r5 A, f1 L
fn_802C2CA8:
        stwu    %r1, -0x48(%r1)
        mflr    %r0
        stw     %r0, 0x4C(%r1)
        stfd    %f31, 0x40(%r1)
        stmw    %r28, 0x30(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        place   0x18
1:      cmplwi  %r28, 0
        beq     3f
        lbz     %r0, 0x2C(%r28)
        andi.   %r0, %r0, 0x80
        beq     2f
        addi    %r3, %r28, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x18
        bl      it_802A3C98
        lfs     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bng     2f
        addi    %r4, %r31, 0x14
        along   %r28, %r4, 0x18, %f3
2:      mr      %r31, %r28
        lwz     %r28, 0(%r28)
        b       1b
3:      lmw     %r28, 0x30(%r1)
        lfd     %f31, 0x40(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr

# r3 S0, r4 H, r5 A, f1 L
        at      0x802C2DB0
fn_802C2DB0:
        stwu    %r1, -0x50(%r1)
        mflr    %r0
        stw     %r0, 0x54(%r1)
        stfd    %f31, 0x48(%r1)
        stmw    %r28, 0x38(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        place   0x1C
1:      cmplwi  %r28, 0
        beq     3f
        lfs     %f0, 0xC(%r28)
        lfs     %f1, 0x14(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r28)
        mr      %r3, %r28
        bl      it_802A4420
        addi    %r3, %r28, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
        lfs     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bng     2f
        addi    %r4, %r31, 0x14
        along   %r28, %r4, 0x1C, %f3
2:      mr      %r31, %r28
        lwz     %r28, 0(%r28)
        b       1b
3:      lmw     %r28, 0x38(%r1)
        lfd     %f31, 0x48(%r1)
        lwz     %r0, 0x54(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x50
        blr

# r3 T, r4 H, r5 A, r6 I
        at      0x802C2EC4
fn_802C2EC4:
        stwu    %r1, -0x60(%r1)
        mflr    %r0
        stw     %r0, 0x64(%r1)
        stmw    %r27, 0x4C(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 4(%r31)
        lwz     %r3, 0xDE0(%r6)
        lwz     %r27, 0x2C(%r3)
        partner_hand 2f
2:      const   %f0, zero
        stfs    %f0, 0x10(%r31)
        stfs    %f0, 0xC(%r31)
        stfs    %f0, 8(%r31)
10:     cmplwi  %r28, 0
        beq     19f
        lbz     %r0, 0x2C(%r28)
        andi.   %r0, %r0, 0x80
        beq     15f
        addi    %r3, %r28, 0x14
        copy12  %r3, %r30
        addi    %r3, %r28, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x30
        bl      it_802A3C98
        lfs     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bng     12f
        b       30f
12:     lfs     %f3, 0xC(%r29)
        fcmpo   %cr0, %f1, %f3
        bnl     18f
        addi    %r3, %r28, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x24
        bl      it_802A3C98
        const   %f0, tenth
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     13f
        lbz     %r0, 0x2C(%r28)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0x2C(%r28)
        b       18f
13:     lfs     %f3, 0xC(%r29)
30:     li      %r11, 0
        b       31f
15:     mr      %r3, %r30
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x30
        bl      it_802A3C98
        lfs     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bng     17f
        li      %r11, 1
31:     addi    %r4, %r31, 0x14
        along   %r28, %r4, 0x30, %f3
        cmpwi   %r11, 0
        beq     18f
        lbz     %r0, 0x2C(%r28)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r28)
18:     mr      %r31, %r28
        lwz     %r28, 4(%r28)
        b       10b
17:     li      %r3, 0
        b       20f
19:     li      %r3, 2
20:     lmw     %r27, 0x4C(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr
        .balign 4
zero:       .float  0.0
tenth:      .float  0.1
ninetenths: .float  0.9

# r3 T, r4 H, r5 A, r6 I
        at      0x802C30E8
fn_802C30E8:
        stwu    %r1, -0x58(%r1)
        mflr    %r0
        stw     %r0, 0x5C(%r1)
        stmw    %r25, 0x3C(%r1)
        mr      %r31, %r3
        mr      %r25, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 4(%r31)
        lwz     %r3, 0xDE0(%r6)
        lwz     %r27, 0x2C(%r3)
        const   %f0, ninetenths
        lfs     %f1, 0x14(%r29)
        lfs     %f2, 0xC(%r31)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0xC(%r31)
        partner_hand 2f
        b       3f
2:      mr      %r3, %r31
        bl      it_802A4420
3:      li      %r26, 0
10:     cmplwi  %r28, 0
        beq     19f
        addi    %r26, %r26, 1
        lbz     %r0, 0x2C(%r28)
        andi.   %r0, %r0, 0x80
        beq     15f
        lfs     %f0, 0xC(%r28)
        lfs     %f1, 0x14(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r28)
        mr      %r3, %r28
        bl      it_802A4420
        addi    %r3, %r28, 0x14
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x28
        bl      it_802A3C98
        lfs     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bng     18f
        li      %r11, 0
        b       30f
15:     lwz     %r0, 4(%r29)
        cmpw    %r26, %r0
        ble     16f
        addi    %r3, %r28, 0x14
        copy12  %r3, %r30
        b       18f
16:     mr      %r3, %r30
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x28
        bl      it_802A3C98
        lfs     %f3, 8(%r29)
        fcmpo   %cr0, %f1, %f3
        bng     17f
        li      %r11, 1
30:     addi    %r4, %r31, 0x14
        along   %r28, %r4, 0x28, %f3
        cmpwi   %r11, 0
        beq     18f
        lbz     %r0, 0x2C(%r28)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r28)
18:     mr      %r31, %r28
        lwz     %r28, 4(%r28)
        b       10b
17:     li      %r3, 0
        b       20f
19:     mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        lfs     %f1, 8(%r29)
        bl      fn_802C2CA8
        lfs     %f0, 8(%r25)
        const   %f1, ninetenths
        fmuls   %f0, %f0, %f1
        stfs    %f0, 8(%r25)
        li      %r3, 2
20:     lmw     %r25, 0x3C(%r1)
        lwz     %r0, 0x5C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x58
        blr

# r3 S0, r4 H, r5 A, f1 r
        at      0x802C32D4
fn_802C32D4:
        stwu    %r1, -0x58(%r1)
        mflr    %r0
        stw     %r0, 0x5C(%r1)
        stfd    %f31, 0x50(%r1)
        stmw    %r28, 0x40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        lwz     %r28, 0(%r31)
1:      cmplwi  %r28, 0
        beq     2f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     2f
        mr      %r31, %r28
        lwz     %r28, 0(%r31)
        b       1b
2:      addi    %r3, %r31, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
3:      cmplwi  %r28, 0
        beq     4f
        fcmpo   %cr0, %f31, %f1
        bng     4f
        lbz     %r0, 0x2C(%r31)
        clrlwi  %r0, %r0, 25
        stb     %r0, 0x2C(%r31)
        mr      %r31, %r28
        addi    %r3, %r31, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 0x1C
        bl      it_802A3C98
        lwz     %r28, 0(%r31)
        b       3b
4:      fsubs   %f1, %f1, %f31
        stw     %r28, 8(%r1)
        stw     %r31, 0xC(%r1)
        lfs     %f0, 8(%r29)
        fcmpo   %cr0, %f0, %f1
        bnl     5f
        fmr     %f1, %f0
5:      stfs    %f1, 0x10(%r1)
        lwz     %r3, 0xC(%r1)
        mr      %r4, %r30
        mr      %r5, %r29
        bl      fn_802C2DB0
        lwz     %r0, 8(%r1)
        cntlzw  %r0, %r0
        srwi    %r3, %r0, 5
        lfd     %f31, 0x50(%r1)
        lmw     %r28, 0x40(%r1)
        lwz     %r0, 0x5C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x58
        blr
        .org    0x802C33B8 - BASE
