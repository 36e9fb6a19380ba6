# Item list walks and searches at their guest addresses, written from their
# steps. The gaps are filled with blr.
        .globl  it_8026B3C0
        .globl  it_8026B7F8
        .globl  it_8026B894
        .globl  it_8026C1E8
        .globl  it_8026C258
        .globl  it_8026C3FC
        .globl  it_8026C42C
        .text
        .set    BASE, 0x8026B3C0
        .set    list_heads, -0x3E74
        .include "sub24d_guest.inc"

        # \reg = the first item GObj
        .macro  first_item reg
        lwz     \reg, list_heads(%r13)
        lwz     \reg, 0x24(\reg)
        .endm

        # word \off of the item in r5 cleared when it equals r4
        .macro  drop off
        lwz     %r0, \off(%r5)
        cmplw   %r0, %r4
        bne     150f
        stw     %r6, \off(%r5)
150:
        .endm

start:
it_8026B3C0:
        first_item %r4
        li      %r5, 0
        b       2f
1:      lwz     %r6, 0x2C(%r4)
        lwz     %r0, 0x10(%r6)
        cmpw    %r0, %r3
        bne     3f
        addi    %r5, %r5, 1
3:      lwz     %r4, 8(%r4)
2:      cmplwi  %r4, 0
        bne     1b
        mr      %r3, %r5
        blr

        pad_to  0x8026B7F8
it_8026B7F8:
        enter   40
        stmw    %r29, 0x1C(%r1)
        mr      %r29, %r3
        first_item %r31
        b       2f
1:      lwz     %r4, 0x2C(%r31)
        lwz     %r30, 0x518(%r4)
        lwz     %r3, 0xB8(%r4)
        lwz     %r12, 0x38(%r3)
        cmplwi  %r12, 0
        beq     3f
        mtlr    %r12
        mr      %r3, %r31
        mr      %r4, %r29
        blrl
3:      lwz     %r4, 0x2C(%r31)
        lbz     %r0, 0xDCA(%r4)
        cmplw   %r30, %r29
        bne     4f
        rlwinm. %r0, %r0, 0, 27, 27
        beq     4f
        mr      %r3, %r31
        bl      Item_8026A8EC
4:      lwz     %r31, 8(%r31)
2:      cmplwi  %r31, 0
        bne     1b
        lmw     %r29, 0x1C(%r1)
        leave   40

        pad_to  0x8026B894
it_8026B894:
        lwz     %r5, 0x2C(%r3)
        li      %r3, 0
        li      %r6, 0
        lwz     %r0, 0x518(%r5)
        cmplw   %r0, %r4
        bne     1f
        stw     %r6, 0x518(%r5)
        li      %r3, 1
1:      drop    0xC64
        drop    0xC90
        lwz     %r0, 0xCEC(%r5)
        cmplw   %r0, %r4
        bne     2f
        stw     %r6, 0xCEC(%r5)
        li      %r0, 6
        stw     %r0, 0xCB0(%r5)
2:      drop    0xCF4
        drop    0xCF8
        blr

        pad_to  0x8026C1E8
it_8026C1E8:
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xD00(%r4)
        cmplwi  %r0, 0
        beq     1f
        li      %r3, 0
        blr
1:      lbz     %r0, 0xDCA(%r4)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     2f
        li      %r3, 1
        blr
2:      lwz     %r0, 0x518(%r4)
        cntlzw  %r0, %r0
        srwi    %r3, %r0, 5
        blr

        pad_to  0x8026C258
it_8026C258:
        first_item %r4
        lfs     %f2, -0x3350(%r2)
        li      %r5, 0
        lfs     %f3, -0x3368(%r2)
        lfs     %f4, -0x3358(%r2)
        b       9f
1:      lwz     %r6, 0x2C(%r4)
        lwz     %r0, 0x14(%r6)
        cmpwi   %r0, 4
        beq     2f
        cmpwi   %r0, 5
        beq     2f
        cmpwi   %r0, 6
        beq     2f
        cmpwi   %r0, 7
        bne     8f
2:      lwz     %r0, 0xD00(%r6)
        cmplwi  %r0, 0
        bne     8f
        lbz     %r0, 0xDCA(%r6)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     3f
        lwz     %r0, 0x518(%r6)
        cmplwi  %r0, 0
        bne     8f
3:      fcmpu   %cr0, %f1, %f4
        bne     4f
        lfs     %f0, 0x4C(%r6)
        lfs     %f5, 0(%r3)
        fcmpo   %cr0, %f0, %f5
        bgt     8f
4:      fcmpu   %cr0, %f1, %f3
        bne     5f
        lfs     %f0, 0x4C(%r6)
        lfs     %f5, 0(%r3)
        fcmpo   %cr0, %f0, %f5
        blt     8f
5:      lfs     %f6, 4(%r3)
        lfs     %f0, 0x50(%r6)
        lfs     %f5, 0(%r3)
        lfs     %f7, 0x4C(%r6)
        fsubs   %f6, %f6, %f0
        fsubs   %f5, %f5, %f7
        fmuls   %f6, %f6, %f6
        fmadds  %f0, %f5, %f5, %f6
        fcmpo   %cr0, %f0, %f2
        bge     8f
        fmr     %f2, %f0
        mr      %r5, %r4
8:      lwz     %r4, 8(%r4)
9:      cmplwi  %r4, 0
        bne     1b
        mr      %r3, %r5
        blr

        pad_to  0x8026C3FC
it_8026C3FC:
        first_item %r3
        b       2f
1:      lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDC8(%r4)
        ori     %r0, %r0, 0x10
        stb     %r0, 0xDC8(%r4)
        lwz     %r3, 8(%r3)
2:      cmplwi  %r3, 0
        bne     1b
        blr

        pad_to  0x8026C42C
it_8026C42C:
        first_item %r3
        b       2f
1:      lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xDC8(%r4)
        rlwinm. %r5, %r0, 0, 31, 31
        beq     3f
        ori     %r0, %r0, 0x04
        stb     %r0, 0xDC8(%r4)
3:      lbz     %r0, 0xDC8(%r4)
        rlwinm. %r5, %r0, 0, 27, 27
        beq     4f
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDC8(%r4)
4:      lwz     %r3, 8(%r3)
2:      cmplwi  %r3, 0
        bne     1b
        blr
        pad_to  0x8026C47C
