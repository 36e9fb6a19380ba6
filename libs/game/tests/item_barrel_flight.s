# The barrel's falling, flying, slow-roll and rolling callbacks written from
# their steps at their guest addresses, for the lockstep test of their
# ports: the landings with their settle, break and roll tests on the speed's
# magnitude, the bounces with the common bounce factor, the ceiling stop,
# the wall bounce of a rolling barrel and the slow roll's hand-over. Singles
# in the operand order of the steps; the constants in a table behind the
# code.
        .set    BASE, 0x80287D80
        .set    ENTER_FLIGHT, 0x80287F20

        .include "item_kind_guest.inc"

        .macro  start size
        prologue \size
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  attrs reg
        lwz     \reg, 0xC4(%r31)
        lwz     \reg, 4(\reg)
        .endm

        .macro  landing_sound
        mr      %r3, %r31
        bl      it_802762B0
        mr      %r3, %r31
        li      %r4, 260
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        .endm

# Back in the air with velocity y times the negated common bounce factor.
        .macro  bounce
        mr      %r3, %r31
        bl      it_802762BC
        lwz     %r5, 0xCC(%r31)
        lfs     %f1, 0x58(%r5)
        fneg    %f1, %f1
        lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        .endm

        .text
        .globl  itTaru_UnkMotion1_Coll
itTaru_UnkMotion1_Coll:
        start   40
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     9f
        landing_sound
        attrs   %r4
        lfs     %f1, 0x44(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x34(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        const   %f0, ZERO
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        bl      it_8026B390
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        b       9f
1:      bounce
9:      li      %r3, 0
        epilogue 40

        at      0x80287FE4
        .globl  itTaru_UnkMotion3_Phys
itTaru_UnkMotion3_Phys:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        mr      %r3, %r31
        bl      it_802874F0
        mr      %r3, %r31
        bl      it_80287690
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x80288030
        .globl  itTaru_UnkMotion3_Coll
itTaru_UnkMotion3_Coll:
        start   32
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     5f
        landing_sound
        lfs     %f1, 0x44(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      attrs   %r4
        lfs     %f0, 0x34(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        mr      %r3, %r30
        bl      it_3F14_Logic2_DmgDealt
        b       9f
2:      lwz     %r5, 0xCC(%r31)
        lfs     %f0, 0x5C(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lfs     %f2, 0x40(%r31)
        fabs    %f2, %f2
        lfs     %f3, 0x2C(%r31)
        fmuls   %f0, %f3, %f2
        stfs    %f0, 0xDE4(%r31)
        mr      %r3, %r30
        bl      it_802881B4
        b       8f
3:      bounce
        b       8f
5:      mr      %r3, %r30
        bl      it_802763E0
        cmpwi   %r3, 0
        beq     6f
        lfs     %f1, 0x44(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     8f
        stfs    %f0, 0x44(%r31)
        b       8f
6:      mr      %r3, %r30
        bl      it_80276308
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r30
        bl      it_3F14_Logic2_DmgDealt
        b       9f
8:      mr      %r3, %r30
        bl      it_80287690
        li      %r3, 0
9:      epilogue 32

        at      0x8028833C
        .globl  itTaru_UnkMotion5_Coll
itTaru_UnkMotion5_Coll:
        start   32
        lis     %r4, ENTER_FLIGHT@ha
        addi    %r4, %r4, ENTER_FLIGHT@l
        bl      it_8026D62C
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        beq     8f
        lwz     %r0, 0x4AC(%r31)
        rlwinm. %r4, %r0, 0, 15, 16
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r31, 0xDE8
        bl      it_80276408
        b       2f
1:      const   %f0, ZERO
        stfs    %f0, 0xDE8(%r31)
2:      lwz     %r0, 0x4AC(%r31)
        andi.   %r4, %r0, 0xFFF
        beq     8f
        attrs   %r4
        lfs     %f1, 0xDE4(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x2C(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        mr      %r3, %r30
        bl      it_3F14_Logic2_DmgDealt
        b       9f
3:      lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfs     %f1, 0xDE4(%r31)
        lfs     %f0, 0x30(%r4)
        fmuls   %f0, %f1, %f0
        fneg    %f0, %f0
        stfs    %f0, 0xDE4(%r31)
        lfs     %f1, 0xDEC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        bl      it_80275444
8:      mr      %r3, %r30
        bl      it_80287690
        li      %r3, 0
9:      epilogue 32

        at      0x802884DC
        .globl  itTaru_UnkMotion4_Phys
itTaru_UnkMotion4_Phys:
        start   40
        bl      it_802874F0
        mr      %r3, %r30
        bl      it_80287690
        attrs   %r4
        lfs     %f1, 0xDE4(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x1C(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, 0xDE4(%r31)
        stfs    %f0, 0x40(%r31)
        const   %f0, ZERO
        stfs    %f0, 0x44(%r31)
        mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      it_80275444
1:      lfs     %f1, 0xDE4(%r31)
        fabs    %f1, %f1
        const   %f0, SLOW
        fcmpo   %cr0, %f1, %f0
        bge     2f
        mr      %r3, %r30
        bl      it_80275444
2:      epilogue 40

ZERO:           .float  0.0
SLOW:           .long   0x3C23D70A
