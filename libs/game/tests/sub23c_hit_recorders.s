# The recorders that the hit recording calls, as stand-ins at their guest
# addresses: each keeps the arguments it takes (integers from r3 on, the
# float in f1) in guest memory, one 32-byte row per recorder from 0x80482000.
        .text
        .macro  standin name, at, row, ints, float=0
        .fill   (\at - 0x8003DFF4 - (. - recorders)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        lis     %r12, 0x8048
        .irp    reg, 3, 4, 5, 6, 7
        .if     \reg - 3 < \ints
        stw     %r\reg, 0x2000 + 0x20 * \row + 4 * (\reg - 3)(%r12)
        .endif
        .endr
        .if     \float
        stfd    %f1, 0x2018 + 0x20 * \row(%r12)
        .endif
        blr
        .endm
recorders:
        standin pl_8003DFF4, 0x8003DFF4, 0, 3
        standin pl_8003EA40, 0x8003EA40, 1, 5
        standin pl_8003ED0C, 0x8003ED0C, 2, 4, 1
        standin pl_8003FE40, 0x8003FE40, 3, 2
        standin pl_8003FE64, 0x8003FE64, 4, 2
        standin pl_800403FC, 0x800403FC, 5, 5
        standin pl_80040D8C, 0x80040D8C, 6, 2
        standin pl_80040FBC, 0x80040FBC, 7, 5
        standin pl_800410F4, 0x800410F4, 8, 5
