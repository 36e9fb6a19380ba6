# The saturating counter additions and the seconds clock of the time unit,
# written from their steps at their guest addresses (linked at 0x8000AEC8).

        .set    BASE, 0x8000AEC8

# r3 = r3 + r4, or 0xFFFFFFFF when the sum carries out; returns.
        .macro  saturating_add
        addc    3, 3, 4
        li      0, 0
        adde    0, 0, 0
        cmpwi   0, 0
        beqlr
        li      3, -1
        blr
        .endm

        .text
start:
        .set    OSGetTime, start + (0x8034C3F0 - BASE)
        .set    div2i, start + (0x80322A08 - BASE)
        .globl  add_u32, add_s32, add_u16, add_u8, seconds

        .org    0x8000AEC8 - BASE
add_u32:
        saturating_add

        .org    0x8000AEE4 - BASE
add_s32:
        cmpwi   4, 0
        ble     1f
        saturating_add
1:      neg     0, 4
        cmplw   3, 0
        ble     2f
        add     3, 3, 4
        blr
2:      li      3, 0
        blr

        .org    0x8000AF24 - BASE
add_u16:
        cmpwi   4, 0
        clrlwi  5, 3, 16
        add     3, 3, 4
        ble     1f
        xori    5, 5, 0xFFFF
        cmplw   5, 4
        bgtlr
        li      3, 0
        ori     3, 3, 0xFFFF
        blr
1:      neg     0, 4
        cmpw    5, 0
        bgtlr
        li      3, 0
        blr
        .rept   5
        blr
        .endr

        .org    0x8000AF74 - BASE
add_u8:
        cmpwi   4, 0
        clrlwi  5, 3, 24
        add     3, 3, 4
        ble     1f
        xori    5, 5, 0xFF
        cmplw   5, 4
        bgtlr
        li      3, 0xFF
        blr
1:      neg     0, 4
        cmpw    5, 0
        bgtlr
        li      3, 0
        blr
        .rept   4
        blr
        .endr

        .org    0x8000AFBC - BASE
seconds:
        mflr    0
        stw     0, 4(1)
        stwu    1, -16(1)
        bl      OSGetTime
        lis     5, 0x8000
        lwz     6, 0xF8(5)
        li      5, 0
        srwi    6, 6, 2
        bl      div2i
        cmplwi  3, 0
        bne     1f
        cmpwi   4, -1
        beq     1f
        mr      3, 4
        b       2f
1:      li      3, -1
2:      lwz     0, 20(1)
        addi    1, 1, 16
        mtlr    0
        blr
        .rept   7
        blr
        .endr
