# The timer's hundredths at its guest address, written from its steps,
# with constants of its own after the code.
        .globl  gm_8016AF0C
        .text
        .set    BASE, 0x8016AF0C
        .include "sub24d_guest.inc"

start:
# r3 = the hundredths of the current second the timer shows
gm_8016AF0C:
        enter   24
        lis     %r3, 0x8047
        addi    %r3, %r3, -0x4960
        lhz     %r0, 0x2C(%r3)
        lis     %r4, 0x4330
        stw     %r4, 8(%r1)
        stw     %r0, 12(%r1)
        lis     %r5, constants@ha
        addi    %r5, %r5, constants@l
        lfd     %f1, 8(%r1)
        lfd     %f0, 0(%r5)
        fsub    %f1, %f1, %f0
        lfs     %f0, 8(%r5)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 12(%r5)
        fdivs   %f1, %f1, %f0
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        bl      gm_8016B110
        cmpwi   %r3, 0
        lwz     %r4, 20(%r1)
        beq     1f
        mr      %r3, %r4
        b       2f
1:      subfic  %r3, %r4, 99
2:      leave   24

        .balign 8
constants:
        .long   0x43300000, 0       # the unsigned conversion bias
        .float  99.0, 59.0
