# Item per-frame processes at their guest addresses, written from their
# steps; the three block-dispatched ones with their blocks at the guest's
# block addresses (a call ends its block, the next block is its return).
# The gaps are filled with blr, short blocks with nop.
        .globl  Item_802693E4
        .globl  Item_80269528
        .globl  Item_80269978
        .globl  Item_80269A9C
        .globl  Item_80269B60
        .globl  Item_80269BE4
        .globl  Item_80269C5C
        .text
        .set    BASE, 0x802693E4
        .include "sub24d_guest.inc"

        # the constants the tests place below r2
        .set    zero, -0x7F00
        .set    one, -0x7EFC
        .set    bias, -0x7EF8
        .macro  lfs_at reg, offset
        lfs     \reg, \offset(%r2)
        .endm
        .macro  lfd_at reg, offset
        lfd     \reg, \offset(%r2)
        .endm
        # branch to \label unless f1 <= f0 (ordered)
        .macro  unless_le label
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     \label
        .endm
        # the block must end at \addr
        .macro  block_at addr
        .if     (. - start) != (\addr - BASE)
        .error  "block out of place"
        .endif
        .endm

start:
Item_802693E4:
        enter   24
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDC8(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     1f
        mr      %r3, %r30
        bl      Item_8026A0A0
        lbz     %r0, 0xDC8(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0xDC8(%r31)
1:      lbz     %r0, 0xDC8(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     2f
        mr      %r3, %r30
        bl      Item_8026A0FC
        lbz     %r0, 0xDC8(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0xDC8(%r31)
2:      lfs     %f1, 0xCBC(%r31)
        lfs_at  %f0, zero
        fcmpo   %cr0, %f1, %f0
        ble     9f
        lfs_at  %f0, one
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xCBC(%r31)
        lfs     %f1, 0xCBC(%r31)
        lfs_at  %f0, zero
        unless_le 9f
        stfs    %f0, 0xCBC(%r31)
        lbz     %r0, 0xDC9(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDC9(%r31)
        lbz     %r0, 0xDC9(%r31)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0xDC9(%r31)
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     9f
        lbz     %r0, 0xDC8(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     9f
        mr      %r3, %r30
        bl      Item_8026A1E8
9:      lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        leave   24

        pad_to  0x80269528
Item_80269528:
        enter   64
        stmw    %r29, 0x34(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     3f
        lwz     %r29, 0x28(%r30)
        lwz     %r31, 0x2C(%r30)
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        mr      %r3, %r29
        bl      lbGetJObjCurrFrame
        frsp    %f1, %f1
        stfs    %f1, 0x5CC(%r31)
        mr      %r3, %r30
        bl      it_802799E4
        lwz     %r0, 0xD14(%r31)
        cmplwi  %r0, 0
        beq     3f
        lwz     %r12, 0xD14(%r31)
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        cmpwi   %r3, 0
        beq     3f
        li      %r0, 0
        stw     %r0, 0xD60(%r31)
        mr      %r3, %r30
        bl      Item_8026A8EC
        b       99f
3:      lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     4f
        lfs     %f1, 0xD40(%r31)
        lfs_at  %f0, one
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD40(%r31)
        lfs     %f1, 0xD40(%r31)
        lfs_at  %f0, zero
        unless_le 4f
        lbz     %r0, 0xDD0(%r31)
        rlwinm  %r0, %r0, 0, 31, 29
        stb     %r0, 0xDD0(%r31)
        stfs    %f0, 0xD40(%r31)
        mr      %r3, %r31
        bl      it_80279BBC
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     4f
        mr      %r3, %r30
        bl      it_802756E0
4:      lbz     %r0, 0xDCA(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     5f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 34
        bgt     5f
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     5f
        lfs     %f1, 0xD44(%r31)
        lfs_at  %f0, one
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        lfs     %f1, 0xD44(%r31)
        lfs_at  %f0, zero
        unless_le 6f
        li      %r0, 0
        stw     %r0, 0xD60(%r31)
        mr      %r3, %r30
        bl      Item_8026A8EC
        b       99f
6:      lfs     %f2, 0xD44(%r31)
        lwz     %r3, -0x4978(%r13)
        lwz     %r0, 0x34(%r3)
        lis     %r3, 0x4330
        stw     %r0, 0x2C(%r1)
        stw     %r3, 0x28(%r1)
        lfd     %f1, 0x28(%r1)
        lfd_at  %f0, bias
        fsubs   %f0, %f1, %f0
        fmr     %f1, %f2
        unless_le 5f
        mr      %r3, %r30
        bl      it_802728C8
5:      mr      %r3, %r30
        bl      it_802721B8
        mr      %r3, %r30
        bl      it_80272298
        mr      %r3, %r30
        bl      it_80279BE0
99:     lmw     %r29, 0x34(%r1)
        leave   64

        pad_to  0x80269978
Item_80269978:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r12, 0xD1C(%r31)
        cmplwi  %r12, 0
        beq     b9CC
        block_at 0x802699A4
        mtctr   %r12
        mr      %r3, %r29
        bctrl
        block_at 0x802699B0
        cmpwi   %r3, 0
        beq     b9CC
        block_at 0x802699B8
        li      %r0, 1
        mr      %r3, %r29
        stw     %r0, 0xD60(%r31)
        bl      Item_8026A8EC
        block_at 0x802699C8
        b       bA80
b9CC:   block_at 0x802699CC
        lwz     %r30, 0x28(%r29)
        cmplwi  %r30, 0
        bne     b9E8
        block_at 0x802699D8
        addi    %r3, %r13, -25944
        li      %r4, 916
        addi    %r5, %r13, -25936
        bl      __assert
b9E8:   block_at 0x802699E8
        addic.  %r0, %r31, 0x4C
        bne     bA04
        block_at 0x802699F0
        addi    %r3, %r13, -25944
        li      %r4, 917
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x11D8
        bl      __assert
bA04:   block_at 0x80269A04
        lwz     %r3, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r3, 0x38(%r30)
        stw     %r0, 0x3C(%r30)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0x40(%r30)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     bA60
        block_at 0x80269A28
        cmplwi  %r30, 0
        beq     bA60
        block_at 0x80269A30
        lwz     %r0, 0x14(%r30)
        block_at 0x80269A34
        rlwinm. %r3, %r0, 0, 8, 8
        bne     bA54
        rlwinm. %r0, %r0, 0, 25, 25
        bne     bA60
        block_at 0x80269A44
        b       bA54
        nop
        nop
        nop
bA54:   block_at 0x80269A54
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
        block_at 0x80269A5C
        nop
bA60:   block_at 0x80269A60
        mr      %r3, %r29
        bl      it_8027574C
        block_at 0x80269A68
        mr      %r3, %r29
        bl      it_8026C368
        block_at 0x80269A70
        b       bA80
        nop
        block_at 0x80269A78
        b       bA80
        nop
bA80:   block_at 0x80269A80
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

Item_80269A9C:
        block_at 0x80269A9C
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        addi    %r4, %r31, 0xBC0
        bl      efAsync_QueueFlush
        block_at 0x80269AC0
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     bAE4
        block_at 0x80269ACC
        lwz     %r12, 0xD20(%r31)
        cmplwi  %r12, 0
        beq     bAE4
        block_at 0x80269AD8
        mr      %r3, %r30
        mtctr   %r12
        bctrl
bAE4:   block_at 0x80269AE4
        lwz     %r3, 0x2C(%r30)
        lbz     %r0, 0xDCD(%r3)
        rlwinm. %r0, %r0, 26, 30, 31
        beq     bB30
        block_at 0x80269AF4
        lwz     %r4, 0x520(%r3)
        cmplwi  %r4, 0
        beq     bB30
        block_at 0x80269B00
        lwz     %r5, 0x4C(%r3)
        lwz     %r0, 0x50(%r3)
        stw     %r5, 0x10(%r4)
        stw     %r0, 0x14(%r4)
        lwz     %r0, 0x54(%r3)
        stw     %r0, 0x18(%r4)
        lwz     %r5, 0x4C(%r3)
        lwz     %r0, 0x50(%r3)
        stw     %r5, 0x1C(%r4)
        stw     %r0, 0x20(%r4)
        lwz     %r0, 0x54(%r3)
        stw     %r0, 0x24(%r4)
bB30:   block_at 0x80269B30
        mr      %r3, %r30
        bl      it_80271A58
        block_at 0x80269B38
        mr      %r3, %r30
        bl      it_80272280
        block_at 0x80269B40
        mr      %r3, %r30
        bl      it_802722B0
        block_at 0x80269B48
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

Item_80269B60:
        block_at 0x80269B60
        enter   24
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xCFC(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r12, 0xD30(%r31)
        cmplwi  %r12, 0
        beq     1f
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 2
        stw     %r0, 0xD60(%r31)
        mr      %r3, %r30
        bl      Item_8026A8EC
        b       9f
1:      mr      %r3, %r30
        bl      it_8027137C
        mr      %r3, %r30
        bl      it_8027146C
9:      lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        leave   24

        pad_to  0x80269BE4
Item_80269BE4:
        enter   24
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDD0(%r31)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     9f
        mr      %r3, %r30
        bl      it_802701BC
        lwz     %r0, 0xD00(%r31)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r12, 0xD34(%r31)
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        lwz     %r12, 0xD38(%r31)
        lwz     %r3, 0xD00(%r31)
        mtctr   %r12
        mr      %r4, %r30
        bctrl
9:      lwz     %r31, 0x14(%r1)
        lwz     %r30, 0x10(%r1)
        leave   24

        pad_to  0x80269C5C
Item_80269C5C:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      it_8026F9A0
        block_at 0x80269C74
        mr      %r3, %r31
        bl      it_802703E8
        block_at 0x80269C7C
        mr      %r3, %r31
        bl      it_802706D0
        block_at 0x80269C84
        mr      %r3, %r31
        bl      it_80270E30
        block_at 0x80269C8C
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
