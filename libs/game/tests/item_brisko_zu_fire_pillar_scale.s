# The fire pillar's animation callback and its damage slot written from their
# steps at their guest addresses, for the lockstep test of its shrinking
# scale, its end and the life that damage takes. The constants lie in the
# small data the test fills through r2.
        .set    BASE, 0x802AA5B0
        .set    ZERO, 0x700             # 0.0, single
        .set    ONE, 0x704              # 1.0, single
        .set    BIAS, 0x720             # 2^52 + 2^31, the signed conversion's bias
        .set    ASSERT_FILE, -0x62C8    # 0x804D53D8 from r13
        .set    NULL_TEXT, -0x62C0      # 0x804D53E0 from r13

        .include "item_kind_guest.inc"

        .globl  anim
        at      0x802AA5B0
anim:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r28, 4(%r4)
        lfs     %f0, ONE(%r2)
        lfs     %f1, 8(%r28)
        fsubs   %f2, %f0, %f1
        lfs     %f3, 0xD44(%r31)
        fmuls   %f3, %f3, %f2
        lfs     %f4, 0(%r28)
        fdivs   %f3, %f3, %f4
        fadds   %f3, %f1, %f3
        lwz     %r4, 0xCC(%r31)
        lfs     %f5, 0x60(%r4)
        fmuls   %f3, %f3, %f5
        stfs    %f3, 0x10(%r1)
        stfs    %f3, 0xC(%r1)
        stfs    %f3, 8(%r1)
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 760
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
1:      lwz     %r0, 8(%r1)
        stw     %r0, 0x2C(%r29)
        lwz     %r0, 0xC(%r1)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x34(%r29)
        cmplwi  %r29, 0
        beq     4f
        lwz     %r0, 0x14(%r29)
        andis.  %r4, %r0, 0x0200
        bne     4f
        andis.  %r4, %r0, 0x0080
        bne     3f
        andi.   %r4, %r0, 0x40
        bne     4f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
4:      lfs     %f1, 0xD44(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     5f
        li      %r3, 1
        b       6f
5:      lfs     %f0, ONE(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r31)
        li      %r3, 0
6:      lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        addi    %r1, %r1, 48
        blr

        .globl  damage
        at      0x802AA75C
damage:
        stwu    %r1, -32(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r6, 0xC9C(%r4)
        xoris   %r6, %r6, 0x8000
        stw     %r6, 20(%r1)
        lis     %r6, 0x4330
        stw     %r6, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f1, BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f2, 4(%r5)
        lfs     %f3, 0xD44(%r4)
        fnmsubs %f0, %f0, %f2, %f3
        stfs    %f0, 0xD44(%r4)
        lfs     %f0, 0xD44(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0xD44(%r4)
1:      li      %r3, 0
        addi    %r1, %r1, 32
        blr
        .globl  damage_end
damage_end:
        .org    0x802AA7C4 - BASE
