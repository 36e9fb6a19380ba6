# Stand-ins for the callees of the particle frame and the joint pull, with
# simple single-precision results of their own so that both sides of a
# lockstep check see the same values: tanf, cosf and sinf at their guest
# addresses, and a joint matrix refresh that does nothing.
        .text
        .globl  tanf
tanf:                                   # 0x803261BC
        fmuls   %f1, %f1, %f1
        blr
        .rept   31
        blr
        .endr
        .globl  cosf
cosf:                                   # 0x80326240
        fnmsubs %f1, %f1, %f1, %f1      # x - x·x
        blr
        .rept   99
        blr
        .endr
        .globl  sinf
sinf:                                   # 0x803263D4
        fadds   %f1, %f1, %f1
        fmuls   %f1, %f1, %f1
        blr
