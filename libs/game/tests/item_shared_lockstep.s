# The callbacks that many item kinds share, each at the guest addresses of
# two kinds that register it, written from their steps; the gravity
# callback the same way. Every routine keeps its return address in an
# 8-byte frame, the flight physics the object in r31 in a 24-byte one.
        .text
        .set    BASE, 0x80284C10
        .set    SDA, 0x804DB6A0

        .macro  enter8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        .endm
        .macro  leave8
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        .macro  entered_air
        enter8
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        leave8
        .endm

        .macro  thrown_hit
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 3
        bne     1f
        bl      itColl_BounceOffVictim
1:      li      %r3, 0
        leave8
        .endm

        # A service's call whose r3 result is the routine's.
        .macro  passes_on service
        enter8
        bl      \service
        leave8
        .endm

        .macro  clank
        enter8
        bl      itColl_BounceOffVictim
        li      %r3, 0
        leave8
        .endm

        .macro  flight_physics
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r4, 0x804D6D28 - SDA(%r13)
        lfs     %f1, 0x68(%r4)
        mr      %r3, %r31
        bl      it_80274658
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

        .macro  gravity
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        leave8
        .endm

        .macro  at addr, name
        .org    \addr - BASE
        .globl  \name
\name:
        .endm

        at      0x80284C10, itBat_Logic11_EnteredAir
        entered_air
        at      0x80284C78, itBat_Logic11_DmgDealt
        thrown_hit
        at      0x80284CAC, itBat_Logic11_Reflected
        passes_on it_80273030
        at      0x80284CCC, itBat_Logic11_Clanked
        clank
        at      0x80284CF0, itBat_Logic11_HitShield
        clank
        at      0x80284D14, itBat_Logic11_ShieldBounced
        passes_on itColl_BounceOffShield
        at      0x80284D34, itBat_Logic11_EvtUnk
        passes_on it_8026B894

        at      0x8028578C, itSword_UnkMotion3_Phys
        flight_physics
        at      0x80285FAC, itSword_Logic12_DmgDealt
        thrown_hit
        at      0x80285FE0, itSword_Logic12_Reflected
        passes_on it_80273030
        at      0x80286000, itSword_Logic12_Clanked
        clank
        at      0x80286024, itSword_Logic12_HitShield
        clank
        at      0x80286048, itSword_Logic12_ShieldBounced
        passes_on itColl_BounceOffShield
        at      0x80286068, itSword_Logic12_EvtUnk
        passes_on it_8026B894

        at      0x80288F2C, itEgg_UnkMotion1_Phys
        gravity

        at      0x8028A4E8, itKusudama_UnkMotion2_Phys
        gravity
        at      0x8028A93C, itKusudama_Logic4_PickedUp
        entered_air
        at      0x8028A9B4, itKusudama_UnkMotion6_Phys
        flight_physics
