# The battering-item swing entry at its guest address, written from its
# steps: the pick-up first for the light presses, the held item's kind to a
# swing kind, the state and rate from the swing tables, the swing kind's
# entry; the asserts and reports in their order.
        .globl  ftCo_Attack_800CCF58
        .text
        .set    BASE, 0x800CCF58
        .include "sub24d_guest.inc"

        # r3 = 0x803C0000 + \lo
        .macro  text lo
        lis     %r3, 0x803C
        addi    %r3, %r3, \lo
        .endm

        # __assert(0x803C6E00, \line, 0x804D3CB8)
        .macro  assert_line line
        text    0x6E00
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3CB8
        bl      __assert
        .endm

        # r0 = v * 20 + strength * 4
        .macro  row
        mulli   %r0, %r28, 20
        slwi    %r12, %r29, 2
        add     %r0, %r0, %r12
        .endm

start:
ftCo_Attack_800CCF58:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        cmplwi  %r4, 1
        bgt     1f
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     99f
1:      lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        bne     2f
        text    0x6E00
        li      %r4, 124
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x6E64
        bl      __assert
2:      lwz     %r3, 0x1974(%r31)
        bl      itGetKind
        addi    %r0, %r3, -11
        cmplwi  %r0, 14
        bge     3f
        li      %r12, 1
        slw     %r12, %r12, %r0
        andi.   %r12, %r12, 0x3807
        beq     3f
        li      %r28, 1
        cmpwi   %r3, 11
        beq     4f
        li      %r28, 0
        cmpwi   %r3, 12
        beq     4f
        li      %r28, 2
        cmpwi   %r3, 13
        beq     4f
        li      %r28, 4
        cmpwi   %r3, 22
        beq     4f
        li      %r28, 5
        cmpwi   %r3, 23
        beq     4f
        li      %r28, 3
        b       4f
3:      text    0x6DE8
        crclr   6
        bl      OSReport
        assert_line 82
        li      %r28, 0
4:      cmplwi  %r29, 3
        bne     5f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 2
        bne     41f
        addi    %r4, %r28, 341
        b       6f
41:     text    0x6E44
        crclr   6
        bl      OSReport
        assert_line 97
        li      %r4, 0
        b       6f
5:      row
        lis     %r12, 0x803C
        addi    %r12, %r12, 0x6D70
        lwzx    %r4, %r12, %r0
6:      row
        lwz     %r12, -0x5154(%r13)
        lfsx    %f1, %r12, %r0
        mr      %r3, %r30
        mr      %r5, %r29
        cmpwi   %r28, 0
        beq     10f
        cmpwi   %r28, 1
        beq     11f
        cmpwi   %r28, 2
        beq     12f
        cmpwi   %r28, 3
        beq     13f
        cmpwi   %r28, 4
        beq     14f
        bl      ftCo_800CDAB4
        b       99f
10:     bl      ftCo_800CD350
        b       99f
11:     bl      ftCo_800CD418
        b       99f
12:     bl      ftCo_800CD4E0
        b       99f
13:     bl      ftCo_800CD5A8
        b       99f
14:     bl      ftCo_800CD82C
99:     lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        leave   48
        pad_to  0x800CD140
