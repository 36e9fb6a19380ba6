# Item hit results and hit-pause at their guest addresses, written from their
# steps; the in-place pieces of the hit-result process as macros. The gaps
# are filled with blr; 0.0 lies at r2-0x7F00, where the tests place it.
        .globl  Item_8026A0A0
        .globl  Item_8026A0FC
        .globl  Item_8026A158
        .globl  Item_8026A1E8
        .globl  Item_8026A294
        .text
        .set    BASE, 0x8026A0A0
        .set    zero, -0x7F00
        .include "sub24d_guest.inc"

        # a 32-byte frame with r31 = item; r3 keeps the GObj
        .macro  open32
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        .endm
        .macro  close32
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

        # the callback word at \offset of the item, called when nonzero with
        # r3 = the GObj (from r30 unless r3 still holds it)
        .macro  call_cb offset, gobj_in_r30
        lwz     %r12, \offset(%r31)
        cmplwi  %r12, 0
        beq     110f
        mtctr   %r12
        .if     \gobj_in_r30
        mr      %r3, %r30
        .endif
        bctrl
110:
        .endm

        # the three steps of the start of the hit-pause on the item in r31
        .macro  start_pause gobj_in_r30
        call_cb 0xD28, \gobj_in_r30
        lbz     %r0, 0xDC9(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0xDC9(%r31)
        lwz     %r3, 0xD04(%r31)
        cmplwi  %r3, 0
        beq     111f
        bl      it_80272D1C
        cmpwi   %r3, 0
        beq     111f
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     111f
        lwz     %r3, 0xD04(%r31)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDC9(%r4)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDC9(%r4)
        bl      Item_8026A158
111:
        .endm

        # release of a hold: \hb/\hm the hold's byte and bit (rlwinm bit
        # number), \ob/\om the other hold's; r3 keeps the GObj
        .macro  release hb, hm, ob, om
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, \hb(%r31)
        rlwinm. %r0, %r0, 0, \hm, \hm
        beq     9f
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     1f
        lbz     %r0, \ob(%r31)
        rlwinm. %r0, %r0, 0, \om, \om
        bne     1f
        bl      Item_8026A1E8
1:      lbz     %r0, \hb(%r31)
        .if     \hm == 31
        rlwinm  %r0, %r0, 0, 0, 30
        .else
        rlwinm  %r0, %r0, 0, \hm + 1, \hm - 1
        .endif
        stb     %r0, \hb(%r31)
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
Item_8026A0A0:
        release 0xDC8, 31, 0xDC9, 24
        pad_to  0x8026A0FC
Item_8026A0FC:
        release 0xDC9, 24, 0xDC8, 31

        pad_to  0x8026A158
Item_8026A158:
        open32
        start_pause 0
        close32

        pad_to  0x8026A1E8
Item_8026A1E8:
        open32
        call_cb 0xD2C, 0
        lbz     %r0, 0xDC9(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0xDC9(%r31)
        lwz     %r3, 0xD04(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      it_80272D1C
        cmpwi   %r3, 0
        beq     9f
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     9f
        lwz     %r3, 0xD04(%r31)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDC9(%r4)
        rlwinm. %r5, %r0, 0, 24, 24
        beq     9f
        rlwinm. %r5, %r0, 0, 26, 26
        bne     2f
        lbz     %r0, 0xDC8(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     2f
        bl      Item_8026A1E8
2:      lwz     %r3, 0xD04(%r31)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDC9(%r4)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0xDC9(%r4)
9:      close32

        # the callback in r29 when nonzero; a nonzero answer destroys the
        # item and returns
        .macro  call_maybe_destroy
        cmplwi  %r29, 0
        beq     120f
        mtctr   %r29
        mr      %r3, %r30
        bctrl
        cmpwi   %r3, 0
        beq     120f
        li      %r0, 2
        stw     %r0, 0xD60(%r31)
        mr      %r3, %r30
        bl      Item_8026A8EC
        b       99f
120:
        .endm

        # hit_pause_frames = f1 when longer; counting set in any case
        .macro  set_length
        lfs     %f0, 0xCBC(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     121f
        frsp    %f0, %f1
        stfs    %f0, 0xCBC(%r31)
121:    lbz     %r0, 0xDC9(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0xDC9(%r31)
        .endm

        .macro  start_if_idle
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     122f
        start_pause 1
122:
        .endm

        pad_to  0x8026A294
Item_8026A294:
        enter   96
        stmw    %r28, 0x50(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xCC8(%r31)
        lfs     %f0, zero(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lwz     %r0, 0xCA0(%r31)
        cmpwi   %r0, 0
        beq     2f
1:      lwz     %r3, 0xC9C(%r31)
        lwz     %r0, 0xCA0(%r31)
        add     %r0, %r3, %r0
        stw     %r0, 0xC9C(%r31)
        cmpwi   %r0, 999
        ble     3f
        li      %r0, 999
        stw     %r0, 0xC9C(%r31)
3:      lwz     %r0, 0xCA0(%r31)
        stw     %r0, 0xCA8(%r31)
        lbz     %r0, 0xDC9(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDC9(%r31)
        lwz     %r3, 0xB8(%r31)
        lwz     %r29, 0x1C(%r3)
        call_maybe_destroy
        b       7f
2:      lwz     %r0, 0xC50(%r31)
        cmpwi   %r0, 0
        beq     4f
        mr      %r3, %r30
        bl      Item_80269DC8
        cmpwi   %r3, 0
        bne     99f
        b       7f
4:      lwz     %r0, 0xC48(%r31)
        cmpwi   %r0, 0
        beq     5f
        lwz     %r3, 0xB8(%r31)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r30
        bl      it_80274C78
        cmpwi   %r3, 0
        beq     41f
        lwz     %r0, 0xC48(%r31)
        stw     %r0, 0xCA8(%r31)
41:     call_maybe_destroy
        b       7f
5:      lwz     %r0, 0xC34(%r31)
        cmpwi   %r0, 0
        bne     51f
        lwz     %r0, 0xC4C(%r31)
        cmpwi   %r0, 0
        beq     6f
51:     lwz     %r3, 0xB8(%r31)
        lwz     %r29, 0x18(%r3)
        mr      %r3, %r30
        bl      it_80274C78
        cmpwi   %r3, 0
        beq     52f
        lwz     %r0, 0xC34(%r31)
        stw     %r0, 0xCA8(%r31)
52:     call_maybe_destroy
        b       7f
6:      lwz     %r0, 0xC64(%r31)
        cmplwi  %r0, 0
        beq     61f
        mr      %r3, %r30
        bl      Item_80269F14
        cmpwi   %r3, 0
        bne     99f
        b       7f
61:     lwz     %r0, 0xC90(%r31)
        cmplwi  %r0, 0
        beq     62f
        lwz     %r3, 0xB8(%r31)
        lwz     %r29, 0x2C(%r3)
        call_maybe_destroy
        b       7f
62:     lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     7f
        lwz     %r29, 0xD24(%r31)
        call_maybe_destroy
7:      lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     71f
        lfs     %f1, 0xCC0(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     71f
        set_length
        start_if_idle
        b       8f
71:     lwz     %r3, 0xCA8(%r31)
        cmpwi   %r3, 0
        beq     8f
        bl      it_8026B424
        set_length
        start_if_idle
8:      lbz     %r0, 0xDC8(%r31)
        rlwinm. %r3, %r0, 0, 28, 28
        bne     81f
        rlwinm. %r0, %r0, 0, 27, 27
        beq     9f
81:     start_if_idle
        lbz     %r0, 0xDC8(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     82f
        lbz     %r0, 0xDC9(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDC9(%r31)
        lbz     %r0, 0xDC8(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0xDC8(%r31)
        b       9f
82:     lbz     %r0, 0xDC8(%r31)
        ori     %r0, %r0, 0x01
        stb     %r0, 0xDC8(%r31)
        lbz     %r0, 0xDC8(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDC8(%r31)
9:      mr      %r3, %r30
        bl      Item_80269CC4
99:     lmw     %r28, 0x50(%r1)
        leave   96
