# Item stage-collision steps at their guest addresses, written from their
# steps: the collision run through each driver, the position copy and line
# bookkeeping, the leave-the-ground callbacks and the touch masks. The gaps
# are filled with blr.
        .globl  it_8026D564
        .globl  it_8026D5CC
        .globl  it_8026D604
        .globl  it_8026D62C
        .globl  it_8026D6F4
        .globl  it_8026D78C
        .globl  it_8026D82C
        .globl  it_8026D8A4
        .globl  it_8026D938
        .globl  it_8026D9A0
        .globl  it_8026DA08
        .globl  it_8026DA70
        .globl  it_8026DAA8
        .globl  it_8026DB40
        .globl  it_8026DF34
        .globl  it_8026DFB0
        .globl  it_8026E058
        .globl  it_8026E0F4
        .text
        .set    BASE, 0x8026D564
        .include "sub24d_guest.inc"

        # r30 = gobj, r31 = item, r29 = r4 (the callback) when \cb; the
        # registers from r\first up saved
        .macro  open size, first, cb
        enter   \size
        stmw    \first, \size - 4 * (32 - \first)(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .if     \cb
        mr      %r29, %r4
        .endif
        .endm
        .macro  close size, first
        lwz     %r0, \size + 4(%r1)
        lmw     \first, \size - 4 * (32 - \first)(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # the collision run; R in r3 (r3 already the GObj unless \reload)
        .macro  run driver, full, reload
        .if     \reload
        mr      %r3, %r30
        .endif
        bl      it_80276214
        addi    %r3, %r31, 0x378
        bl      \driver
        .if     \full
        lwz     %r4, 0x37C(%r31)
        lwz     %r5, 0x380(%r31)
        lwz     %r0, 0x384(%r31)
        stw     %r4, 0x4C(%r31)
        stw     %r5, 0x50(%r31)
        stw     %r0, 0x54(%r31)
        cmpwi   %r3, 0
        beq     130f
        lwz     %r0, 0x4C4(%r31)
        stw     %r0, 0xC30(%r31)
130:
        .endif
        .endm

        .macro  callback
        mtctr   %r29
        mr      %r3, %r30
        bctrl
        .endm

        .macro  airborne
        mr      %r3, %r31
        bl      it_802762BC
        .endm

        # a run that returns R, with r3 still the GObj at the first call
        .macro  run_step size, driver, full
        enter   \size
        stw     %r31, \size - 4(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_80276214
        addi    %r3, %r31, 0x378
        bl      \driver
        .if     \full
        lwz     %r4, 0x37C(%r31)
        lwz     %r5, 0x380(%r31)
        lwz     %r0, 0x384(%r31)
        stw     %r4, 0x4C(%r31)
        stw     %r5, 0x50(%r31)
        stw     %r0, 0x54(%r31)
        cmpwi   %r3, 0
        beq     131f
        lwz     %r0, 0x4C4(%r31)
        stw     %r0, 0xC30(%r31)
131:
        .endif
        lwz     %r0, \size + 4(%r1)
        lwz     %r31, \size - 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # r3 = R | walls (| ceiling)
        .macro  mask_of ceiling
        mr      %r28, %r3
        mr      %r3, %r30
        bl      it_80276308
        or      %r28, %r28, %r3
        .if     \ceiling
        mr      %r3, %r30
        bl      it_802763E0
        or      %r28, %r28, %r3
        .endif
        mr      %r3, %r28
        .endm


start:
it_8026D564:
        run_step 32, mpColl_8004B108, 1
        pad_to  0x8026D5CC
it_8026D5CC:
        run_step 32, mpColl_8004B108, 0
        pad_to  0x8026D604
it_8026D604:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xC30(%r3)
        bl      mpLib_80054ED8
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        pad_to  0x8026D62C
it_8026D62C:
        open    56, 29, 1
        run     mpColl_8004B108, 1, 0
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        bl      it_80277544
        cmpwi   %r3, 0
        beq     9f
        lbz     %r0, 0xDCD(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     9f
        mr      %r3, %r30
        bl      Item_8026ADC0
        b       9f
2:      airborne
        callback
9:      close   56, 29

        pad_to  0x8026D6F4
it_8026D6F4:
        open    56, 29, 1
        run     mpColl_8004B108, 1, 0
        cmpwi   %r3, 0
        bne     9f
        callback
9:      close   56, 29

        pad_to  0x8026D78C
it_8026D78C:
        open    56, 29, 1
        run     mpColl_8004B108, 1, 0
        cmpwi   %r3, 0
        bne     9f
        callback
        airborne
9:      close   56, 29

        pad_to  0x8026D82C
it_8026D82C:
        open    40, 30, 0
        run     mpColl_8004B108, 1, 0
        cmpwi   %r3, 0
        bne     9f
        airborne
9:      close   40, 30

        pad_to  0x8026D8A4
it_8026D8A4:
        enter   80
        stmw    %r28, 80 - 16(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        bl      it_80276214
        lwz     %r31, 0x2C(%r30)
        run     mpColl_8004B2DC, 1, 1
        mr      %r28, %r3
        mr      %r3, %r30
        bl      it_802762D8
        cmpwi   %r3, 0
        beq     9f
        callback
9:      mr      %r3, %r28
        close   80, 28

        pad_to  0x8026D938
it_8026D938:
        open    40, 29, 1
        lwz     %r3, 0xC30(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        bne     9f
        li      %r0, -1
        stw     %r0, 0xC30(%r31)
        callback
9:      close   40, 29

        pad_to  0x8026D9A0
it_8026D9A0:
        run_step 32, mpColl_800477E0, 1
        pad_to  0x8026DA08
it_8026DA08:
        run_step 32, mpColl_800471F8, 1
        pad_to  0x8026DA70
it_8026DA70:
        run_step 32, mpColl_800471F8, 0
        pad_to  0x8026DAA8
it_8026DAA8:
        open    48, 28, 0
        run     mpColl_800471F8, 1, 0
        mask_of 1
        close   48, 28
        pad_to  0x8026DB40
it_8026DB40:
        open    48, 28, 0
        run     mpColl_800471F8, 1, 0
        mask_of 0
        close   48, 28

        pad_to  0x8026DF34
it_8026DF34:
        open    40, 30, 0
        run     mpColl_800471F8, 1, 0
        neg     %r0, %r3
        or      %r0, %r0, %r3
        srwi    %r3, %r0, 31
        close   40, 30

        # r3 = 1 when r3 & \mask is nonzero
        .macro  any_of mask
        andi.   %r0, %r3, \mask
        li      %r3, 0
        beq     140f
        li      %r3, 1
140:
        .endm

        pad_to  0x8026DFB0
it_8026DFB0:
        open    64, 28, 0
        run     mpColl_800471F8, 1, 0
        mask_of 1
        any_of  0xF
        close   64, 28
        pad_to  0x8026E058
it_8026E058:
        open    64, 28, 0
        run     mpColl_800471F8, 1, 0
        mask_of 0
        any_of  0xD
        close   64, 28
        pad_to  0x8026E0F4
it_8026E0F4:
        run_step 40, mpColl_800477E0, 1
