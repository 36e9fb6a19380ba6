# The edge-span functions at their guest addresses, written from their
# steps: the reset of both spans, the previous span alone, and the item test
# over the item list. The gaps are filled with blr; the two sides (1.0 and
# -1.0) sit after the last function.
        .globl  ft_80081938
        .globl  ft_800819A8
        .globl  ft_80081A00
        .text
        .set    BASE, 0x80081938
        .include "sub24d_guest.inc"

        # The collision position of the record in \fp copied to r1 + \at, then
        # the span a, b, h stored from \dest on.
        .macro  span fp, at, dest
        lwz     %r0, 0x6F4(\fp)
        stw     %r0, \at(%r1)
        lwz     %r0, 0x6F8(\fp)
        stw     %r0, \at + 4(%r1)
        lwz     %r0, 0x6FC(\fp)
        stw     %r0, \at + 8(%r1)
        lfs     %f1, 0x7AC(\fp)
        lfs     %f0, \at(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, \dest(\fp)
        lfs     %f1, 0x7A4(\fp)
        lfs     %f0, \at(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, \dest + 4(\fp)
        lfs     %f1, 0xB4(\fp)
        lfs     %f0, 0x28C(\fp)
        fadds   %f0, %f1, %f0
        stfs    %f0, \dest + 8(\fp)
        .endm

start:
ft_80081938:
        stwu    %r1, -120(%r1)
        lwz     %r4, 0x2C(%r3)
        span    %r4, 0x44, 0x193C
        lwz     %r0, 0x193C(%r4)
        stw     %r0, 0x1930(%r4)
        lwz     %r0, 0x1940(%r4)
        stw     %r0, 0x1934(%r4)
        lwz     %r0, 0x1944(%r4)
        stw     %r0, 0x1938(%r4)
        addi    %r1, %r1, 120
        blr

        pad_to  0x800819A8
ft_800819A8:
        stwu    %r1, -120(%r1)
        lwz     %r4, 0x2C(%r3)
        span    %r4, 0x44, 0x1930
        addi    %r1, %r1, 120
        blr

        pad_to  0x80081A00
ft_80081A00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -176(%r1)
        stmw    %r28, 0xA0(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        bne     9f
        lbz     %r0, 0x2223(%r31)
        rlwinm. %r3, %r0, 29, 31, 31
        bne     9f
        ori     %r0, %r0, 0x04
        stb     %r0, 0x2223(%r31)
        span    %r31, 0x64, 0x193C
        lis     %r3, 0x804D
        lwz     %r3, 0x782C(%r3)
        lwz     %r29, 0x24(%r3)
        b       4f
3:      mr      %r3, %r29
        bl      it_8026BC68
        cmpwi   %r3, 0
        beq     5f
        lwz     %r28, 0x2C(%r29)
        addi    %r3, %r31, 0x1930
        addi    %r4, %r28, 0xB54
        bl      lb_80014638
        cmpwi   %r3, 0
        beq     5f
        lis     %r3, sides@ha
        lfs     %f1, 0x4C(%r28)
        lfs     %f0, 0xB0(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        lfs     %f0, sides@l + 4(%r3)
        b       7f
6:      lfs     %f0, sides@l(%r3)
7:      stfs    %f0, 0xCD0(%r28)
        stw     %r30, 0xCFC(%r28)
        lbz     %r0, 0x0C(%r31)
        stw     %r0, 0xCB0(%r28)
        li      %r0, 1
        stw     %r0, 0x1950(%r31)
5:      lwz     %r29, 8(%r29)
4:      cmplwi  %r29, 0
        bne     3b
        lwz     %r0, 0x1950(%r31)
        cmplwi  %r0, 0
        beq     9f
        mr      %r3, %r30
        bl      ftCo_800C703C
        li      %r0, 0
        stw     %r0, 0x1950(%r31)
        li      %r3, 1
        b       10f
9:      li      %r3, 0
10:     lmw     %r28, 0xA0(%r1)
        lwz     %r0, 180(%r1)
        addi    %r1, %r1, 176
        mtlr    %r0
        blr

        pad_to  0x80081B38
sides:
        .float  1.0
        .float  -1.0
