# The exploding creature's spark hooks and fuse hook written from their
# steps at their guest addresses for the lockstep test: the spark countdown
# with its effect call (variadic, no floats in registers), the fuse
# countdown, the pick-up flag and the fuse sound once. Constants are read
# through r2 from words the test writes.
        .set    BASE, 0x802D0DBC
        .set    ONE, 0x704              # 1.0

        .include "item_kind_guest.inc"

# One spark step of the GObj in r3 whose item is in r31, with the effect's
# scale in the frame's word at 0x10.
        .macro  spark
        lwz     %r5, 0xE38(%r31)
        subi    %r5, %r5, 1
        stw     %r5, 0xE38(%r31)
        cmpwi   %r5, 0
        bne     1f
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x10(%r1)
        lwz     %r5, 0xBBC(%r31)
        lwz     %r5, 0xC(%r5)
        mr      %r4, %r3
        li      %r3, 1137
        addi    %r6, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        lwz     %r5, 0xC4(%r31)
        lwz     %r5, 4(%r5)
        lwz     %r0, 0xC(%r5)
        stw     %r0, 0xE38(%r31)
1:
        .endm

        .macro  spark_hook
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        spark
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
        .endm

        .text
        .globl  it_802D0DBC
it_802D0DBC:
        spark_hook

        at      0x802D0F98
        .globl  fn_802D0F98
fn_802D0F98:
        spark_hook

        at      0x802D1140
        .globl  it_802D1140
it_802D1140:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0xE34(%r31)
        subi    %r5, %r5, 1
        stw     %r5, 0xE34(%r31)
        cmpwi   %r5, 0
        bge     9f
        spark
        mr      %r3, %r30
        bl      it_8026B390
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        mr      %r3, %r31
        li      %r4, 10015
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
