# The bressa egg's functions at their guest addresses, written from their
# steps: the same loads, stores, compares and guest calls in the same
# order, frames of the sizes given. Constants are read through r2 from words
# the test writes; callees are linked by address. The GObj is kept in r31
# and the item in r30.
        .text
        .set    BASE, 0x802EFA44
        .set    ZERO, 0x700             # 0.0
        .set    MINUS_ONE, 0x704        # -1.0

        .include "item_kind_small_bodies.inc"

        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm
        .macro  leave size
        lwz     %r0, \size + 4(%r1)
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm
        .macro  state n, flags
        mr      %r3, %r31
        li      %r4, \n
        li      %r5, \flags
        bl      Item_80268E5C
        .endm
        # Bounce: state 1, the speed turned, the upward speed of the block
        # (r3 still the GObj).
        .macro  turn_up
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        stw     %r4, 8(%r1)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 8(%r1)
        lfs     %f0, 0x40(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 8(%r4)
        stfs    %f0, 0x44(%r30)
        .endm

        .macro  hit
        enter   40
        lwz     %r0, 0xDF4(%r30)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        bne     5f
        li      %r3, 1232
        mr      %r4, %r31
        addi    %r5, %r30, 0x4C
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r30
        li      %r4, 244
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        lwz     %r4, 0x2C(%r31)
        lwz     %r4, 0xC4(%r4)
        lwz     %r4, 4(%r4)
        stw     %r4, 12(%r1)
        lwz     %r3, 16(%r4)
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     4f
        lwz     %r4, 12(%r1)
        mr      %r3, %r31
        lwz     %r5, 12(%r4)
        li      %r4, 0
        li      %r6, 0
        bl      it_8026F3D4
        li      %r3, 1
        b       9f
4:      mr      %r3, %r31
        bl      it_802EFD84
        b       8f
5:      turn_up
8:      li      %r3, 0
9:      leave   40
        .endm

        at      0x802EFA44, it_802EFA44
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        cmplwi  %r3, 0
        beq     9f
        fmr     %f31, %f1
        li      %r3, 236
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        bl      it_8027B5B0
        mr.     %r31, %r3
        beq     9f
        lwz     %r30, 0x2C(%r31)
        stfs    %f31, 0x2C(%r30)
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        li      %r4, 1
        bne     1f
        li      %r4, -1
1:      addi    %r3, %r30, 0x378
        bl      mpCollSetFacingDir
        lbz     %r0, 0xDD0(%r30)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0xDD0(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xD40(%r30)
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
        mr      %r3, %r30
        bl      it_80279BBC
        lbz     %r0, 0xDD0(%r30)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     2f
        mr      %r3, %r31
        bl      it_802756E0
2:      mr      %r3, %r31
        bl      it_802EFB0C
9:      lwz     %r0, 124(%r1)
        lfd     %f31, 112(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

        at      0x802EFB0C, it_802EFB0C
        enter   32
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        stw     %r4, 8(%r1)
        bl      it_8026B390
        lwz     %r4, 8(%r1)
        lfs     %f1, 4(%r4)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        state   0, 2
        leave   32

        at      0x802EFB80, itBressaegg_UnkMotion0_Coll
        enter24
        bl      it_8026DAA8
        rlwinm. %r0, %r3, 0, 28, 31
        beq     1f
        mr      %r3, %r31
        bl      it_802EFCC0
1:      li      %r3, 0
        leave24

        at      0x802EFC7C, itBressaegg_UnkMotion3_Coll
        enter24
        bl      it_8026DA08
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      it_2725_Logic28_DmgDealt
1:      leave24

        at      0x802EFCC0, it_802EFCC0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        stw     %r4, 8(%r1)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r4, 8(%r1)
        lfs     %f0, 0x40(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 8(%r4)
        stfs    %f0, 0x44(%r31)
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        at      0x802EFD84, it_802EFD84
        enter   24
        bl      it_8026BB44
        mr      %r3, %r31
        bl      it_80272C08
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      it_8026BD24
        mr      %r3, %r31
        bl      it_8027518C
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r30)
        stfs    %f0, 0x44(%r30)
        li      %r0, 1
        stw     %r0, 0xDF4(%r30)
        state   4, 2
        leave   24

        at      0x802EFE28, it_2725_Logic28_DmgDealt
        hit
        at      0x802EFF1C, it_2725_Logic28_Clanked
        hit
        at      0x802F0010, it_2725_Logic28_HitShield
        hit
        at      0x802F0104, it_2725_Logic28_Reflected
        hit

        at      0x802F01F8, itBressaEgg_Logic28_ShieldBounced
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 3
        bne     1f
        bl      itColl_BounceOffShield
1:      li      %r3, 0
        leave8

        at      0x802F022C, it_802F022C
        hit
