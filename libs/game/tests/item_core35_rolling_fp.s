# The map library's rolling on slopes, written from its steps at its guest
# addresses. Constants come from small data at addresses of the test's
# choosing: 0.0f, 1.0f, -1.0f, 0.00001f, 0.85f, then 0.5 and 3.0 as doubles.
        .set    SDA, 0x804DF9E0
        .set    K_ZERO, 0x804DE200 - SDA
        .set    K_ONE, 0x804DE204 - SDA
        .set    K_MINUS1, 0x804DE208 - SDA
        .set    K_TINY, 0x804DE20C - SDA
        .set    K_SPIN, 0x804DE210 - SDA
        .set    K_HALF, 0x804DE218 - SDA
        .set    K_THREE, 0x804DE220 - SDA
        .include "item_map_library_guest.inc"

        # Stores 0.0 at +0x8C, then at +0x88 of the item.
        .macro  clear_pull
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x8C(%r31)
        stfs    %f0, 0x88(%r31)
        .endm

        .macro  common reg
        lis     \reg, 0x804D
        lwz     \reg, 0x6D28(\reg)
        .endm

        .text
        .globl  it_80277040
it_80277040:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xCC(%r31)
        lfs     %f1, 0x50(%r29)
        lfs     %f0, 0x50(%r29)
        lfs     %f2, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f2
        bnl     1f
        fneg    %f0, %f1
1:
        lfs     %f1, K_TINY(%r2)
        fcmpo   %cr0, %f0, %f1
        bnl     2f
        clear_pull
        li      %r3, 0
        b       9f
2:
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, K_ONE(%r2)
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x20(%r1)
        stfs    %f1, 0x24(%r1)
        lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0x3F
        beq     3f
        copy12  %r1, 0x5C, %r31, 0x4E0
3:
        lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     3f
        copy12  %r1, 0x5C, %r31, 0x4F4
3:
        lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0x6000
        beq     3f
        copy12  %r1, 0x5C, %r31, 0x508
3:
        lwz     %r0, 0x4AC(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     3f
        copy12  %r1, 0x5C, %r31, 0x4CC
3:
        copy12  %r31, 0x94, %r31, 0x88
        addi    %r3, %r1, 0x5C
        addi    %r4, %r1, 0x20
        bl      lbVector_AngleXY
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     4f
        fneg    %f1, %f1
4:
        common  %r3
        lfs     %f0, 0xC0(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     5f
        clear_pull
        li      %r3, 0
        b       9f
5:
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, K_MINUS1(%r2)
        stfs    %f0, 0x58(%r1)
        stfs    %f0, 0x50(%r1)
        stfs    %f1, 0x54(%r1)
        addi    %r3, %r1, 0x5C
        addi    %r4, %r1, 0x50
        addi    %r5, %r1, 0x44
        bl      lbVector_CrossprodNormalized
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x5C
        addi    %r5, %r1, 0x38
        bl      lbVector_CrossprodNormalized
        lfs     %f2, 0x50(%r29)
        lfs     %f0, 0x94(%r31)
        fdivs   %f31, %f0, %f2
        lfs     %f0, 0x98(%r31)
        fdivs   %f30, %f0, %f2
        lfs     %f0, 0x38(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x88(%r31)
        lfs     %f0, 0x3C(%r1)
        lfs     %f2, 0x50(%r29)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x8C(%r31)
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r1, 0x08
        bl      it_80276408
        addi    %r3, %r1, 0x08
        addi    %r4, %r31, 0xAC
        bl      lbVector_Angle
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     6f
        fneg    %f1, %f1
6:
        common  %r3
        lfs     %f0, 0xC4(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     7f
        lwz     %r3, 0xC30(%r31)
        lwz     %r0, 0xC2C(%r31)
        cmplw   %r3, %r0
        bne     7f
        li      %r0, 2
        stw     %r0, 0xD5C(%r31)
        li      %r3, 1
        b       9f
7:
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x94(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     8f
        lfs     %f1, 0x98(%r31)
        fcmpu   %cr0, %f1, %f0
        bne     8f
        li      %r3, 1
        b       9f
8:
        # sign(v) < 0 as 1, else 0, for C2.x against px and C2.y against py
        li      %r4, 0
        li      %r5, 0
        lfs     %f1, 0x38(%r1)
        fcmpo   %cr0, %f1, %f0
        bnl     10f
        li      %r4, 1
10:
        fcmpo   %cr0, %f31, %f0
        bnl     11f
        li      %r5, 1
11:
        cmplw   %r4, %r5
        bne     14f
        li      %r4, 0
        li      %r5, 0
        lfs     %f1, 0x3C(%r1)
        fcmpo   %cr0, %f1, %f0
        bnl     12f
        li      %r4, 1
12:
        fcmpo   %cr0, %f30, %f0
        bnl     13f
        li      %r5, 1
13:
        cmplw   %r4, %r5
        bne     14f
        li      %r3, 1
        b       9f
14:
        lwz     %r3, 0xD58(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0xD58(%r31)
        lwz     %r0, 0xD58(%r31)
        common  %r3
        lwz     %r3, 0x38(%r3)
        cmplw   %r0, %r3
        bge     15f
        li      %r3, 1
        b       9f
15:
        li      %r0, 0
        stw     %r0, 0xD58(%r31)
        clear_pull
        li      %r3, 0
9:
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        addi    %r1, %r1, 144
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_80277040 > 0x8027737C - 0x80277040
        .error  "the slope pull runs into the next function"
        .endif

        .org    0x8027737C - 0x80277040
        .globl  it_8027737C
it_8027737C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDCB(%r31)
        andi.   %r0, %r0, 0x01
        beq     9f
        lwz     %r0, 0xD5C(%r31)
        cmpwi   %r0, 0
        beq     9f
        addi    %r3, %r31, 0x88
        addi    %r4, %r31, 0x7C
        addi    %r5, %r31, 0x7C
        bl      PSVECAdd
        lwz     %r3, 0xCC(%r31)
        .irp    off, 0x7C, 0x80
        lfs     %f0, \off(%r31)
        lfs     %f1, 0x54(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r31)
        .endr
        squared_xy %r31, 0x7C
        root_if_positive 0x18
        common  %r28
        lfs     %f0, 0xC8(%r28)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        addi    %r3, %r31, 0x7C
        bl      lbVector_NormalizeXY
        lfs     %f1, 0xC8(%r28)
        .irp    off, 0x7C, 0x80
        lfs     %f0, \off(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r31)
        .endr
2:
        squared_xy %r31, 0x7C
        lfs     %f0, 0xCC(%r28)
        fcmpo   %cr0, %f1, %f0
        bnl     3f
        lbz     %r0, 0xDCB(%r31)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0xDCB(%r31)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x80(%r31)
        stfs    %f0, 0x7C(%r31)
        b       9f
3:
        mr      %r3, %r30
        addi    %r4, %r31, 0x7C
        bl      it_802775F0
        mr      %r3, %r30
        bl      it_80274A64
        addi    %r3, %r31, 0x7C
        mr      %r4, %r29
        addi    %r5, %r1, 0x1C
        bl      PSVECAdd
        copy12  %r29, 0, %r1, 0x1C
9:
        lmw     %r28, 40(%r1)
        addi    %r1, %r1, 56
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_8027737C > 0x80277544 - 0x8027737C
        .error  "the rolling motion runs into the next function"
        .endif

        .org    0x80277544 - 0x80277040
        .globl  it_80277544
it_80277544:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xD5C(%r31)
        cmpwi   %r0, 0
        beq     8f
        bl      it_80277040
        cmpwi   %r3, 0
        beq     9f
        addi    %r3, %r31, 0x40
        addi    %r4, %r31, 0x70
        addi    %r5, %r1, 0x10
        bl      PSVECAdd
        squared_xy %r1, 0x10
        common  %r3
        lfs     %f0, 0xCC(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     1f
        lwz     %r0, 0xD5C(%r31)
        cmpwi   %r0, 2
        li      %r0, 0
        bne     8f
1:
        lbz     %r0, 0xDCB(%r31)
        ori     %r0, %r0, 0x01
        stb     %r0, 0xDCB(%r31)
        li      %r0, 1
        stw     %r0, 0xD5C(%r31)
8:
        mr      %r3, %r0
9:
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_80277544 > 0x802775F0 - 0x80277544
        .error  "the roll start runs into the next function"
        .endif

        .org    0x802775F0 - 0x80277040
        .globl  it_802775F0
it_802775F0:
        stwu    %r1, -32(%r1)
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x34(%r5)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        squared_xy %r4, 0
        root_if_positive 0x0C
        lfs     %f0, 0xC20(%r5)
        fdivs   %f1, %f1, %f0
        lfs     %f0, K_SPIN(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xD3C(%r5)
        lfs     %f1, 0(%r4)
        lfs     %f2, 0x2C(%r5)
        lfs     %f0, K_ZERO(%r2)
        li      %r6, 0
        li      %r7, 0
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        li      %r6, 1
2:
        fcmpo   %cr0, %f2, %f0
        bnl     3f
        li      %r7, 1
3:
        cmplw   %r6, %r7
        beq     4f
        lfs     %f0, 0xD3C(%r5)
        fneg    %f0, %f0
        stfs    %f0, 0xD3C(%r5)
4:
        lbz     %r0, 0xDCB(%r5)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     9f
        lfs     %f1, 0x2C(%r5)
        fneg    %f1, %f1
        lfs     %f0, 0xD3C(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xD3C(%r5)
9:
        addi    %r1, %r1, 32
        blr
        .if     . - it_802775F0 > 0x8027770C - 0x802775F0
        .error  "the spin runs into the next function"
        .endif
