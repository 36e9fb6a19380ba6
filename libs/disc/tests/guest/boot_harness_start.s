# Process entry and system calls of the boot harness (a Linux program run by
# qemu-ppc, no C library).
        .text
        .globl _start
_start:
        bl      harness_main
        li      0, 234          # exit_group(r3)
        sc

# long system_call(long number, long a, long b, long c, long d, long e, long f)
        .globl system_call
system_call:
        mr      0, 3
        mr      3, 4
        mr      4, 5
        mr      5, 6
        mr      6, 7
        mr      7, 8
        mr      8, 9
        sc
        bnslr
        neg     3, 3
        blr
        .section .note.GNU-stack, "", @progbits
