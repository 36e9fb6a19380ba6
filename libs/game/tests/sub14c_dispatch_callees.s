# The dispatcher's outside callees for its lockstep test: CARDUnmount, and a
# done callback placed after it that leaves its argument at 0x80670200. The
# callback sits at the start of a function the guest tables know, under its
# name (a function this test does not register), so that the bench sees the
# guest's call to it.

        .text
        .globl  CARDUnmount, FormatCallback
CARDUnmount:
        li      %r3, 0
        blr
        .org    0x80356970 - 0x803568C4
FormatCallback:
        lis     %r4, 0x8067
        stw     %r3, 0x200(%r4)
        blr
