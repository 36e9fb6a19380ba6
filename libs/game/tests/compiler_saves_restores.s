# The compiler's out-of-line register saves and restores for the C bodies
# compiled for size, so that they fit at their guest addresses. r11 points
# just above the save area; entry N handles registers N to 31 and falls
# through to the next. The _x restores also reload LR from 4(r11), pop the
# frame to r11 and return. They are part of the functions that use them, not
# callees; the linker scripts place them after the units' code.
        .section .text.overflow, "ax"

        .macro  entry name, suffix, op, size, n
        .globl  \name\n\suffix
\name\n\suffix:
        \op     \n, -\size * (32 - \n)(%r11)
        .endm

        # one entry per register from 14 to 31, then the tail
        .macro  chain name, op, size, tail=0, suffix=
        .irp    n, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31
        entry   \name, \suffix, \op, \size, \n
        .endr
        .if     \tail
        lwz     %r0, 4(%r11)
        mtlr    %r0
        mr      %r1, %r11
        .endif
        blr
        .endm

        chain   _savegpr_, stw, 4
        chain   _restgpr_, lwz, 4
        chain   _savefpr_, stfd, 8
        chain   _restfpr_, lfd, 8
        chain   _restgpr_, lwz, 4, 1, _x
        chain   _restfpr_, lfd, 8, 1, _x
