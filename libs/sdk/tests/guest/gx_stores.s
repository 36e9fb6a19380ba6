# The guest graphics library's FIFO writes: r4 words from r3, each stored
# to the write-gather address.
        .text
        .globl gather_words
gather_words:
        lis     5, 0xCC00
        ori     5, 5, 0x8000
        mtctr   4
1:      lwz     6, 0(3)
        stw     6, 0(5)
        addi    3, 3, 4
        bdnz    1b
        blr
        .section .note.GNU-stack, "", @progbits
