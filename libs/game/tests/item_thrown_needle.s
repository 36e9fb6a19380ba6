# The thrown needle written from its steps at its guest addresses, for the
# lockstep test of its ports: the spawn, the launch dispatch, the aimed and the drop
# launch, the animation callbacks with the inline joint setters, the fall
# physics, and the collision callbacks of flight, drop fall, stuck and fall
# with the stick test and the random fall parameters. pi/2 and 3pi/4 are
# the test's singles at r2+0x7080 and r2+0x7084. Then the hit events:
# the removal, the knock-down, the reflection and the shield bounce.
        .set    BASE, 0x802AFD8C

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        .set    HALF_PI, 0x7080
        .set    THREE_QUARTER_PI, 0x7084

        # The needle joint (the root's first child, 0 without a root) of
        # the GObj in r31, in \out.
        .macro  needle_joint out
        lwz     \out, 0x28(%r31)
        cmplwi  \out, 0
        beq     41f
        lwz     \out, 0x10(\out)
41:
        .endm

        .macro  set_rotation_x j
        cmplwi  \j, 0
        bne     42f
        joint_assert 0x5458, 639, 0x804D, 0x5460
42:     lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     43f
        joint_assert 0x5458, 640, 0x803F, 0x7080
43:     stfs    %f1, 0x1C(\j)
        mark_dirty \j
        .endm

        .macro  set_rotation_y j
        cmplwi  \j, 0
        bne     47f
        joint_assert 0x5458, 660, 0x804D, 0x5460
47:     lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     48f
        joint_assert 0x5458, 661, 0x803F, 0x7080
48:     stfs    %f1, 0x20(\j)
        mark_dirty \j
        .endm

        # f1 = single(pi / 2.0 x facing).
        .macro  half_turn
        ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0x2C(%r30)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        .endm

        .macro  knock_down
        open    48
        records
        draw    3
        cmpwi   %r3, 0
        beq     71f
        li      %r3, 1
        b       79f
71:     mr      %r3, %r31
        li      %r4, 0
        bl      it_80272560
        lfs     %f1, 4(%r29)
        mr      %r3, %r31
        bl      it_80275158
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x40(%r30)
        draw    8
        mr      %r27, %r3
        draw    8
        entry   0x803F7020
        fmr     %f2, %f0
        mr      %r3, %r27
        entry   0x803F7020
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        bge     72f
        fneg    %f2, %f2
72:     stfs    %f2, 0x44(%r30)
        mr      %r3, %r30
        bl      it_802762BC
        fall_params
        mr      %r3, %r31
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        li      %r3, 0
79:     close   48
        .endm

        .macro  add_rotation_x j
        cmplwi  \j, 0
        bne     44f
        joint_assert 0x5458, 1029, 0x804D, 0x5460
44:     lfs     %f0, 0x1C(\j)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x1C(\j)
        mark_dirty \j
        .endm

        # f0 = entry r3 of \table.
        .macro  entry table
        lis     %r5, \table@ha
        addi    %r5, %r5, \table@l
        slwi    %r6, %r3, 2
        lfsx    %f0, %r5, %r6
        .endm

        .macro  draw n
        li      %r3, \n
        bl      TUL_Randi
        .endm

        # f1 = -1.0 when \reg is nonzero, else 1.0.
        .macro  sign reg
        cmpwi   \reg, 0
        ls      %f1, ONE
        beq     45f
        ls      %f1, MINUS_ONE
45:
        .endm

        # The random fall parameters into the Item at r30 (r28 scratch).
        .macro  fall_params
        draw    2
        mr      %r28, %r3
        draw    8
        entry   0x803F7060
        sign    %r28
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDD4(%r30)
        draw    2
        mr      %r28, %r3
        draw    8
        entry   0x803F7000
        sign    %r28
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDD8(%r30)
        draw    8
        entry   0x803F7020
        stfs    %f0, 0xDDC(%r30)
        draw    8
        entry   0x803F7040
        stfs    %f0, 0xDE0(%r30)
        .endm

        # Steps 1 to 4 of the stick test with its frame base at r1+8;
        # branches to \fail when a test gives 0.
        .macro  stick_test fail
        mr      %r3, %r31
        addi    %r4, %r30, 0xDE4
        addi    %r5, %r30, 0x4C
        addi    %r6, %r1, 0xC
        addi    %r7, %r30, 0xDF4
        addi    %r8, %r1, 8
        bl      it_8026EA20
        cmpwi   %r3, 0
        beq     \fail
        lwz     %r3, 0xDF4(%r30)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     \fail
        addi    %r3, %r30, 0x378
        lwz     %r4, 0xDF4(%r30)
        bl      mpColl_80043558
        lwz     %r3, 0xDF4(%r30)
        addi    %r4, %r30, 0x4C
        addi    %r5, %r30, 0x40
        bl      mpGetSpeed
        lfs     %f1, 0x10(%r1)
        lfs     %f2, 0xC(%r1)
        bl      atan2f
        stfs    %f1, 0xDFC(%r30)
        stfs    %f1, 0xDF8(%r30)
        .endm

        .macro  zero_velocity
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        .endm

        .macro  copy_previous
        lwz     %r5, 0x4C(%r30)
        lwz     %r6, 0x50(%r30)
        lwz     %r7, 0x54(%r30)
        stw     %r5, 0xDE4(%r30)
        stw     %r6, 0xDE8(%r30)
        stw     %r7, 0xDEC(%r30)
        .endm

        .macro  launch_common state
        stw     %r28, 0x518(%r30)
        mr      %r3, %r31
        bl      it_8026B3A8
        lwz     %r0, 0xDC8(%r30)
        rlwinm  %r0, %r0, 0, 20, 18
        stw     %r0, 0xDC8(%r30)
        mr      %r3, %r31
        bl      it_80272940
        mr      %r3, %r31
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_8026BD6C
        lfs     %f1, 0(%r29)
        mr      %r3, %r31
        bl      it_80275158
        .endm

        .macro  open size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stmw    %r27, \size-20(%r1)
        .endm
        .macro  close size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lmw     %r27, \size-20(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        # ip in r30, attr in r29 for the GObj in r3 (kept in r31).
        .macro  records
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm

        .text
        at      0x802AFD8C
        .globl  it_802AFD8C
it_802AFD8C:
        stwu    %r1, -136(%r1)
        mflr    %r0
        stw     %r0, 140(%r1)
        stfd    %f31, 128(%r1)
        stmw    %r29, 116(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        stw     %r5, 0x28(%r1)
        lwz     %r5, 0(%r30)
        lwz     %r6, 4(%r30)
        lwz     %r7, 8(%r30)
        stw     %r5, 0x40(%r1)
        stw     %r6, 0x44(%r1)
        stw     %r7, 0x48(%r1)
        li      %r0, 0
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
        mr.     %r29, %r3
        beq     9f
        lwz     %r30, 0x2C(%r29)
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        li      %r0, 0
        stw     %r0, 0xDB8(%r30)
        stw     %r0, 0xDB4(%r30)
        stw     %r0, 0xDB0(%r30)
        stw     %r0, 0xDAC(%r30)
        lfs     %f1, 0(%r4)
        bl      it_80275158
        li      %r0, -1
        stw     %r0, 0xDF4(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        stw     %r0, 0xDF8(%r30)
        copy_previous
        mr      %r3, %r29
        bl      it_8026BD6C
        mr      %r3, %r29
9:      lwz     %r0, 140(%r1)
        mtlr    %r0
        lfd     %f31, 128(%r1)
        lmw     %r29, 116(%r1)
        addi    %r1, %r1, 136
        blr

        at      0x802AFEA8
        .globl  it_802AFEA8
it_802AFEA8:
        enter   8
        cmplwi  %r3, 0
        beq     9f
        cmplwi  %r4, 0
        beq     9f
        cmpwi   %r5, 0
        bne     1f
        bl      it_802AFF08
        b       9f
1:      cmpwi   %r5, 1
        bne     9f
        bl      it_802B00F4
9:      leave   8

        at      0x802AFEF8
        .globl  itVimmelNeedleThrown_Logic109_Destroyed
itVimmelNeedleThrown_Logic109_Destroyed:
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x518(%r4)
        blr

        at      0x802AFF08
        .globl  it_802AFF08
it_802AFF08:
        open    72
        mr      %r28, %r4
        records
        needle_joint %r27
        launch_common 0
        mr      %r3, %r28
        bl      ftLib_GetGroundAir
        cmpwi   %r3, 0
        ls      %f1, HALF_PI
        beq     1f
        ls      %f1, THREE_QUARTER_PI
1:      lfs     %f0, 0x2C(%r30)
        ls      %f2, HALF_PI
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xDF0(%r30)
        lfs     %f1, 0xDF0(%r30)
        bl      cosf
        lfs     %f0, 8(%r29)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDF0(%r30)
        bl      sinf
        lfs     %f0, 8(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r30)
        ls      %f2, THREE
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x4C(%r30)
        fnmsubs %f0, %f2, %f0, %f1
        stfs    %f0, 0xDE4(%r30)
        lfs     %f0, 0x44(%r30)
        lfs     %f1, 0x50(%r30)
        fnmsubs %f0, %f2, %f0, %f1
        stfs    %f0, 0xDE8(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0xDEC(%r30)
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0xDE8(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x4C(%r30)
        lfs     %f0, 0xDE4(%r30)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        fmuls   %f1, %f0, %f1
        set_rotation_x %r27
        mr      %r3, %r31
        mr      %r4, %r28
        bl      db_80225DD8
        close   72

        at      0x802B00F4
        .globl  it_802B00F4
it_802B00F4:
        open    64
        mr      %r28, %r4
        records
        launch_common 1
        zero_velocity
        draw    2
        mr      %r27, %r3
        draw    8
        entry   0x803F6FE0
        sign    %r27
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xDD4(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0xDD8(%r30)
        draw    8
        entry   0x803F6FA0
        stfs    %f0, 0xDDC(%r30)
        draw    8
        entry   0x803F6FC0
        stfs    %f0, 0xDE0(%r30)
        mr      %r3, %r31
        mr      %r4, %r28
        bl      db_80225DD8
        close   64

        at      0x802B0210
        .globl  itVimmelneedlethrown_UnkMotion0_Anim
itVimmelneedlethrown_UnkMotion0_Anim:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x4C(%r4)
        lwz     %r6, 0x50(%r4)
        lwz     %r7, 0x54(%r4)
        stw     %r5, 0xDE4(%r4)
        stw     %r6, 0xDE8(%r4)
        stw     %r7, 0xDEC(%r4)
        bl      it_80273130
        leave   8

        at      0x802B024C
        .globl  itVimmelneedlethrown_UnkMotion1_Anim
itVimmelneedlethrown_UnkMotion1_Anim:
        open    40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        needle_joint %r27
        copy_previous
        lfs     %f1, 0xDD4(%r30)
        add_rotation_x %r27
        mr      %r3, %r31
        bl      it_80273130
        close   40

        at      0x802B033C
        .globl  itVimmelneedlethrown_UnkMotion2_Anim
itVimmelneedlethrown_UnkMotion2_Anim:
        open    40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        needle_joint %r27
        copy_previous
        lfs     %f1, 0xDF0(%r30)
        set_rotation_x %r27
        mr      %r3, %r31
        bl      it_80273130
        close   40

        at      0x802B0444
        .globl  itVimmelneedlethrown_UnkMotion3_Anim
itVimmelneedlethrown_UnkMotion3_Anim:
        enter   8
        bl      it_80273130
        leave   8

        at      0x802B0464
        .globl  itVimmelneedlethrown_UnkMotion4_Anim
itVimmelneedlethrown_UnkMotion4_Anim:
        open    40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        needle_joint %r27
        copy_previous
        lfs     %f1, 0xDD4(%r30)
        add_rotation_x %r27
        li      %r3, 0
        close   40

        .macro  fall_physics
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0xDD8(%r4)
        stfs    %f0, 0x40(%r4)
        lfs     %f0, 0x44(%r4)
        lfs     %f1, 0xDE0(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x44(%r4)
        lfs     %f1, 0xDDC(%r4)
        fcmpo   %cr0, %f0, %f1
        bge     46f
        stfs    %f1, 0x44(%r4)
46:     blr
        .endm

        at      0x802B0548
        .globl  itVimmelneedlethrown_UnkMotion1_Phys
itVimmelneedlethrown_UnkMotion1_Phys:
        fall_physics

        at      0x802B0580
        .globl  itVimmelneedlethrown_UnkMotion3_Phys
itVimmelneedlethrown_UnkMotion3_Phys:
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x40(%r4)
        blr

        at      0x802B0598
        .globl  itVimmelneedlethrown_UnkMotion4_Phys
itVimmelneedlethrown_UnkMotion4_Phys:
        fall_physics

        at      0x802B05CC
        .globl  itVimmelneedlethrown_UnkMotion0_Coll
itVimmelneedlethrown_UnkMotion0_Coll:
        open    80
        stfd    %f31, 48(%r1)
        records
        needle_joint %r27
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0xDE8(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x4C(%r30)
        lfs     %f0, 0xDE4(%r30)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        fmuls   %f31, %f0, %f1
        fmr     %f1, %f31
        set_rotation_x %r27
        stick_test 9f
        draw    5
        cmplwi  %r3, 3
        bge     2f
        mr      %r3, %r30
        bl      it_802762BC
        zero_velocity
        lfs     %f1, 4(%r29)
        mr      %r3, %r31
        bl      it_80275158
        stfs    %f31, 0xDF0(%r30)
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        lis     %r4, 4
        ori     %r4, %r4, 0x1F39
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        b       9f
2:      cmplwi  %r3, 4
        bgt     9f
        lfs     %f1, 4(%r29)
        mr      %r3, %r31
        bl      it_80275158
        draw    8
        entry   0x803F7020
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        bge     3f
        draw    8
        entry   0x803F7020
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
        b       4f
3:      draw    8
        entry   0x803F7020
        stfs    %f0, 0x44(%r30)
4:      mr      %r3, %r30
        bl      it_802762BC
        fall_params
        mr      %r3, %r31
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
9:      li      %r3, 0
        lfd     %f31, 48(%r1)
        close   80

        at      0x802B0900
        .globl  itVimmelneedlethrown_UnkMotion1_Coll
itVimmelneedlethrown_UnkMotion1_Coll:
        open    72
        records
        stick_test 9f
        lfs     %f1, 4(%r29)
        mr      %r3, %r31
        bl      it_80275158
        lfs     %f0, 0x44(%r30)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        bge     1f
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
1:      mr      %r3, %r30
        bl      it_802762BC
        fall_params
        mr      %r3, %r31
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        lis     %r4, 4
        ori     %r4, %r4, 0x1F39
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
9:      li      %r3, 0
        close   72

        at      0x802B0AB8
        .globl  itVimmelneedlethrown_UnkMotion2_Coll
itVimmelneedlethrown_UnkMotion2_Coll:
        open    64
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        needle_joint %r27
        mr      %r3, %r30
        bl      it_802762BC
        zero_velocity
        lfs     %f0, 0xDF8(%r30)
        stfs    %f0, 0xDFC(%r30)
        lwz     %r3, 0xDF4(%r30)
        cmpwi   %r3, -1
        beq     2f
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     2f
        addi    %r3, %r30, 0x378
        lwz     %r4, 0xDF4(%r30)
        bl      mpColl_80043558
        lwz     %r3, 0xDF4(%r30)
        addi    %r4, %r30, 0x4C
        addi    %r5, %r30, 0x40
        bl      mpGetSpeed
        lwz     %r3, 0xDF4(%r30)
        addi    %r4, %r1, 0x14
        bl      mpLineGetNormal
        lfs     %f1, 0x18(%r1)
        lfs     %f2, 0x14(%r1)
        bl      atan2f
        stfs    %f1, 0xDF8(%r30)
2:      lwz     %r0, 0xDF4(%r30)
        cmpwi   %r0, -1
        bne     3f
        zero_velocity
3:      lfs     %f0, 0xDF8(%r30)
        lfs     %f1, 0xDFC(%r30)
        fcmpu   %cr0, %f0, %f1
        beq     9f
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0xDF0(%r30)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0xDF0(%r30)
        set_rotation_x %r27
9:      li      %r3, 0
        close   64

        at      0x802B0C64
        .globl  itVimmelneedlethrown_UnkMotion4_Coll
itVimmelneedlethrown_UnkMotion4_Coll:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stmw    %r28, 64(%r1)
        records
        needle_joint %r28
        stick_test 9f
        lfs     %f1, 4(%r29)
        mr      %r3, %r31
        bl      it_80275158
        cmplwi  %r28, 0
        bne     1f
        joint_assert 0x5458, 715, 0x804D, 0x5460
1:      lfs     %f0, 0x1C(%r28)
        stfs    %f0, 0xDF0(%r30)
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      it_802762BC
        zero_velocity
9:      li      %r3, 0
        lwz     %r0, 84(%r1)
        mtlr    %r0
        lmw     %r28, 64(%r1)
        addi    %r1, %r1, 80
        blr

        at      0x802B0D84
        .globl  it_2725_Logic109_DmgDealt
it_2725_Logic109_DmgDealt:
        knock_down
        at      0x802B0F34
        knock_down
        at      0x802B10E4
        knock_down

        at      0x802B1294
        .globl  it_2725_Logic109_Reflected
it_2725_Logic109_Reflected:
        open    64
        stfd    %f31, 32(%r1)
        records
        lwz     %r28, 0x28(%r31)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        half_turn
        set_rotation_y %r28
        lfs     %f0, 0x4C(%r30)
        lfs     %f1, 0xDE4(%r30)
        fsubs   %f1, %f0, %f1
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xDE4(%r30)
        lfs     %f0, 0x50(%r30)
        lfs     %f1, 0xDE8(%r30)
        fsubs   %f1, %f0, %f1
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xDE8(%r30)
        ls      %f0, ZERO
        stfs    %f0, 0xDEC(%r30)
        .macro  motion_angle
        lfs     %f1, 0x50(%r30)
        lfs     %f0, 0xDE8(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x4C(%r30)
        lfs     %f0, 0xDE4(%r30)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        .endm
        motion_angle
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        fmuls   %f1, %f0, %f1
        lwz     %r27, 0x10(%r28)
        set_rotation_x %r27
        motion_angle
        fmr     %f31, %f1
        fmr     %f1, %f31
        bl      cosf
        lfs     %f0, 8(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        fmr     %f1, %f31
        bl      sinf
        lfs     %f0, 8(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0xD48(%r30)
        stfs    %f0, 0xD44(%r30)
        li      %r3, 0
        lfd     %f31, 32(%r1)
        close   64

        at      0x802B14DC
        .globl  it_2725_Logic109_ShieldBounced
it_2725_Logic109_ShieldBounced:
        open    48
        stfd    %f31, 16(%r1)
        records
        lwz     %r28, 0x28(%r31)
        addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0xC58
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
2:      ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     3f
        ld      %f2, TWO_PI
        fadd    %f1, %f1, %f2
        frsp    %f1, %f1
        b       2b
3:      ld      %f2, TWO_PI
        fcmpo   %cr0, %f1, %f2
        ble     4f
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        b       3b
4:      fmr     %f31, %f1
        lfs     %f0, 0x40(%r30)
        ls      %f2, ZERO
        fcmpo   %cr0, %f0, %f2
        cror    2, 1, 2
        beq     5f
        ls      %f0, MINUS_ONE
        b       6f
5:      ls      %f0, ONE
6:      stfs    %f0, 0x2C(%r30)
        needle_joint %r27
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        fmuls   %f1, %f31, %f0
        set_rotation_x %r27
        half_turn
        set_rotation_y %r28
        li      %r3, 0
        lfd     %f31, 16(%r1)
        close   48

        at      0x802B16E4
        .globl  it_2725_Logic109_HitShield
it_2725_Logic109_HitShield:
        knock_down

        at      0x802B1890
        .globl  itVimmelNeedleThrown_Logic109_EvtUnk
itVimmelNeedleThrown_Logic109_EvtUnk:
        forward it_8026B894
