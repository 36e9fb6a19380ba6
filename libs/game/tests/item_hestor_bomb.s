# The Hestor bomb's unit written from its steps at its guest addresses, for
# its lockstep test; its callees are host stand-ins.
        .set    BASE, 0x8029D968
        .include "item_hestor_bomb_guest.inc"

        .text
        .globl  it_8029D968, it_8029D9A4, it_8029DB5C, it_8029DD58, it_8029DEB0
        .globl  itHestorbomb_UnkMotion0_Anim, itHestorbomb_UnkMotion0_Phys, fn_8029E21C
        .globl  itHestorbomb_UnkMotion1_Anim, itHestorbomb_UnkMotion1_Phys, itHestorbomb_UnkMotion1_Coll
        .globl  it_8029E5D0, itHestorbomb_UnkMotion2_Anim, itHestorbomb_UnkMotion2_Phys
        .globl  itHestorbomb_UnkMotion2_Coll, it_8029EC34, itHestorbomb_UnkMotion3_Anim
        .globl  itHestorbomb_UnkMotion3_Phys, itHestorbomb_UnkMotion3_Coll, it_8029F18C
        .globl  itHestorbomb_UnkMotion4_Anim, itHestorbomb_UnkMotion4_Phys, itHestorbomb_UnkMotion4_Coll
        .globl  it_8029F69C, itHestorbomb_UnkMotion5_Anim, itHestorbomb_UnkMotion5_Phys
        .globl  itHestorbomb_UnkMotion5_Coll, it_8029F960, itHestorBomb_Logic16_DmgReceived
        .globl  itHestorBomb_Logic16_EnteredAir, itHestorbomb_UnkMotion6_Anim, itHestorbomb_UnkMotion6_Phys
        .globl  itHestorbomb_UnkMotion6_Coll, itHestorBomb_Logic16_Reflected, itHestorBomb_Logic16_HitShield
        .globl  itHestorBomb_Logic16_ShieldBounced, it_8029FD84

        # The removal hook: nothing while held or exploding.
it_8029D968:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDCA(%r4)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     1f
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 5
        beq     1f
        bl      it_8029F69C
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        at      0x8029D9A4
it_8029D9A4:
        begin   80, 6, 2
        change_state
        epilogue 80, 6, 2

        # The fuse tick with its own timer test.
        at      0x8029DB5C
it_8029DB5C:
        begin   64, 4
        attrs_to %r28
        lfs     %f1, 0xD44(%r30)
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     40f
        mr      %r3, %r31
        bl      it_8029F69C
        b       41f
40:     fuse_rest mark_dirty
41:     epilogue 64, 4

        # The spawn: r31 the owner, r28 the part, f31 the facing; the
        # descriptor at r1+32.
        at      0x8029DD58
it_8029DD58:
        prologue 168, 5, 1
        mr      %r31, %r3
        mr      %r28, %r5
        fmr     %f31, %f1
        stw     %r6, 32+0x08(%r1)
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 32+0x20(%r1)
        stw     %r0, 32+0x24(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 32+0x28(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 32+0x14
        bl      it_8026BB68
        stfs    %f31, 32+0x38(%r1)
        li      %r0, 0
        sth     %r0, 32+0x3C(%r1)
        konst   %f0, K0
        stfs    %f0, 32+0x34(%r1)
        stfs    %f0, 32+0x30(%r1)
        stfs    %f0, 32+0x2C(%r1)
        stw     %r31, 32+0x00(%r1)
        lwz     %r0, 32+0x00(%r1)
        stw     %r0, 32+0x04(%r1)
        lbz     %r0, 32+0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 32+0x44(%r1)
        li      %r0, 0
        stw     %r0, 32+0x40(%r1)
        addi    %r3, %r1, 32
        bl      Item_80268B18
        cmplwi  %r3, 0
        beq     42f
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r27, 4(%r4)
        lwz     %r0, 0(%r27)
        u32_to_single
        bl      it_80275158
        lbz     %r0, 0xDD4(%r30)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0xDD4(%r30)
        stw     %r31, 0xDE4(%r30)
        lbz     %r0, 0xDD4(%r30)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xDD4(%r30)
        lwz     %r3, 0(%r27)
        lwz     %r0, 0xC(%r27)
        subf    %r0, %r0, %r3
        stw     %r0, 12(%r1)
        lfd     %f1, 8(%r1)
        konst   %f0, KU
        fsubs   %f1, %f1, %f0
        konsts  %f0, KSHIFT
        fdivs   %f0, %f0, %f1
        lfs     %f2, 0x38(%r30)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xDDC(%r30)
        konsts  %f0, KTURN
        fdivs   %f0, %f0, %f1
        lfs     %f2, 0x38(%r30)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xDE0(%r30)
        mr      %r3, %r29
        bl      it_8026BD0C
        mr      %r3, %r29
        mr      %r4, %r31
        mr      %r5, %r28
        bl      Item_8026AB54
        mr      %r3, %r29
42:     epilogue 168, 5, 1

        .macro  enter_state state, flags
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, \flags
        change_state
        .endm

        at      0x8029DEB0
it_8029DEB0:
        begin   96, 6, 2
        enter_state 0, 0
        mr      %r3, %r31
        bl      it_8026BCF4
        epilogue 96, 6, 2

        .macro  restart_check
        mr      %r3, %r31
        bl      it_80272C6C
        cmpwi   %r3, 0
        .endm

        .macro  guest_state state, flags
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, \flags
        bl      it_8029D9A4
        .endm

        at      0x8029E074
itHestorbomb_UnkMotion0_Anim:
        begin   80, 4
        restart_check
        bne     43f
        guest_state 0, 0
        mr      %r3, %r31
        bl      it_8026BCF4
43:     fuse_step
        epilogue 80, 4

        at      0x8029E218
itHestorbomb_UnkMotion0_Phys:
        blr

        at      0x8029E21C
fn_8029E21C:
        begin   88, 6, 2
        enter_state 1, 0
        epilogue 88, 6, 2

        at      0x8029E3D8
itHestorbomb_UnkMotion1_Anim:
        begin   72, 4
        restart_check
        bne     44f
        guest_state 1, 0
44:     fuse_step
        epilogue 72, 4

        at      0x8029E574
itHestorbomb_UnkMotion1_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .macro  forward8 callee, r4=0, r5=0, zero=1
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        .ifnc   \r4, 0
        lis     %r4, \r4@ha
        addi    %r4, %r4, \r4@l
        .endif
        .ifnc   \r5, 0
        lis     %r5, \r5@ha
        addi    %r5, %r5, \r5@l
        .endif
        bl      \callee
        .if     \zero
        li      %r3, 0
        .endif
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        at      0x8029E5A4
itHestorbomb_UnkMotion1_Coll:
        forward8 it_8026E15C, it_8029F18C

        # The drop and throw entries: flags 0x14 when entered from their own
        # state, else 0x4.
        .macro  released_entry state
        begin   120, 6, 2
        mr      %r3, %r31
        bl      it_80275414
        mr      %r3, %r31
        bl      it_802754A4
        lwz     %r0, 0x24(%r30)
        li      %r5, 0x4
        cmpwi   %r0, \state
        bne     45f
        li      %r5, 0x14
45:     mr      %r3, %r31
        li      %r4, \state
        change_state
        epilogue 120, 6, 2
        .endm

        at      0x8029E5D0
it_8029E5D0:
        released_entry 2

        at      0x8029E920
itHestorbomb_UnkMotion2_Anim:
        begin   72, 4
        restart_check
        bne     46f
        mr      %r3, %r31
        bl      it_80275414
        mr      %r3, %r31
        bl      it_802754A4
        lwz     %r0, 0x24(%r30)
        li      %r5, 4
        cmpwi   %r0, 2
        bne     47f
        li      %r5, 20
47:     mr      %r3, %r31
        li      %r4, 2
        bl      it_8029D9A4
46:     fuse_step
        epilogue 72, 4

        # Gravity, then the spin by the common data's rate.
        # Gravity, then the spin by the common data's rate.
        .macro  flying_phys
        prologue 24, 1, 0
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r3, -0x4978(%r13)
        lfs     %f1, 0x68(%r3)
        mr      %r3, %r31
        bl      it_80274658
        epilogue 24, 1, 0
        .endm

        at      0x8029EAF0
itHestorbomb_UnkMotion2_Phys:
        flying_phys

        at      0x8029EB3C
itHestorbomb_UnkMotion2_Coll:
        flying_coll 24

        at      0x8029EC34
it_8029EC34:
        released_entry 3

        # The thrown state's animation, with its calls at the guest's return
        # addresses: r28 the GObj, r30 the item, r29 the attributes.
        at      0x8029EF84
itHestorbomb_UnkMotion3_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r28, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        mr      %r3, %r28
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     48f
        lwz     %r29, 4(%r29)
        mr      %r3, %r28
        bl      it_80275414
        mr      %r3, %r28
        bl      it_802754A4
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        bne     49f
        mr      %r3, %r28
        li      %r4, 3
        li      %r5, 20
        bl      it_8029D9A4
        b       48f
49:     mr      %r3, %r28
        li      %r4, 3
        li      %r5, 4
        bl      it_8029D9A4
48:     mr      %r3, %r28
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     50f
        mr      %r3, %r28
        li      %r4, 1
        li      %r5, 0
        bl      it_8029D9A4
50:     mr      %r3, %r28
        bl      it_8029DB5C
        li      %r3, 0
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        at      0x8029F04C
itHestorbomb_UnkMotion3_Phys:
        flying_phys

        at      0x8029F098
itHestorbomb_UnkMotion3_Coll:
        flying_coll 8

        at      0x8029F18C
it_8029F18C:
        begin   88, 6, 2
        ground_steps
        enter_state 4, 0
        epilogue 88, 6, 2

        at      0x8029F3DC
itHestorbomb_UnkMotion4_Anim:
        begin   72, 4
        restart_check
        bne     51f
        ground_steps
        guest_state 4, 0
51:     fuse_step
        epilogue 72, 4

        # Rolling friction, once the bomb has rolled: the push by the roll
        # direction while moving, then a stop below the stop speed.
        at      0x8029F60C
itHestorbomb_UnkMotion4_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lbz     %r0, 0xDD4(%r4)
        rlwinm. %r0, %r0, 0, 25, 25
        beqlr
        lfs     %f1, 0x40(%r4)
        konst   %f0, K0
        fcmpu   %cr0, %f1, %f0
        beq     52f
        lfs     %f2, 0x2C(%r5)
        lfs     %f3, 0xDD8(%r4)
        fmadds  %f1, %f2, %f3, %f1
        stfs    %f1, 0x40(%r4)
52:     lfs     %f1, 0x40(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     53f
        fneg    %f1, %f1
53:     lfs     %f2, 0x30(%r5)
        fcmpo   %cr0, %f2, %f1
        blelr
        stfs    %f0, 0x40(%r4)
        blr

        at      0x8029F670
itHestorbomb_UnkMotion4_Coll:
        forward8 it_8026D62C, fn_8029E21C

        # The explosion: r25 the root joint (the state change takes r26,
        # r27 and r29); the release velocity at r1+56, the position's copy
        # at r1+68, so r25-r31 are kept below them.
        at      0x8029F69C
it_8029F69C:
        begin   120, 7, 2, 28
        lwz     %r25, 0x28(%r31)
        mr      %r3, %r31
        bl      it_80275444
        lbz     %r0, 0xDCA(%r30)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     54f
        lis     %r3, it_803B8640@ha
        addi    %r3, %r3, it_803B8640@l
        lwz     %r4, 0(%r3)
        lwz     %r0, 4(%r3)
        stw     %r4, 56(%r1)
        stw     %r0, 60(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 64(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 56
        bl      it_8027429C
        mr      %r3, %r31
        bl      it_802756D0
        lwz     %r3, 0x518(%r30)
        cmplwi  %r3, 0
        beq     54f
        lwz     %r0, 0xDE4(%r30)
        cmplw   %r3, %r0
        bne     54f
        bl      ftHt_AttackAir_SetupParts
54:     mr      %r3, %r31
        bl      it_8026B3A8
        mr      %r3, %r31
        bl      it_80273454
        mr      %r3, %r25
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r31
        bl      it_8026BD24
        mr      %r3, %r31
        bl      it_8027518C
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r31
        bl      it_80272A60
        enter_state 5, 0
        lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 68(%r1)
        stw     %r0, 72(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 76(%r1)
        addi    %r3, %r1, 68
        li      %r4, 120
        konst   %f1, K1
        konsts  %f2, KRADIUS
        konsts  %f3, KANGLE
        bl      lb_800119DC
        epilogue 120, 7, 2, 28

        at      0x8029F934
itHestorbomb_UnkMotion5_Anim:
        forward8 it_802751D8, 0, 0, 0

        at      0x8029F954
itHestorbomb_UnkMotion5_Phys:
        blr

        at      0x8029F958
itHestorbomb_UnkMotion5_Coll:
        li      %r3, 0
        blr

        # The rebound: explodes when too fast, else turns round and flies
        # back at the rebound speeds.
        at      0x8029F960
it_8029F960:
        begin   40, 4, 0
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 5
        beq     55f
        addi    %r28, %r30, 0x40
        impact_check
        cmpwi   %r3, 1
        beq     55f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f1, 0x1C(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x20(%r29)
        stfs    %f0, 0x44(%r30)
55:     li      %r3, 0
        epilogue 40, 4, 0

        # Damage: an explosion at or above the limit, else one knock away.
        at      0x8029FA30
itHestorBomb_Logic16_DmgReceived:
        begin   40, 4, 0
        attrs_to %r29
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 5
        beq     58f
        lwz     %r0, 0xCA0(%r30)
        lwz     %r3, 0x10(%r29)
        cmpw    %r0, %r3
        blt     56f
        mr      %r3, %r31
        bl      it_8029F69C
        b       58f
56:     lbz     %r0, 0xDD4(%r30)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     58f
        lfs     %f1, 0x40(%r30)
        lfs     %f0, 0x30(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     57f
        lfs     %f0, 0xCCC(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f1, 0x14(%r29)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        b       59f
57:     bl      TUL_Randf
        konst   %f0, KHALF
        fsubs   %f1, %f1, %f0
        konst   %f0, K2
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0x14(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        mr      %r3, %r31
        bl      it_80272980
59:     lfs     %f1, 0x18(%r29)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lbz     %r0, 0xDD4(%r30)
        ori     %r0, %r0, 0x20
        stb     %r0, 0xDD4(%r30)
58:     li      %r3, 0
        epilogue 40, 4, 0

        at      0x8029FB24
itHestorBomb_Logic16_EnteredAir:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 6
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        at      0x8029FB4C
itHestorbomb_UnkMotion6_Anim:
        begin   64, 4
        restart_check
        bne     60f
        mr      %r3, %r31
        li      %r4, 6
        li      %r5, 2
        bl      Item_80268E5C
60:     fuse_step
        epilogue 64, 4

        at      0x8029FCE8
itHestorbomb_UnkMotion6_Phys:
        blr

        at      0x8029FCEC
itHestorbomb_UnkMotion6_Coll:
        forward8 it_8026E8C4, it_8029F18C, fn_8029E21C

        at      0x8029FD20
itHestorBomb_Logic16_Reflected:
        forward8 it_80273030, 0, 0, 0

        at      0x8029FD40
itHestorBomb_Logic16_HitShield:
        forward8 itColl_BounceOffVictim

        at      0x8029FD64
itHestorBomb_Logic16_ShieldBounced:
        forward8 itColl_BounceOffShield, 0, 0, 0

        # A GObj goes away: forgotten as the bomb's owner, then by the core.
        at      0x8029FD84
it_8029FD84:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xDE4(%r5)
        cmplw   %r0, %r4
        bne     61f
        li      %r0, 0
        stw     %r0, 0xDE4(%r5)
61:     bl      it_8026B894
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
