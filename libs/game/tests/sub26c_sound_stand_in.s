# Stand-in of the fighter sound call: writes r3 to r6 to 0x80570060.
        .text
        .globl  ft_PlaySFX
ft_PlaySFX:
        lis     %r7, 0x8057
        stw     %r3, 0x60(%r7)
        stw     %r4, 0x64(%r7)
        stw     %r5, 0x68(%r7)
        stw     %r6, 0x6C(%r7)
        blr
        .fill   8, 4, 0x4E800020
