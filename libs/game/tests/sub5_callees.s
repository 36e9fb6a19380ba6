# Callees of the OS kernel's lockstep tests that lie in other units, as
# guest code at their real addresses: memmove (linked at 0x80323938), bytes
# in either direction.

        .set    BASE, 0x80323938

        .text
        .globl  memmove

# r3 destination, r4 source, r5 count; r3 = the destination.
memmove:
        cmplwi  %r5, 0
        beqlr
        cmplw   %r3, %r4
        bgt     .Lbackward
        mtctr   %r5
        addi    %r6, %r3, -1
        addi    %r4, %r4, -1
1:      lbzu    %r0, 1(%r4)
        stbu    %r0, 1(%r6)
        bdnz    1b
        blr
.Lbackward:
        mtctr   %r5
        add     %r6, %r3, %r5
        add     %r4, %r4, %r5
2:      lbzu    %r0, -1(%r4)
        stbu    %r0, -1(%r6)
        bdnz    2b
        blr

