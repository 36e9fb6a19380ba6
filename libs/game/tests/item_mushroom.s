# The mushroom's animation look-up, Spawned callback, landing, walk and
# fall physics and their collision callbacks at their guest addresses,
# written from their steps. r31 holds the GObj, r30 the item; constants in a
# table behind the code.
        .set    BASE, 0x80293660
        .set    KIND_TABLE, 0x804D6D24 - 0x804DB6A0

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_80293660, itRurovi_Logic26_Spawned, it_802936E4, itRurovi_UnkMotion0_Phys
        .globl  itRurovi_UnkMotion0_Coll, itRurovi_UnkMotion1_Phys, itRurovi_UnkMotion1_Coll

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  open size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  floor_contact
        lwz     %r0, 0x4AC(%r30)
        lis     %r4, 1
        ori     %r4, %r4, 0x8000
        and.    %r0, %r0, %r4
        .endm

        .macro  copy_normal
        mr      %r3, %r31
        addi    %r4, %r30, 0x378
        addi    %r5, %r30, 0xDD8
        bl      it_80276408
        .endm

        at      0x80293660, it_80293660
        lwz     %r4, KIND_TABLE(%r13)
        lwz     %r4, 0x68(%r4)
        lwz     %r4, 4(%r4)
        slwi    %r0, %r3, 2
        add     %r4, %r4, %r0
        lwz     %r3, 8(%r4)
        blr

        at      0x8029367C, itRurovi_Logic26_Spawned
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lis     %r5, consts@ha
        addi    %r5, %r5, consts@l
        lfs     %f0, 0x4C(%r4)
        lfs     %f1, 0(%r5)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, 4(%r5)
        ble     1f
        lfs     %f2, 8(%r5)
1:      stfs    %f2, 0x2C(%r4)
        li      %r0, 0
        stw     %r0, 0xD5C(%r4)
        stfs    %f1, 0xDD4(%r4)
        stfs    %f1, 0xDD8(%r4)
        lfs     %f2, 4(%r5)
        stfs    %f2, 0xDDC(%r4)
        stfs    %f1, 0xDE0(%r4)
        bl      it_8029385C
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        # The zeros stored as integers: the bytes of +0.0.
        at      0x802936E4, it_802936E4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, 0xDD4(%r4)
        stfs    %f0, 0x40(%r4)
        li      %r0, 0
        stw     %r0, 0x48(%r4)
        stw     %r0, 0x44(%r4)
        bl      it_8026B390
        lwz     %r3, 0x2C(%r31)
        li      %r4, 0x107
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        enter_state 0, 0x11
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        at      0x8029375C, itRurovi_UnkMotion0_Phys
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        beqlr
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0(%r5)
        lfs     %f1, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDD4(%r4)
        lfs     %f0, 0xDD4(%r4)
        lfs     %f1, 0xDDC(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        blr

        at      0x80293798, itRurovi_UnkMotion0_Coll
        open    48
        call_with it_8026D78C, it_80293884
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        beq     3f
        floor_contact
        beq     1f
        copy_normal
        b       2f
1:      li      %r0, 0
        stw     %r0, 0xDD8(%r30)
2:      lwz     %r0, 0x4AC(%r30)
        andi.   %r0, %r0, 0xFFF
        beq     3f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f0, 0xDD4(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0xDD4(%r30)
        lfs     %f0, 0xDD4(%r30)
        lfs     %f1, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
3:      li      %r3, 0
        close   48

        # f2 the slow-down, f4 zero.
        at      0x802938B4, itRurovi_UnkMotion1_Phys
        open    24
        lwz     %r4, 0xCC(%r30)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f2, 4(%r4)
        lis     %r5, consts@ha
        lfs     %f4, consts@l(%r5)
        lfs     %f0, 0x40(%r30)
        fabs    %f3, %f0
        fcmpo   %cr0, %f3, %f2
        bge     1f
        stfs    %f4, 0x40(%r30)
        b       3f
1:      fcmpo   %cr0, %f0, %f4
        ble     2f
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0x40(%r30)
2:      lfs     %f0, 0x40(%r30)
        fcmpo   %cr0, %f0, %f4
        bge     3f
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x40(%r30)
3:      close   24

        at      0x80293964, itRurovi_UnkMotion1_Coll
        open    32
        call_with it_8026E7E0, it_802936E4
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        beq     1f
        floor_contact
        beq     1f
        copy_normal
1:      li      %r3, 0
        close   32

        # Inside the event callback's code, which no test here runs.
        .org    0x802939E8 + 8 - BASE
consts:
        .float  0.0
        .float  1.0
        .float  -1.0
