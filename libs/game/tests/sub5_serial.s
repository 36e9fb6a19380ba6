# The calls of the serial unit (linked at 0x80349518), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x80349518

        .text
start:
        .set    OSCancelAlarm, start + (0x80343AAC - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSGetWirelessID, start + (0x8034938C - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSSetAlarm, start + (0x803439C8 - BASE)
        .set    OSSetWirelessID, start + (0x80349410 - BASE)
        .set    VIGetCurrentLine, start + (0x80350294 - BASE)
        .set    __OSGetSystemTime, start + (0x8034C410 - BASE)
        .set    __OSSetInterruptHandler, start + (0x803473B0 - BASE)
        .set    __OSUnmaskInterrupts, start + (0x803477B4 - BASE)

        .globl  CompleteTransfer, SIInterruptHandler, SIEnablePollingInterrupt, SIRegisterPollingHandler, SIUnregisterPollingHandler, SIInit, __SITransfer, SIGetStatus, SISetXY, SIEnablePolling, SIDisablePolling, SIGetResponseRaw, SIGetResponse, AlarmHandler, SITransfer, GetTypeCallback, SIGetType, SIGetTypeAsync

        .org    0x80349518 - BASE
CompleteTransfer:
        blr
        bl      __OSGetSystemTime
        bl      __OSGetSystemTime

        .org    0x80349814 - BASE
SIInterruptHandler:
        blr
        bl      CompleteTransfer
        bl      __OSGetSystemTime
        bl      __SITransfer
        bl      OSCancelAlarm
        blrl
        bl      SITransfer
        bl      VIGetCurrentLine
        bl      SIGetResponseRaw
        blrl

        .org    0x80349B58 - BASE
SIEnablePollingInterrupt:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x80349BF0 - BASE
SIRegisterPollingHandler:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      SIEnablePollingInterrupt
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

        .org    0x80349CBC - BASE
SIUnregisterPollingHandler:
        blr
        bl      OSDisableInterrupts
        bl      SIEnablePollingInterrupt
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

        .org    0x80349DB0 - BASE
SIInit:
        blr
        bl      __OSSetInterruptHandler
        bl      __OSUnmaskInterrupts
        bl      SIGetType
        bl      SIGetType
        bl      SIGetType
        bl      SIGetType

        .org    0x80349E44 - BASE
__SITransfer:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A050 - BASE
SIGetStatus:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A0F0 - BASE
SISetXY:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A150 - BASE
SIEnablePolling:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A1EC - BASE
SIDisablePolling:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A258 - BASE
SIGetResponseRaw:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A32C - BASE
SIGetResponse:
        blr
        bl      OSDisableInterrupts
        bl      SIGetStatus
        bl      OSRestoreInterrupts

        .org    0x8034A3F0 - BASE
AlarmHandler:
        blr
        bl      __SITransfer

        .org    0x8034A47C - BASE
SITransfer:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      OSSetAlarm
        bl      __SITransfer
        bl      OSRestoreInterrupts

        .org    0x8034A5E8 - BASE
GetTypeCallback:
        blr
        bl      __OSGetSystemTime
        bl      OSSetWirelessID
        bl      OSGetWirelessID
        bl      OSSetWirelessID
        bl      OSSetWirelessID
        bl      OSSetWirelessID
        bl      SITransfer
        blrl

        .org    0x8034A880 - BASE
SIGetType:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      __OSGetSystemTime
        bl      OSRestoreInterrupts
        bl      __OSGetSystemTime
        bl      SITransfer
        bl      OSRestoreInterrupts

        .org    0x8034AA44 - BASE
SIGetTypeAsync:
        blr
        bl      OSDisableInterrupts
        bl      SIGetType
        blrl
        bl      OSRestoreInterrupts
