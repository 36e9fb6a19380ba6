# The calls of the error unit (linked at 0x803456A8), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x803456A8

        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSDisableScheduler, start + (0x8034AD48 - BASE)
        .set    OSDumpContext, start + (0x80345334 - BASE)
        .set    OSEnableScheduler, start + (0x8034AD88 - BASE)
        .set    OSGetStackPointer, start + (0x8034524C - BASE)
        .set    OSGetTime, start + (0x8034C3F0 - BASE)
        .set    OSLoadContext, start + (0x80345174 - BASE)
        .set    PPCHalt, start + (0x80335E94 - BASE)
        .set    __OSReschedule, start + (0x8034B22C - BASE)
        .set    vprintf, start + (0x80323E38 - BASE)

        .globl  OSReport, OSVozaz, __OSUnhandledException

        .org    0x803456A8 - BASE
OSReport:
        blr
        bl      vprintf

        .org    0x80345728 - BASE
OSVozaz:
        blr
        bl      OSDisableInterrupts
        bl      vprintf
        bl      OSReport
        bl      OSReport
        bl      OSGetStackPointer
        bl      OSReport
        bl      PPCHalt

        .org    0x80345870 - BASE
__OSUnhandledException:
        blr
        bl      OSReport
        bl      OSDisableScheduler
        blrl
        bl      OSEnableScheduler
        bl      __OSReschedule
        bl      OSLoadContext
        bl      OSLoadContext
        bl      OSReport
        bl      OSReport
        bl      OSDumpContext
        bl      OSReport
        bl      OSGetTime
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      PPCHalt
