# OS callees of the compaction step for the lockstep runs, at their guest
# addresses (linked at 0x8034376C). Each writes its argument registers to a
# log slot of its own, so that a wrong argument shows as a store.

        .set    BASE, 0x8034376C
        .set    LOG, 0x80560000
        .text

        .org    0x8034376C - BASE      # OSCreateAlarm
        lis     11, LOG@h
        stw     3, 0x00(11)
        blr
        .org    0x803439C8 - BASE      # OSSetAlarm
        lis     11, LOG@h
        stw     3, 0x10(11)
        stw     5, 0x14(11)
        stw     6, 0x18(11)
        stw     7, 0x1C(11)
        blr
        .org    0x80347364 - BASE      # OSDisableInterrupts
        li      3, 0x2D
        blr
        .org    0x8034738C - BASE      # OSRestoreInterrupts
        lis     11, LOG@h
        stw     3, 0x20(11)
        blr
