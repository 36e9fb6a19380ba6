# The orb explosion's animation callback written from its steps at its guest
# address, for the lockstep test of its size, its one-time damage and the
# hitbox's base size. The zero it compares with lies in the small data the
# test fills through r2.
        .set    BASE, 0x802AFBA4
        .set    ZERO, 0x700             # 0.0, single
        .set    ASSERT_FILE, -0x6258    # 0x804D5448 from r13
        .set    NULL_TEXT, -0x6250      # 0x804D5450 from r13

        .include "item_kind_guest.inc"

        .globl  anim
        at      0x802AFBA4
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
        lfs     %f1, 8(%r28)
        lfs     %f2, 4(%r28)
        fsubs   %f1, %f1, %f2
        lfs     %f3, 0(%r28)
        fdivs   %f1, %f1, %f3
        lfs     %f4, 0xDD4(%r31)
        fmadds  %f1, %f4, %f1, %f2
        stfs    %f1, 0x1C(%r1)
        stfs    %f1, 0x18(%r1)
        stfs    %f1, 0x14(%r1)
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, 760
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
1:      lwz     %r0, 0x14(%r1)
        stw     %r0, 0x2C(%r29)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x1C(%r1)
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
4:      lwz     %r0, 0xDB4(%r31)
        cmpwi   %r0, 0
        bne     5f
        lwz     %r0, 0x5D4(%r31)
        cmpwi   %r0, 0
        beq     5f
        lfs     %f1, 0xDD4(%r31)
        lfs     %f2, 0x10(%r28)
        lfs     %f3, 0xC(%r28)
        fmadds  %f1, %f1, %f2, %f3
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r31, 0x5D4
        mr      %r5, %r30
        bl      it_80272460
        li      %r0, 1
        stw     %r0, 0xDB4(%r31)
5:      lfs     %f1, 0xDD8(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     6f
        lfs     %f1, 0x5F0(%r31)
        stfs    %f1, 0xDD8(%r31)
6:      lfs     %f1, 0xDD8(%r31)
        lfs     %f2, 0x14(%r1)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x5F0(%r31)
        mr      %r3, %r30
        bl      it_80272C6C
        cntlzw  %r3, %r3
        srwi    %r3, %r3, 5
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        addi    %r1, %r1, 48
        blr
        .globl  anim_end
anim_end:
        .org    0x802AFD2C - BASE
