# Logging stand-in at the guest address of the assertion (see
# sub21_lock_standin.inc); it returns, so the caller's way on after it shows.
        .include "sub21_lock_standin.inc"
        .text
        .globl  __assert
__assert:
        plain_standin 28, 3
