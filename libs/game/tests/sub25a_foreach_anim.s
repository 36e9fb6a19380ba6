# Stand-in of the walk over a joint's animation states: each call appends
# r3-r7, f1 and CR bit 6 to a 32-byte record of the log at 0x80700000.
        .text
        .globl  TUL_ForeachAnim
TUL_ForeachAnim:
        lis     %r11, 0x8070
        lwz     %r12, 0(%r11)
        addi    %r12, %r12, 32
        stw     %r12, 0(%r11)
        add     %r12, %r11, %r12
        stw     %r3, 0(%r12)
        stw     %r4, 4(%r12)
        stw     %r5, 8(%r12)
        stw     %r6, 12(%r12)
        stw     %r7, 16(%r12)
        mfcr    %r0
        rlwinm  %r0, %r0, 0, 6, 6
        stw     %r0, 20(%r12)
        stfd    %f1, 24(%r12)
        blr
