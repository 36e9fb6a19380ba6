# The thrown egg's removal, throw, flight entry, flight countdown, hit event,
# break and its two inline copies in the clank events, written from their
# steps at their guest addresses, for the lockstep test. 0.0 and 1.0 are
# read through r2 from words the test writes.
        .set    BASE, 0x802B2890
        .set    ZERO, 0x700
        .set    ONE, 0x704

        .include "item_kind_guest.inc"

# The break of the egg whose GObj is in r31 (Item r30), in a frame whose
# single at r1+20 holds the splash size.
        .macro  break
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        lwz     %r28, 0x28(%r31)
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 0x12
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_8026BB44
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 10
        bl      it_80273598
        mr      %r3, %r31
        bl      it_8026BD24
        mr      %r3, %r31
        bl      it_8027518C
        mr      %r3, %r31
        bl      it_80273454
        lfs     %f0, 4(%r29)
        stfs    %f0, 0xD44(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 1
        li      %r6, 1230
        mr      %r7, %r28
        crclr   6
        bl      efAsync_Spawn
        lfs     %f0, ONE(%r2)
        stfs    %f0, 20(%r1)
        mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 4
        li      %r6, 1231
        mr      %r7, %r28
        addi    %r8, %r1, 20
        crclr   6
        bl      efAsync_Spawn
        mr      %r3, %r30
        lis     %r4, 4
        ori     %r4, %r4, 0x4618
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        .endm

        .macro  clanked
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 2
        beq     1f
        break
1:      li      %r3, 0
        lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
        .endm

        .text
        .globl  it_802B2890
it_802B2890:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x518(%r4)
        lwz     %r0, 0xDC8(%r4)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 0xDC8(%r4)
        bl      Item_8026A8EC
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x802B28C8
        .globl  it_802B28C8
it_802B28C8:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r27, 32(%r1)
        mr      %r31, %r3
        mr      %r28, %r4
        mr      %r27, %r5
        fmr     %f31, %f1
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        bl      it_802B2B08
        mr      %r3, %r31
        mr      %r4, %r28
        bl      it_8027429C
        lwz     %r0, 0xDC8(%r30)
        rlwinm  %r0, %r0, 0, 21, 19
        stw     %r0, 0xDC8(%r30)
        mr      %r3, %r31
        bl      it_8026B3A8
        .irp    o, 0, 4, 8
        lfs     %f0, 0x4C+\o(%r30)
        lfs     %f1, \o(%r27)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x4C+\o(%r30)
        .endr
        cmpwi   %r29, 0
        bne     1f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x5488
        li      %r4, 916
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x5490
        bl      __assert
1:      lwz     %r0, 0x4C(%r30)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 0x50(%r30)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x40(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
3:      mr      %r3, %r31
        frsp    %f1, %f31
        bl      it_80274658
        lmw     %r27, 32(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        at      0x802B2B08
        .globl  it_802B2B08
it_802B2B08:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r3, 0x2C(%r31)
        lwz     %r3, 0xC4(%r3)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r31
        bl      it_80275158
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        at      0x802B2B5C
        .globl  itUmvarieggthrow_UnkMotion1_Anim
itUmvarieggthrow_UnkMotion1_Anim:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        bl      it_802B2C38
        b       2f
1:      lfs     %f0, ONE(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r4)
2:      li      %r3, 0
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x802B2C04
        .globl  it_802B2C04
it_802B2C04:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 2
        beq     1f
        bl      it_802B2C38
1:      li      %r3, 0
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x802B2C38
        .globl  it_802B2C38
it_802B2C38:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r28, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        break
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x802B2D50
        .globl  it_2725_Logic43_Clanked
it_2725_Logic43_Clanked:
        clanked

        at      0x802B2E7C
        .globl  it_802B2E7C
it_802B2E7C:
        clanked
