# The calls of the alarm unit (linked at OSInitAlarm, 0x80343720), one call
# per call site in the order of each function's steps.

        .set    BASE, 0x80343720

        .text
start:
        .set    OSClearContext, start + (0x80345254 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSDisableScheduler, start + (0x8034AD48 - BASE)
        .set    OSEnableScheduler, start + (0x8034AD88 - BASE)
        .set    OSLoadContext, start + (0x80345174 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSSetCurrentContext, start + (0x8034508C - BASE)
        .set    PPCMtdec, start + (0x80335E84 - BASE)
        .set    __OSGetExceptionHandler, start + (0x803435D0 - BASE)
        .set    __OSGetSystemTime, start + (0x8034C410 - BASE)
        .set    __OSReschedule, start + (0x8034B22C - BASE)
        .set    __OSSetExceptionHandler, start + (0x803435B4 - BASE)
        .set    __OSTimeToSystemTime, start + (0x8034C474 - BASE)
        .set    __div2i, start + (0x80322A08 - BASE)

        .globl  OSInitAlarm, InsertAlarm, OSSetAlarm, OSSetPeriodicAlarm, OSCancelAlarm, DecrementerExceptionCallback, DecrementerExceptionHandler

        .org    0x80343720 - BASE
OSInitAlarm:
        blr
        bl      __OSGetExceptionHandler
        bl      __OSSetExceptionHandler

        .org    0x80343778 - BASE
InsertAlarm:
        blr
        bl      __OSGetSystemTime
        bl      __div2i
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      __OSGetSystemTime
        bl      PPCMtdec

        .org    0x803439C8 - BASE
OSSetAlarm:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      InsertAlarm
        bl      OSRestoreInterrupts

        .org    0x80343A30 - BASE
OSSetPeriodicAlarm:
        blr
        bl      OSDisableInterrupts
        bl      __OSTimeToSystemTime
        bl      InsertAlarm
        bl      OSRestoreInterrupts

        .org    0x80343AAC - BASE
OSCancelAlarm:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      OSRestoreInterrupts

        .org    0x80343BC8 - BASE
DecrementerExceptionCallback:
        blr
        bl      __OSGetSystemTime
        bl      OSLoadContext
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      OSLoadContext
        bl      InsertAlarm
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      OSDisableScheduler
        bl      OSClearContext
        bl      OSSetCurrentContext
        bctrl
        bl      OSClearContext
        bl      OSSetCurrentContext
        bl      OSEnableScheduler
        bl      __OSReschedule
        bl      OSLoadContext

        .org    0x80343DF8 - BASE
DecrementerExceptionHandler:
        blr
        bl      DecrementerExceptionCallback
