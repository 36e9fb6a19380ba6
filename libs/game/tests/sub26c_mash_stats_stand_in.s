# Stand-in of the mash statistics call: writes r3, r4 and r5 to 0x80570040.
        .text
        .globl  pl_800402D0
pl_800402D0:
        lis     %r6, 0x8057
        stw     %r3, 0x40(%r6)
        stw     %r4, 0x44(%r6)
        stw     %r5, 0x48(%r6)
        blr
        .fill   8, 4, 0x4E800020
