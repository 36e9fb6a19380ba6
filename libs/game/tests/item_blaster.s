# The blaster written from its steps at its guest addresses, for the
# lockstep test of its ports: the per-frame hook and the muzzle effect with
# its three frame points and the record's shift, the fire request and the
# fire step's recoil joints with their assertions, the draw and put-away
# requests and the draw step, the reset, the special move's spawn, the
# held state's decisions and its release-and-remove path, the end state,
# state 10's scale and the removal; the visibility, the common states'
# spawn, the pick-up and the held physics.
        .set    BASE, 0x802ADDD0

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        .set    TRANSLATE_Z, 0x803F6D58
        .set    SCALE_YZ, 0x803F6D90
        .set    ROTATE_X, 0x803F6DC8
        .set    STATE_OF, 0x803F6E3C
        .set    DRAW_Y, 0x803F6E28
        .set    D, 0x28                 # the spawn's descriptor

        # f0 = the single of the table \table at the index in \index.
        .macro  table_single table, index
        lis     %r5, \table@ha
        addi    %r5, %r5, \table@l
        slwi    %r6, \index, 2
        lfsx    %f0, %r5, %r6
        .endm

        # Branches to \to unless the kind in r5 is \first or \first + 1.
        .macro  unless_group first, to
        addi    %r6, %r5, -\first
        cmplwi  %r6, 1
        bgt     \to
        .endm

        # The muzzle effect of one group: M and G from the holder, slot 0's
        # offset, angle, word and handle.
        .macro  muzzle ft, it, effect
        lwz     %r3, 0xE7C(%r30)
        addi    %r4, %r1, 0x20
        bl      \ft
        lfs     %f0, 0x20(%r1)
        lfs     %f1, 0x2C(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xE14(%r30)
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 0x30(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xE18(%r30)
        lfs     %f0, 0x28(%r1)
        lfs     %f1, 0x34(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xE1C(%r30)
        lwz     %r3, 0xE7C(%r30)
        addi    %r4, %r1, 0x14
        bl      \it
        lfs     %f1, 0x24(%r1)
        lfs     %f0, 0x18(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x20(%r1)
        lfs     %f0, 0x14(%r1)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        stfs    %f1, 0xE5C(%r30)
        li      %r0, 0
        stw     %r0, 0xDFC(%r30)
        li      %r3, \effect
        mr      %r4, %r31
        addi    %r5, %r1, 0x20
        addi    %r6, %r30, 0xE5C
        bl      efSync_Spawn
        stw     %r3, 0xDE4(%r30)
        .endm

        .macro  shift_slot n
        lwz     %r0, 0xDE4+4*(\n-1)(%r30)
        stw     %r0, 0xDE4+4*\n(%r30)
        lwz     %r0, 0xDFC+4*(\n-1)(%r30)
        stw     %r0, 0xDFC+4*\n(%r30)
        lwz     %r5, 0xE14+12*(\n-1)(%r30)
        lwz     %r6, 0xE18+12*(\n-1)(%r30)
        lwz     %r7, 0xE1C+12*(\n-1)(%r30)
        stw     %r5, 0xE14+12*\n(%r30)
        stw     %r6, 0xE18+12*\n(%r30)
        stw     %r7, 0xE1C+12*\n(%r30)
        lfs     %f0, 0xE5C+4*(\n-1)(%r30)
        stfs    %f0, 0xE5C+4*\n(%r30)
        .endm

        # Slot \n of the muzzle record in the Item at \ip cleared (r0 = 0).
        .macro  clear_slot ip, n
        stw     %r0, 0xDE4+4*\n(\ip)
        stw     %r0, 0xDFC+4*\n(\ip)
        stw     %r0, 0xE14+12*\n(\ip)
        stw     %r0, 0xE18+12*\n(\ip)
        stw     %r0, 0xE1C+12*\n(\ip)
        stw     %r0, 0xE5C+4*\n(\ip)
        .endm

        # The release step for the GObj in r31 and its Item in r30.
        .macro  release
        lwz     %r3, 0x518(%r30)
        lwz     %r0, 0xE7C(%r30)
        cmplw   %r3, %r0
        bne     52f
        lwz     %r5, 0x10(%r30)
        unless_group 74, 51f
        lwz     %r3, 0xE7C(%r30)
        bl      ftQn_SpecialN_ClearBlaster
        b       52f
51:     unless_group 138, 52f
        lwz     %r3, 0xE7C(%r30)
        bl      ftPv_SpecialNQn_800FDEB4
52:     li      %r0, 0
        stw     %r0, 0x518(%r30)
        stw     %r0, 0xE7C(%r30)
        mr      %r3, %r31
        bl      efLib_DestroyAll
        .endm

        # The end state's callback: effects gone, the holder released, 1.
        .macro  end_state
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      efLib_DestroyAll
        cmplwi  %r31, 0
        beq     59f
        lwz     %r30, 0x2C(%r31)
        cmplwi  %r30, 0
        beq     59f
        release
59:     li      %r3, 1
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        .text
        at      0x802ADDD0
        .globl  it_802ADDD0
it_802ADDD0:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r3)
        cmplwi  %r30, 0
        beq     9f
        lwz     %r31, 0x28(%r3)
        cmplwi  %r31, 0
        beq     1f
        lwz     %r31, 0x10(%r31)
1:      lwz     %r0, 0xE78(%r30)
        cmpw    %r0, %r4
        beq     4f
        stw     %r4, 0xE78(%r30)
        cmpwi   %r4, 2
        bne     4f
        mr      %r3, %r30
        lwz     %r5, 0x10(%r30)
        cmpwi   %r5, 74
        beq     2f
        cmpwi   %r5, 138
        beq     2f
        cmpwi   %r5, 75
        beq     3f
        cmpwi   %r5, 139
        bne     4f
3:      lis     %r4, 1
        ori     %r4, %r4, 0x8700
        b       5f
2:      lis     %r4, 1
        ori     %r4, %r4, 0xAE14
5:      li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
4:      lwz     %r0, 0xE78(%r30)
        cmpwi   %r0, 0
        beq     6f
        cmpwi   %r0, 2
        beq     6f
        cmpwi   %r0, 1
        bne     9f
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       9f
6:      mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802ADEF0
        .globl  it_802ADEF0
it_802ADEF0:
        enter   8
        bl      it_802ADF10
        leave   8

        at      0x802ADF10
        .globl  it_802ADF10
it_802ADF10:
        enter   72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xE7C(%r30)
        lwz     %r0, 0x518(%r30)
        cmplw   %r0, %r3
        bne     9f
        lwz     %r0, 0xE74(%r30)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0xE74(%r30)
        addi    %r4, %r1, 0x2C
        bl      ftLib_GetPos
        lwz     %r5, 0x10(%r30)
        unless_group 74, 1f
        muzzle  ftQn_SpecialN_FtGetHoldJoint, ftQn_SpecialN_ItGetHoldJoint, 1166
        b       2f
1:      unless_group 138, 2f
        muzzle  ftPv_SpecialNQn_800FDC00, ftPv_SpecialNQn_800FDC70, 1196
2:      shift_slot 5
        shift_slot 4
        shift_slot 3
        shift_slot 2
        shift_slot 1
        li      %r0, 0
        stw     %r0, 0xDE4(%r30)
        stw     %r0, 0xDFC(%r30)
        stw     %r0, 0xE14(%r30)
        stw     %r0, 0xE18(%r30)
        stw     %r0, 0xE1C(%r30)
        stw     %r0, 0xE5C(%r30)
9:      lwz     %r0, 76(%r1)
        mtlr    %r0
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        addi    %r1, %r1, 72
        blr

        at      0x802AE1D0
        .globl  it_802AE1D0
it_802AE1D0:
        cmplwi  %r3, 0
        beqlr
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beqlr
        li      %r0, 1
        stw     %r0, 0xDD4(%r4)
        lis     %r5, 0x802B
        addi    %r5, %r5, -0x2110
        stw     %r5, 0xD20(%r4)
        stw     %r0, 0xE74(%r4)
        blr

        at      0x802AE200
        .globl  it_802AE200
it_802AE200:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        mr      %r31, %r3
        cmplwi  %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r3)
        cmplwi  %r30, 0
        beq     9f
        lwz     %r3, 0x28(%r31)
        cmplwi  %r3, 0
        beq     9f
        .rept   4
        lwz     %r3, 0x10(%r3)
        cmplwi  %r3, 0
        beq     9f
        .endr
        lwz     %r29, 0x8(%r3)
        cmplwi  %r29, 0
        beq     9f
        lwz     %r28, 0xDD4(%r30)
        table_single TRANSLATE_Z, %r28
        stfs    %f0, 0x40(%r29)
        mark_dirty %r29
        lwz     %r29, 0x8(%r29)
        cmplwi  %r29, 0
        bne     1f
        joint_assert 0x5300, 791, 0x804D, 0x5308
1:      table_single SCALE_YZ, %r28
        stfs    %f0, 0x30(%r29)
        mark_dirty %r29
        cmplwi  %r29, 0
        bne     2f
        joint_assert 0x5300, 806, 0x804D, 0x5308
2:      table_single SCALE_YZ, %r28
        stfs    %f0, 0x34(%r29)
        mark_dirty %r29
        lwz     %r29, 0x8(%r29)
        cmplwi  %r29, 0
        bne     3f
        joint_assert 0x5300, 639, 0x804D, 0x5308
3:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     4f
        joint_assert 0x5300, 640, 0x803F, 0x6F00
4:      table_single ROTATE_X, %r28
        stfs    %f0, 0x1C(%r29)
        mark_dirty %r29
        cmpwi   %r28, 0
        ble     9f
        cmpwi   %r28, 13
        bgt     9f
        addi    %r28, %r28, 1
        stw     %r28, 0xDD4(%r30)
        cmpwi   %r28, 14
        blt     9f
        li      %r0, 0
        stw     %r0, 0xDD4(%r30)
9:      lwz     %r0, 68(%r1)
        mtlr    %r0
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        addi    %r1, %r1, 64
        blr

        at      0x802AE538
        .globl  it_802AE538
it_802AE538:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        cmplwi  %r3, 0
        beq     9f
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     9f
        lwz     %r0, 0xDD8(%r4)
        cmpwi   %r0, 4
        beq     9f
        li      %r0, 1
        stw     %r0, 0xDD8(%r4)
        stw     %r0, 0xDDC(%r4)
        lwz     %r0, 0xDE0(%r4)
        cmpwi   %r0, 0
        bne     9f
        mr      %r3, %r4
        lwz     %r5, 0x10(%r4)
        cmpwi   %r5, 74
        beq     1f
        cmpwi   %r5, 138
        beq     1f
        cmpwi   %r5, 75
        beq     2f
        cmpwi   %r5, 139
        beq     2f
        b       4f
1:      lis     %r4, 1
        ori     %r4, %r4, 0xAE05
        b       3f
2:      lis     %r4, 1
        ori     %r4, %r4, 0x86F1
3:      li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
4:      lwz     %r4, 0x2C(%r31)
        li      %r0, 1
        stw     %r0, 0xDE0(%r4)
9:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802AE608
        .globl  it_802AE608
it_802AE608:
        cmplwi  %r3, 0
        beqlr
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beqlr
        lwz     %r0, 0xDD8(%r4)
        cmpwi   %r0, 0
        beqlr
        li      %r0, 3
        stw     %r0, 0xDD8(%r4)
        li      %r0, -1
        stw     %r0, 0xDDC(%r4)
        blr

        at      0x802AE63C
        .globl  it_802AE63C
it_802AE63C:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r30, 0x2C(%r3)
        cmplwi  %r30, 0
        beq     9f
        lwz     %r31, 0x28(%r3)
        cmplwi  %r31, 0
        beq     9f
        .rept   4
        lwz     %r31, 0x10(%r31)
        cmplwi  %r31, 0
        beq     9f
        .endr
        lwz     %r7, 0xDD8(%r30)
        table_single DRAW_Y, %r7
        stfs    %f0, 0x3C(%r31)
        mark_dirty %r31
        lwz     %r5, 0xDD8(%r30)
        cmpwi   %r5, 0
        ble     9f
        cmpwi   %r5, 3
        bgt     9f
        lwz     %r6, 0xDDC(%r30)
        add     %r5, %r5, %r6
        stw     %r5, 0xDD8(%r30)
        cmpwi   %r5, 4
        ble     1f
        li      %r0, 4
        stw     %r0, 0xDD8(%r30)
        li      %r0, 0
        stw     %r0, 0xDDC(%r30)
        b       9f
1:      cmpwi   %r5, 0
        bgt     9f
        li      %r0, 0
        stw     %r0, 0xDD8(%r30)
        stw     %r0, 0xDDC(%r30)
9:      lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x802AE7B8
        .globl  it_802AE7B8
it_802AE7B8:
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xDB8(%r4)
        stw     %r0, 0xDB4(%r4)
        stw     %r0, 0xDB0(%r4)
        stw     %r0, 0xDAC(%r4)
        lbz     %r5, 0xDCC(%r4)
        rlwinm  %r5, %r5, 0, 28, 26
        stb     %r5, 0xDCC(%r4)
        stw     %r0, 0xDD4(%r4)
        stw     %r0, 0xDD8(%r4)
        stw     %r0, 0xDDC(%r4)
        stw     %r0, 0xDE0(%r4)
        stw     %r0, 0xE74(%r4)
        li      %r5, 1
        stw     %r5, 0xE78(%r4)
        clear_slot %r4, 0
        clear_slot %r4, 1
        clear_slot %r4, 2
        clear_slot %r4, 3
        clear_slot %r4, 4
        clear_slot %r4, 5
        blr

        at      0x802AE8A8
        .globl  it_802AE8A8
it_802AE8A8:
        enter   128
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        stw     %r28, 112(%r1)
        mr.     %r31, %r3
        beq     9f
        mr      %r30, %r4
        mr      %r29, %r5
        stw     %r6, D+0x08(%r1)
        copy12  %r1, D+0x20, %r30, 0
        li      %r0, 0
        stw     %r0, D+0x28(%r1)
        copy12  %r1, D+0x14, %r1, D+0x20
        stfs    %f1, D+0x38(%r1)
        li      %r0, 0
        sth     %r0, D+0x3C(%r1)
        stw     %r0, D+0x34(%r1)
        stw     %r0, D+0x30(%r1)
        stw     %r0, D+0x2C(%r1)
        stw     %r31, D+0x00(%r1)
        lwz     %r0, D+0x00(%r1)
        stw     %r0, D+0x04(%r1)
        lbz     %r0, D+0x44(%r1)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, D+0x44(%r1)
        li      %r0, 0
        stw     %r0, D+0x40(%r1)
        addi    %r3, %r1, D
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r4, 0x2C(%r28)
        stw     %r31, 0xE7C(%r4)
        bl      it_802AE7B8
        mr      %r3, %r28
        mr      %r4, %r31
        mr      %r5, %r29
        bl      Item_8026AB54
        mr      %r3, %r28
9:      lwz     %r0, 132(%r1)
        mtlr    %r0
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        lwz     %r28, 112(%r1)
        addi    %r1, %r1, 128
        blr

        at      0x802AE994
        .globl  it_802AE994
it_802AE994:
        enter   128
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        stw     %r28, 112(%r1)
        mr.     %r31, %r3
        beq     9f
        mr      %r29, %r4
        mr      %r28, %r5
        stw     %r28, D+0x08(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, D+0x20
        bl      ftLib_GetPos
        li      %r0, 0
        stw     %r0, D+0x28(%r1)
        lwz     %r5, D+0x20(%r1)
        lwz     %r6, D+0x24(%r1)
        lwz     %r7, D+0x28(%r1)
        stw     %r5, D+0x14(%r1)
        stw     %r6, D+0x18(%r1)
        stw     %r7, D+0x1C(%r1)
        mr      %r3, %r31
        bl      ftLib_GetFacingDir
        stfs    %f1, D+0x38(%r1)
        li      %r0, 0
        sth     %r0, D+0x3C(%r1)
        stw     %r0, D+0x34(%r1)
        stw     %r0, D+0x30(%r1)
        stw     %r0, D+0x2C(%r1)
        stw     %r31, D+0x00(%r1)
        lwz     %r0, D+0x00(%r1)
        stw     %r0, D+0x04(%r1)
        lbz     %r0, D+0x44(%r1)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, D+0x44(%r1)
        li      %r0, 0
        stw     %r0, D+0x40(%r1)
        addi    %r3, %r1, D
        bl      Item_80268B18
        mr.     %r30, %r3
        beq     9f
        lwz     %r4, 0x2C(%r30)
        stw     %r31, 0xE7C(%r4)
        bl      it_802AE7B8
        lwz     %r4, 0x2C(%r30)
        li      %r0, 1
        stw     %r0, 0xDB8(%r4)
        stw     %r0, 0xDB4(%r4)
        stw     %r0, 0xDB0(%r4)
        stw     %r0, 0xDAC(%r4)
        mr      %r3, %r30
        mr      %r4, %r31
        mr      %r5, %r29
        bl      Item_8026AB54
        mr      %r3, %r30
9:      lwz     %r0, 132(%r1)
        mtlr    %r0
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        lwz     %r28, 112(%r1)
        addi    %r1, %r1, 128
        blr

        at      0x802AEAB4
        .globl  it_802AEAB4
it_802AEAB4:
        enter   24
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        beq     1f
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x518(%r4)
        stw     %r0, 0xE7C(%r4)
        bl      efLib_DestroyAll
        mr      %r3, %r31
        bl      Item_8026A8EC
1:      lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802AEB00
        .globl  itQuentiBlaster_Logic96_PickedUp
itQuentiBlaster_Logic96_PickedUp:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xDB8(%r30)
        lwz     %r5, 0xDB4(%r30)
        or      %r0, %r0, %r5
        lwz     %r5, 0xDAC(%r30)
        or      %r0, %r0, %r5
        lwz     %r5, 0xDB0(%r30)
        or.     %r0, %r0, %r5
        beq     2f
        mr      %r3, %r31
        li      %r4, 10
        li      %r5, 2
        bl      Item_80268E5C
        b       6f
2:      lwz     %r5, 0x10(%r30)
        unless_group 138, 3f
        lwz     %r3, 0xE7C(%r30)
        bl      ftPv_SpecialNQn_800FDD4C
        b       5f
3:      unless_group 74, 4f
        lwz     %r3, 0xE7C(%r30)
        bl      ftQn_SpecialN_GetBlasterAction
        b       5f
4:      li      %r3, 9
5:      lis     %r5, 0x803F6E68@ha
        addi    %r5, %r5, 0x803F6E68@l
        slwi    %r6, %r3, 2
        lwzx    %r4, %r5, %r6
        mr      %r3, %r31
        li      %r5, 2
        bl      Item_80268E5C
6:      mr      %r3, %r31
        bl      Item_802694CC
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802AEBCC
        .globl  itQuentiblaster_UnkMotion8_Anim
itQuentiblaster_UnkMotion8_Anim:
        enter   72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r5, 0x24(%r30)
        cmpwi   %r5, 2
        beq     4f
        addi    %r6, %r5, -5
        cmplwi  %r6, 3
        ble     4f
        lwz     %r5, 0x10(%r30)
        unless_group 138, 1f
        lwz     %r3, 0xE7C(%r30)
        bl      ftPv_SpecialNQn_800FDD4C
        mr      %r29, %r3
        b       3f
1:      unless_group 74, 2f
        lwz     %r3, 0xE7C(%r30)
        bl      ftQn_SpecialN_GetBlasterAction
        mr      %r29, %r3
        b       3f
2:      li      %r29, 9
3:      lis     %r5, STATE_OF@ha
        addi    %r5, %r5, STATE_OF@l
        slwi    %r6, %r29, 2
        lwzx    %r0, %r5, %r6
        lwz     %r5, 0x24(%r30)
        cmpw    %r5, %r0
        beq     4f
        mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      Item_802694CC
4:      lwz     %r3, 0xE7C(%r30)
        cmplwi  %r3, 0
        beq     8f
        lwz     %r5, 0x10(%r30)
        unless_group 138, 5f
        bl      ftPv_SpecialNQn_800FDD4C
        mr      %r29, %r3
        lwz     %r3, 0xE7C(%r30)
        bl      ftPv_SpecialNQn_800FDD14
        b       6f
5:      unless_group 74, 8f
        bl      ftQn_SpecialN_GetBlasterAction
        mr      %r29, %r3
        lwz     %r3, 0xE7C(%r30)
        bl      ftQn_SpecialN_CheckRemoveBlaster
6:      cmpwi   %r29, 9
        beq     8f
        cmpwi   %r3, 1
        beq     8f
        b       10f
8:      release
        li      %r0, 0
        stw     %r0, 0x518(%r30)
        stw     %r0, 0xE7C(%r30)
        mr      %r3, %r31
        bl      efLib_DestroyAll
        mr      %r3, %r31
        bl      Item_8026A8EC
        b       19f
10:     lwz     %r5, 0x10(%r30)
        lwz     %r3, 0xE7C(%r30)
        unless_group 138, 11f
        bl      ftPv_SpecialNQn_800FDDF4
        b       12f
11:     bl      ftQn_SpecialN_CheckBlasterAction
12:     cmpwi   %r3, 0
        beq     19f
        li      %r0, 0
        stw     %r0, 0xE7C(%r30)
        mr      %r3, %r31
        bl      Item_8026A8EC
        mr      %r3, %r31
        bl      efLib_DestroyAll
19:     li      %r3, 0
        lwz     %r0, 76(%r1)
        mtlr    %r0
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 72
        blr

        at      0x802AEED4
        .globl  itQuentiblaster_UnkMotion8_Phys
itQuentiblaster_UnkMotion8_Phys:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      it_802AE63C
        mr      %r3, %r31
        bl      it_802AE200
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802AEF10
        .globl  itQuentiblaster_UnkMotion9_Anim
itQuentiblaster_UnkMotion9_Anim:
        end_state

        at      0x802AEFBC
        .globl  itQuentiblaster_UnkMotion9_Coll
itQuentiblaster_UnkMotion9_Coll:
        end_state

        at      0x802AF064
        .globl  itQuentiblaster_UnkMotion10_Anim
itQuentiblaster_UnkMotion10_Anim:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr.     %r31, %r3
        beq     9f
        lwz     %r30, 0x2C(%r3)
        cmplwi  %r30, 0
        beq     9f
        lwz     %r3, 0xE7C(%r30)
        cmplwi  %r3, 0
        beq     9f
        bl      ftCo_800BF228
        cmpwi   %r3, 1
        bne     9f
        lwz     %r3, 0xE7C(%r30)
        lwz     %r3, 0x28(%r3)
        cmplwi  %r3, 0
        bne     1f
        joint_assert 0x5300, 888, 0x804D, 0x5310
1:      lfs     %f0, 0x30(%r3)
        lwz     %r31, 0x28(%r31)
        cmplwi  %r31, 0
        bne     2f
        joint_assert 0x5300, 760, 0x804D, 0x5310
2:      stfs    %f0, 0x2C(%r31)
        stfs    %f0, 0x30(%r31)
        stfs    %f0, 0x34(%r31)
        mark_dirty %r31
9:      li      %r3, 0
        lwz     %r0, 60(%r1)
        mtlr    %r0
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        blr
