# The sliding shell's three collision callbacks that carry the spin step,
# written from their steps at their guest addresses: the floor or ground
# slide step, then (on the floor) the spin of the root's first child about Y
# by |vx| times the spin attribute, with the null-joint assert and the
# inline matrix marking; the floor slide also rebounds from walls. r31 holds
# the GObj, r30 the item, r29 the spin joint.
        .set    BASE, 0x8028BEF4

        .macro  frame size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .macro  unframe size
        li      %r3, 0
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  spin
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     9f
        mr      %r3, %r31
        bl      it_80276CB8
        lwz     %r3, 0x28(%r31)
        li      %r29, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r29, 0x10(%r3)
1:
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f31, 0x20(%r4)
        lfs     %f0, 0x40(%r30)
        fabs    %f30, %f0
        cmplwi  %r29, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5270
        li      %r4, 1041
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5278
        bl      __assert
2:
        fmuls   %f0, %f31, %f30
        lfs     %f1, 0x20(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x20(%r29)
        cmplwi  %r29, 0
        beq     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0080
        bne     3f
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x40
        bne     9f
3:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

        .text
        .globl  it_8028BEF4, it_8028C75C, it_8028CB7C

it_8028BEF4:
        frame   48
        stfd    %f31, 24(%r1)
        stfd    %f30, 16(%r1)
        lis     %r4, 0x8029
        addi    %r4, %r4, -0x3FE8
        bl      it_8026D62C
        spin
        lfd     %f31, 24(%r1)
        lfd     %f30, 16(%r1)
        unframe 48

        .org    0x8028C75C - BASE
it_8028C75C:
        frame   56
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        lis     %r4, 0x8029
        addi    %r4, %r4, -0x3768
        bl      it_8026D62C
        spin
        mr      %r3, %r31
        bl      it_8027770C
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r31
        bl      it_80272980
8:
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        unframe 56

        .org    0x8028CB7C - BASE
it_8028CB7C:
        frame   56
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        lis     %r4, 0x8029
        addi    %r4, %r4, -0x41AC
        lis     %r5, 0x8029
        addi    %r5, %r5, -0x3FE8
        bl      it_8026E8C4
        spin
        lfd     %f31, 32(%r1)
        lfd     %f30, 24(%r1)
        unframe 56
        .if     . - it_8028CB7C > 0x8028CCA8 - 0x8028CB7C
        .error  "the ground slide collision runs into the next function"
        .endif
