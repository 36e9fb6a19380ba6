# Logging stand-in of the bone look-up: every common part is part 5.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftParts_GetBoneIndex
ftParts_GetBoneIndex:
        LOG     10, 2, 0
        li      %r3, 5
        blr
        .fill   8, 4, 0x4E800020
