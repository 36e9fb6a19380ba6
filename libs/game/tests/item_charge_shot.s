# The charge shot written from its steps at its guest addresses, for the
# lockstep test of its ports: the surface test and the flight's collision,
# physics and animation with the inline scale setter; the fire and the
# launch; the held state's questions to the charger and its growth; the
# full-charge effects; the reflection and the shield bounce with the
# inline rotation setter and the angle brought into range.
        .set    BASE, 0x802B5518

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        # The first child of the first child of the root joint (0 where a
        # link is missing), in \out.
        .macro  shot_joint out, gobj
        lwz     \out, 0x28(\gobj)
        cmplwi  \out, 0
        beq     41f
        lwz     \out, 0x10(\out)
        cmplwi  \out, 0
        beq     41f
        lwz     \out, 0x10(\out)
41:
        .endm

        # The scale of the joint in \j from the Vec3 at r1+\off.
        .macro  set_scale j, off
        cmplwi  \j, 0
        bne     21f
        joint_assert 0x54D8, 760, 0x804D, 0x54E0
21:     addi    %r4, %r1, \off
        cmplwi  %r4, 0
        bne     22f
        joint_assert 0x54D8, 761, 0x803F, 0x7288
22:     lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2C(\j)
        stw     %r6, 0x30(\j)
        stw     %r7, 0x34(\j)
        mark_dirty \j
        .endm

        # The y rotation of the joint in \j from f1.
        .macro  set_rotation_y j
        cmplwi  \j, 0
        bne     23f
        joint_assert 0x54D8, 660, 0x804D, 0x54E0
23:     lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     24f
        joint_assert 0x54D8, 661, 0x803F, 0x7318
24:     stfs    %f1, 0x20(\j)
        mark_dirty \j
        .endm

        # The signed word at \off(r30) as a single in \out (frame slot
        # r1+\slot), through the double trick.
        .macro  word_to_single out, off, slot
        lwz     %r0, \off(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \out, \slot(%r1)
        ld      %f13, SIGNED
        fsub    \out, \out, %f13
        frsp    \out, \out
        .endm

        # f1 = float(level) x ((attr+0x1C - attr+0x18) / float(maximum)) +
        # attr+0x18, fused; attr in r29.
        .macro  level_size slot
        lfs     %f2, 0x1C(%r29)
        lfs     %f3, 0x18(%r29)
        fsubs   %f2, %f2, %f3
        word_to_single %f4, 0xDF0, \slot
        fdivs   %f2, %f2, %f4
        word_to_single %f5, 0xDEC, \slot+8
        fmadds  %f1, %f5, %f2, %f3
        .endm

        # ip+0xDD8 brought into [0, 2pi]: up by 2pi while below 0.0, down
        # while above 2pi.
        .macro  wrap_angle
25:     lfs     %f1, 0xDD8(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     26f
        ld      %f2, TWO_PI
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDD8(%r30)
        b       25b
26:     lfs     %f1, 0xDD8(%r30)
        ld      %f2, TWO_PI
        fcmpo   %cr0, %f1, %f2
        ble     27f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDD8(%r30)
        b       26b
27:
        .endm

        # f1 = single(pi / 2.0 x facing), the facing at ip+0x2C.
        .macro  half_turn
        ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0x2C(%r30)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        .endm

        .text
        at      0x802B5518
        .globl  it_802B5518
it_802B5518:
        enter2  40
        mr      %r31, %r3
        mr      %r30, %r4
        bl      it_8026DA08
        lwz     %r5, 0x2C(%r31)
        lwz     %r6, 0x134(%r30)
        ls      %f0, ZERO
        lfs     %f1, 0x44(%r5)
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        rlwinm  %r7, %r6, 0, 15, 16
        b       2f
1:      rlwinm  %r7, %r6, 0, 17, 18
2:      lfs     %f1, 0x40(%r5)
        fcmpo   %cr0, %f1, %f0
        bgt     3f
        rlwinm  %r8, %r6, 0, 20, 25
        b       4f
3:      rlwinm  %r8, %r6, 0, 26, 31
4:      or.     %r0, %r7, %r8
        li      %r3, 0
        beq     5f
        li      %r3, 1
5:      leave2  40

        at      0x802B55C8
        .globl  it_802B55C8
it_802B55C8:
        stwu    %r1, -144(%r1)
        mflr    %r0
        stw     %r0, 148(%r1)
        stfd    %f31, 136(%r1)
        stmw    %r28, 120(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        stw     %r6, 0x28(%r1)
        li      %r0, 0
        lwz     %r5, 0(%r30)
        lwz     %r6, 4(%r30)
        stw     %r5, 0x40(%r1)
        stw     %r6, 0x44(%r1)
        stw     %r0, 0x48(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x34
        bl      it_8026BB68
        stfs    %f31, 0x58(%r1)
        li      %r0, 0
        sth     %r0, 0x5C(%r1)
        stw     %r0, 0x54(%r1)
        stw     %r0, 0x50(%r1)
        stw     %r0, 0x4C(%r1)
        stw     %r31, 0x20(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lbz     %r0, 0x64(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x64(%r1)
        li      %r0, 0
        stw     %r0, 0x60(%r1)
        addi    %r3, %r1, 0x20
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r30, 0x2C(%r28)
        li      %r0, 0
        stw     %r0, 0xDB8(%r30)
        stw     %r0, 0xDB4(%r30)
        stw     %r0, 0xDB0(%r30)
        stw     %r0, 0xDAC(%r30)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        li      %r0, 0
        stw     %r0, 0xDE8(%r30)
        stw     %r0, 0xDE0(%r30)
        stw     %r0, 0xDFC(%r30)
        stw     %r31, 0xE00(%r30)
        mr      %r3, %r31
        bl      ftLib_GetModelScale
        stfs    %f1, 0xE04(%r30)
        li      %r0, 0
        stw     %r0, 0xE2C(%r30)
        stw     %r0, 0xE30(%r30)
        stw     %r0, 0xE34(%r30)
        mr      %r3, %r28
        mr      %r4, %r31
        mr      %r5, %r29
        bl      Item_8026AB54
        mr      %r3, %r28
9:      lwz     %r0, 148(%r1)
        mtlr    %r0
        lfd     %f31, 136(%r1)
        lmw     %r28, 120(%r1)
        addi    %r1, %r1, 144
        blr

        at      0x802B56E4
        .globl  it_802B56E4
it_802B56E4:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stfd    %f31, 112(%r1)
        stfd    %f30, 104(%r1)
        stmw    %r28, 88(%r1)
        mr      %r31, %r3
        mr      %r28, %r4
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        fmr     %f31, %f2
        fmr     %f30, %f3
        stfs    %f1, 0xDD8(%r30)
        lfs     %f1, 0(%r29)
        bl      it_80275158
        ls      %f0, ZERO
        fcmpo   %cr0, %f31, %f0
        bge     1f
        fmr     %f31, %f0
1:      fcmpo   %cr0, %f31, %f30
        ble     2f
        fmr     %f31, %f30
2:      fctiwz  %f0, %f31
        stfd    %f0, 0x50(%r1)
        lwz     %r0, 0x54(%r1)
        stw     %r0, 0xDEC(%r30)
        fctiwz  %f0, %f30
        stfd    %f0, 0x48(%r1)
        lwz     %r0, 0x4C(%r1)
        stw     %r0, 0xDF0(%r30)
        lwz     %r4, 0xE00(%r30)
        cmplwi  %r4, 0
        beq     9f
        lwz     %r0, 0x518(%r30)
        cmplw   %r0, %r4
        bne     9f
        mr      %r3, %r31
        bl      it_802B5CBC
        lwz     %r3, 0xE00(%r30)
        lwz     %r4, 0xDC4(%r30)
        bl      ftLib_GetPartJObj
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 0x2C
        bl      TUL_MtxGetRotation
        ls      %f0, ZERO
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x20(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      it_8027429C
        lwz     %r0, 0xDC8(%r30)
        rlwinm  %r0, %r0, 0, 21, 19
        stw     %r0, 0xDC8(%r30)
        mr      %r3, %r31
        bl      it_8026B3A8
        lfs     %f1, 0x0C(%r29)
        lfs     %f0, 0x08(%r29)
        fsubs   %f1, %f1, %f0
        fdivs   %f1, %f1, %f30
        fmadds  %f0, %f31, %f1, %f0
        stfs    %f0, 0xDDC(%r30)
        lfs     %f1, 0x14(%r29)
        lfs     %f0, 0x10(%r29)
        fsubs   %f1, %f1, %f0
        fdivs   %f1, %f1, %f30
        fmadds  %f1, %f31, %f1, %f0
        bl      __cvt_fp2unsigned
        stw     %r3, 0xDF8(%r30)
        lfs     %f2, 0x1C(%r29)
        lfs     %f3, 0x18(%r29)
        fsubs   %f2, %f2, %f3
        lis     %r0, 0x4330
        stw     %r0, 0x38(%r1)
        stw     %r0, 0x40(%r1)
        ld      %f13, SIGNED
        lwz     %r0, 0xDF0(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x3C(%r1)
        lfd     %f4, 0x38(%r1)
        fsub    %f4, %f4, %f13
        frsp    %f4, %f4
        fdivs   %f2, %f2, %f4
        lwz     %r0, 0xDEC(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x44(%r1)
        lfd     %f5, 0x40(%r1)
        fsub    %f5, %f5, %f13
        frsp    %f5, %f5
        fmadds  %f1, %f5, %f2, %f3
        stfs    %f1, 0xDE4(%r30)
        li      %r0, 0
        stw     %r0, 0xDE0(%r30)
        stw     %r0, 0xDF4(%r30)
        lwz     %r3, 0xE00(%r30)
        bl      ftLib_GetFacingDir
        stfs    %f1, 0x2C(%r30)
        copy12  %r30, 0x4C, %r28, 0
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        stw     %r0, 0x48(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      cosf
        lfs     %f0, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDD8(%r30)
        bl      sinf
        lfs     %f0, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 1
        stw     %r0, 0xDE8(%r30)
9:      lwz     %r0, 124(%r1)
        mtlr    %r0
        lfd     %f31, 112(%r1)
        lfd     %f30, 104(%r1)
        lmw     %r28, 88(%r1)
        addi    %r1, %r1, 120
        blr

        at      0x802B58D8
        .globl  it_2725_Logic108_Destroyed
it_2725_Logic108_Destroyed:
        enter2  24
        mr.     %r31, %r3
        beq     9f
        lwz     %r30, 0x2C(%r3)
        bl      efLib_DestroyAll
        lwz     %r0, 0xDE8(%r30)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r3, 0xE00(%r30)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r0, 0x518(%r30)
        cmplw   %r0, %r3
        bne     2f
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 151
        bne     1f
        bl      ftPv_SpecialNKh_800FCD04
        b       2f
1:      cmpwi   %r0, 94
        bne     2f
        bl      ftKh_SpecialN_801291F0
2:      li      %r0, 0
        stw     %r0, 0xE00(%r30)
3:      li      %r0, 0
        stw     %r0, 0x518(%r30)
        lwz     %r0, 0xDC8(%r30)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 0xDC8(%r30)
9:      leave2  24

        at      0x802B5974
        .globl  it_802B5974
it_802B5974:
        enter   24
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        beq     9f
        bl      efLib_DestroyAll
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0xDFC(%r4)
        mr      %r3, %r31
        bl      Item_8026A8EC
9:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802B59C4
        .globl  it_2725_Logic108_PickedUp
it_2725_Logic108_PickedUp:
        enter2  40
        mr      %r31, %r3
        shot_joint %r30, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r6, 0x2C(%r31)
        lwz     %r0, 0x10(%r6)
        cmpwi   %r0, 151
        bne     1f
        li      %r3, 1185
        b       2f
1:      cmpwi   %r0, 94
        bne     9f
        li      %r3, 1151
2:      mr      %r4, %r31
        mr      %r5, %r30
        bl      efSync_Spawn
        lwz     %r6, 0x2C(%r31)
        li      %r0, 1
        stw     %r0, 0xDFC(%r6)
9:      leave2  40

        at      0x802B5A98
        .globl  itKerrathchargeshot_UnkMotion0_Anim
itKerrathchargeshot_UnkMotion0_Anim:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stmw    %r28, 64(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        shot_joint %r28, %r31
        lwz     %r3, 0xE00(%r30)
        cmplwi  %r3, 0
        beq     5f
        lwz     %r0, 0x518(%r30)
        cmplw   %r0, %r3
        bne     5f
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 151
        beq     1f
        cmpwi   %r0, 94
        bne     5f
        bl      ftKh_SpecialLw_80129158
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        bl      ftKh_SpecialN_801291A8
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        addi    %r4, %r30, 0xDEC
        addi    %r5, %r30, 0xDF0
        bl      ftKh_SpecialLw_80129100
        cmpwi   %r3, -1
        beq     8f
        b       5f
1:      bl      ftPv_SpecialNKh_800FCC6C
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        bl      ftPv_SpecialNKh_800FCCBC
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0xE00(%r30)
        addi    %r4, %r30, 0xDEC
        addi    %r5, %r30, 0xDF0
        bl      ftPv_SpecialNKh_800FCC14
        cmpwi   %r3, -1
        beq     8f
5:      level_size 0x30
        stfs    %f1, 0x28(%r1)
        stfs    %f1, 0x24(%r1)
        stfs    %f1, 0x20(%r1)
        set_scale %r28, 0x20
        li      %r3, 0
        b       9f
8:      li      %r3, 1
9:      lwz     %r0, 84(%r1)
        mtlr    %r0
        lmw     %r28, 64(%r1)
        addi    %r1, %r1, 80
        blr

        at      0x802B5CBC
        .globl  it_802B5CBC
it_802B5CBC:
        enter2  32
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        mr      %r3, %r31
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        lwz     %r0, 0xDEC(%r30)
        cmpwi   %r0, 0
        bge     1f
        li      %r0, 0
        stw     %r0, 0xDEC(%r30)
1:      cmpwi   %r0, 7
        ble     2f
        li      %r0, 7
        stw     %r0, 0xDEC(%r30)
2:      mr      %r3, %r31
        lwz     %r4, 0xDEC(%r30)
        addi    %r4, %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x802B
        addi    %r3, %r3, 0x5EDC
        stw     %r3, 0xD20(%r30)
        leave2  32

        at      0x802B5D54
        .globl  itKerrathchargeshot_UnkMotion8_Anim
itKerrathchargeshot_UnkMotion8_Anim:
        enter2  48
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        shot_joint %r8, %r31
        lfs     %f1, 0xDE4(%r30)
        stfs    %f1, 0x1C(%r1)
        stfs    %f1, 0x18(%r1)
        stfs    %f1, 0x14(%r1)
        mr      %r30, %r8
        set_scale %r30, 0x14
        mr      %r3, %r31
        bl      it_80273130
        leave2  48

        at      0x802B5E50
        .globl  itKerrathchargeshot_UnkMotion8_Phys
itKerrathchargeshot_UnkMotion8_Phys:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xDD8(%r31)
        bl      cosf
        lfs     %f0, 0xDDC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        lfs     %f1, 0xDD8(%r31)
        bl      sinf
        lfs     %f0, 0xDDC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802B5EA0
        .globl  itKerrathchargeshot_UnkMotion8_Coll
itKerrathchargeshot_UnkMotion8_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        addi    %r4, %r4, 0x378
        bl      it_802B5518
        mr.     %r0, %r3
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      leave   8

        at      0x802B5EDC
        .globl  it_802B5EDC
it_802B5EDC:
        enter2  40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xDEC(%r30)
        lwz     %r0, 0xDF0(%r30)
        cmpw    %r3, %r0
        bne     9f
        lwz     %r0, 0xDF4(%r30)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 151
        bne     1f
        li      %r3, 1186
        mr      %r4, %r31
        lwz     %r5, 0x28(%r31)
        bl      efSync_Spawn
        li      %r3, 1187
        mr      %r4, %r31
        lwz     %r5, 0x28(%r31)
        bl      efSync_Spawn
        b       9f
1:      cmpwi   %r0, 94
        bne     9f
        li      %r3, 1152
        mr      %r4, %r31
        lwz     %r5, 0x28(%r31)
        bl      efSync_Spawn
        li      %r3, 1153
        mr      %r4, %r31
        lwz     %r5, 0x28(%r31)
        bl      efSync_Spawn
9:      lwz     %r3, 0xDF4(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xDF4(%r30)
        lwz     %r3, 0xDF4(%r30)
        li      %r0, 3
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf    %r3, %r4, %r3
        stw     %r3, 0xDF4(%r30)
        leave2  40

        at      0x802B5FF0
        .globl  it_2725_Logic108_Reflected
it_2725_Logic108_Reflected:
        enter2  40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        half_turn
        lwz     %r31, 0x28(%r31)
        set_rotation_y %r31
        lfs     %f1, 0xDD8(%r30)
        ld      %f2, PI
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 0xDD8(%r30)
        wrap_angle
        li      %r3, 0
        leave2  40

        at      0x802B6144
        .globl  it_2725_Logic108_ShieldBounced
it_2725_Logic108_ShieldBounced:
        enter2  40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0xC58
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
        stfs    %f1, 0xDD8(%r30)
        wrap_angle
        lfs     %f1, 0x40(%r30)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     1f
        ls      %f0, MINUS_ONE
        b       2f
1:      ls      %f0, ONE
2:      stfs    %f0, 0x2C(%r30)
        half_turn
        lwz     %r31, 0x28(%r31)
        set_rotation_y %r31
        li      %r3, 0
        leave2  40
