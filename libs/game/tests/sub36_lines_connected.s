# A stand-in for the line-connection test at its guest address: 1 when the two
# line indices are equal, else 0.
        .text
        .globl  mpLinesConnected
mpLinesConnected:
        subf    %r0, %r4, %r3
        cntlzw  %r0, %r0
        srwi    %r3, %r0, 5
        blr
