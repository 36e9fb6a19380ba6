# Three functions of the item query library at their guest addresses,
# written from their steps: the grab-box centre, the raised point over the
# position (register-level, with the two constants of the small-data area)
# and the hitbox reset chosen by the uses left. The gaps are filled with blr.
        .globl  it_8026B344
        .globl  it_8026BB88
        .globl  it_8026C16C
        .text
        .set    BASE, 0x8026B344
        .include "sub24d_guest.inc"
start:
it_8026B344:
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x2C(%r5)
        lfs     %f2, 0xBCC(%r5)
        lfs     %f3, 0x4C(%r5)
        fmadds  %f1, %f1, %f2, %f3
        stfs    %f1, 0(%r4)
        lfs     %f1, 0x50(%r5)
        lfs     %f2, 0xBD0(%r5)
        fadds   %f1, %f1, %f2
        stfs    %f1, 4(%r4)
        lfs     %f1, 0x54(%r5)
        stfs    %f1, 8(%r4)
        blr

        pad_to  0x8026BB88
it_8026BB88:
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, -0x3388(%r2)
        lfs     %f0, 0x4C(%r3)
        lfs     %f3, 0x420(%r3)
        lfs     %f2, 0x428(%r3)
        fadds   %f0, %f0, %f1
        lfs     %f4, -0x3354(%r2)
        fadds   %f2, %f3, %f2
        stfs    %f0, 0(%r4)
        fmuls   %f2, %f4, %f2
        lfs     %f0, 0x50(%r3)
        fadds   %f0, %f0, %f2
        stfs    %f0, 4(%r4)
        lfs     %f0, 0x54(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 8(%r4)
        blr

        pad_to  0x8026C16C
it_8026C16C:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0xD4C(%r5)
        cmpwi   %r0, 0
        ble     1f
        cmpwi   %r4, 0
        beq     1f
        bl      it_80272784
        b       2f
1:      bl      it_802725D4
2:      leave   8
