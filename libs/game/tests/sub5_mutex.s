# The calls of the mutex checks (linked at __OSUnlockAllMutex, 0x80347EDC).

        .set    BASE, 0x80347EDC

        .text
start:
        .set    OSWakeupThread, start + (0x8034BB00 - BASE)

        .globl  __OSUnlockAllMutex, __OSCheckMutexes
__OSUnlockAllMutex:
        blr
        bl      OSWakeupThread

        .org    0x80348084 - BASE
__OSCheckMutexes:
        blr
        bl      __OSCheckMutex
        .set    __OSCheckMutex, start + (0x80347F4C - BASE)
