# The box's stage spawn written from its steps at its guest address, for the
# lockstep test of its port: the carrier's joint position, the spawn
# descriptor filled in its order, the creation, and the two random spin
# rates, each multiplied in double precision by the double constant first
# and rounded once. The callees are host stand-ins; the constants sit in a
# table behind the code.
        .set    BASE, 0x80286088

        .include "item_kind_guest.inc"

        .text
        .globl  it_80286088
it_80286088:
        stwu    %r1, -128(%r1)
        mflr    %r0
        stw     %r0, 132(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        mr.     %r31, %r3
        beq     .Lnone
        lwz     %r3, 0x28(%r31)
        cmplwi  %r3, 0
        beq     .Lnone
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        li      %r0, 1
        stw     %r0, 0x28(%r1)
        lwz     %r3, 0x14(%r1)
        lwz     %r4, 0x18(%r1)
        lwz     %r5, 0x1C(%r1)
        stw     %r3, 0x40(%r1)
        stw     %r4, 0x44(%r1)
        stw     %r5, 0x48(%r1)
        stw     %r3, 0x34(%r1)
        stw     %r4, 0x38(%r1)
        stw     %r5, 0x3C(%r1)
        const   %f0, ONE
        stfs    %f0, 0x58(%r1)
        li      %r0, 0
        sth     %r0, 0x5C(%r1)
        const   %f0, ZERO
        stfs    %f0, 0x54(%r1)
        stfs    %f0, 0x50(%r1)
        stfs    %f0, 0x4C(%r1)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lbz     %r0, 0x64(%r1)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x64(%r1)
        li      %r0, 0
        stw     %r0, 0x60(%r1)
        addi    %r3, %r1, 0x20
        bl      Item_80268B18
        mr.     %r30, %r3
        beq     .Lnone
        lwz     %r29, 0x2C(%r30)
        stw     %r31, 0xDDC(%r29)
        bl      TUL_Randf
        lis     %r12, TWO_DEGREES@ha
        lfs     %f0, HALF@l(%r12)
        fsubs   %f1, %f1, %f0
        lfd     %f0, TWO_DEGREES@l(%r12)
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0xDE0(%r29)
        bl      TUL_Randf
        lis     %r12, TWO_DEGREES@ha
        lfs     %f0, HALF@l(%r12)
        fsubs   %f1, %f1, %f0
        lfd     %f0, TWO_DEGREES@l(%r12)
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0xDE4(%r29)
        lwz     %r0, 0xDC8(%r29)
        rlwinm  %r0, %r0, 0, 26, 24
        stw     %r0, 0xDC8(%r29)
        mr      %r3, %r30
        bl      it_8026BDB4
        mr      %r3, %r30
        bl      it_802870A4
        mr      %r3, %r30
.Lnone:                         # r3 is 0 on every way here
        lwz     %r0, 132(%r1)
        mtlr    %r0
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        addi    %r1, %r1, 128
        blr

# The constants, where the Spawned callback would begin.
        at      0x802861CC
TWO_DEGREES:    .long   0x3FA1DF46, 0xA0000000
ONE:            .float  1.0
ZERO:           .float  0.0
HALF:           .float  0.5
