# The walking shell enemy written from its steps at its guest addresses: the
# damage received, the walk entry, the walk physics, the fall entry, the
# hurt entry, the hurt landing, the defeat animation that leaves a shell and
# the turn animation. The constants lie in the small data the test fills
# (offsets from r2 below).
        .set    BASE, 0x802DC774
        .set    ONE, 0x7000
        .set    ZERO, 0x7004
        .set    MINUS_ONE, 0x7008
        .set    FIVE, 0x700C
        .set    SIGNED_BIAS, 0x7010
        .set    FIFTH_DOUBLE, 0x7018
        .set    FIFTH, 0x7020
        .set    DEGREES, 0x7024
        .set    TENTH, 0x7028

        .macro  at addr
        .org    \addr - BASE
        .endm

# r31 the GObj, r30 the item record, r29 the attribute block, r28 its
# second block; the registers from r28 up are kept.
        .macro  frame size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r28, \size-16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r28, 0(%r29)
        .endm

        .macro  unframe size
        lwz     %r0, \size+4(%r1)
        lmw     %r28, \size-16(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  call fn
        mr      %r3, %r31
        bl      \fn
        .endm

# mpCollSetFacingDir with -1 for a facing of exactly -1.0, else 1.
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

# The walk entry's steps.
        .macro  walk
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r28, 0(%r29)
        lfs     %f0, 0x2C(%r30)
        lfs     %f1, 4(%r28)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        coll_facing
        call    it_802756E0
        lwz     %r0, 0xDF4(%r30)
        cmpwi   %r0, 0
        bne     .Lwk\@
        lfs     %f0, 8(%r29)
        lwz     %r28, 0(%r29)
        lfs     %f1, 4(%r28)
        fdivs   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xDF4(%r30)
.Lwk\@:
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      it_802DD4A8
        .endm

        .text
        .globl  itZunkle_Logic3_DmgReceived
itZunkle_Logic3_DmgReceived:
        frame   56
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x30(%r30)
        call    it_8027CBFC
        lwz     %r0, 0xC9C(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, SIGNED_BIAS(%r2)
        fsubs   %f0, %f0, %f2
        fadds   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 0xC9C(%r30)
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 10
        bne     1f
        call    it_802DD78C
        b       3f
1:      lwz     %r0, 0xC9C(%r30)
        lwz     %r3, 0(%r28)
        cmpw    %r0, %r3
        ble     2f
        call    it_802DCFBC
        b       3f
2:      call    it_802DCCCC
3:      li      %r3, 0
        unframe 56

        at      0x802DC990
        .globl  it_802DC990
it_802DC990:
        frame   40
        walk
        unframe 40

        at      0x802DCAA4
        .globl  itZunkle_UnkMotion2_Phys
itZunkle_UnkMotion2_Phys:
        frame   32
        lwz     %r3, 0xDF4(%r30)
        cmpwi   %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, 0xDF4(%r30)
        b       2f
1:      call    it_802DD290
2:      mr      %r3, %r31
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     3f
        call    it_802DD290
3:      addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0x4CC
        lfs     %f1, 0x2C(%r30)
        bl      it_8027C8D0
        mr      %r3, %r31
        lfs     %f1, 0x2C(%r30)
        lfs     %f2, FIVE(%r2)
        bl      it_8027C0A8
        unframe 32

        at      0x802DCB9C
        .globl  it_802DCB9C
it_802DCB9C:
        frame   32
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
        ble     1f
        fcmpo   %cr0, %f2, %f0
        blt     2f
1:      fcmpo   %cr0, %f1, %f0
        bge     3f
        fcmpo   %cr0, %f2, %f0
        ble     3f
2:      fneg    %f0, %f1
        stfs    %f0, 0x2C(%r30)
        coll_facing
3:      mr      %r3, %r31
        li      %r4, 4
        li      %r5, 2
        bl      it_802DD4A8
        unframe 32

        at      0x802DCCCC
        .globl  it_802DCCCC
it_802DCCCC:
        frame   24
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        call    it_80275474
        mr      %r3, %r31
        addi    %r4, %r30, 0x40
        bl      it_8027B798
        lfs     %f1, 0x44(%r30)
        lfd     %f0, FIFTH_DOUBLE(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        lfs     %f0, FIFTH(%r2)
        stfs    %f0, 0x44(%r30)
1:      mr      %r3, %r30
        bl      it_802762BC
        lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
        mr      %r3, %r31
        li      %r4, 7
        li      %r5, 2
        bl      it_802DD4A8
        unframe 24

        at      0x802DCEC4
        .globl  it_802DCEC4
it_802DCEC4:
        frame   48
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        call    it_802756E0
        lfs     %f1, 0xCCC(%r30)
        lfs     %f0, 0x2C(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     1f
        walk
        b       2f
1:      call    it_802DD2DC
2:      unframe 48

        at      0x802DD0A0
        .globl  itZunkle_UnkMotion5_Anim
itZunkle_UnkMotion5_Anim:
        frame   64
        call    it_80272C6C
        cmpwi   %r3, 0
        bne     8f
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r29, 0x28(%r31)
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D5660@ha
        addi    %r3, %r3, 0x804D5660@l
        li      %r4, 730
        lis     %r5, 0x804D5668@ha
        addi    %r5, %r5, 0x804D5668@l
        bl      __assert
1:      lfs     %f0, DEGREES(%r2)
        lfs     %f1, 0x20(%r29)
        fmuls   %f0, %f0, %f1
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, ONE(%r2)
        bge     2f
        lfs     %f2, MINUS_ONE(%r2)
2:      lwz     %r3, 0x4C(%r30)
        lwz     %r4, 0x50(%r30)
        lwz     %r5, 0x54(%r30)
        stw     %r3, 0x24(%r1)
        stw     %r4, 0x28(%r1)
        stw     %r5, 0x2C(%r1)
        lfs     %f0, 0x28(%r1)
        lfs     %f1, TENTH(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x28(%r1)
        fctiwz  %f0, %f2
        stfd    %f0, 0x10(%r1)
        lwz     %r5, 0x14(%r1)
        lwz     %r0, 0xE14(%r30)
        cmpwi   %r0, 1
        addi    %r4, %r1, 0x24
        lwz     %r3, 0xE14(%r30)
        ble     3f
        bl      it_802E0488
        b       4f
3:      bl      it_802E0100
4:      cmplwi  %r3, 0
        beq     5f
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDD8(%r30)
        stw     %r0, 0xDD8(%r4)
        li      %r0, -1
        stw     %r0, 0xDD8(%r30)
5:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      unframe 64

        at      0x802DD328
        .globl  itZunkle_UnkMotion3_Anim
itZunkle_UnkMotion3_Anim:
        frame   48
        lwz     %r0, 0xDFC(%r30)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        coll_facing
1:      lwz     %r3, 0xDFC(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xDFC(%r30)
        call    it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        call    it_8026D5CC
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        walk
2:      li      %r3, 0
        unframe 48
