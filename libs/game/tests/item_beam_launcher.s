# The beam launcher's spawn, charge level, cost, affordable level, payment,
# shot, rest and flight collision at their guest addresses, written from
# their steps: signed compares, the division by 8 toward zero, the
# truncating conversion through the frame's slot, wrapping differences, the
# facing kept across the cost's guest call. The built-in constants are read
# through r2 from words the test writes; callees are linked by address.

        .set    ZERO, 0x760
        .set    MINUS_ONE, 0x764

        .set    BASE, 0x80291BE0

        .globl  it_80291BE0, it_80291CF4, it_80291D38, it_80291DAC, it_80291F14, it_80291FA8, it_80292030
        .globl  itVarlunt_UnkMotion3_Coll

        # r5 = the kind attributes of item r6
        .macro  attrs
        lwz     %r5, 0xC4(%r6)
        lwz     %r5, 4(%r5)
        .endm

        # \out = the cost of level \n (attributes r5), through the slot at \slot(r1)
        .macro  cost out, n, slot
        slwi    \out, \n, 2
        add     \out, %r5, \out
        lfs     %f0, 0xC(\out)
        fctiwz  %f0, %f0
        stfd    %f0, \slot(%r1)
        lwz     \out, (\slot+4)(%r1)
        .endm

        # Item+0xD4C = Item+0xD4C - \k, then 0 when below 0 (item r6)
        .macro  pay k
        lwz     %r0, 0xD4C(%r6)
        subf    %r0, \k, %r0
        stw     %r0, 0xD4C(%r6)
        lwz     %r0, 0xD4C(%r6)
        cmpwi   %r0, 0
        bge     71f
        li      %r0, 0
        stw     %r0, 0xD4C(%r6)
71:
        .endm

it_80291BE0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        li      %r0, 21
        stw     %r0, 12+0x08(%r1)
        li      %r0, 12
        mtctr   %r0
        addi    %r5, %r1, 12+0x20-1
        subi    %r4, %r3, 1
1:      lbzu    %r0, 1(%r4)
        stbu    %r0, 1(%r5)
        bdnz    1b
        lwz     %r0, 12+0x20(%r1)
        stw     %r0, 12+0x14(%r1)
        lwz     %r0, 12+0x24(%r1)
        stw     %r0, 12+0x18(%r1)
        lwz     %r0, 12+0x28(%r1)
        stw     %r0, 12+0x1C(%r1)
        lfs     %f0, MINUS_ONE(%r2)
        stfs    %f0, 12+0x38(%r1)
        li      %r0, 0
        sth     %r0, 12+0x3C(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 12+0x34(%r1)
        stfs    %f0, 12+0x30(%r1)
        stfs    %f0, 12+0x2C(%r1)
        stw     %r0, 12+0x00(%r1)
        lwz     %r0, 12+0x00(%r1)
        stw     %r0, 12+0x04(%r1)
        lbz     %r0, 12+0x44(%r1)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 12+0x44(%r1)
        li      %r0, 0
        stw     %r0, 12+0x40(%r1)
        addi    %r3, %r1, 12
        bl      Item_80268B5C
        mr.     %r31, %r3
        beq     2f
        bl      it_80292030
2:      mr      %r3, %r31
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        .org    0x80291CF4 - BASE
it_80291CF4:
        lwz     %r6, 0x2C(%r3)
        attrs
        lwz     %r0, 4(%r5)
        cmpw    %r4, %r0
        bgt     1f
        li      %r3, 0
        blr
1:      lwz     %r0, 8(%r5)
        slwi    %r0, %r0, 3
        cmpw    %r4, %r0
        bge     2f
        srawi   %r3, %r4, 3
        addze   %r3, %r3
        blr
2:      li      %r3, 9
        blr

        .org    0x80291D38 - BASE
it_80291D38:
        stwu    %r1, -32(%r1)
        cmplwi  %r4, 9
        bgt     1f
        lwz     %r6, 0x2C(%r3)
        attrs
        cost    %r3, %r4, 24
1:      addi    %r1, %r1, 32
        blr

        .org    0x80291DAC - BASE
it_80291DAC:
        stwu    %r1, -72(%r1)
        lwz     %r6, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r6)
        cmpwi   %r0, 0
        bgt     1f
        li      %r3, -1
        b       9f
1:      attrs
        lwz     %r0, 4(%r5)
        cmpw    %r4, %r0
        bgt     2f
        li      %r7, 0
        b       4f
2:      lwz     %r0, 8(%r5)
        slwi    %r0, %r0, 3
        cmpw    %r4, %r0
        bge     3f
        srawi   %r7, %r4, 3
        addze   %r7, %r7
        b       4f
3:      li      %r7, 9
4:      cost    %r8, %r7, 64
        lwz     %r0, 0xD4C(%r6)
        subf.   %r9, %r8, %r0
        blt     5f
        mr      %r3, %r7
        b       9f
5:      cmpwi   %r7, 0
        ble     9f
        mr      %r9, %r7
6:      cost    %r10, %r9, 64
        cmpw    %r0, %r10
        bne     7f
        mr      %r3, %r9
        b       9f
7:      subf.   %r10, %r10, %r0
        ble     8f
        addi    %r3, %r9, 1
        b       9f
8:      subi    %r9, %r9, 1
        cmpwi   %r9, 1
        bge     6b
9:      addi    %r1, %r1, 72
        blr

        .org    0x80291F14 - BASE
it_80291F14:
        stwu    %r1, -48(%r1)
        lwz     %r6, 0x2C(%r3)
        cmplwi  %r4, 9
        bgt     1f
        attrs
        cost    %r4, %r4, 40
1:      pay     %r4
        addi    %r1, %r1, 48
        blr

        .org    0x80291FA8 - BASE
it_80291FA8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        fmr     %f31, %f1
        mr      %r29, %r3
        mr      %r30, %r4
        mr      %r31, %r5
        mr      %r4, %r5
        bl      it_80291D38
        lwz     %r6, 0x2C(%r29)
        lwz     %r0, 0xD4C(%r6)
        subf.   %r0, %r3, %r0
        stw     %r0, 0xD4C(%r6)
        bge     1f
        li      %r0, 0
        stw     %r0, 0xD4C(%r6)
1:      lwz     %r3, 0x518(%r6)
        mr      %r4, %r30
        mr      %r5, %r31
        fmr     %f1, %f31
        bl      it_80298DEC
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x80292030 - BASE
it_80292030:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        bl      it_8026B390
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x80292118 - BASE
itVarlunt_UnkMotion3_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r4)
        cmpwi   %r0, 0
        beq     1f
        lis     %r4, 0x80292030@ha
        addi    %r4, %r4, 0x80292030@l
        bl      it_8026E15C
        li      %r3, 0
        b       9f
1:      bl      it_8026DF34
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
