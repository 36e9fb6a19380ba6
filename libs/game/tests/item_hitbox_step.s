# One step of an item hitbox's state and positions, at its guest address,
# written from its steps in the guest's compare order (2, then above it 4,
# below it 0); its blocks begin at each branch and call return. r31 holds
# the item, r30 the hitbox.
        .text
        .globl  it_8027129C
        .set    BASE, 0x8027129C

        .macro  at addr
        .if     . - it_8027129C != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

        # current position into previous: x and y, then z
        .macro  keep
        lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 0x58(%r30)
        stw     %r0, 0x5C(%r30)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x60(%r30)
        .endm

        .macro  place
        lwz     %r3, 0x48(%r30)
        addi    %r4, %r30, 0x10
        addi    %r5, %r30, 0x4C
        bl      lb_8000B1CC
        .endm

it_8027129C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mulli   %r4, %r4, 0x13C
        addi    %r30, %r4, 0x5D4
        lwz     %r31, 0x2C(%r3)
        add     %r30, %r31, %r30
        lwz     %r0, 0(%r30)
        cmpwi   %r0, 2
        beq     two
        at      0x802712CC
        bgt     above_two
        at      0x802712D0
        cmpwi   %r0, 0
        beq     exit
        at      0x802712D8
        blt     exit
        at      0x802712DC
        b       one
above_two:
        at      0x802712E0
        cmpwi   %r0, 4
        beq     exit
        at      0x802712E8
        bge     exit
        at      0x802712EC
        b       three
two:
        at      0x802712F0
        li      %r0, 3
        stw     %r0, 0(%r30)
three:
        at      0x802712F8
        keep
        place
        at      0x80271320
        b       exit
one:
        at      0x80271324
        place
        at      0x80271334
        keep
        li      %r0, 2
        stw     %r0, 0(%r30)
        lbz     %r0, 0xDAA(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0xDAA(%r31)
exit:
        at      0x80271364
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .if     . - it_8027129C != 224
        .error  "the step's size is not the guest's"
        .endif
