# The calls of the thread unit (linked at __OSThreadInit, 0x8034AC04), one bl
# per call site in the order of each function's steps, for the return
# addresses the ports look up; leaves hold nothing.

        .set    BASE, 0x8034AC04

        .text
start:
        .set    CheckThreadQueue, start + (0x8034BC04 - BASE)
        .set    OSClearContext, start + (0x80345254 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSEnableInterrupts, start + (0x80347378 - BASE)
        .set    OSGetCurrentContext, start + (0x803450E8 - BASE)
        .set    OSInitContext, start + (0x80345278 - BASE)
        .set    OSInitThreadQueue, start + (0x8034AD2C - BASE)
        .set    OSLoadContext, start + (0x80345174 - BASE)
        .set    OSReport, start + (0x803456A8 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSSaveContext, start + (0x803450F4 - BASE)
        .set    OSSetCurrentContext, start + (0x8034508C - BASE)
        .set    OSVozaz, start + (0x80345728 - BASE)
        .set    UnsetRun, start + (0x8034ADC8 - BASE)
        .set    __OSCheckDeadLock, start + (0x8034804C - BASE)
        .set    __OSCheckMutexes, start + (0x80348084 - BASE)
        .set    __OSGetEffectivePriority, start + (0x8034AE30 - BASE)
        .set    __OSUnlockAllMutex, start + (0x80347EDC - BASE)

        .globl  __OSThreadInit, OSDisableScheduler, OSEnableScheduler, SetEffectivePriority
        .globl  SelectThread, __OSReschedule, OSCreateThread, OSExitThread, OSCancelThread
        .globl  OSResumeThread, OSSuspendThread, OSSleepThread, OSWakeupThread, OSCheckActiveThreads

        .org    0x8034AC04 - BASE
__OSThreadInit:
        blr
        bl      OSInitThreadQueue
        bl      OSClearContext
        bl      OSSetCurrentContext
        bl      OSInitThreadQueue
        bl      OSInitThreadQueue
        bl      OSClearContext

        .org    0x8034AD48 - BASE
OSDisableScheduler:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034AD88 - BASE
OSEnableScheduler:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034AE6C - BASE
SetEffectivePriority:
        blr
        bl      UnsetRun

        .org    0x8034B02C - BASE
SelectThread:
        blr
        bl      OSGetCurrentContext
        bl      OSSaveContext
        bl      OSSetCurrentContext
        bl      OSEnableInterrupts
        bl      OSDisableInterrupts
        bl      OSClearContext
        bl      OSSetCurrentContext
        bl      OSLoadContext

        .org    0x8034B22C - BASE
__OSReschedule:
        blr
        bl      SelectThread

        .org    0x8034B25C - BASE
OSCreateThread:
        blr
        bl      OSInitContext
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034B37C - BASE
OSExitThread:
        blr
        bl      OSDisableInterrupts
        bl      OSClearContext
        bl      __OSUnlockAllMutex
        bl      OSWakeupThread
        bl      SelectThread
        bl      OSRestoreInterrupts

        .org    0x8034B460 - BASE
OSCancelThread:
        blr
        bl      OSDisableInterrupts
        bl      UnsetRun
        bl      __OSGetEffectivePriority
        bl      SetEffectivePriority
        bl      OSRestoreInterrupts
        bl      OSClearContext
        bl      __OSUnlockAllMutex
        bl      OSWakeupThread
        bl      SelectThread
        bl      OSRestoreInterrupts

        .org    0x8034B61C - BASE
OSResumeThread:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetEffectivePriority
        bl      SetEffectivePriority
        bl      SelectThread
        bl      OSRestoreInterrupts

        .org    0x8034B8A4 - BASE
OSSuspendThread:
        blr
        bl      OSDisableInterrupts
        bl      UnsetRun
        bl      __OSGetEffectivePriority
        bl      SetEffectivePriority
        bl      SelectThread
        bl      OSRestoreInterrupts

        .org    0x8034BA14 - BASE
OSSleepThread:
        blr
        bl      OSDisableInterrupts
        bl      SelectThread
        bl      OSRestoreInterrupts

        .org    0x8034BB00 - BASE
OSWakeupThread:
        blr
        bl      OSDisableInterrupts
        bl      SelectThread
        bl      OSRestoreInterrupts

        .org    0x8034BCA0 - BASE
OSCheckActiveThreads:
        blr
        bl      OSDisableInterrupts
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      CheckThreadQueue
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      CheckThreadQueue
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      CheckThreadQueue
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      __OSCheckDeadLock
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      OSReport
        bl      OSVozaz
        bl      __OSCheckMutexes
        bl      OSReport
        bl      OSVozaz
        bl      OSRestoreInterrupts
