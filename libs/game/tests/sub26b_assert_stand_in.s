# Logging stand-in of the guest assertion, which returns.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  __assert
__assert:
        LOG     11, 3, 0
        blr
        .fill   8, 4, 0x4E800020
