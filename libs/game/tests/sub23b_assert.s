# The assert stand-in of the lockstep tests: keeps its three arguments in
# guest memory and returns.
        .text
        .globl  __assert
__assert:
        lis     %r12, 0x8048
        stw     %r3, 4(%r12)
        stw     %r4, 8(%r12)
        stw     %r5, 12(%r12)
        blr
