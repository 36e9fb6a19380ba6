# The magnifier stand-in: keeps its slot, answers the word at 0x80481070.
        .text
        .globl  ifMagnify_802FB6E8
ifMagnify_802FB6E8:
        lis     %r12, 0x8048
        stw     %r3, 0x1064(%r12)
        lwz     %r3, 0x1070(%r12)
        blr
