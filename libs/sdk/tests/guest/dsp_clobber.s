# A task start callback that keeps its argument and clobbers what a callee
# may: volatile and non-volatile registers, CTR, XER, CR, and time.
        .text
        .globl clobber_start
clobber_start:
        lis     %r9, seen_task@ha
        stw     %r3, seen_task@l(%r9)
        li      %r0, -1
        li      %r3, 0x1111
        li      %r4, 0x2222
        li      %r5, 0x3333
        li      %r10, 0x4444
        li      %r12, 0x5555
        li      %r31, 0x6666
        mtctr   %r4
        mtxer   %r5
        mtcrf   0xFF, %r0
        mftb    %r6
        blr

        .data
        .globl seen_task
seen_task:
        .long   0
