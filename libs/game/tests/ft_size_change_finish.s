# The growth's finish at its guest address, written from its steps: the
# velocities back, the giant bit, the duration lengthened by damage, the
# final scale and the wait or the chosen fall.
        .globl  ftCo_800D15D0
        .text
        .set    BASE, 0x800D15D0
        .set    CD, -0x514C
        .set    BIAS, -0x6000
        .include "sub24d_guest.inc"

start:
ftCo_800D15D0:
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      fn_800D2BF8
        lbz     %r0, 0x2220(%r31)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x2220(%r31)
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x688(%r3)
        stw     %r0, 0x2008(%r31)
        lfs     %f1, 0x1830(%r31)
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x68C(%r3)
        xoris   %r0, %r0, 0x8000
        lis     %r4, 0x4330
        stw     %r0, 0x1C(%r1)
        stw     %r4, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f2, BIAS(%r2)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fsubs   %f3, %f1, %f0
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x690(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x14(%r1)
        stw     %r4, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        bne     2f
        fmr     %f3, %f0
2:      lwz     %r0, 0x2008(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x0C(%r1)
        stw     %r4, 0x08(%r1)
        lfd     %f0, 0x08(%r1)
        fsubs   %f0, %f0, %f2
        fadds   %f0, %f0, %f3
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x2008(%r31)
1:      lfs     %f1, 0x2350(%r31)
        mr      %r3, %r30
        bl      ftCo_800D2770
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r12, 0x2340(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
        b       4f
3:      mr      %r3, %r30
        bl      ft_8008A324
4:      lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        leave   40
