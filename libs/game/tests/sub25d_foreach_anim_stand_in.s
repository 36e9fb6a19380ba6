# Logging stand-in of the walk over a joint's animation states: r3-r6 as the
# other stand-ins log them, then r8 at +24, CR bit 6 at +32, r7 at +44, and
# f1 at +16 only when CR bit 6 says a float argument travels in it.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  TUL_ForeachAnim
TUL_ForeachAnim:
        LOG     49, 4, 0
        stw     %r8, -24(%r12)
        mfcr    %r0
        rlwinm  %r0, %r0, 0, 6, 6
        stw     %r0, -16(%r12)
        stw     %r7, -4(%r12)
        bflr    6
        stfd    %f1, -32(%r12)
        blr
