# A checksum in the block layout of the guest's (lanes 0x11 * (k + 1), mask 0x5A),
# for the smoke test of the ports that read those constants from the code.
        .text
        .globl TUL_Checksum
TUL_Checksum:                   # 0x803B2B20
        mflr    0
        stw     0, 4(1)
        stwu    1, -40(1)
        .irp k, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
        li      0, (0x11 * (\k + 1)) & 0xFF
        stb     0, 24 + \k(1)
        .endr
        addi    6, 1, 24
        li      8, 0
        cmpwi   4, 0
        ble     neighbours
        cmpwi   4, 8            # 0x803B2BBC
        ble     tail_count
        nop
        addi    0, 4, -1        # 0x803B2BC8
        srwi    0, 0, 3
        mtctr   0
        nop
        nop
        nop
pass:                           # 0x803B2BE0
        .irp j, 0,1,2,3,4,5,6,7
        srawi   9, 8, 4
        addze   9, 9
        slwi    9, 9, 4
        subf    9, 9, 8
        lbzx    10, 6, 9
        lbz     11, \j(3)
        add     10, 10, 11
        stbx    10, 6, 9
        addi    8, 8, 1
        .endr
        addi    3, 3, 8
        bdnz    pass
tail_count:                     # 0x803B2D08
        subf    0, 8, 4
        mtctr   0
        nop
        nop
        nop
tail:                           # 0x803B2D1C
        srawi   9, 8, 4
        addze   9, 9
        slwi    9, 9, 4
        subf    9, 9, 8
        lbzx    10, 6, 9
        lbz     11, 0(3)
        add     10, 10, 11
        stbx    10, 6, 9
        addi    8, 8, 1
        addi    3, 3, 1
        bdnz    tail
neighbours:                     # 0x803B2D48
        li      0, 3
        mtctr   0
        addi    7, 6, 1
compare0:                       # 0x803B2D54
        lbz     9, -1(7)
        lbz     10, 0(7)
        cmplw   9, 10
        bne     compare1
        xori    10, 10, 0x5A    # 0x803B2D64
        stb     10, 0(7)
compare1:                       # 0x803B2D6C
        lbz     9, 0(7)
        lbz     10, 1(7)
        cmplw   9, 10
        bne     compare2
        xori    10, 10, 0x5A
        stb     10, 1(7)
compare2:                       # 0x803B2D84
        lbz     9, 1(7)
        lbz     10, 2(7)
        cmplw   9, 10
        nop
        bne     compare3
        xori    10, 10, 0x5A
        stb     10, 2(7)
compare3:                       # 0x803B2DA0
        lbz     9, 2(7)
        lbz     10, 3(7)
        cmplw   9, 10
        nop
        bne     compare4
        xori    10, 10, 0x5A
        stb     10, 3(7)
compare4:                       # 0x803B2DBC
        lbz     9, 3(7)
        lbz     10, 4(7)
        cmplw   9, 10
        nop
        bne     pass_end
        xori    10, 10, 0x5A
        stb     10, 4(7)
pass_end:                       # 0x803B2DD8
        addi    7, 7, 5
        addi    4, 4, 5
        bdnz    compare0
        mr      3, 5            # 0x803B2DE4
        addi    4, 1, 24
        li      5, 16
        bl      memcpy
        lwz     0, 44(1)        # 0x803B2DF4
        addi    1, 1, 40
        mtlr    0
        blr
