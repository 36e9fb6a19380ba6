# Stand-in of the attack instance counter: answers the u16 at 0x80570050
# (with garbage above its low halfword) and stores it plus 1.
        .text
        .globl  plAttack_80037B08
plAttack_80037B08:
        lis     %r5, 0x8057
        lhz     %r3, 0x50(%r5)
        addi    %r4, %r3, 1
        sth     %r4, 0x50(%r5)
        oris    %r3, %r3, 0xABCD
        blr
        .fill   8, 4, 0x4E800020
