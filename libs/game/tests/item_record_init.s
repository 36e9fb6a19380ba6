# Item record initialisation and kind binding at their guest addresses,
# written from their steps; the Spawned call and the second serial counter.
# The gaps are filled with blr; 0.0, 1.0 and the unsigned-conversion bias lie
# below r2 where the tests place them.
        .globl  Item_80267978
        .globl  Item_80267AA8
        .globl  Item_8026A810
        .globl  Item_8026AE60
        .text
        .set    BASE, 0x80267978
        .set    zero, -0x7F00
        .set    one, -0x7EFC
        .set    bias, -0x7EF8
        .include "sub24d_guest.inc"

        # bit \b (rlwinm number) of byte \off of the item cleared / set
        .macro  clr off, b
        lbz     %r0, \off(%r31)
        .if     \b == 31
        rlwinm  %r0, %r0, 0, 0, 30
        .else
        rlwinm  %r0, %r0, 0, \b + 1, \b - 1
        .endif
        stb     %r0, \off(%r31)
        .endm
        # the bits outside \keep of byte \off cleared at once (the same bytes
        # as clearing them one by one)
        .macro  keep off, keep
        lbz     %r0, \off(%r31)
        andi.   %r0, %r0, \keep
        stb     %r0, \off(%r31)
        .endm
        .macro  set off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm
        .macro  word off, value
        li      %r0, \value
        stw     %r0, \off(%r31)
        .endm
        .macro  single off, constant
        lfs     %f0, \constant(%r2)
        stfs    %f0, \off(%r31)
        .endm
        # \bytes bytes from r30 + \from to the item + \to
        .macro  copy from, to, bytes
        .set    i, 0
        .rept   \bytes / 4
        lwz     %r0, \from + i(%r30)
        stw     %r0, \to + i(%r31)
        .set    i, i + 4
        .endr
        .endm
        .macro  copy_item from, to, bytes
        .set    i, 0
        .rept   \bytes / 4
        lwz     %r0, \from + i(%r31)
        stw     %r0, \to + i(%r31)
        .set    i, i + 4
        .endr
        .endm

        # item_data from the array at r5 indexed by r6, logic at \table + 60 r6
        .macro  bind table
        slwi    %r0, %r6, 2
        lwzx    %r0, %r5, %r0
        stw     %r0, 0xC4(%r31)
        mulli   %r0, %r6, 60
        lis     %r5, \table@ha
        addi    %r5, %r5, \table@l
        add     %r0, %r5, %r0
        stw     %r0, 0xB8(%r31)
        .endm

start:
Item_80267978:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r6, 0x10(%r31)
        cmpwi   %r6, 42
        bgt     1f
        lwz     %r5, -0x497C(%r13)
        bind    0x803F14C4
        b       5f
1:      cmpwi   %r6, 160
        bgt     2f
        subi    %r6, %r6, 43
        lwz     %r5, -0x4968(%r13)
        bind    0x803F3100
        b       5f
2:      cmpwi   %r6, 207
        bgt     3f
        subi    %r6, %r6, 161
        lwz     %r5, -0x4970(%r13)
        bind    0x803F23CC
        b       5f
3:      subi    %r6, %r6, 208
        lis     %r5, 0x804A
        addi    %r5, %r5, 0x0F60
        bind    0x803F4D20
        lwz     %r0, 0xC4(%r31)
        cmplwi  %r0, 0
        bne     5f
        lis     %r3, 0x803F
        addi    %r3, %r3, 0x1280
        crclr   6
        bl      OSReport
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5158
        li      %r4, 686
        addi    %r5, %r3, 8
        bl      __assert
5:      lwz     %r3, 0xB8(%r31)
        lwz     %r0, 0(%r3)
        stw     %r0, 0xBC(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80267AA8
Item_80267AA8:
        enter   56
        stmw    %r28, 40(%r1)
        mr      %r29, %r3
        mr      %r28, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 8(%r28)
        stw     %r0, 0x10(%r31)
        lwz     %r0, 0xC(%r28)
        stw     %r0, 0x14(%r31)
        lwz     %r0, 0x10(%r28)
        stw     %r0, 0x18(%r31)
        lwz     %r3, -0x4990(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -0x4990(%r13)
        stw     %r3, 0x1C(%r31)
        stw     %r29, 4(%r31)
        mr      %r3, %r29
        bl      Item_80267978
        word    0x24, -1
        lwz     %r3, 0xC4(%r31)
        lwz     %r4, 0x10(%r3)
        lwz     %r0, 0(%r4)
        stw     %r0, 0xC8(%r31)
        lwz     %r0, 0(%r3)
        stw     %r0, 0xCC(%r31)
        word    0x518, 0
        clr     0xDC8, 24
        word    0x514, -1
        word    0xDC4, 0
        clr     0xDC9, 31
        lbz     %r0, 0xDCA(%r31)
        rlwinm  %r0, %r0, 0, 27, 31
        stb     %r0, 0xDCA(%r31)
        word    0xCC4, 0
        keep    0xDCF, 0xFC
        word    0xCB0, 6
        word    0xCB4, -1
        word    0xC38, -1
        single  0xCE8, zero
        single  0xCE4, zero
        single  0xCE0, zero
        single  0xCDC, zero
        single  0xCD8, zero
        single  0xCD4, zero
        clr     0xDD0, 25
        clr     0xDCA, 28
        clr     0xDC9, 30
        word    0xCEC, 0
        word    0xCF0, 0
        word    0xCF4, 0
        word    0xCF8, 0
        word    0xC64, 0
        word    0xCFC, 0
        word    0xD04, 0
        word    0xD00, 0
        single  0xCCC, zero
        single  0xCB8, zero
        single  0xC68, zero
        single  0xCD0, zero
        lwz     %r3, -0x4978(%r13)
        lwz     %r0, 0x30(%r3)
        lis     %r3, 0x4330
        stw     %r3, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        lfd     %f1, 0x18(%r1)
        lfd     %f0, bias(%r2)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r29
        bl      it_80275158
        clr     0xDD0, 27
        lwz     %r30, 0xCC(%r31)
        lfs     %f0, 0xC(%r30)
        stfs    %f0, 0x34(%r31)
        lbz     %r3, 1(%r30)
        lbz     %r0, 0xDCB(%r31)
        rlwimi  %r0, %r3, 1, 25, 25
        stb     %r0, 0xDCB(%r31)
        rlwinm  %r4, %r3, 26, 30, 31
        lhz     %r0, 0xDCA(%r31)
        rlwimi  %r0, %r4, 7, 23, 24
        sth     %r0, 0xDCA(%r31)
        copy    0x30, 0xBCC, 8
        copy    0x38, 0xBD4, 8
        lbz     %r3, 1(%r30)
        lbz     %r0, 0xDCB(%r31)
        rlwimi  %r0, %r3, 1, 26, 26
        stb     %r0, 0xDCB(%r31)
        copy    0x20, 0xBEC, 16
        copy    0x20, 0xBDC, 16
        set     0xDCB, 0x0E
        copy    0x40, 0xC1C, 16
        copy_item 0xC1C, 0xC0C, 16
        copy_item 0xC0C, 0xBFC, 16
        lbz     %r3, 1(%r30)
        lbz     %r0, 0xDC9(%r31)
        rlwimi  %r0, %r3, 0, 28, 28
        stb     %r0, 0xDC9(%r31)
        set     0xDC9, 0x04
        lbz     %r3, 1(%r30)
        rlwinm  %r3, %r3, 31, 30, 31
        lbz     %r0, 0xDCD(%r31)
        rlwimi  %r0, %r3, 6, 24, 25
        stb     %r0, 0xDCD(%r31)
        clr     0xDCE, 27
        word    0xD54, 0
        word    0xD50, 0
        word    0xD58, 0
        word    0xD5C, 2
        set     0xDCC, 0x10
        set     0xDCC, 0x0F
        lwz     %r0, 0x40(%r28)
        stw     %r0, 0xAC4(%r31)
        word    0xD60, 4
        keep    0xDCE, 0xF3
        single  0xC54, zero
        single  0xC58, zero
        keep    0xDC9, 0x3F
        keep    0xDC8, 0xE0
        clr     0xDD0, 29
        li      %r0, 0
        stb     %r0, 0xD09(%r31)
        clr     0xDD0, 28
        word    0xCA8, 0
        single  0xCBC, zero
        single  0xCC0, zero
        keep    0xDC9, 0xCF
        clr     0xDCC, 25
        single  0xC70, one
        single  0xC6C, one
        clr     0xDCC, 26
        clr     0xDD0, 24
        clr     0xDCE, 30
        keep    0xDCF, 0x1F
        clr     0xDD1, 24
        set     0xDCE, 0x01
        lwz     %r30, 0xCC(%r31)
        lfs     %f0, 0x60(%r30)
        stfs    %f0, 0x38(%r31)
        single  0x3C, zero
        keep    0xDCD, 0xE7
        clr     0xDD0, 31
        word    0xBC0, 0
        clr     0xDD1, 25
        clr     0xDCD, 26
        word    0xD6C, -1
        word    0xD68, -1
        word    0xD64, -1
        lwz     %r30, 0xCC(%r31)
        copy    0x6C, 0xD70, 24
        mr      %r3, %r29
        bl      it_80275474
        mr      %r3, %r29
        bl      it_80275504
        mr      %r3, %r29
        bl      it_80274EF8
        lwz     %r3, 0(%r28)
        bl      ftLib_IsFighter
        cntlzw  %r3, %r3
        srwi    %r3, %r3, 5
        lbz     %r0, 0xDC8(%r31)
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0xDC8(%r31)
        li      %r0, 0
        stb     %r0, 0x5C8(%r31)
        stb     %r0, 0xBC7(%r31)
        stb     %r0, 0xBC6(%r31)
        stb     %r0, 0xBC5(%r31)
        stb     %r0, 0xBC4(%r31)
        li      %r0, 0xFF
        stb     %r0, 0x5C9(%r31)
        mr      %r3, %r31
        bl      it_80279B64
        keep    0xDCF, 0xE3
        li      %r0, 1
        stb     %r0, 0xDAA(%r31)
        bl      db_ShowItemPickupRange
        cmpwi   %r3, 0
        beq     1f
        set     0xDAA, 0x08
1:      lwz     %r30, 0(%r28)
        cmplwi  %r30, 0
        bne     2f
        li      %r0, 0xFF
        stb     %r0, 0x20(%r31)
        b       9f
2:      mr      %r3, %r30
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r30
        bl      ftLib_GetTeam
        stb     %r3, 0x20(%r31)
        b       9f
3:      mr      %r3, %r30
        bl      it_80272D1C
        cmpwi   %r3, 0
        beq     4f
        mr      %r3, %r30
        bl      itGetTeamId
        stb     %r3, 0x20(%r31)
        b       9f
4:      li      %r0, 0xFF
        stb     %r0, 0x20(%r31)
9:      lmw     %r28, 40(%r1)
        leave   56

        pad_to  0x802680CC
        pad_to  0x8026A810
Item_8026A810:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xB8(%r4)
        lwz     %r12, 4(%r4)
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        blrl
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        pad_to  0x8026AE60
Item_8026AE60:
        lwz     %r3, -0x498C(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -0x498C(%r13)
        lwz     %r4, -0x498C(%r13)
        cmplwi  %r4, 0
        bnelr
        addi    %r0, %r4, 1
        stw     %r0, -0x498C(%r13)
        blr
