# The calls of the reset units (linked at 0x80348404), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x80348404

        .text
start:
        .set    ICFlashInvalidate, start + (0x8034490C - BASE)
        .set    LCDisable, start + (0x80344A34 - BASE)
        .set    OSCancelThread, start + (0x8034B460 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSDisableScheduler, start + (0x8034AD48 - BASE)
        .set    OSEnableScheduler, start + (0x8034AD88 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    Reset, start + (0x80348394 - BASE)
        .set    __OSGetSystemTime, start + (0x8034C410 - BASE)
        .set    __OSLockSram, start + (0x80348D3C - BASE)
        .set    __OSMaskInterrupts, start + (0x8034772C - BASE)
        .set    __OSReboot, start + (0x80348144 - BASE)
        .set    __OSStopAudioSystem, start + (0x803446F0 - BASE)
        .set    __OSSyncSram, start + (0x80349144 - BASE)
        .set    __OSUnlockSram, start + (0x803490FC - BASE)
        .set    __PADDisableRecalibration, start + (0x8034E8E8 - BASE)
        .set    __div2i, start + (0x80322A08 - BASE)
        .set    memset, start + (0x80003100 - BASE)

        .globl  __OSDoHotReset, OSResetSystem, __OSResetSWInterruptHandler, OSGetResetButtonState
        .globl  OSGetResetSwitchState

        .org    0x80348404 - BASE
__OSDoHotReset:
        blr
        bl      OSDisableInterrupts
        bl      ICFlashInvalidate
        bl      Reset

        .org    0x8034844C - BASE
OSResetSystem:
        blr
        bl      OSDisableScheduler
        bl      __OSStopAudioSystem
        bl      __PADDisableRecalibration
        bctrl
        bl      __OSSyncSram
        bl      __OSLockSram
        bl      __OSUnlockSram
        bl      __OSSyncSram
        bl      OSDisableInterrupts
        bctrl
        bl      __OSSyncSram
        bl      LCDisable
        bl      OSDisableInterrupts
        bl      ICFlashInvalidate
        bl      Reset
        bl      OSCancelThread
        bl      OSEnableScheduler
        bl      __OSReboot
        bl      memset
        bl      memset
        bl      memset
        bl      memset
        bl      memset
        bl      __PADDisableRecalibration

        .org    0x803486E4 - BASE
__OSResetSWInterruptHandler:
        blr
        bl      __OSGetSystemTime
        bl      __OSGetSystemTime
        bl      __OSMaskInterrupts
        bctrl

        .org    0x803487D8 - BASE
OSGetResetButtonState:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      __div2i
        bl      __div2i
        bl      OSRestoreInterrupts

        .org    0x80348A70 - BASE
OSGetResetSwitchState:
        blr
        bl      OSGetResetButtonState
