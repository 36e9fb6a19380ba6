# The percent stand-in: keeps its argument, answers the word at 0x80481060.
        .text
        .globl  ftLib_GetPercent
ftLib_GetPercent:
        lis     %r12, 0x8048
        stw     %r3, 0x105C(%r12)
        lwz     %r3, 0x1060(%r12)
        blr
