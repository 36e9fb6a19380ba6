# The dispatcher's outside callees for its lockstep test: CARDUnmount, and a
# done callback placed after it that leaves its argument at 0x80670200.

        .text
        .globl  CARDUnmount, done_callback
CARDUnmount:
        li      %r3, 0
        blr
        .org    0x80356900 - 0x803568C4
done_callback:
        lis     %r4, 0x8067
        stw     %r3, 0x200(%r4)
        blr
