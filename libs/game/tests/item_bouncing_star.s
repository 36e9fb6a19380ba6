# The bouncing star written from its steps at its guest addresses, for the
# lockstep test of its ports: the spawn's random direction and launch, the
# state-0 entry, the gravity step and the collision frame with its floor
# launch, wall reversal, ceiling stop and one sound. Singles in the operand
# order of the steps; the constants 1.0, -1.0 and 0.0 in a table behind the
# code.
        .set    BASE, 0x80284644

        .include "item_kind_guest.inc"

        .macro  star_frame size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  star_return size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

# Velocity x from the horizontal speed times the direction, velocity y the
# launch speed.
        .macro  launch
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f0, 0xDD4(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x14(%r4)
        stfs    %f0, 0x44(%r31)
        .endm

        .text
        .globl  itStar_Logic10_Spawned
itStar_Logic10_Spawned:
        star_frame 32
        bl      it_8026B390
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     1f
        const   %f0, ONE
        b       2f
1:      const   %f0, MINUS_ONE
2:      stfs    %f0, 0xDD4(%r31)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x10(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x14(%r4)
        stfs    %f0, 0x44(%r31)
        const   %f0, ZERO
        stfs    %f0, 0x48(%r31)
        mr      %r3, %r30
        bl      it_802846D4
        star_return 32

        at      0x802846D4
        .globl  it_802846D4
it_802846D4:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x80284704
        .globl  itStar_UnkMotion0_Phys
itStar_UnkMotion0_Phys:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        at      0x80284734
        .globl  itStar_UnkMotion0_Coll
itStar_UnkMotion0_Coll:
        star_frame 40
        stw     %r29, 28(%r1)
        li      %r29, 0
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     1f
        launch
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0x11
        bl      Item_80268E5C
        li      %r29, 1
1:      mr      %r3, %r30
        bl      it_80276308
        cmpwi   %r3, 0
        beq     2f
        lfs     %f0, 0xDD4(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0xDD4(%r31)
        lfs     %f0, 0x40(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r31)
        li      %r29, 1
2:      mr      %r3, %r30
        bl      it_802763E0
        cmpwi   %r3, 0
        beq     3f
        lfs     %f1, 0x44(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     4f
        stfs    %f0, 0x44(%r31)
        b       4f
3:      cmpwi   %r29, 0
        beq     5f
4:      mr      %r3, %r31
        li      %r4, 250
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
5:      li      %r3, 0
        lwz     %r29, 28(%r1)
        star_return 40

ONE:            .float  1.0
MINUS_ONE:      .float  -1.0
ZERO:           .float  0.0
