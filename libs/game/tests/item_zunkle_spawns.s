# The walking shell enemy's creation and floor probe and the two shells'
# spawns written from their steps at their guest addresses. The constants
# lie in the small data the test fills (offsets from r2 below).
        .set    BASE, 0x802DD7F0
        .set    ZERO, 0x7004
        .set    MINUS_ONE, 0x7008
        .set    FIVE, 0x700C
        .set    SIGNED_BIAS, 0x7010
        .set    HALF_PI, 0x7018
        .set    TEN, 0x7020

        .macro  at addr
        .org    \addr - BASE
        .endm

# r27 to r31 kept; f31 kept at \size-28.
        .macro  frame size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r27, \size-20(%r1)
        stfd    %f31, \size-28(%r1)
        .endm

        .macro  unframe size
        lwz     %r0, \size+4(%r1)
        lmw     %r27, \size-20(%r1)
        lfd     %f31, \size-28(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

# mpCollSetFacingDir for the item in r30: -1 for a facing of exactly -1.0.
        .macro  coll_facing
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        li      %r4, 1
        bne     .Lcf\@
        li      %r4, -1
.Lcf\@:
        addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        .endm

# The facing from the signed integer in \reg, stored at +0x2C of r30.
        .macro  facing_from reg
        xoris   %r0, \reg, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r30)
        .endm

        .macro  enter state, flags=2
        mr      %r3, %r27
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        .endm

        .macro  hook addr
        mr      %r3, %r27
        bl      it_80274CAC
        lis     %r0, \addr@h
        ori     %r0, %r0, \addr@l
        stw     %r0, 0xD30(%r30)
        .endm

        .macro  assert line, text
        lis     %r3, 0x804D5660@ha
        addi    %r3, %r3, 0x804D5660@l
        li      %r4, \line
        lis     %r5, \text@ha
        addi    %r5, %r5, \text@l
        bl      __assert
        .endm

        .text
        .globl  it_802DD7F0
it_802DD7F0:
        frame   88
        mr      %r31, %r3
        mr      %r28, %r6
        li      %r3, 211
        mr      %r6, %r5
        li      %r5, 0
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r27, %r3
        beq     9f
        lwz     %r30, 0x2C(%r27)
        facing_from %r28
        coll_facing
        lfd     %f1, HALF_PI(%r2)
        lfs     %f0, 0x2C(%r30)
        fmul    %f0, %f1, %f0
        frsp    %f31, %f0
        lwz     %r29, 0x28(%r27)
        cmplwi  %r29, 0
        bne     1f
        assert  660, 0x804D5668
1:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     2f
        assert  661, 0x803F86A0
2:      stfs    %f31, 0x20(%r29)
        cmplwi  %r29, 0
        beq     3f
        lwz     %r0, 0x14(%r29)
        andis.  %r12, %r0, 0x0200
        bne     3f
        andis.  %r12, %r0, 0x0080
        bne     21f
        andi.   %r12, %r0, 0x40
        bne     3f
21:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
3:      stw     %r31, 0xE14(%r30)
        lwz     %r0, 0xE14(%r30)
        cmpwi   %r0, 2
        bne     4f
        enter   0
        lwz     %r3, 0x28(%r27)
        bl      TUL_JObjAnimAll
4:      mr      %r3, %r27
        bl      it_802DDA84
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r30
        bl      it_802762B0
        mr      %r3, %r27
        bl      it_8027CAD8
        mr      %r3, %r27
        lfs     %f1, 0x2C(%r30)
        lfs     %f2, FIVE(%r2)
        bl      it_8027C0A8
        enter   1
        hook    0x802DC83C
        b       8f
5:      mr      %r3, %r30
        bl      it_802762BC
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 4(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        lfs     %f1, 0x2C(%r30)
        lfs     %f2, 0x70(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        fcmpo   %cr0, %f2, %f0
        blt     7f
6:      fcmpo   %cr0, %f1, %f0
        bge     71f
        fcmpo   %cr0, %f2, %f0
        ble     71f
7:      fneg    %f0, %f1
        stfs    %f0, 0x2C(%r30)
        coll_facing
71:     enter   4
        hook    0x802DC83C
8:      mr      %r3, %r27
9:      unframe 88

        at      0x802DDA84
        .globl  it_802DDA84
it_802DDA84:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x4C(%r30)
        lwz     %r4, 0x50(%r30)
        lwz     %r5, 0x54(%r30)
        stw     %r3, 0x37C(%r30)
        stw     %r4, 0x380(%r30)
        stw     %r5, 0x384(%r30)
        lwz     %r3, 0x37C(%r30)
        lwz     %r4, 0x380(%r30)
        lwz     %r5, 0x384(%r30)
        stw     %r3, 0x394(%r30)
        stw     %r4, 0x398(%r30)
        stw     %r5, 0x39C(%r30)
        lfs     %f0, 0x398(%r30)
        lfs     %f1, TEN(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x398(%r30)
        lfs     %f0, 0x380(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x380(%r30)
        addi    %r3, %r30, 0x378
        bl      mpColl_800471F8
        mr      %r31, %r3
        lwz     %r3, 0x37C(%r30)
        lwz     %r4, 0x380(%r30)
        lwz     %r5, 0x384(%r30)
        stw     %r3, 0x4C(%r30)
        stw     %r4, 0x50(%r30)
        stw     %r5, 0x54(%r30)
        li      %r3, 0
        cmpwi   %r31, 0
        beq     1f
        li      %r3, 1
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        at      0x802E0100
        .globl  it_802E0100
it_802E0100:
        frame   80
        mr      %r31, %r3
        mr      %r28, %r5
        lis     %r6, 0x803B86E8@ha
        addi    %r6, %r6, 0x803B86E8@l
        lwz     %r7, 0(%r6)
        lwz     %r8, 4(%r6)
        lwz     %r9, 8(%r6)
        stw     %r7, 40(%r1)
        stw     %r8, 44(%r1)
        stw     %r9, 48(%r1)
        li      %r3, 219
        li      %r5, 0
        addi    %r6, %r1, 40
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r27, %r3
        beq     9f
        lwz     %r30, 0x2C(%r27)
        facing_from %r28
        mr      %r3, %r27
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        coll_facing
        stw     %r31, 0xE10(%r30)
        mr      %r3, %r27
        bl      it_802DDA84
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r30
        bl      it_802762B0
        mr      %r3, %r27
        bl      it_80277040
        cmpwi   %r3, 0
        beq     3f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 11
        beq     8f
        cmpwi   %r0, 10
        beq     8f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xE20(%r30)
        stfs    %f0, 0xE24(%r30)
        stfs    %f0, 0xE28(%r30)
        lbz     %r0, 0xE1C(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xE1C(%r30)
        lbz     %r0, 0xDCB(%r30)
        ori     %r0, %r0, 0x01
        stb     %r0, 0xDCB(%r30)
        enter   9
        b       8f
3:      mr      %r3, %r27
        bl      it_8026B390
        mr      %r3, %r27
        bl      it_80275444
        mr      %r3, %r27
        bl      it_802754D4
        mr      %r3, %r27
        bl      it_802756E0
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0xE0C(%r30)
        enter   0
        lbz     %r0, 0xE1C(%r30)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xE1C(%r30)
        hook    0x802DFE7C
        b       8f
5:      mr      %r3, %r30
        bl      it_802762BC
        enter   1
        mr      %r3, %r27
        bl      it_80274C88
8:      mr      %r3, %r27
9:      unframe 80

        at      0x802E0488
        .globl  it_802E0488
it_802E0488:
        frame   64
        mr      %r31, %r3
        mr      %r28, %r5
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x20(%r1)
        li      %r3, 220
        li      %r5, 0
        addi    %r6, %r1, 0x18
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r27, %r3
        beq     9f
        lwz     %r30, 0x2C(%r27)
        facing_from %r28
        mr      %r3, %r27
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C56C
        stw     %r31, 0xE10(%r30)
        enter   12
        lwz     %r3, 0x28(%r27)
        bl      TUL_JObjAnimAll
        mr      %r3, %r27
        bl      it_802DDA84
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r30
        bl      it_802762B0
        mr      %r3, %r27
        bl      it_80277040
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r27
        bl      it_2725_Logic11_EnteredAir
        b       8f
3:      mr      %r3, %r27
        bl      it_802DE0F0
        b       8f
5:      mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r27
        bl      it_802DE320
8:      mr      %r3, %r27
9:      unframe 64
