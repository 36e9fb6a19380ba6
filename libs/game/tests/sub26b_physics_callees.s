# Logging stand-ins of the fighter common unit's motion helpers at their guest
# addresses for the physics routines' lockstep tests. The fast-fall check sets
# bit 0x08 of F +0x221A when the byte at 0x80700004 is not zero.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftCommon_CalcGroundAccel_Deaccel
ftCommon_CalcGroundAccel_Deaccel:
        LOG     6, 1, 1
        blr
        .fill   (0x8007CB74 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_SetSelfMovementFromGroundedMovement
ftCommon_SetSelfMovementFromGroundedMovement:
        LOG     7, 1, 0
        blr
        .fill   (0x8007CE94 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_CalcSelfAccel_Deaccel
ftCommon_CalcSelfAccel_Deaccel:
        LOG     5, 1, 1
        blr
        .fill   (0x8007D140 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_CalcSelfAccel_AccelToVelClamped
ftCommon_CalcSelfAccel_AccelToVelClamped:
        LOG     4, 1, 3
        blr
        .fill   (0x8007D494 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_Fall
ftCommon_Fall:
        LOG     3, 1, 2
        blr
        .fill   (0x8007D4E4 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_FallFast
ftCommon_FallFast:
        LOG     2, 1, 0
        blr
        .fill   (0x8007D528 - 0x8007C930 - (. - ftCommon_CalcGroundAccel_Deaccel)) / 4, 4, 0x4E800020
        .globl  ftCommon_CheckFallFast
ftCommon_CheckFallFast:
        LOG     1, 1, 0
        lbz     %r0, 4(%r11)
        cmpwi   %r0, 0
        beqlr
        lbz     %r0, 0x221A(%r3)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x221A(%r3)
        blr
