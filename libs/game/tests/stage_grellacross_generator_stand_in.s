# Stand-in of the particle generator creation: writes r3 to r6 to
# 0x80610020, answers the word at 0x80610000.
        .text
        .globl  grLib_801C9808
grLib_801C9808:
        lis     %r11, 0x8061
        stw     %r3, 0x20(%r11)
        stw     %r4, 0x24(%r11)
        stw     %r5, 0x28(%r11)
        stw     %r6, 0x2C(%r11)
        lwz     %r3, 0(%r11)
        blr
