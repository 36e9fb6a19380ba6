# Stand-in of the worn item's scale call: writes r3 and f1 as a single to
# 0x80570000.
        .text
        .globl  it_80294E78
it_80294E78:
        lis     %r5, 0x8057
        stw     %r3, 0(%r5)
        stfs    %f1, 4(%r5)
        blr
        .fill   8, 4, 0x4E800020
