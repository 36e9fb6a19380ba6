# The calls of the system-call set-up (linked at __OSInitSystemCall,
# 0x8034ABA0), in the order of its steps.

        .set    BASE, 0x8034ABA0

        .text
start:
        .set    memcpy, start + (0x800031F4 - BASE)
        .set    DCFlushRangeNoSync, start + (0x80344874 - BASE)
        .set    ICInvalidateRange, start + (0x803448D4 - BASE)

        .globl  __OSInitSystemCall
__OSInitSystemCall:
        blr
        bl      memcpy
        bl      DCFlushRangeNoSync
        bl      ICInvalidateRange
