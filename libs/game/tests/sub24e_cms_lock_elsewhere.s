# Where a state that rewrote its changer's saved return address leaves to: it
# marks 0x80910040 and stops the game through the guest assertion.
        .globl  elsewhere
        .text
elsewhere:
        lis     %r3, 0x8091
        li      %r0, 1
        stw     %r0, 0x40(%r3)
        bl      __assert
        blr
