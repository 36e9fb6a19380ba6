# Item blast-zone test and physics process at their guest addresses, written
# from their steps; the physics process laid out on the guest's block
# addresses (a call ends its block, the next block is its return). 10000.0
# lies at r2-0x7EF0, where the tests place it.
        .globl  Item_802696CC
        .globl  Item_802697D4
        .text
        .set    BASE, 0x802696CC
        .set    top_limit, -0x7EF0
        .include "sub24d_guest.inc"

        .macro  block_at addr
        .if     (. - start) != (\addr - BASE)
        .error  "block out of place"
        .endif
        .endm

        # branch to \label when bit \bit (rlwinm number) of byte +0xDCC is set
        .macro  side_clear bit, label
        lbz     %r0, 0xDCC(%r31)
        rlwinm. %r0, %r0, 0, \bit, \bit
        beq     \label
        .endm

start:
Item_802696CC:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        side_clear 28, 1f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x4C(%r31)
        fcmpo   %cr0, %f0, %f1
        bgt     6f
1:      side_clear 29, 2f
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x4C(%r31)
        fcmpo   %cr0, %f0, %f1
        blt     6f
2:      side_clear 31, 3f
        lfs     %f0, 0x50(%r31)
        lfs     %f1, top_limit(%r2)
        fcmpo   %cr0, %f0, %f1
        bgt     6f
3:      side_clear 30, 4f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f0, %f1
        blt     6f
4:      li      %r3, 0
        b       9f
6:      li      %r0, 3
        stw     %r0, 0xD60(%r31)
        mr      %r3, %r30
        bl      Item_8026A8EC
        li      %r3, 1
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

        pad_to  0x802697D4
Item_802697D4:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     b814
        block_at 0x802697FC
        lwz     %r12, 0xD18(%r31)
        cmplwi  %r12, 0
        beq     b814
        block_at 0x80269808
        mr      %r3, %r30
        mtlr    %r12
        blrl
b814:   block_at 0x80269814
        lbz     %r0, 0xDCA(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     b8BC
        block_at 0x80269820
        lbz     %r0, 0xDC9(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     b870
        block_at 0x8026982C
        addi    %r3, %r31, 0x40
        addi    %r4, %r31, 0x70
        addi    %r5, %r1, 0x1C
        bl      PSVECAdd
        block_at 0x8026983C
        lwz     %r0, 0xC0(%r31)
        cmplwi  %r0, 0
        bne     b860
        block_at 0x80269848
        lbz     %r0, 0xDCD(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     b860
        block_at 0x80269854
        mr      %r3, %r30
        addi    %r4, %r1, 0x1C
        bl      it_8027737C
b860:   block_at 0x80269860
        addi    %r3, %r31, 0x4C
        addi    %r4, %r1, 0x1C
        addi    %r5, %r31, 0x4C
        bl      PSVECAdd
b870:   block_at 0x80269870
        lbz     %r3, 0xDCC(%r31)
        rlwinm  %r0, %r3, 28, 31, 31
        cmpwi   %r0, 0
        beq     b898
        block_at 0x80269880
        rlwinm. %r0, %r3, 0, 28, 31
        beq     b898
        block_at 0x80269888
        mr      %r3, %r30
        bl      Item_802696CC
        block_at 0x80269890
        cmpwi   %r3, 0
        bne     b960
b898:   block_at 0x80269898
        lfs     %f1, 0xD3C(%r31)
        lfs     %f0, -0x33A8(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     b8BC
        block_at 0x802698A8
        lwz     %r0, 0xC0(%r31)
        cmplwi  %r0, 1
        bne     b8BC
        block_at 0x802698B4
        mr      %r3, %r30
        bl      it_80274A64
b8BC:   block_at 0x802698BC
        lbz     %r0, 0xDD1(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     b8DC
        block_at 0x802698C8
        lwz     %r0, 0xC0(%r31)
        cmplwi  %r0, 1
        bne     b8DC
        block_at 0x802698D4
        addi    %r3, %r31, 0x58
        bl      grLib_801C9E60
b8DC:   block_at 0x802698DC
        addi    %r3, %r31, 0x4C
        addi    %r4, %r31, 0x58
        addi    %r5, %r31, 0x4C
        bl      PSVECAdd
        block_at 0x802698EC
        mr      %r3, %r30
        bl      it_80273484
        block_at 0x802698F4
        lwz     %r0, 0xC0(%r31)
        cmplwi  %r0, 0
        bne     b940
        block_at 0x80269900
        lbz     %r0, 0xDCE(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     b930
        block_at 0x8026990C
        mr      %r3, %r30
        bl      it_8026D604
        block_at 0x80269914
        cmpwi   %r3, 0
        beq     b930
        block_at 0x8026991C
        lwz     %r3, 0xC30(%r31)
        addi    %r4, %r31, 0x4C
        addi    %r5, %r31, 0x64
        bl      mpGetSpeed
        block_at 0x8026992C
        b       b940
b930:   block_at 0x80269930
        lwz     %r3, 0x4C4(%r31)
        addi    %r4, %r31, 0x4C
        addi    %r5, %r31, 0x64
        bl      mpGetSpeed
b940:   block_at 0x80269940
        addi    %r3, %r31, 0x4C
        addi    %r4, %r31, 0x64
        addi    %r5, %r31, 0x4C
        bl      PSVECAdd
        block_at 0x80269950
        mr      %r3, %r30
        bl      it_8027346C
        block_at 0x80269958
        mr      %r3, %r30
        bl      it_802714C0
b960:   block_at 0x80269960
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        block_at 0x80269978
