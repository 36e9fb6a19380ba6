# The grapple launch, written from its steps at its guest address; every
# callee is a host stand-in.
        .set    BASE, 0x802B7C18
        # The single at r2 - 0x2948.
        .set    kZero, 0x804DD098

        .text
        .globl  it_802B7C18

        .org    0x802B7C18 - BASE
it_802B7C18:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stmw    %r24, 120(%r1)
        mr      %r27, %r3
        lwz     %r31, 0x2C(%r27)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 357
        beq     1f
        cmpwi   %r0, 358
        beq     1f
        cmpwi   %r0, 212
        beq     1f
        cmpwi   %r0, 214
        beq     1f
        li      %r3, 0
        b       9f
1:      li      %r0, 96
        stw     %r0, 52(%r1)
        li      %r25, 0
        li      %r26, 1
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 76(%r1)
        stw     %r0, 80(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 84(%r1)
        lwz     %r3, 76(%r1)
        lwz     %r0, 80(%r1)
        stw     %r3, 64(%r1)
        stw     %r0, 68(%r1)
        lwz     %r0, 84(%r1)
        stw     %r0, 72(%r1)
        lis     %r3, kZero@ha
        lfs     %f0, kZero@l(%r3)
        stfs    %f1, 100(%r1)
        sth     %r25, 104(%r1)
        stfs    %f0, 96(%r1)
        stfs    %f0, 92(%r1)
        stfs    %f0, 88(%r1)
        stw     %r27, 44(%r1)
        lwz     %r0, 44(%r1)
        stw     %r0, 48(%r1)
        lbz     %r0, 112(%r1)
        rlwimi  %r0, %r26, 7, 24, 24
        stb     %r0, 112(%r1)
        addi    %r3, %r1, 44
        bl      Item_80268B18
        mr.     %r30, %r3
        bne     2f
        mr      %r3, %r30
        b       9f
2:      lwz     %r29, 0x2C(%r30)
        lwz     %r28, 0x28(%r30)
        lwz     %r3, 0xC4(%r29)
        lwz     %r24, 4(%r3)
        stb     %r25, 0xDE8(%r29)
        lbz     %r0, 0x2240(%r31)
        cmplwi  %r0, 4
        bge     3f
        stb     %r25, 0xDEA(%r29)
        stb     %r25, 0x2240(%r31)
        b       5f
3:      lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     4f
        li      %r0, 1
        stb     %r0, 0xDEA(%r29)
        b       5f
4:      li      %r0, 2
        stb     %r0, 0xDEA(%r29)
5:      lwz     %r0, 0x10(%r31)
        li      %r25, 0
        cmpwi   %r0, 357
        bne     6f
        li      %r25, 1
6:      mr      %r3, %r27
        li      %r4, 51
        bl      ftLib_GetPartJObj
        mr      %r4, %r3
        lfs     %f1, 0x38(%r31)
        mr      %r3, %r29
        mr      %r5, %r25
        bl      it_802B75FC
        cmplwi  %r3, 0
        bne     7f
        mr      %r3, %r30
        bl      Item_8026A8EC
        li      %r3, 0
        b       9f
7:      lwz     %r6, 0xAC(%r24)
        cmpwi   %r6, 0
        beq     71f
        lwz     %r6, 0(%r6)
71:     lwz     %r5, 0xA8(%r24)
        cmpwi   %r5, 0
        beq     72f
        lwz     %r5, 0(%r5)
72:     lwz     %r4, 0xA4(%r24)
        cmpwi   %r4, 0
        beq     73f
        lwz     %r4, 0(%r4)
73:     lwz     %r3, 0x10(%r28)
        bl      TUL_JObjAddAnimAll
        lwz     %r3, 0x10(%r28)
        lis     %r4, kZero@ha
        lfs     %f1, kZero@l(%r4)
        bl      TUL_JObjReqAnimAll
        stw     %r27, 0xDDC(%r29)
        lwz     %r6, 0xDD4(%r29)
        lwz     %r6, 0x1D0(%r6)
        lwz     %r0, 0x28(%r6)
        stw     %r0, 0xDE0(%r29)
        lwz     %r0, 0xDE0(%r29)
        lwz     %r6, 0x5E8(%r31)
        stw     %r0, 0x8B0(%r6)
        mr      %r3, %r30
        mr      %r4, %r27
        li      %r5, 51
        bl      Item_8026AB54
        mr      %r3, %r30
        bl      it_802A2428
        mr      %r3, %r30
9:      lmw     %r24, 120(%r1)
        lwz     %r0, 156(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr
