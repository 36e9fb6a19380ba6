# Stand-ins for the two hitbox resets at their guest addresses: each logs
# r3, r4 and r5 as it was called, so that the arguments handed on show.
        .globl  it_802725D4
        .globl  it_80272784
        .text
        .set    BASE, 0x802725D4
        .include "sub24d_guest.inc"
start:
it_802725D4:
        lis     %r12, 0x8090
        stw     %r3, 0(%r12)
        stw     %r4, 4(%r12)
        stw     %r5, 8(%r12)
        blr

        pad_to  0x80272784
it_80272784:
        lis     %r12, 0x8090
        stw     %r3, 0x10(%r12)
        stw     %r4, 0x14(%r12)
        stw     %r5, 0x18(%r12)
        blr
