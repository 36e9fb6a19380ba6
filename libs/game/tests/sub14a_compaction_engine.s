# Engine callees of the compaction step for the lockstep runs, at their guest
# addresses (linked at 0x80388220), and the finish function the tests name.
# Each writes its argument registers to a log slot of its own.

        .set    BASE, 0x80388220
        .set    LOG, 0x80560000
        .text

        .org    0x80388220 - BASE      # __assert: notes the line
        lis     11, LOG@h
        stw     4, 0x30(11)
        blr
        .org    0x80388300 - BASE      # finish function of the tests
        lis     11, LOG@h
        stw     3, 0x40(11)
        lwz     12, 0x44(11)
        addi    12, 12, 1
        stw     12, 0x44(11)
        blr
        .org    0x8038F6D4 - BASE      # TUL_DevComRequest
        lis     11, LOG@h
        stw     3, 0x50(11)
        stw     4, 0x54(11)
        stw     5, 0x58(11)
        stw     6, 0x5C(11)
        stw     7, 0x60(11)
        stw     8, 0x64(11)
        stw     9, 0x68(11)
        stw     10, 0x6C(11)
        li      3, 1
        blr
