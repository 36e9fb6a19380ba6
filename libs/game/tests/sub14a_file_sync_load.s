# Synchronous load of a named file to a given address, written from its block
# steps at its guest address (linked at 0x8001668C).

        .set    BASE, 0x8001668C
        .text
start:
        .set    discIsDone, start + (0x800161A0 - BASE)
        .set    lbFileGetFullName, start + (0x80016204 - BASE)
        .set    lbFile_8001634C, start + (0x8001634C - BASE)
        .set    DVDConvertPathToEntrynum, start + (0x8033796C - BASE)
        .set    OSReport, start + (0x803456A8 - BASE)
        .set    assert, start + (0x80388220 - BASE)
        .set    TUL_DevComRequest, start + (0x8038F6D4 - BASE)
        .globl  sync_load

sync_load:
        mflr    0
        lis     6, 0x803C
        stw     0, 4(1)
        li      0, 0
        stwu    1, -48(1)
        stmw    27, 28(1)
        addi    31, 6, -0x5AF8
        mr      27, 4
        mr      28, 5
        stw     0, -21208(13)           # cancel
        bl      lbFileGetFullName
        mr      30, 3
        bl      DVDConvertPathToEntrynum
        mr      29, 3
        cmpwi   3, -1
        bne     1f
        crxor   6, 6, 6
        mr      4, 30
        mr      5, 29
        addi    3, 31, 80
        bl      OSReport
        mr      3, 31
        li      4, 282
        addi    5, 31, 108
        bl      assert
1:      mr      3, 29
        bl      lbFile_8001634C
        lis     0, 0x8000
        stw     3, 0(28)
        cmplw   27, 0
        bge     2f
        li      7, 35
        b       3f
2:      li      7, 33
3:      lwz     3, 0(28)
        addi    0, 3, 31
        mr      5, 27
        mr      3, 29
        rlwinm  6, 0, 0, 0, 26
        li      4, 0
        li      8, 1
        lis     9, 0x8001
        addi    9, 9, 0x615C
        li      10, 0
        bl      TUL_DevComRequest
4:      bl      discIsDone
        cmpwi   3, 0
        beq     4b
        lmw     27, 28(1)
        lwz     0, 52(1)
        addi    1, 1, 48
        mtlr    0
        blr
