# The calls of the development UART (linked at 0x8034C86C), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x8034C86C

        .text
start:
        .set    EXIDeselect, start + (0x803467B4 - BASE)
        .set    EXIImm, start + (0x80345B64 - BASE)
        .set    EXILock, start + (0x80346D80 - BASE)
        .set    EXISelect, start + (0x80346688 - BASE)
        .set    EXISync, start + (0x80345F4C - BASE)
        .set    EXIUnlock, start + (0x80346E74 - BASE)
        .set    OSGetConsoleType, start + (0x80342E94 - BASE)

        .globl  InitializeUART, WriteUARTN

        .org    0x8034C86C - BASE
InitializeUART:
        blr
        bl      OSGetConsoleType

        .org    0x8034C8BC - BASE
WriteUARTN:
        blr
        bl      EXILock
        bl      EXISelect
        bl      EXIImm
        bl      EXISync
        bl      EXIImm
        bl      EXISync
        bl      EXIDeselect
        bl      EXISelect
        bl      EXIImm
        bl      EXISync
        bl      EXIImm
        bl      EXISync
        bl      EXIDeselect
        bl      EXIUnlock
        bl      EXIUnlock
