# The chain's link steps written from their steps at their guest addresses,
# for the lockstep test: a link's collision step with its contact flag and
# sound, the pay-out steps of the thrown and the falling chain, the two
# hanging steps and the reel-in step.
        .set    BASE, 0x802BB938
        .set    ONE, -0x2900            # 0x804DD0E0, 1.0 in this test

        .include "item_kind_guest.inc"

# Copies the 12 bytes at \from(\rs) to \to(\rd); uses r0.
        .macro  copy12 rd, to, rs, from
        lwz     %r0, \from(\rs)
        stw     %r0, \to(\rd)
        lwz     %r0, \from+4(\rs)
        stw     %r0, \to+4(\rd)
        lwz     %r0, \from+8(\rs)
        stw     %r0, \to+8(\rd)
        .endm

# The position of \rz := the position of \rq + D x \flen, D at \d(r1).
        .macro  place rz, rq, flen, d
        lfs     %f2, \d(%r1)
        lfs     %f3, 0x14(\rq)
        fmadds  %f2, %f2, \flen, %f3
        stfs    %f2, 0x14(\rz)
        lfs     %f2, \d+4(%r1)
        lfs     %f3, 0x18(\rq)
        fmadds  %f2, %f2, \flen, %f3
        stfs    %f2, 0x18(\rz)
        lfs     %f2, \d+8(%r1)
        lfs     %f3, 0x1C(\rq)
        fmadds  %f2, %f2, \flen, %f3
        stfs    %f2, 0x1C(\rz)
        .endm

# Pull \rz to \rq: within \flen of it.
        .macro  pull rz, rq, flen, d
        addi    %r3, \rz, 0x14
        addi    %r4, \rq, 0x14
        addi    %r5, %r1, \d
        bl      it_802A3C98
        fcmpo   %cr0, %f1, \flen
        ble     0f
        place   \rz, \rq, \flen, \d
0:
        .endm

        .macro  frame size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stfd    %f31, \size-8(%r1)
        stfd    %f30, \size-16(%r1)
        stmw    %r27, \size-36(%r1)
        .endm

        .macro  unframe size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lfd     %f31, \size-8(%r1)
        lfd     %f30, \size-16(%r1)
        lmw     %r27, \size-36(%r1)
        addi    %r1, %r1, \size
        blr
        .endm


# Hang the links after r3 from the point r4 (attributes r5, distance f1),
# D at \d(r1).
        .macro  hang d
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        lwz     %r28, 0(%r31)
        addi    %r3, %r31, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, \d
        bl      it_802A3C98
        lfs     %f2, \d(%r1)
        lfs     %f3, 0(%r30)
        fmadds  %f2, %f2, %f31, %f3
        stfs    %f2, 0x14(%r31)
        lfs     %f2, \d+4(%r1)
        lfs     %f3, 4(%r30)
        fmadds  %f2, %f2, %f31, %f3
        stfs    %f2, 0x18(%r31)
        lfs     %f2, \d+8(%r1)
        lfs     %f3, 8(%r30)
        fmadds  %f2, %f2, %f31, %f3
        stfs    %f2, 0x1C(%r31)
        mr      %r27, %r31
        lfs     %f30, 4(%r29)
1:      cmpwi   %r28, 0
        beq     2f
        lfs     %f0, 0xC(%r28)
        lfs     %f1, 0x18(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r28)
        mr      %r3, %r28
        bl      it_802A4420
        mr      %r3, %r28
        bl      it_802A43EC
        mr      %r3, %r28
        li      %r4, 0
        fmr     %f1, %f30
        bl      it_802BB938
        pull    %r28, %r27, %f30, \d
        mr      %r27, %r28
        lwz     %r28, 0(%r28)
        b       1b
2:
        .endm

# Pay the chain out from the last link r3 toward the point r4 (attributes
# r5), D at \d(r1); \falling adds gravity falling off along the chain.
        .macro  payout d, falling
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lfs     %f31, 4(%r29)
        lwz     %r28, 4(%r31)
        .if     \falling
        lfs     %f0, 0xC(%r31)
        lfs     %f1, 0x18(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r31)
        .endif
        mr      %r3, %r31
        bl      it_802A4420
        mr      %r3, %r31
        li      %r4, 1
        fmr     %f1, %f31
        bl      it_802BB938
        mr      %r27, %r3
        .if     \falling
        lfs     %f30, ONE(%r2)
        .else
        lfs     %f0, 0x1C(%r31)
        stfs    %f0, 0x1C(%r31)
        .endif
1:      cmpwi   %r28, 0
        bne     2f
        mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        fmr     %f1, %f31
        bl      it_802BBB0C
        li      %r3, 2
        b       9f
2:      lbz     %r0, 0x2C(%r28)
        andi.   %r0, %r0, 0x80
        beq     4f
        .if     \falling
        lfs     %f0, 0xC(%r28)
        lfs     %f1, 0x18(%r29)
        fnmsubs %f0, %f1, %f30, %f0
        stfs    %f0, 0xC(%r28)
        lfs     %f1, 0x34(%r29)
        fmuls   %f30, %f30, %f1
        mr      %r3, %r28
        bl      it_802A4420
        .endif
        pull    %r28, %r31, %f31, \d
        mr      %r3, %r28
        bl      it_802A43EC
        b       6f
4:      mr      %r3, %r30
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, \d
        bl      it_802A3C98
        fcmpo   %cr0, %f1, %f31
        bgt     5f
        andi.   %r0, %r27, 0xFFF
        li      %r3, 0
        beq     9f
        li      %r3, 1
        b       9f
5:      place   %r28, %r31, %f31, \d
        lbz     %r0, 0x2C(%r28)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r28)
        mr      %r3, %r28
        bl      it_802A43B8
6:      mr      %r31, %r28
        lwz     %r28, 4(%r28)
        b       1b
9:
        .endm

        .text
        .globl  it_802BB938
it_802BB938:
        frame   48
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     1f
        lbz     %r0, 0x2C(%r3)
        andi.   %r0, %r0, 0x80
        beq     1f
        copy12  %r31, 0x4C, %r3, 0x14
        b       2f
1:      copy12  %r31, 0x4C, %r31, 0x34
2:      copy12  %r31, 0x34, %r31, 0x14
        addi    %r3, %r31, 0x30
        bl      mpColl_80048844
        cmpwi   %r3, 0
        beq     4f
        cmpwi   %r30, 0
        beq     3f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x60
        bne     3f
        lis     %r3, 0x4
        ori     %r3, %r3, 0x1F45
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lbz     %r0, 0x2C(%r31)
        li      %r3, 15
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x2C(%r31)
3:      lbz     %r0, 0x2C(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2C(%r31)
        b       5f
4:      lbz     %r0, 0x2C(%r31)
        rlwinm  %r0, %r0, 0, 26, 24     # clear 0x40
        stb     %r0, 0x2C(%r31)
        rlwinm. %r3, %r0, 27, 31, 31
        beq     5f
        addi    %r3, %r3, -1
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x2C(%r31)
5:      lwz     %r0, 0x164(%r31)
        rlwinm. %r3, %r0, 0, 15, 16
        beq     6f
        lfs     %f0, 0x14(%r31)
        stfs    %f0, 0x34(%r31)
        b       7f
6:      andi.   %r3, %r0, 0xFFF
        beq     7f
        lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     7f
        lbz     %r3, 0x2C(%r3)
        andi.   %r3, %r3, 0x80
        beq     7f
        lwz     %r3, 0(%r31)
        cmpwi   %r3, 0
        beq     7f
        lfs     %f0, 0x38(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x38(%r31)
7:      copy12  %r31, 0x14, %r31, 0x34
        lwz     %r3, 0x164(%r31)
        lis     %r0, 1
        ori     %r0, %r0, 0x8FFF
        and     %r3, %r3, %r0
        unframe 48

        at      0x802BBB0C
        .globl  it_802BBB0C
it_802BBB0C:
        frame   72
        hang    24
        unframe 72

        at      0x802BBC38
        .globl  it_802BBC38
it_802BBC38:
        frame   80
        hang    28
        unframe 80

        at      0x802BBD64
        .globl  it_802BBD64
it_802BBD64:
        frame   72
        payout  20, 0
        unframe 72

        at      0x802BBED0
        .globl  it_802BBED0
it_802BBED0:
        frame   80
        payout  20, 1
        unframe 80

        at      0x802BC94C
        .globl  it_802BC94C
it_802BC94C:
        frame   80
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        lwz     %r28, 0(%r31)
        cmpwi   %r28, 0
        beq     2f
1:      lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x80
        bne     2f
        mr      %r31, %r28
        lwz     %r28, 0(%r28)
        cmpwi   %r28, 0
        bne     1b
2:      addi    %r3, %r31, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 24
        bl      it_802A3C98
3:      fcmpo   %cr0, %f31, %f1
        ble     4f
        cmpwi   %r28, 0
        beq     4f
        lbz     %r0, 0x2C(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2C(%r31)
        addi    %r3, %r28, 0x14
        mr      %r4, %r30
        addi    %r5, %r1, 24
        bl      it_802A3C98
        mr      %r31, %r28
        lwz     %r28, 0(%r28)
        b       3b
4:      fsubs   %f1, %f1, %f31
        stw     %r28, 8(%r1)
        stw     %r31, 12(%r1)
        lfs     %f0, 4(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        fmr     %f1, %f0
5:      stfs    %f1, 16(%r1)
        lwz     %r3, 12(%r1)
        mr      %r4, %r30
        mr      %r5, %r29
        lfs     %f1, 16(%r1)
        bl      it_802BBC38
        lwz     %r0, 8(%r1)
        li      %r3, 0
        cmpwi   %r0, 0
        bne     6f
        li      %r3, 1
6:      unframe 80
