# The normal and line id of the surface an item touched last, at its guest
# address with its blocks where the map library has them: a test and a copy
# for the left wall, the right wall, the ceiling and the floor, then the
# store of the line id at 0x80276D94.
        .text
        .globl  it_80276CEC
        .set    BASE, 0x80276CEC

        .macro  at addr
        .if     . - it_80276CEC != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

        # The group's normal (after its line id at \line) and its line id.
        .macro  copy line
        lwz     %r3, \line + 0x08(%r5)
        lwz     %r0, \line + 0x0C(%r5)
        stw     %r3, 0xAC(%r4)
        stw     %r0, 0xB0(%r4)
        lwz     %r0, \line + 0x10(%r5)
        stw     %r0, 0xB4(%r4)
        lwz     %r3, \line(%r5)
        .endm

it_80276CEC:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x4AC(%r4)
        addi    %r5, %r4, 0x378
        andi.   %r0, %r0, 0x3F
        beq     right_test
        at      0x80276D00
        copy    0x160
right_test:
        at      0x80276D1C
        lwz     %r0, 0x134(%r5)
        andi.   %r0, %r0, 0xFC0
        beq     ceiling_test
        at      0x80276D28
        copy    0x174
ceiling_test:
        at      0x80276D44
        lwz     %r0, 0x134(%r5)
        andi.   %r0, %r0, 0x6000
        beq     floor_test
        at      0x80276D50
        copy    0x188
floor_test:
        at      0x80276D6C
        lwz     %r0, 0x134(%r5)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     store
        at      0x80276D78
        copy    0x14C
store:
        at      0x80276D94
        stw     %r3, 0xC2C(%r4)
        blr
