# Stand-in of the attached item's spawn: writes r3, r4, r5 and f1 as a single
# to 0x80570070 and answers 0 (no item).
        .text
        .globl  it_8029A748
it_8029A748:
        lis     %r7, 0x8057
        stw     %r3, 0x70(%r7)
        stw     %r4, 0x74(%r7)
        stw     %r5, 0x78(%r7)
        stfs    %f1, 0x7C(%r7)
        li      %r3, 0
        blr
        .fill   8, 4, 0x4E800020
