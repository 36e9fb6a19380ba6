# The common-data stand-in: answers the record address kept at 0x80481074.
        .text
        .globl  pl_80038914
pl_80038914:
        lis     %r12, 0x8048
        lwz     %r3, 0x1074(%r12)
        blr
