# Logging stand-in of the bone look-up: common part n is part (n & 7) + 1.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftParts_GetBoneIndex
ftParts_GetBoneIndex:
        LOG     10, 2, 0
        andi.   %r3, %r4, 7
        addi    %r3, %r3, 1
        blr
        .fill   8, 4, 0x4E800020
