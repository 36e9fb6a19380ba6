# The calls of the debugger hooks (linked at __DBExceptionDestinationAux,
# 0x80335F04), one bl per call site in the order of their steps.

        .set    BASE, 0x80335F04

        .text
start:
        .set    PPCHalt, start + (0x80335E94 - BASE)
        .set    OSDumpContext, start + (0x80345334 - BASE)
        .set    OSReport, start + (0x803456A8 - BASE)

        .globl  __DBExceptionDestinationAux, __DBExceptionDestination
__DBExceptionDestinationAux:
        blr
        bl      OSReport
        bl      OSDumpContext
        bl      PPCHalt

        .org    0x80335F4C - BASE
__DBExceptionDestination:
        blr
        bl      __DBExceptionDestinationAux
