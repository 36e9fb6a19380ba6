# The barrel's damage-dealt and damage-received callbacks written from their
# steps at their guest addresses, for the lockstep test of their ports: the
# weighted draw between breaking open and bursting, the damage threshold on
# the accumulated damage as a single, the push of a rolling barrel and the
# chance roll of a resting one with its saturating conversion. Singles in
# the operand order of the steps; the constants in a table behind the code.
        .set    BASE, 0x80288818

        .include "item_kind_guest.inc"

        .macro  start size
        prologue \size
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)
        .endm

# The signed word at \offset of the item record as a single in \reg.
        .macro  to_single reg, offset
        lwz     %r0, \offset(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \reg, 8(%r1)
        lis     %r12, SIGNED_BIAS@ha
        lfd     %f13, SIGNED_BIAS@l(%r12)
        fsubs   \reg, \reg, %f13
        .endm

        .macro  draw
        li      %r3, 1063
        mr      %r4, %r30
        addi    %r5, %r31, 0x4C
        crclr   6
        bl      efSync_Spawn
        lwz     %r3, 0x04(%r29)
        lwz     %r0, 0x00(%r29)
        add     %r3, %r3, %r0
        bl      TUL_Randi
        lwz     %r0, 0x00(%r29)
        cmpw    %r3, %r0
        mr      %r3, %r30
        bge     3f
        bl      it_802886C4
        b       4f
3:      bl      it_802885C8
4:
        .endm

        .text
        .globl  it_3F14_Logic2_DmgDealt
it_3F14_Logic2_DmgDealt:
        start   48
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     9f
        draw
9:      li      %r3, 0
        epilogue 48

        at      0x80288A98
        .globl  it_3F14_Logic2_DmgReceived
it_3F14_Logic2_DmgReceived:
        start   80
        lwz     %r0, 0xDD4(%r31)
        cmpwi   %r0, 0
        bne     9f
        to_single %f1, 0xC9C
        lfs     %f0, 0x0C(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        draw
        b       9f
1:      lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 4
        beq     5f
        cmpwi   %r0, 5
        beq     5f
        cmpwi   %r0, 0
        beq     6f
        b       9f
5:      lfs     %f0, 0xCCC(%r31)
        fneg    %f3, %f0
        to_single %f1, 0xCA0
        lfs     %f2, 0x10(%r29)
        fmuls   %f1, %f1, %f2
        lfs     %f0, 0xDE4(%r31)
        fmadds  %f0, %f3, %f1, %f0
        stfs    %f0, 0xDE4(%r31)
        mr      %r3, %r30
        bl      it_8027236C
        mr      %r3, %r30
        bl      it_80275444
        b       9f
6:      lfs     %f1, 0x08(%r29)
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r3, 20(%r1)
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     9f
        lfs     %f0, 0xCCC(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        to_single %f1, 0xCA0
        lfs     %f2, 0x10(%r29)
        fmuls   %f1, %f1, %f2
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDE4(%r31)
        mr      %r3, %r30
        bl      it_8027236C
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
9:      li      %r3, 0
        epilogue 80

        .balign 8
SIGNED_BIAS:    .long   0x43300000, 0x80000000
ZERO:           .float  0.0
