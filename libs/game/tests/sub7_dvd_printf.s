# The two silent debug prints: a variadic frame that saves the argument
# registers, the floating-point ones only when CR bit 6 says they are set.
        .macro  silent_print name
        .section .text.\name, "ax"
        .globl  \name
\name:
        stwu    %r1, -112(%r1)
        stw     %r3, 8(%r1)
        stw     %r4, 12(%r1)
        stw     %r5, 16(%r1)
        stw     %r6, 20(%r1)
        stw     %r7, 24(%r1)
        stw     %r8, 28(%r1)
        stw     %r9, 32(%r1)
        stw     %r10, 36(%r1)
        bne     %cr1, 1f
        stfd    %f1, 40(%r1)
        stfd    %f2, 48(%r1)
        stfd    %f3, 56(%r1)
        stfd    %f4, 64(%r1)
        stfd    %f5, 72(%r1)
        stfd    %f6, 80(%r1)
        stfd    %f7, 88(%r1)
        stfd    %f8, 96(%r1)
1:      addi    %r1, %r1, 112
        blr
        .endm

        silent_print DBPrintf
        silent_print __DSP_debug_printf
