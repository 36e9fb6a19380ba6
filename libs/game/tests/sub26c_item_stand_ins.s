# Stand-ins of the attached item's scale and placement calls: each writes its
# arguments to 0x80570010 (scale: r3, f1 as a single) and 0x80570020
# (placement: r3, r4, then the three words at r4).
        .text
        .globl  it_8029A89C
it_8029A89C:
        lis     %r5, 0x8057
        stw     %r3, 0x10(%r5)
        stfs    %f1, 0x14(%r5)
        blr
        .fill   (0x8029A8F4 - 0x8029A89C - (. - it_8029A89C)) / 4, 4, 0x4E800020
        .globl  it_8029A8F4
it_8029A8F4:
        lis     %r5, 0x8057
        stw     %r3, 0x20(%r5)
        stw     %r4, 0x24(%r5)
        lwz     %r6, 0(%r4)
        stw     %r6, 0x2C(%r5)
        lwz     %r6, 4(%r4)
        stw     %r6, 0x30(%r5)
        lwz     %r6, 8(%r4)
        stw     %r6, 0x34(%r5)
        blr
        .fill   16, 4, 0x4E800020
