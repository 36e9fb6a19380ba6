# Stand-ins for two library functions the display-name tag code calls: the
# C library's string length (the length in r3 and r4), and a text formatter
# that copies its format to the text's +0x100: "%s" takes the string at r5,
# "%.Ns" no more than N of its bytes (reading none beyond them), and any
# other directive gives its own character ("%%" a "%", "%d" a "d").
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
        bne     5f
        lis     %r8, 0x7FFF             # no precision: the whole string
        lbz     %r0, 0(%r10)
        cmpwi   %r0, 0x2E               # '.': a precision
        bne     3f
        addi    %r10, %r10, 1
        li      %r8, 0
2:      lbz     %r6, 0(%r10)
        subi    %r7, %r6, 0x30
        cmplwi  %r7, 9
        bgt     3f
        mulli   %r8, %r8, 10
        add     %r8, %r8, %r7
        addi    %r10, %r10, 1
        b       2b
3:      lbz     %r0, 0(%r10)
        addi    %r10, %r10, 1
        cmpwi   %r0, 0x73               # 's'
        bne     5f
        mr      %r11, %r5
4:      cmpwi   %r8, 0
        beq     1b
        lbz     %r0, 0(%r11)
        addi    %r11, %r11, 1
        cmpwi   %r0, 0
        beq     1b
        stb     %r0, 0(%r9)
        addi    %r9, %r9, 1
        subi    %r8, %r8, 1
        b       4b
5:      stb     %r0, 0(%r9)
        addi    %r9, %r9, 1
        cmpwi   %r0, 0
        bne     1b
        blr
