# Logging stand-in at the guest address of the item-kind query (see
# sub21_lock_standin.inc).
        .include "sub21_lock_standin.inc"
        .text
        .globl  itGetKind
itGetKind:
        plain_standin 27, 1
