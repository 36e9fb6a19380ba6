# Logging stand-ins of the part remap and the part-group look-up: the remap
# gives the byte at 0x80720000 + index, the group look-up the byte at
# 0x80710000 + 256 * kind + index (kind and index taken modulo 64 and 256).
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftPartsRemap
ftPartsRemap:
        LOG     21, 3, 0
        lis     %r11, 0x8072
        andi.   %r5, %r5, 0xFF
        lbzx    %r3, %r11, %r5
        blr
        .fill   (0x8007506C - 0x80075028 - (. - ftPartsRemap)) / 4, 4, 0x4E800020
        .globl  ftParts_8007506C
ftParts_8007506C:
        LOG     20, 2, 0
        lis     %r11, 0x8071
        rlwinm  %r3, %r3, 8, 18, 23
        andi.   %r4, %r4, 0xFF
        add     %r3, %r3, %r4
        lbzx    %r3, %r11, %r3
        blr
