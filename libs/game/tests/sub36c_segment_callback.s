# A stand-in of a stage's segment callback: logs r3 and r4 and the crossing
# point it is given (in the entry's +16 .. +24), and answers 0x80A90100.
        .include "sub36c_standins.inc"
        .text
        .globl  segment_callback
segment_callback:
        log_call 42, 2
        lwz     %r0, 0(%r3)
        stw     %r0, -16(%r12)
        lwz     %r0, 4(%r3)
        stw     %r0, -12(%r12)
        lwz     %r0, 8(%r3)
        stw     %r0, -8(%r12)
        lis     %r3, 0x80A9
        ori     %r3, %r3, 0x0100
        blr
