# Entry point of the synthetic game: clears the BSS range, runs game_main
# and returns to whoever called the entry point.
        .text
        .globl _start
_start:
        mflr    0
        stwu    1, -16(1)
        stw     0, 20(1)
        lis     3, __bss_start@ha
        addi    3, 3, __bss_start@l
        lis     4, _end@ha
        addi    4, 4, _end@l
        li      5, 0
        b       2f
1:      stb     5, 0(3)
        addi    3, 3, 1
2:      cmplw   3, 4
        blt     1b
        bl      game_main
        lwz     0, 20(1)
        mtlr    0
        addi    1, 1, 16
        blr
        .section .note.GNU-stack, "", @progbits
