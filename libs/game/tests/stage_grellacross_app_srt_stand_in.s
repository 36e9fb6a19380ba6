# Stand-in of the application transform's creation: writes r3, r4 to
# 0x80610040, answers the word at 0x80610004.
        .text
        .globl  psAddGeneratorAppSRT_begin
psAddGeneratorAppSRT_begin:
        lis     %r11, 0x8061
        stw     %r3, 0x40(%r11)
        stw     %r4, 0x44(%r11)
        lwz     %r3, 4(%r11)
        blr
