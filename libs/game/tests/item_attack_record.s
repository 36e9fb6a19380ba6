# The item's attack record taken from a fighter or an item of a GObj pair,
# or reset, at its guest address with its blocks where the item code has
# them: entry 0x8027B0C4, the tests at 0x8027B0E8 and 0x8027B0F8, the
# second call at 0x8027B0F0, the copies at 0x8027B100 and 0x8027B158, the
# reset at 0x8027B1B0, its last store at 0x8027B1D8, the exit at 0x8027B1DC.
        .text
        .globl  it_8027B0C4
        .set    BASE, 0x8027B0C4

        .macro  at addr
        .if     . - it_8027B0C4 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

        # The record at \from of the record in r3 into the item in r4.
        .macro  copy from
        lwz     %r3, 4(%r30)
        lwz     %r4, 0x2C(%r31)
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, \from(%r3)
        stw     %r0, 0xD88(%r4)
        lhz     %r0, \from+0x04(%r3)
        sth     %r0, 0xD8C(%r4)
        lwz     %r0, \from+0x08(%r3)
        stw     %r0, 0xD90(%r4)
        lwz     %r5, \from+0x0C(%r3)
        lwz     %r0, \from+0x10(%r3)
        stw     %r5, 0xD94(%r4)
        stw     %r0, 0xD98(%r4)
        lwz     %r5, \from+0x14(%r3)
        lwz     %r0, \from+0x18(%r3)
        stw     %r5, 0xD9C(%r4)
        stw     %r0, 0xDA0(%r4)
        lwz     %r0, \from+0x1C(%r3)
        stw     %r0, 0xDA4(%r4)
        lhz     %r0, \from+0x20(%r3)
        sth     %r0, 0xDA8(%r4)
        b       exit
        .endm

it_8027B0C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r3, 0(%r30)
        bl      ftLib_IsFighter
        at      0x8027B0E8
        cmpwi   %r3, 0
        beq     reset
        at      0x8027B0F0
        lwz     %r3, 4(%r30)
        bl      ftLib_IsFighter
        at      0x8027B0F8
        cmpwi   %r3, 0
        beq     from_item
        at      0x8027B100
        copy    0x2068
from_item:
        at      0x8027B158
        copy    0xD88
reset:
        at      0x8027B1B0
        li      %r30, 0
        stw     %r30, 36(%r1)
        lwz     %r31, 0x2C(%r31)
        li      %r3, 1
        stw     %r3, 0xD88(%r31)
        sth     %r30, 0xD8C(%r31)
        lwz     %r0, 36(%r1)
        stw     %r0, 0xD90(%r31)
        addi    %r3, %r31, 0xD94
        bl      ft_80089768
        at      0x8027B1D8
        sth     %r30, 0xDA8(%r31)
exit:
        at      0x8027B1DC
        lwz     %r0, 60(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
