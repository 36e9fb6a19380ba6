# The cutter beam written from its steps at its guest addresses, for the
# lockstep test of its ports: the spawn (which clears its caller's z), the
# launch along the owner's body angle, the slide with its slope boost,
# speed floor and last frames' flag, the collision that follows the floor
# or lifts the beam off its end, and the reflection and shield bounce with
# their angle normalisation and the rotation setters inline.
        .set    BASE, 0x8029BAB8

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # The rotation \field (0x1C x, 0x20 y; lines \line, \line+1) of the
        # root joint (r29) from f1.
        .macro  set_rot field, line
        cmpwi   %r29, 0
        bne     51f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5350
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5358
        bl      __assert
51:     lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 2
        beq     52f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5350
        li      %r4, \line+1
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x67A8
        bl      __assert
52:     stfs    %f1, \field(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     53f
        andis.  %r3, %r0, 0x0080
        bne     54f
        andi.   %r3, %r0, 0x40
        bne     53f
54:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
53:
        .endm

        # Keeps DD4 within [0, 2pi] (r30 = item).
        .macro  normalise
        ld      %f2, TWO_PI
        ls      %f3, ZERO
55:     lfs     %f0, 0xDD4(%r30)
        fcmpo   %cr0, %f0, %f3
        bge     56f
        fadd    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0xDD4(%r30)
        b       55b
56:     lfs     %f0, 0xDD4(%r30)
        fcmpo   %cr0, %f0, %f2
        ble     57f
        fsub    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0xDD4(%r30)
        b       56b
57:
        .endm

        # The angle from the flight (in the air) or the floor (on it).
        .macro  aim
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        beq     58f
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        ls      %f2, ONE
        fcmpu   %cr0, %f0, %f2
        ls      %f2, ZERO
        beq     59f
        ld      %f2, PI
59:     fadd    %f1, %f2, %f1
        frsp    %f1, %f1
        b       60f
58:     lfs     %f1, 0x4CC(%r30)
        lfs     %f2, 0x4D0(%r30)
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f0, %f1
60:     stfs    %f1, 0xDD4(%r30)
        .endm

        .macro  turn_root
        lfs     %f1, 0xDD4(%r30)
        set_rot 0x1C, 639
        ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0x2C(%r30)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        set_rot 0x20, 660
        .endm

        .text
        .globl  it_8029BAB8
it_8029BAB8:
        enter4  112
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r0, 0
        stw     %r0, 8(%r4)
        li      %r0, 50
        stw     %r0, 0x1C(%r1)
        copy12  %r1, 0x34, %r30, 0
        addi    %r4, %r1, 0x28
        stfs    %f1, 0x4C(%r1)
        bl      it_8026BB68
        li      %r0, 0
        sth     %r0, 0x50(%r1)
        stw     %r0, 0x48(%r1)
        stw     %r0, 0x44(%r1)
        stw     %r0, 0x40(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        lbz     %r0, 0x58(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x58(%r1)
        li      %r0, 0
        stw     %r0, 0x54(%r1)
        addi    %r3, %r1, 0x14
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        mr      %r4, %r31
        bl      it_8029BB90
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
        mr      %r3, %r28
        bl      it_802750F8
9:      leave4  112

        at      0x8029BB90
        .globl  it_8029BB90
it_8029BB90:
        enter4  48
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        mr      %r3, %r4
        bl      ftPv_AttackDashAir_800F21C0
        stfs    %f1, 0xDD4(%r30)
        lfs     %f0, 0(%r29)
        stfs    %f0, 0xDD8(%r30)
        lfs     %f1, 0xDD4(%r30)
        bl      cosf
        lfs     %f0, 0xDD8(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDD4(%r30)
        bl      sinf
        lfs     %f0, 0xDD8(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        mr      %r3, %r31
        lfs     %f1, 8(%r29)
        bl      it_80275158
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      it_802762B0
        lfs     %f1, 0xDD4(%r30)
        bl      sinf
        lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDDC(%r30)
        lfs     %f1, 0xDD4(%r30)
        bl      cosf
        stfs    %f1, 0xDE0(%r30)
        li      %r0, 0
        stw     %r0, 0xDE4(%r30)
        copy12  %r30, 0xDE8, %r30, 0x4C
        leave4  48

        at      0x8029BC88
        .globl  itPuvelcutterbeam_UnkMotion0_Anim
itPuvelcutterbeam_UnkMotion0_Anim:
        forward it_80273130

        at      0x8029BCA8
        .globl  itPuvelcutterbeam_UnkMotion0_Phys
itPuvelcutterbeam_UnkMotion0_Phys:
        enter4  48
        lwz     %r30, 0x2C(%r3)
        lwz     %r31, 0x28(%r3)
        cmpwi   %r31, 0
        beq     1f
        lwz     %r31, 0x10(%r31)
1:      lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        copy12  %r30, 0xDE8, %r30, 0x4C
        lfs     %f1, 0xDD4(%r30)
        bl      cosf
        lfs     %f0, 0xDD8(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDD4(%r30)
        bl      sinf
        lfs     %f0, 0xDD8(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        bne     2f
        lfs     %f0, 0x44(%r30)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        bge     2f
        ls      %f1, POINT_05
        fmadds  %f0, %f1, %f0, %f0
        stfs    %f0, 0x44(%r30)
2:      li      %r0, 0
        stw     %r0, 0x48(%r30)
        lfs     %f0, 0xDD8(%r30)
        lfs     %f1, 0xC(%r29)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xDD8(%r30)
        lfs     %f0, 0xDD8(%r30)
        ls      %f1, POINT_01
        fcmpo   %cr0, %f0, %f1
        bge     3f
        stfs    %f1, 0xDD8(%r30)
3:      lfs     %f0, 0xD44(%r30)
        ls      %f1, FIVE
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        mr      %r3, %r31
        li      %r4, 0x10
        bne     4f
        bl      TUL_JObjSetFlagsAll
        b       5f
4:      bl      TUL_JObjClearFlagsAll
5:      leave4  48

        at      0x8029BDD4
        .globl  itPuvelcutterbeam_UnkMotion0_Coll
itPuvelcutterbeam_UnkMotion0_Coll:
        enter4  64
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 0
        beq     1f
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     4f
        mr      %r3, %r30
        bl      it_802762B0
        lfs     %f1, 0x4CC(%r30)
        lfs     %f2, 0x4D0(%r30)
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 0xDD4(%r30)
        b       4f
1:      copy12  %r1, 0x20, %r30, 0x4CC
        bl      it_8026D564
        cmpwi   %r3, 0
        beq     2f
        lfs     %f1, 0x20(%r1)
        lfs     %f2, 0x24(%r1)
        bl      atan2f
        lfs     %f1, 0x4CC(%r30)
        lfs     %f2, 0x4D0(%r30)
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 0xDD4(%r30)
        b       4f
2:      mr      %r3, %r30
        bl      it_802762BC
        ls      %f1, POINT_001
        lfs     %f0, 0x50(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x50(%r30)
        lfs     %f0, 0x398(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x398(%r30)
4:      lfs     %f1, 0xDD4(%r30)
        set_rot 0x1C, 639
        lfs     %f0, 0x40(%r30)
        lwz     %r0, 0x4AC(%r30)
        ls      %f1, ZERO
        fcmpu   %cr0, %f0, %f1
        li      %r3, 0xFFF
        beq     5f
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0x3F
        bgt     5f
        li      %r3, 0xFC0
5:      and.    %r0, %r0, %r3
        li      %r3, 0
        beq     6f
        li      %r3, 1
6:      leave4  64

        at      0x8029BFB4
        .globl  itPuvelCutterBeam_Logic7_DmgDealt
itPuvelCutterBeam_Logic7_DmgDealt:
        li      %r3, 0
        blr

        at      0x8029BFBC
        .globl  itPuvelCutterBeam_Logic7_Clanked
itPuvelCutterBeam_Logic7_Clanked:
        li      %r3, 1
        blr

        at      0x8029BFC4
        .globl  itPuvelCutterBeam_Logic7_Absorbed
itPuvelCutterBeam_Logic7_Absorbed:
        li      %r3, 1
        blr

        at      0x8029BFCC
        .globl  it_2725_Logic7_Reflected
it_2725_Logic7_Reflected:
        enter4  40
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f0, 0x40(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x44(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
        aim
        normalise
        turn_root
        li      %r3, 0
        leave4  40

        at      0x8029C208
        .globl  it_2725_Logic7_ShieldBounced
it_2725_Logic7_ShieldBounced:
        enter4  40
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0xC58
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
        stfs    %f1, 0xDD4(%r30)
        normalise
        lfs     %f0, 0x40(%r30)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        ls      %f0, ONE
        beq     1f
        ls      %f0, MINUS_ONE
1:      stfs    %f0, 0x2C(%r30)
        aim
        normalise
        turn_root
        li      %r3, 0
        leave4  40

        at      0x8029C4AC
        .globl  itPuvelCutterBeam_Logic7_HitShield
itPuvelCutterBeam_Logic7_HitShield:
        li      %r3, 1
        blr

        at      0x8029C4B4
        .globl  it_8029C4B4
it_8029C4B4:
        forward it_8026B894
