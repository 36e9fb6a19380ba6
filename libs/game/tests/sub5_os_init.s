# The calls of OS initialisation (linked at 0x80342EBC), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x80342EBC

        .text
start:
        .set    DBPrintf, start + (0x80335F78 - BASE)
        .set    DCFlushRangeNoSync, start + (0x80344874 - BASE)
        .set    EXIInit, start + (0x80346C6C - BASE)
        .set    EnableMetroTRKInterrupts, start + (0x80329000 - BASE)
        .set    ICFlashInvalidate, start + (0x8034490C - BASE)
        .set    ICInvalidateRange, start + (0x803448D4 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSEnableInterrupts, start + (0x80347378 - BASE)
        .set    OSGetArenaHi, start + (0x803444C8 - BASE)
        .set    OSGetArenaLo, start + (0x803444D0 - BASE)
        .set    OSGetResetCode, start + (0x803486B4 - BASE)
        .set    OSInitAlarm, start + (0x80343720 - BASE)
        .set    OSReport, start + (0x803456A8 - BASE)
        .set    OSSetArenaHi, start + (0x803444D8 - BASE)
        .set    OSSetArenaLo, start + (0x803444E0 - BASE)
        .set    PPCMfhid2, start + (0x80335EA8 - BASE)
        .set    PPCMthid2, start + (0x80335EB0 - BASE)
        .set    SIInit, start + (0x80349DB0 - BASE)
        .set    __DBIsExceptionMarked, start + (0x80335F5C - BASE)
        .set    __OSCacheInit, start + (0x80344D3C - BASE)
        .set    __OSContextInit, start + (0x80345660 - BASE)
        .set    __OSGetSystemTime, start + (0x8034C410 - BASE)
        .set    __OSInitAudioSystem, start + (0x80344534 - BASE)
        .set    __OSInitMemoryProtection, start + (0x80347DBC - BASE)
        .set    __OSInitSram, start + (0x80348C08 - BASE)
        .set    __OSInitSystemCall, start + (0x8034ABA0 - BASE)
        .set    __OSInterruptInit, start + (0x803473E0 - BASE)
        .set    __OSModuleInit, start + (0x80347BCC - BASE)
        .set    __OSSetExceptionHandler, start + (0x803435B4 - BASE)
        .set    __OSSetInterruptHandler, start + (0x803473B0 - BASE)
        .set    __OSThreadInit, start + (0x8034AC04 - BASE)
        .set    __OSUnhandledException, start + (0x80345870 - BASE)
        .set    memcpy, start + (0x800031F4 - BASE)
        .set    memset, start + (0x80003100 - BASE)

        .globl  ClearArena, OSInit, OSExceptionInit, OSDefaultExceptionHandler, __OSPSInit

        .org    0x80342EBC - BASE
ClearArena:
        blr
        bl      OSGetResetCode
        bl      OSGetArenaLo            # the whole arena: no restart
        bl      OSGetArenaHi
        bl      OSGetArenaLo
        bl      memset
        bl      OSGetArenaLo            # the whole arena: no preserved region
        bl      OSGetArenaHi
        bl      OSGetArenaLo
        bl      memset
        bl      OSGetArenaLo
        bl      OSGetArenaHi
        bl      OSGetArenaLo            # the whole arena: the region lies above it
        bl      OSGetArenaHi
        bl      OSGetArenaLo
        bl      memset
        bl      OSGetArenaLo
        bl      OSGetArenaLo
        bl      memset
        bl      OSGetArenaHi
        bl      OSGetArenaHi
        bl      memset

        .org    0x80342FC8 - BASE
OSInit:
        blr
        bl      __OSGetSystemTime
        bl      OSDisableInterrupts
        bl      OSSetArenaLo
        bl      OSSetArenaLo
        bl      OSSetArenaHi
        bl      OSExceptionInit
        bl      __OSInitSystemCall
        bl      OSInitAlarm
        bl      __OSModuleInit
        bl      __OSInterruptInit
        bl      __OSSetInterruptHandler
        bl      __OSContextInit
        bl      __OSCacheInit
        bl      EXIInit
        bl      SIInit
        bl      __OSInitSram
        bl      __OSThreadInit
        bl      __OSInitAudioSystem
        bl      PPCMfhid2
        bl      PPCMthid2
        bl      __OSInitMemoryProtection
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSGetArenaHi
        bl      OSGetArenaLo
        bl      OSReport
        bl      EnableMetroTRKInterrupts
        bl      ClearArena
        bl      OSEnableInterrupts

        .org    0x8034330C - BASE
OSExceptionInit:
        blr
        bl      DBPrintf
        bl      memcpy
        bl      DCFlushRangeNoSync
        bl      ICInvalidateRange
        bl      __DBIsExceptionMarked
        bl      DBPrintf
        bl      __DBIsExceptionMarked
        bl      DBPrintf
        bl      memcpy
        bl      memcpy
        bl      DCFlushRangeNoSync
        bl      ICInvalidateRange
        bl      __OSSetExceptionHandler
        bl      DBPrintf

        .org    0x80343680 - BASE
OSDefaultExceptionHandler:
        blr
        bl      __OSUnhandledException

        .org    0x803436D4 - BASE
__OSPSInit:
        blr
        bl      PPCMfhid2
        bl      PPCMthid2
        bl      ICFlashInvalidate
