# The ARAM transfer pool's initialisation, written from its steps at its
# guest address (linked at 0x80014D2C).

        .set    BASE, 0x80014D2C
        .text
        .globl  arq_init

        .org    0x80014D2C - BASE
arq_init:
        stwu    1, -40(1)
        stw     28, 24(1)
        stw     29, 28(1)
        stw     30, 32(1)
        stw     31, 36(1)
        lis     3, 0x8043
        ori     3, 3, 0x18A0
        li      0, 0
        stw     0, 0(3)
        stw     0, 4(3)
        stw     0, 8(3)
        lis     4, 0x8043
        ori     4, 4, 0x16C0
        stw     4, 0(3)
        li      7, 8
        mtctr   7
1:      addi    6, 4, 48
        stw     6, 0(4)
        stw     0, 4(4)
        mr      4, 6
        bdnz    1b
        stw     0, 0(4)
        stw     0, 4(4)
        lwz     28, 24(1)
        lwz     29, 28(1)
        lwz     30, 32(1)
        lwz     31, 36(1)
        addi    1, 1, 40
        blr
        .rept   16
        blr
        .endr
