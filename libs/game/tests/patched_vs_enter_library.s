# Stand-ins for two library functions the display-name tag code calls: the
# C library's string length (the length in r3 and r4), and a text formatter
# that copies its format to the text's +0x100, "%s" taking the string at r5
# and any other directive its own character.
        .text
        .globl  strlen
strlen: li      %r4, 0
1:      lbzx    %r0, %r3, %r4
        cmpwi   %r0, 0
        beq     2f
        addi    %r4, %r4, 1
        b       1b
2:      mr      %r3, %r4
        blr
        .org    0x98
        .globl  TUL_SisLib_803A6B98
TUL_SisLib_803A6B98:
        addi    %r9, %r3, 0x100
        mr      %r10, %r4
1:      lbz     %r0, 0(%r10)
        addi    %r10, %r10, 1
        cmpwi   %r0, 0x25               # '%'
        bne     3f
        lbz     %r0, 0(%r10)
        addi    %r10, %r10, 1
        cmpwi   %r0, 0x73               # 's'
        bne     3f
        mr      %r11, %r5
2:      lbz     %r0, 0(%r11)
        addi    %r11, %r11, 1
        cmpwi   %r0, 0
        beq     1b
        stb     %r0, 0(%r9)
        addi    %r9, %r9, 1
        b       2b
3:      stb     %r0, 0(%r9)
        addi    %r9, %r9, 1
        cmpwi   %r0, 0
        bne     1b
        blr
