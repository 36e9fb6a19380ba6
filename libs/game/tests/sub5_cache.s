# The calls of the cache unit (linked at LCEnable, 0x803449FC), one call per
# call site in the order of each function's steps.

        .set    BASE, 0x803449FC

        .text
start:
        .set    DBPrintf, start + (0x80335F78 - BASE)
        .set    DCEnable, start + (0x803447C8 - BASE)
        .set    ICEnable, start + (0x8034491C - BASE)
        .set    LCStoreBlocks, start + (0x80344A5C - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSDumpContext, start + (0x80345334 - BASE)
        .set    OSReport, start + (0x803456A8 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSSetErrorHandler, start + (0x80345854 - BASE)
        .set    PPCHalt, start + (0x80335E94 - BASE)
        .set    PPCMfhid0, start + (0x80335E6C - BASE)
        .set    PPCMfhid2, start + (0x80335EA8 - BASE)
        .set    PPCMfl2cr, start + (0x80335E74 - BASE)
        .set    PPCMfmsr, start + (0x80335E5C - BASE)
        .set    PPCMthid2, start + (0x80335EB0 - BASE)
        .set    PPCMtl2cr, start + (0x80335E7C - BASE)
        .set    PPCMtmsr, start + (0x80335E64 - BASE)
        .set    __LCEnable, start + (0x80344930 - BASE)

        .globl  LCEnable, LCStoreData, L2GlobalInvalidate, DMAErrorHandler, __OSCacheInit

        .org    0x803449FC - BASE
LCEnable:
        blr
        bl      OSDisableInterrupts
        bl      __LCEnable
        bl      OSRestoreInterrupts

        .org    0x80344A80 - BASE
LCStoreData:
        blr
        bl      LCStoreBlocks
        bl      LCStoreBlocks

        .org    0x80344B44 - BASE
L2GlobalInvalidate:
        blr
        bl      PPCMfl2cr
        bl      PPCMtl2cr
        bl      PPCMfl2cr
        bl      PPCMtl2cr
        bl      PPCMfl2cr
        bl      PPCMfl2cr
        bl      PPCMtl2cr
        bl      PPCMfl2cr
        bl      DBPrintf

        .org    0x80344BDC - BASE
DMAErrorHandler:
        blr
        bl      PPCMfhid2
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSDumpContext
        bl      PPCHalt
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      OSReport
        bl      PPCMthid2

        .org    0x80344D3C - BASE
__OSCacheInit:
        blr
        bl      PPCMfhid0
        bl      ICEnable
        bl      DBPrintf
        bl      PPCMfhid0
        bl      DCEnable
        bl      DBPrintf
        bl      PPCMfl2cr
        bl      PPCMfmsr
        bl      PPCMtmsr
        bl      PPCMfl2cr
        bl      PPCMtl2cr
        bl      L2GlobalInvalidate
        bl      PPCMtmsr
        bl      PPCMfl2cr
        bl      PPCMtl2cr
        bl      DBPrintf
        bl      OSSetErrorHandler
        bl      DBPrintf
