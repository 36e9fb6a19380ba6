# Lookup of a cached file by entry number, written from its block steps at
# its guest address (linked at 0x80017EBC). r29 holds the entry number, r30
# the interrupt state, r31 the entry.

        .set    BASE, 0x80017EBC
        .text
start:
        .set    lbArchive_InitializeDAT, start + (0x80016A54 - BASE)
        .set    lbDvd_800189EC, start + (0x800189EC - BASE)
        .set    efAsync_OnLoad, start + (0x8006730C - BASE)
        .set    grDatFiles_801C5FC0, start + (0x801C5FC0 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    assert, start + (0x80388220 - BASE)
        .globl  lookup

lookup:
        mflr    0
        stw     0, 4(1)
        stwu    1, -32(1)
        stw     31, 28(1)
        stw     30, 24(1)
        stw     29, 20(1)
        mr      29, 3
        bl      OSDisableInterrupts
        mr      30, 3
        lis     31, 0x8043
        addi    31, 31, 0x2124
        li      0, 80
        mtctr   0
1:      lbz     4, 0(31)
        cmpwi   4, 0
        beq     2f
        lha     5, 8(31)
        cmpwi   5, 0
        ble     2f
        lha     5, 6(31)
        cmpw    5, 29
        beq     found
2:      addi    31, 31, 28
        bdnz    1b
        mr      3, 30
        bl      OSRestoreInterrupts
        li      3, 0
        b       out
found:  cmpwi   4, 1
        bne     3f
        li      0, 8980
        sth     0, 8(31)
3:      mr      3, 30
        bl      OSRestoreInterrupts
        mr      3, 29
        bl      lbDvd_800189EC
        lbz     0, 3(31)
        cmpwi   0, 1
        bne     result
        lwz     3, 20(31)
        lwz     3, 4(3)
        lwz     4, 16(31)
        lwz     4, 4(4)
        lwz     5, 12(31)
        lbz     0, 1(31)
        cmpwi   0, 2
        beq     kind2
        cmpwi   0, 3
        beq     kind3
        cmpwi   0, 4
        beq     kind4
        addi    3, 13, -32464
        li      4, 864
        addi    5, 13, -32448
        bl      assert
        b       4f
kind2:  bl      lbArchive_InitializeDAT
        b       4f
kind3:  lwz     6, 24(31)
        bl      efAsync_OnLoad
        b       4f
kind4:  bl      grDatFiles_801C5FC0
4:      li      0, 2
        stb     0, 3(31)
result: lwz     3, 20(31)
        cmpwi   3, 0
        beq     5f
        lwz     3, 4(3)
        b       out
5:      lwz     3, 16(31)
        lwz     3, 4(3)
out:    lwz     0, 36(1)
        lwz     31, 28(1)
        lwz     30, 24(1)
        lwz     29, 20(1)
        addi    1, 1, 32
        mtlr    0
        blr
