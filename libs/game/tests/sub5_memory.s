# The calls of memory protection (linked at 0x80347BFC), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x80347BFC

        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRegisterResetFunction, start + (0x80348310 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    RealMode, start + (0x80347DA4 - BASE)
        .set    __OSMaskInterrupts, start + (0x8034772C - BASE)
        .set    __OSSetInterruptHandler, start + (0x803473B0 - BASE)
        .set    __OSUnhandledException, start + (0x80345870 - BASE)
        .set    __OSUnmaskInterrupts, start + (0x803477B4 - BASE)

        .globl  OnReset, MEMIntrruptHandler, __OSInitMemoryProtection

        .org    0x80347BFC - BASE
OnReset:
        blr
        bl      __OSMaskInterrupts

        .org    0x80347C38 - BASE
MEMIntrruptHandler:
        blr
        blrl
        bl      __OSUnhandledException

        .org    0x80347DBC - BASE
__OSInitMemoryProtection:
        blr
        bl      OSDisableInterrupts
        bl      RealMode
        bl      RealMode
        bl      __OSMaskInterrupts
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      OSRegisterResetFunction
        bl      __OSUnmaskInterrupts
        bl      OSRestoreInterrupts
