# Fighter stand-ins of the present-marks test: a fighter's facing at its
# GObj +0x10, position at +0x20, dead and dead-up answers at +0x30 and +0x34.
        .text
        .globl  ftLib_GetFacingDir
ftLib_GetFacingDir:
        lfs     %f1, 0x10(%r3)
        blr
        .fill   (0x80086644 - 0x800865C0 - (. - ftLib_GetFacingDir)) / 4, 4, 0x4E800020
        .globl  ftLib_GetPos
ftLib_GetPos:
        lwz     %r0, 0x20(%r3)
        stw     %r0, 0(%r4)
        lwz     %r0, 0x24(%r3)
        stw     %r0, 4(%r4)
        lwz     %r0, 0x28(%r3)
        stw     %r0, 8(%r4)
        blr
        .fill   (0x8008732C - 0x800865C0 - (. - ftLib_GetFacingDir)) / 4, 4, 0x4E800020
        .globl  ftLib_IsDead
ftLib_IsDead:
        lwz     %r3, 0x30(%r3)
        blr
        .fill   (0x80087354 - 0x800865C0 - (. - ftLib_GetFacingDir)) / 4, 4, 0x4E800020
        .globl  ftLib_IsDeadUp
ftLib_IsDeadUp:
        lwz     %r3, 0x34(%r3)
        blr
