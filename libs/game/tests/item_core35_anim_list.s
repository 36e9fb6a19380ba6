# The item command-list interpreter at its guest address, written from its
# steps: the timer against the largest single (unordered compares for the
# equality, ordered for the wait), the frame against the rate, the generic
# commands first and the item handler table after.
        .globl  it_802799E4
        .text
        .set    BASE, 0x802799E4
        .include "sub24d_guest.inc"

        # the constants the test places below r2
        .set    largest, -0x7F00
        .set    zero, -0x7EFC

start:
it_802799E4:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        addi    %r29, %r31, 0x524
        lfs     %f0, 0x5CC(%r31)
        stfs    %f0, 0x528(%r31)
        li      %r0, 0
        stw     %r0, 0xDBC(%r31)
        lwz     %r0, 0x52C(%r31)
        cmplwi  %r0, 0
        beq     9f
        lfs     %f1, 0x524(%r31)
        lfs     %f0, largest(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     1f
        lfs     %f0, 0x5D0(%r31)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x524(%r31)
1:      lwz     %r0, 0x52C(%r31)
        cmplwi  %r0, 0
        beq     9f
        lfs     %f1, 0x524(%r31)
        lfs     %f0, largest(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     2f
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     9f
        b       3f
2:      lfs     %f1, 0x528(%r31)
        lfs     %f0, 0x5D0(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     9f
        fneg    %f0, %f1
        stfs    %f0, 0x524(%r31)
3:      lwz     %r3, 0x52C(%r31)
        lbz     %r0, 0(%r3)
        rlwinm  %r4, %r0, 30, 26, 31
        stw     %r4, 40(%r1)
        mr      %r3, %r29
        bl      Command_Execute
        cmpwi   %r3, 0
        bne     1b
        lwz     %r0, 40(%r1)
        lis     %r3, 0x803F
        slwi    %r0, %r0, 2
        addi    %r3, %r3, 0x2280
        lwzx    %r12, %r3, %r0
        mr      %r3, %r30
        mr      %r4, %r29
        mtctr   %r12
        bctrl
        b       1b
9:      lwz     %r29, 44(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        leave   56
        pad_to  0x80279AF0
