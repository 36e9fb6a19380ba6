# A random source that answers the single at 0x80500000.
        .text
        .globl  TUL_Randf
TUL_Randf:
        lis     %r3, 0x8050
        lfs     %f1, 0(%r3)
        blr
