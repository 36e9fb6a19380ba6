# The damage states' landing check at the first of its two guest addresses,
# written from its steps: the tech, the tech in place, else the bounce.
        .globl  ftCo_80090184
        .text
        .set    BASE, 0x80090184
        .include "sub24d_guest.inc"
start:
ftCo_80090184:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftCo_80098928
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_8009872C
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_80097D40
9:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x800901D0
