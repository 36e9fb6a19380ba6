# The throw unit's input checks written from their steps at their guest
# addresses: the throw-button test, the heavy check, the small entry checks
# and the air check.
        .globl  ftCo_80094E54
        .globl  ftCo_80094EA4
        .globl  ftCo_8009515C
        .globl  ftCo_800951D0
        .globl  ftCo_80095254
        .globl  ftCo_800952DC
        .globl  ftCo_80095328
        .globl  ftCo_8009563C
        .text
        .set    BASE, 0x80094E54
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"

        # Falls through when the throw-button test of the record in \fp
        # passes, else branches to \fail; r0 and r3 are used.
        .macro  throw_button fp, fail
        lwz     %r0, 0x668(\fp)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     \fail
        lwz     %r0, 0x65C(\fp)
        rlwinm. %r0, %r0, 0, 0, 0
        bne     100f
        lwz     %r3, 0x1974(\fp)
        bl      it_8026B30C
        cmpwi   %r3, 0
        bne     \fail
100:
        .endm

        .macro  save2 size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .macro  restore2 size
        lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        .macro  save_floats size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        stw     %r29, \size - 12(%r1)
        stw     %r28, \size - 16(%r1)
        stfd    %f31, \size - 24(%r1)
        stfd    %f30, \size - 32(%r1)
        stfd    %f29, \size - 40(%r1)
        stfd    %f28, \size - 48(%r1)
        .endm

        .macro  restore_floats size
        lfd     %f28, \size - 48(%r1)
        lfd     %f29, \size - 40(%r1)
        lfd     %f30, \size - 32(%r1)
        lfd     %f31, \size - 24(%r1)
        lwz     %r28, \size - 16(%r1)
        lwz     %r29, \size - 12(%r1)
        lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

start:
        # r3 = fp
ftCo_80094E54:
        enter   8
        throw_button %r3, 1f
        li      %r3, 1
        b       9f
1:      li      %r3, 0
9:      leave   8

        pad_to  0x80094EA4
ftCo_80094EA4:
        save_floats 88
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x10(%r31)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     0f
        lwz     %r0, 0x668(%r31)
        andi.   %r0, %r0, 0x300
        beq     1f
        lfs     %f31, 0x620(%r31)
        lfs     %f30, 0x624(%r31)
        lbz     %r0, 0x673(%r31)
        to_float_u %f29, %r0, 0x10
        lbz     %r0, 0x674(%r31)
        to_float_u %f28, %r0, 0x18
        mr      %r3, %r31
        bl      ftCo_GetLStickAngle
        li      %r28, 1
        b       2f
1:      lfs     %f31, 0x638(%r31)
        lfs     %f30, 0x63C(%r31)
        mr      %r3, %r31
        bl      ftCo_GetCStickAngle
        lfs     %f29, C_ZERO(%r2)
        fmr     %f28, %f29
        li      %r28, 0
        # sideways strong
2:      lwz     %r3, CD(%r13)
        fabs    %f2, %f31
        lfs     %f0, 0x3C(%r3)
        fcmpu   %cr0, %f2, %f0
        cror    2, 1, 2
        bne     3f
        lwz     %r0, 0x40(%r3)
        to_float_s %f3, %r0, 0x20
        lfs     %f0, 0x44(%r3)
        fadds   %f3, %f3, %f0
        fcmpu   %cr0, %f29, %f3
        bge     3f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f2, %f31, %f0
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        cror    2, 1, 2
        li      %r4, 116
        beq     8f
        li      %r4, 117
        b       8f
        # up strong
3:      lwz     %r3, CD(%r13)
        lfs     %f0, 0xCC(%r3)
        fcmpu   %cr0, %f30, %f0
        cror    2, 1, 2
        bne     4f
        lfs     %f2, 0xD0(%r3)
        lfs     %f0, 0x148(%r31)
        fadds   %f2, %f2, %f0
        fcmpu   %cr0, %f28, %f2
        li      %r4, 118
        blt     8f
        # down strong
4:      lwz     %r3, CD(%r13)
        lfs     %f0, 0xD4(%r3)
        fcmpu   %cr0, %f30, %f0
        cror    2, 0, 2
        bne     5f
        lfs     %f0, 0xD8(%r3)
        fcmpu   %cr0, %f28, %f0
        li      %r4, 119
        blt     8f
        # sideways
5:      lwz     %r3, CD(%r13)
        fabs    %f2, %f31
        lfs     %f0, 0x98(%r3)
        fcmpu   %cr0, %f2, %f0
        cror    2, 1, 2
        bne     6f
        fabs    %f2, %f1
        lfs     %f0, 0x20(%r3)
        fcmpu   %cr0, %f0, %f2
        cror    2, 1, 2
        bne     6f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f2, %f31, %f0
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        cror    2, 1, 2
        li      %r4, 104
        beq     8f
        li      %r4, 105
        b       8f
        # up
6:      lwz     %r3, CD(%r13)
        lfs     %f0, 0xAC(%r3)
        fcmpu   %cr0, %f30, %f0
        cror    2, 1, 2
        bne     7f
        lfs     %f0, 0x20(%r3)
        fcmpu   %cr0, %f1, %f0
        li      %r4, 106
        bgt     8f
        # down
7:      lwz     %r3, CD(%r13)
        lfs     %f0, 0xB0(%r3)
        fcmpu   %cr0, %f30, %f0
        cror    2, 0, 2
        bne     71f
        lfs     %f0, 0x20(%r3)
        fneg    %f0, %f0
        fcmpu   %cr0, %f1, %f0
        li      %r4, 107
        blt     8f
        # none
71:     mr      %r4, %r29
        cmpwi   %r28, 0
        beq     8f
        li      %r4, 104
8:      lwz     %r0, 0x10(%r31)
        cmpw    %r0, %r4
        beq     0f
        mr      %r3, %r30
        bl      ftCo_800958FC
        li      %r3, 1
        b       9f
0:      li      %r3, 0
9:      restore_floats 88

        pad_to  0x8009515C
ftCo_8009515C:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x1974(%r4)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 0x668(%r4)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     1f
        lwz     %r0, 0x2360(%r4)
        cmplwi  %r0, 0
        beq     2f
        li      %r4, 98
        bl      ftCo_800957F4
        b       3f
2:      bl      ftCo_80095A30
3:      li      %r3, 1
        b       9f
1:      lwz     %r3, 0x2360(%r4)
        cmplwi  %r3, 0
        beq     4f
        subi    %r0, %r3, 1
        stw     %r0, 0x2360(%r4)
4:      li      %r3, 0
9:      leave   8

        pad_to  0x800951D0
ftCo_800951D0:
        save2   24
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     0f
        throw_button %r30, 0f
        mr      %r3, %r31
        bl      ftCo_80095A30
        li      %r3, 1
        b       9f
0:      li      %r3, 0
9:      restore2 24

        pad_to  0x80095254
ftCo_80095254:
        save2   24
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     0f
        throw_button %r30, 0f
        mr      %r3, %r31
        li      %r4, 98
        bl      ftCo_800957F4
        li      %r3, 1
        b       9f
0:      li      %r3, 0
9:      restore2 24

        pad_to  0x800952DC
ftCo_800952DC:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x1974(%r4)
        cmplwi  %r0, 0
        beq     0f
        lwz     %r0, 0x65C(%r4)
        rlwinm. %r0, %r0, 0, 0, 0
        beq     0f
        li      %r4, 98
        bl      ftCo_800957F4
        li      %r3, 1
        b       9f
0:      li      %r3, 0
9:      leave   8

        pad_to  0x80095328
        # r3 = gobj, r4 = out
ftCo_80095328:
        save_floats 88
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCo_800DF50C
        cmpwi   %r3, 0
        beq     1f
        lfs     %f31, 0x638(%r31)
        lfs     %f30, 0x63C(%r31)
        lfs     %f29, C_ZERO(%r2)
        fmr     %f28, %f29
        mr      %r3, %r31
        bl      ftCo_GetCStickAngle
        b       4f
1:      lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     0f
        throw_button %r31, 0f
        lfs     %f31, 0x620(%r31)
        lfs     %f30, 0x624(%r31)
        lbz     %r0, 0x673(%r31)
        to_float_u %f29, %r0, 0x10
        lbz     %r0, 0x674(%r31)
        to_float_u %f28, %r0, 0x18
        mr      %r3, %r31
        bl      ftCo_GetLStickAngle
        # neutral test
4:      lwz     %r3, CD(%r13)
        lfs     %f0, 0xDC(%r3)
        fabs    %f2, %f31
        fcmpu   %cr0, %f0, %f2
        ble     5f
        lfs     %f0, 0xE0(%r3)
        fabs    %f2, %f30
        fcmpu   %cr0, %f0, %f2
        bgt     6f
        # direction
5:      lwz     %r3, CD(%r13)
        lwz     %r0, 0x3FC(%r3)
        to_float_s %f3, %r0, 0x20
        lfs     %f0, 0x20(%r3)
        fcmpu   %cr0, %f1, %f0
        ble     51f
        fcmpu   %cr0, %f3, %f28
        li      %r4, 102
        ble     7f
        li      %r4, 114
        b       7f
51:     fneg    %f0, %f0
        fcmpu   %cr0, %f0, %f1
        ble     52f
        fcmpu   %cr0, %f3, %f28
        li      %r4, 103
        ble     7f
        li      %r4, 115
        b       7f
52:     lfs     %f0, 0x2C(%r31)
        fmuls   %f2, %f31, %f0
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        cror    2, 1, 2
        bne     53f
        fcmpu   %cr0, %f3, %f29
        li      %r4, 100
        ble     7f
        li      %r4, 112
        b       7f
53:     fcmpu   %cr0, %f3, %f29
        li      %r4, 101
        ble     7f
        li      %r4, 113
        b       7f
        # neutral
6:      lwz     %r3, 0x1974(%r31)
        bl      it_8026B30C
        cmpwi   %r3, 0
        bne     61f
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 0, 0
        li      %r4, 100
        beq     7f
61:     mr      %r3, %r30
        mr      %r4, %r29
        bl      ftCo_80095744
        lbz     %r0, 0x2224(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2224(%r31)
        li      %r3, 1
        b       9f
7:      mr      %r3, %r30
        bl      ftCo_800957F4
        cmplwi  %r29, 0
        beq     71f
        li      %r0, 1
        stw     %r0, 0(%r29)
71:     li      %r3, 1
        b       9f
0:      li      %r3, 0
9:      restore_floats 88

        pad_to  0x8009563C
ftCo_8009563C:
        save2   24
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     0f
        throw_button %r30, 0f
        lwz     %r0, 0x2340(%r30)
        cmplwi  %r0, 0
        beq     0f
        lwz     %r0, 0x10(%r30)
        li      %r4, 109
        cmpwi   %r0, 233
        bne     1f
        li      %r4, 108
1:      mr      %r3, %r31
        bl      ftCo_800957F4
        li      %r3, 1
        b       9f
0:      lwz     %r3, 0x2340(%r30)
        cmplwi  %r3, 0
        beq     2f
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r30)
2:      li      %r3, 0
9:      restore2 24
        pad_to  0x80095700
