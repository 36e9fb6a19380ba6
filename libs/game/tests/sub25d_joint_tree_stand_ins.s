# Logging stand-ins of the engine's whole-tree joint animation and flag
# clearing.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  TUL_JObjAnimAll
TUL_JObjAnimAll:
        LOG     35, 1, 0
        blr
        .fill   (0x80371F9C - 0x80370928 - (. - TUL_JObjAnimAll)) / 4, 4, 0x4E800020
        .globl  TUL_JObjClearFlagsAll
TUL_JObjClearFlagsAll:
        LOG     36, 2, 0
        blr
