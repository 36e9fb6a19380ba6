# The trophy display's entry search and name-table accessors, written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  tyDisplay_8031B9DC
        .set    BASE, 0x8031B9DC

# The display entry of trophy r3: the US table first in the US setting, then
# the main table; the main table's end entry when none has it.
tyDisplay_8031B9DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        stw     %r29, 0x14(%r1)
        li      %r30, 0
        mr      %r29, %r3
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     e_main
        lis     %r3, 0x804D
        lwz     %r31, 0x6EAC(%r3)
e_us:
        lwz     %r0, 0(%r31)
        cmpwi   %r0, -1
        beq     e_us_done
        cmpw    %r0, %r29
        bne     e_us_next
        li      %r30, 1
        b       e_us_done
e_us_next:
        addi    %r31, %r31, 16
        b       e_us
e_us_done:
        cmpwi   %r30, 0
        bne     e_done
e_main:
        lis     %r3, 0x804D
        lwz     %r31, 0x6EB0(%r3)
e_scan:
        lwz     %r0, 0(%r31)
        cmpwi   %r0, -1
        beq     e_done
        cmpw    %r0, %r29
        beq     e_done
        addi    %r31, %r31, 16
        b       e_scan
e_done:
        mr      %r3, %r31
        lwz     %r0, 0x24(%r1)
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r29, 0x14(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr

# Word k of a name table (joint names at +0, animation names at +0xAC,
# archive names at +0x158), k the signed low byte of r3 (-1 as 0), read from
# the table's copy in the frame.
        .macro  accessor name, at, table
        .org    \at - BASE
        .globl  \name
\name:
        stwu    %r1, -0xB8(%r1)
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x7678 + \table
        addi    %r5, %r1, 0x0C
        li      %r0, 43
        mtctr   %r0
1:
        lwz     %r0, 0(%r4)
        stw     %r0, 0(%r5)
        addi    %r4, %r4, 4
        addi    %r5, %r5, 4
        bdnz    1b
        extsb   %r3, %r3
        cmpwi   %r3, -1
        bne     2f
        li      %r3, 0
2:
        slwi    %r0, %r3, 2
        addi    %r4, %r1, 0x0C
        lwzx    %r3, %r4, %r0
        addi    %r1, %r1, 0xB8
        blr
        .endm

        accessor tyDisplay_8031BB34, 0x8031BB34, 0
        accessor tyDisplay_8031BB94, 0x8031BB94, 0xAC
        accessor _tyDisplay_8031BBF4, 0x8031BBF4, 0x158
