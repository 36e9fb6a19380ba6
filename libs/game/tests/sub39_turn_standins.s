# Stand-ins for the callees of the velocity turn: an atan2f and a random
# source with simple single-precision results of their own (the random
# value is read from a fixture word), so both sides see the same values.
        .text
        .globl  atan2f
atan2f:
        fsubs   %f1, %f1, %f2
        fmuls   %f1, %f1, %f1
        blr
