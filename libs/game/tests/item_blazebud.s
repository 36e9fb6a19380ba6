# The fire-shooting item's functions at their guest addresses, written from
# their steps: the same loads, stores, compares and guest calls in the same
# order, frames of the sizes given. Constants are read through r2 from words
# the test writes; callees are linked by address. Functions with a frame of
# 32 or 40 bytes keep the GObj in r30 and the item in r31.
        .text
        .set    BASE, 0x80292D48
        .set    ZERO, 0x700             # 0.0
        .set    MINUS_ONE, 0x704        # -1.0
        .set    MUZZLE_Y, 0x708         # 5.5
        .set    MUZZLE_Z, 0x70C         # 2.5
        .set    DESC, 0x0C              # the spawn descriptor in the spawn's frame

        .include "item_kind_small_bodies.inc"

        # r31 = item, r30 = GObj (and r29 with three)
        .macro  enter size, saved=2
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        .if     \saved > 2
        stw     %r29, \size - 12(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm
        .macro  leave size, saved=2
        lwz     %r0, \size + 4(%r1)
        .if     \saved > 2
        lwz     %r29, \size - 12(%r1)
        .endif
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # The fire check every animation callback opens with.
        .macro  fire_check
        lwz     %r0, 0x24(%r31)
        cmplwi  %r0, 7
        bgt     9f
        cmpwi   %r0, 4
        bne     8f
        lwz     %r0, 0xD4C(%r31)
        cmpwi   %r0, 0
        bgt     9f
8:      mr      %r3, %r30
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0xDD8(%r31)
9:
        .endm

        .macro  enter_when_ended state
        enter   24
        fire_check
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        leave   24
        .endm

        at      0x80292D48, it_80292D48
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        li      %r0, 25
        stw     %r0, DESC + 0x08(%r1)
        lwz     %r4, 0(%r3)
        lwz     %r0, 4(%r3)
        stw     %r4, DESC + 0x20(%r1)
        stw     %r0, DESC + 0x24(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, DESC + 0x28(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, DESC + 0x28(%r1)
        lwz     %r4, DESC + 0x20(%r1)
        lwz     %r0, DESC + 0x24(%r1)
        stw     %r4, DESC + 0x14(%r1)
        stw     %r0, DESC + 0x18(%r1)
        lwz     %r0, DESC + 0x28(%r1)
        stw     %r0, DESC + 0x1C(%r1)
        lfs     %f1, MINUS_ONE(%r2)
        stfs    %f1, DESC + 0x38(%r1)
        li      %r0, 0
        sth     %r0, DESC + 0x3C(%r1)
        stfs    %f0, DESC + 0x34(%r1)
        stfs    %f0, DESC + 0x30(%r1)
        stfs    %f0, DESC + 0x2C(%r1)
        stw     %r0, DESC + 0x00(%r1)
        lwz     %r0, DESC + 0x00(%r1)
        stw     %r0, DESC + 0x04(%r1)
        lbz     %r0, DESC + 0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, DESC + 0x44(%r1)
        li      %r0, 0
        stw     %r0, DESC + 0x40(%r1)
        addi    %r3, %r1, DESC
        bl      Item_80268B18
        mr.     %r31, %r3
        beq     1f
        bl      it_80292FF0
1:      mr      %r3, %r31
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        at      0x80292E04, itBlazebud_Logic25_Spawned
        enter   32
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0(%r4)
        stw     %r0, 0xD4C(%r31)
        bl      Item_8026AE60
        stw     %r3, 0xAC4(%r31)
        li      %r0, 0
        stw     %r0, 0xDD4(%r31)
        stw     %r0, 0xDD8(%r31)
        mr      %r3, %r30
        bl      it_8029313C
        leave   32

        at      0x80292E64, it_80292E64
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 2
        beq     1f
        cmpwi   %r0, 5
        bne     2f
1:      li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
2:      leave8

        at      0x80292EAC, it_80292EAC
        enter8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 3
        beq     1f
        cmpwi   %r0, 4
        bne     2f
1:      li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
2:      leave8

        at      0x80292EF8, it_80292EF8
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0(%r4)
        lfs     %f0, MUZZLE_Y(%r2)
        stfs    %f0, 4(%r4)
        lfs     %f0, MUZZLE_Z(%r2)
        stfs    %f0, 8(%r4)
        blr

        at      0x80292F14, it_80292F14
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r29, %r4
        fmr     %f31, %f1
        lwz     %r0, 0xD4C(%r31)
        cmpwi   %r0, 0
        ble     3f
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r5, 0xBBC(%r31)
        lwz     %r5, 0x10(%r5)
        li      %r3, 1139
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0xDD8(%r31)
1:      lwz     %r3, 0xD4C(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xD4C(%r31)
        lwz     %r3, 0x518(%r31)
        mr      %r4, %r29
        lwz     %r5, 0xAC4(%r31)
        frsp    %f1, %f31
        bl      it_802996D0
        lwz     %r3, 0xDD4(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0xDD4(%r31)
        lwz     %r3, 0xDD4(%r31)
        li      %r0, 6
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf    %r0, %r4, %r3
        stw     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     3f
        bl      Item_8026AE60
        stw     %r3, 0xAC4(%r31)
3:      lwz     %r0, 44(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x80293040, itBlazebud_UnkMotion0_Anim
        enter   32, 3
        fire_check
        lbz     %r0, 0xDC8(%r31)
        rlwinm  %r29, %r0, 0, 26, 26
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        cmpwi   %r29, 0
        beq     1f
        mr      %r3, %r30
        bl      it_80274F10
        mr      %r3, %r30
        bl      it_8026BE28
1:      li      %r3, 0
        leave   32, 3

        at      0x8029310C, itBlazebud_UnkMotion0_Phys
        blr

        at      0x80293110, itBlazebud_UnkMotion0_Coll
        enter8
        lis     %r4, it_8029313C@ha
        addi    %r4, %r4, it_8029313C@l
        bl      it_8026D62C
        li      %r3, 0
        leave8

        at      0x8029313C, it_8029313C
        state_change 1, 2

        at      0x80293164, itBlazebud_UnkMotion6_Anim
        enter_when_ended 1

        at      0x80293240, itBlazebud_UnkMotion1_Coll
        air_coll it_80292FF0

        at      0x80293284, itBlazebud_Logic25_PickedUp
        state_change 2, 2

        at      0x802932AC, itBlazebud_UnkMotion5_Anim
        enter   32, 3
        fire_check
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 3
        beq     1f
        cmpwi   %r0, 4
        beq     1f
        cmpwi   %r0, 2
        beq     2f
        cmpwi   %r0, 5
        beq     2f
        b       4f
1:      li      %r29, 4
        b       3f
2:      li      %r29, 2
3:      mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, 2
        bl      Item_80268E5C
4:      li      %r3, 0
        leave   32, 3

        at      0x802933C0, itBlazebud_UnkMotion5_Phys
        blr

        at      0x802933C4, itBlazebud_Logic25_Dropped
        state_change 6, 2

        at      0x802933EC, itBlazebud_Logic25_Thrown
        state_change 6, 2

        at      0x80293444, itBlazebud_UnkMotion6_Coll
        air_coll it_80292FF0

        at      0x80293488, itBlazebud_Logic25_DmgDealt
        bounce
        at      0x802934AC, itBlazebud_Logic25_Clanked
        bounce
        at      0x802934D0, itBlazebud_Logic25_HitShield
        bounce

        at      0x802934F4, itBlazebud_Logic25_Reflected
        one_call it_80273030

        at      0x80293514, itBlazebud_Logic25_ShieldBounced
        one_call itColl_BounceOffShield

        at      0x80293534, itBlazebud_Logic25_EnteredAir
        state_change 7, 2

        at      0x8029355C, itBlazebud_UnkMotion7_Anim
        enter_when_ended 7

        at      0x80293608, itBlazebud_UnkMotion7_Phys
        blr

        at      0x8029360C, itBlazebud_UnkMotion7_Coll
        enter8
        lis     %r4, it_80292FF0@ha
        addi    %r4, %r4, it_80292FF0@l
        lis     %r5, it_8029313C@ha
        addi    %r5, %r5, it_8029313C@l
        bl      it_8026E8C4
        li      %r3, 0
        leave8

        at      0x80293640, itBlazebud_Logic25_EvtUnk
        one_call it_8026B894
