# The standard reverb's guest addresses, each entering the body written in
# sub13_reverb_std.c (the linker script places them and fills up the ranges).
        .macro  entry name
        .section .e_\name, "ax"
        .globl  \name
\name:  b       \name\()_body
        .endm
        entry   HandleReverb
