# The box's compares at their guest addresses, written from their steps:
# the flat-floor test, the resting warning, the dropped landing (absolute
# vertical speed against the attribute) and the damage threshold (the
# accumulated damage converted through the stack), with the break step.
        .text
        .globl  it_802863BC, itBox_UnkMotion0_Anim, itBox_UnkMotion4_Coll, itBox_Logic1_DmgReceived
        .set    BASE, 0x802863BC

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  epilogue size
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # r30 = GObj, r31 = Item
        .macro  break_step
        li      %r3, 1063
        mr      %r4, %r30
        addi    %r5, %r31, 0x4C
        crclr   6
        bl      efSync_Spawn
        lwz     %r8, 0xC4(%r31)
        lwz     %r8, 4(%r8)
        mr      %r3, %r30
        lwz     %r4, 0(%r8)
        lwz     %r5, 4(%r8)
        lwz     %r6, 8(%r8)
        lwz     %r7, 12(%r8)
        bl      it_80286340
        cmpwi   %r3, 0
        mr      %r3, %r30
        beq     1f
        bl      it_80286BA0
        b       2f
1:      bl      it_80286AA4
2:
        .endm

        .macro  consts reg
        lis     \reg, landing_consts@ha
        addi    \reg, \reg, landing_consts@l
        .endm

it_802863BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x4AC(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     8f
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r1, 0x1C
        bl      it_80276408
        li      %r0, 0                    # 0.0
        lis     %r5, 0x3F80               # 1.0
        stw     %r0, 0x10(%r1)
        stw     %r5, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        addi    %r3, %r1, 0x1C
        addi    %r4, %r1, 0x10
        bl      lbVector_AngleXY
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x18(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        li      %r0, 0
        .irp    v, 0x7C, 0x88, 0x94, 0xA0
        stw     %r0, \v+8(%r31)
        stw     %r0, \v+4(%r31)
        stw     %r0, \v(%r31)
        .endr
        li      %r3, 1
        stw     %r3, 0xD5C(%r31)
        b       9f
8:      li      %r3, 0
9:      lwz     %r0, 52(%r1)
        lmw     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .org    0x802864D8 - BASE
itBox_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lis     %r5, (landing_consts + 4)@ha
        lfs     %f0, (landing_consts + 4)@l(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 1057
        bl      it_802787B4
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
1:      li      %r3, 0
        blr

        .org    0x802869A0 - BASE
itBox_UnkMotion4_Coll:
        prologue 64
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     9f
        consts  %r6
        lfs     %f0, 0(%r6)
        lfs     %f1, 0x44(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x1C(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        break_step
        b       9f
3:      mr      %r3, %r31
        bl      it_802762B0
        mr      %r3, %r30
        bl      it_8026B390
        consts  %r6
        lfs     %f0, 0(%r6)
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
9:      li      %r3, 0
        epilogue 64

        .org    0x80286F04 - BASE
itBox_Logic1_DmgReceived:
        prologue 48
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r0, 0xC9C(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        lfd     %f1, 0x20(%r1)
        consts  %r6
        lfd     %f2, 8(%r6)
        fsubs   %f1, %f1, %f2
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x14(%r4)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     9f
        break_step
9:      li      %r3, 0
        epilogue 48

        .balign 4
landing_consts:
        .long   0x00000000, 0x3F800000, 0x43300000, 0x80000000
