# The self-propelled walking item written from its steps at its guest
# addresses, for the lockstep test of its ports: the spawn's facing and
# first stores, the landing, the walk's speed and velocity, the grounded
# step with the floor normal and the turn, the air step's slow-down and its
# collision step, and the small entries. Singles in the operand order of the
# steps; constants in a table behind the code.
        .set    BASE, 0x80293A08

        .include "item_kind_guest.inc"

        .macro  open size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        .text
        .globl  itDRurovi_Logic27_Spawned
itDRurovi_Logic27_Spawned:
        small_open
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x4C(%r4)
        const   %f0, ZERO
        const   %f2, ONE
        fcmpo   %cr0, %f1, %f0
        fmr     %f3, %f2
        ble     1f
        fneg    %f3, %f2
1:      stfs    %f3, 0x2C(%r4)
        li      %r0, 0
        stw     %r0, 0xD5C(%r4)
        stw     %r0, 0xDD4(%r4)
        stw     %r0, 0xDD8(%r4)
        stfs    %f2, 0xDDC(%r4)
        stw     %r0, 0xDE0(%r4)
        bl      it_80293BE8
        small_close

        at      0x80293A70
        .globl  it_80293A70
it_80293A70:
        open    32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0xDD4(%r31)
        stfs    %f0, 0x40(%r31)
        li      %r0, 0
        stw     %r0, 0x48(%r31)
        stw     %r0, 0x44(%r31)
        bl      it_8026B390
        mr      %r3, %r31
        li      %r4, 0x107
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      Item_8026AE84
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0x11
        bl      Item_80268E5C
        close   32

        at      0x80293AE8
        .globl  itDrurovi_UnkMotion0_Phys
itDrurovi_UnkMotion0_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        beqlr
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f1, 0(%r5)
        lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xDD4(%r4)
        lfs     %f1, 0xDD4(%r4)
        lfs     %f0, 0xDDC(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r4)
        blr

        at      0x80293B24
        .globl  itDrurovi_UnkMotion0_Coll
itDrurovi_UnkMotion0_Coll:
        open    48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r4, it_80293C10@ha
        addi    %r4, %r4, it_80293C10@l
        bl      it_8026D78C
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        beq     9f
        lwz     %r0, 0x4AC(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r31, 0xDD8
        bl      it_80276408
        b       2f
1:      li      %r0, 0
        stw     %r0, 0xDD8(%r31)
2:      lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0x3F
        bne     3f
        lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     9f
3:      lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfs     %f0, 0xDD4(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0xDD4(%r31)
        lfs     %f1, 0xDD4(%r31)
        lfs     %f0, 0xDDC(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
9:      li      %r3, 0
        close   48

        at      0x80293BE8
        .globl  it_80293BE8
it_80293BE8:
        small_open
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        small_close

        at      0x80293C10
        .globl  it_80293C10
it_80293C10:
        small_open
        li      %r4, 1
        li      %r5, 0x11
        bl      Item_80268E5C
        small_close

        at      0x80293C40
        .globl  itDrurovi_UnkMotion1_Phys
itDrurovi_UnkMotion1_Phys:
        open    24
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f2, 4(%r4)
        lfs     %f1, 0x40(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f3, %f1
        b       2f
1:      fmr     %f3, %f1
2:      fcmpo   %cr0, %f3, %f2
        bge     3f
        stfs    %f0, 0x40(%r31)
        b       9f
3:      lfs     %f1, 0x40(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
4:      lfs     %f1, 0x40(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
9:      close   24

        at      0x80293CF0
        .globl  itDrurovi_UnkMotion1_Coll
itDrurovi_UnkMotion1_Coll:
        open    32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r4, it_80293A70@ha
        addi    %r4, %r4, it_80293A70@l
        bl      it_8026E414
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        beq     9f
        lwz     %r0, 0x4AC(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     9f
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r31, 0xDD8
        bl      it_80276408
9:      li      %r3, 0
        close   32

        at      0x80293D6C
        .globl  itDRurovi_Logic27_DmgDealt
itDRurovi_Logic27_DmgDealt:
        li      %r3, 1
        blr

        at      0x80293D74
        .globl  itDRurovi_Logic27_EvtUnk
itDRurovi_Logic27_EvtUnk:
        small_open
        bl      it_8026B894
        small_close

        at      0x80293DA0
ONE:            .float  1.0
ZERO:           .float  0.0
