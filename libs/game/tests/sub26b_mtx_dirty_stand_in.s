# Logging stand-in of the joint's matrix marking.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  TUL_JObjSetMtxDirtySub
TUL_JObjSetMtxDirtySub:
        LOG     12, 1, 0
        blr
        .fill   8, 4, 0x4E800020
