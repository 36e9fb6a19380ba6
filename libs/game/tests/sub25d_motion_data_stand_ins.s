# Logging stand-ins of the motion's animation tree and motion entry look-ups:
# the tree is 0x80643000 (0 for motion 0), the entry 0x80644000.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftData_80085E50
ftData_80085E50:
        LOG     47, 2, 0
        mr.     %r0, %r4
        li      %r3, 0
        beqlr
        lis     %r3, 0x8064
        ori     %r3, %r3, 0x3000
        blr
        .fill   (0x80085FD4 - 0x80085E50 - (. - ftData_80085E50)) / 4, 4, 0x4E800020
        .globl  ftData_80085FD4
ftData_80085FD4:
        LOG     48, 2, 0
        lis     %r3, 0x8064
        ori     %r3, %r3, 0x4000
        blr
