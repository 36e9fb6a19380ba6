# Stand-in of the item kind test: writes r3 to 0x80570054 and answers the
# word at 0x80570058.
        .text
        .globl  it_8026B6C8
it_8026B6C8:
        lis     %r5, 0x8057
        stw     %r3, 0x54(%r5)
        lwz     %r3, 0x58(%r5)
        blr
        .fill   8, 4, 0x4E800020
