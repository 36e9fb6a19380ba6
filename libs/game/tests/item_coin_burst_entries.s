# The scattered coin's two burst entries written from their steps at their
# guest addresses, for the lockstep test of their frames, their burst and
# descriptor stores and the launched burst's angle wrap and facing in double
# precision. The constants are read through r2.
        .set    BASE, 0x802E5F00
        .set    ZERO, -0x2250           # single: the zero of the burst
        .set    FACING_A, -0x2234       # single
        .set    BIAS, -0x2230           # double: added to the angle
        .set    TURN, -0x2228           # double: the wrap period
        .set    SPLIT, -0x2220          # double: the facing split
        .set    FACING_B, -0x2218       # single

        .include "item_kind_guest.inc"

        .text
# it_802E5F00(r3 owner, r4 position, r5 velocity, r6 amount): a drop burst.
        at      0x802E5F00
        .globl  it_802E5F00
it_802E5F00:
        stwu    %r1, -144(%r1)
        mflr    %r0
        stw     %r0, 148(%r1)
        stw     %r31, 140(%r1)
        stw     %r30, 136(%r1)
        mr      %r31, %r3
        mr      %r30, %r6
        mr      %r6, %r4
        mr      %r7, %r5
        mr      %r4, %r31
        li      %r3, 0
        addi    %r5, %r1, 28
        bl      it_802E614C
        stw     %r31, 104(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 108(%r1)
        stfs    %f0, 112(%r1)
        stw     %r30, 116(%r1)
        li      %r0, 0
        stw     %r0, 120(%r1)
        li      %r0, 1
        stw     %r0, 124(%r1)
        lfs     %f0, FACING_A(%r2)
        stfs    %f0, 84(%r1)
        li      %r0, 0
        stw     %r0, 128(%r1)
        addi    %r3, %r1, 104
        addi    %r4, %r1, 28
        bl      it_802E609C
        lwz     %r0, 148(%r1)
        lwz     %r31, 140(%r1)
        lwz     %r30, 136(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr

# it_802E5F8C(r3 fighter, r4 position, r5 amount, r6 bounce mode, f1 angle,
# f2 speed): a launched burst; answers the burst loop's r3.
        at      0x802E5F8C
        .globl  it_802E5F8C
it_802E5F8C:
        stwu    %r1, -184(%r1)
        mflr    %r0
        stw     %r0, 188(%r1)
        stfd    %f31, 176(%r1)
        stfd    %f30, 168(%r1)
        stw     %r31, 164(%r1)
        stw     %r30, 160(%r1)
        stw     %r29, 156(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r29, %r6
        fmr     %f30, %f1
        fmr     %f31, %f2
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 40(%r1)
        stfs    %f0, 36(%r1)
        stfs    %f0, 32(%r1)
        mr      %r6, %r4
        mr      %r4, %r31
        addi    %r5, %r1, 44
        addi    %r7, %r1, 32
        bl      it_802E614C
        lfd     %f1, BIAS(%r2)
        fadd    %f1, %f1, %f30
        lfd     %f2, TURN(%r2)
1:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        fadd    %f1, %f1, %f2
        b       1b
2:      fcmpo   %cr0, %f1, %f2
        bng     3f
        fsub    %f1, %f1, %f2
        b       2b
3:      lfd     %f0, SPLIT(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     4f
        lfs     %f3, FACING_A(%r2)
        b       5f
4:      lfs     %f3, FACING_B(%r2)
5:      stw     %r31, 120(%r1)
        frsp    %f0, %f1
        stfs    %f0, 124(%r1)
        stfs    %f31, 128(%r1)
        stw     %r30, 132(%r1)
        li      %r0, 1
        stw     %r0, 136(%r1)
        stfs    %f3, 100(%r1)
        stw     %r29, 140(%r1)
        mr      %r3, %r31
        bl      gm_8016C6C0
        stw     %r3, 144(%r1)
        addi    %r3, %r1, 120
        addi    %r4, %r1, 44
        bl      it_802E609C
        lwz     %r0, 188(%r1)
        lfd     %f31, 176(%r1)
        lfd     %f30, 168(%r1)
        lwz     %r31, 164(%r1)
        lwz     %r30, 160(%r1)
        lwz     %r29, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 184
        blr
