# The shared script commands and their dispatcher, written from their steps
# at their guest addresses (linked at 0x80005940). Handlers longer than their
# guest range branch to a body behind the dispatcher.

        .set    BASE, 0x80005940

# f0 = the 26-bit operand in r0 rounded to single, through the frame's
# scratch doubleword.
        .macro  operand_to_single
        lis     5, 0x4330
        stw     5, 8(1)
        stw     0, 12(1)
        lis     6, magic@ha
        lfd     2, magic@l(6)
        lfd     0, 8(1)
        fsub    0, 0, 2
        frsp    0, 0
        .endm

        .text
        .globl  Command_00, Command_01, Command_02, Command_03, Command_04, Command_05
        .globl  Command_06, Command_07, Command_08, Command_Execute

        .org    0x80005940 - BASE
Command_00:
        li      0, 0
        stw     0, 8(3)
        blr

        .org    0x8000594C - BASE
Command_01:
        stwu    1, -24(1)
        b       body_01

        .org    0x80005994 - BASE
Command_02:
        stwu    1, -24(1)
        b       body_02

        .org    0x800059DC - BASE
Command_03:
        lwz     5, 12(3)
        lwz     4, 8(3)
        addi    0, 5, 1
        stw     0, 12(3)
        slwi    6, 5, 2
        add     6, 3, 6
        addi    4, 4, 4
        stw     4, 16(6)
        lwz     4, 8(3)
        lwz     4, 0(4)
        clrlwi  4, 4, 6
        lwz     5, 12(3)
        addi    0, 5, 1
        stw     0, 12(3)
        slwi    6, 5, 2
        add     6, 3, 6
        stw     4, 16(6)
        lwz     4, 8(3)
        addi    4, 4, 4
        stw     4, 8(3)
        blr

        .org    0x80005A30 - BASE
Command_04:
        lwz     5, 12(3)
        slwi    5, 5, 2
        add     6, 3, 5
        lwz     4, 12(6)
        subi    4, 4, 1
        stw     4, 12(6)
        lwz     5, 12(3)
        slwi    5, 5, 2
        add     6, 3, 5
        lwz     4, 12(6)
        cmpwi   4, 0
        beq     1f
        lwz     4, 8(6)
        stw     4, 8(3)
        blr
1:      lwz     4, 8(3)
        addi    4, 4, 4
        stw     4, 8(3)
        lwz     4, 12(3)
        subi    4, 4, 2
        stw     4, 12(3)
        blr

        .org    0x80005A88 - BASE
Command_05:
        lwz     4, 8(3)
        lwz     5, 12(3)
        addi    4, 4, 4
        stw     4, 8(3)
        addi    0, 5, 1
        stw     0, 12(3)
        slwi    5, 5, 2
        add     6, 3, 5
        lwz     4, 8(3)
        addi    4, 4, 4
        stw     4, 16(6)
        lwz     4, 8(3)
        lwz     4, 0(4)
        stw     4, 8(3)
        blr

        .org    0x80005AC4 - BASE
Command_06:
        lwz     4, 12(3)
        subi    4, 4, 1
        stw     4, 12(3)
        slwi    4, 4, 2
        add     4, 3, 4
        lwz     4, 16(4)
        stw     4, 8(3)
        blr

        .org    0x80005AE4 - BASE
Command_07:
        lwz     4, 8(3)
        addi    5, 4, 4
        stw     5, 8(3)
        lwz     4, 4(4)
        stw     4, 8(3)
        blr
        blr

        .org    0x80005B00 - BASE
Command_08:
        b       body_08
        .rept   5
        blr
        .endr

        .org    0x80005B18 - BASE
Command_09:
        .rept   19
        blr
        .endr

        .org    0x80005B64 - BASE
Command_Execute:
        mflr    0
        cmplwi  4, 10
        stw     0, 4(1)
        stwu    1, -8(1)
        bge     3f
        lis     5, 0x803C
        slwi    4, 4, 2
        addi    0, 5, -0x67C0
        add     4, 0, 4
        lwz     12, 0(4)
        mtlr    12
        blrl
        li      3, 1
        b       4f
3:      li      3, 0
4:      lwz     0, 12(1)
        addi    1, 1, 8
        mtlr    0
        blr

        .org    0x80005BB0 - BASE
magic:
        .long   0x43300000, 0
body_01:
        lwz     4, 8(3)
        lfs     1, 0(3)
        lwz     0, 0(4)
        clrlwi  0, 0, 6
        operand_to_single
        fadds   1, 1, 0
        stfs    1, 0(3)
        lwz     4, 8(3)
        addi    4, 4, 4
        stw     4, 8(3)
        addi    1, 1, 24
        blr
body_02:
        lwz     4, 8(3)
        lwz     0, 0(4)
        clrlwi  0, 0, 6
        operand_to_single
        lfs     1, 4(3)
        fsubs   1, 0, 1
        stfs    1, 0(3)
        lwz     4, 8(3)
        addi    4, 4, 4
        stw     4, 8(3)
        addi    1, 1, 24
        blr
body_08:
        lwz     4, 8(3)
        addi    4, 4, 4
        stw     4, 8(3)
        lis     0, 0x7F7F
        ori     0, 0, 0xFFFF
        stw     0, 0(3)
        blr
