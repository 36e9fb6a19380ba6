# Stand-ins of the stage's camera getters and the fighter's camera joint; the
# vector getter stores the singles at 0x80513100 (x, y) and 0.0 at its r3.
        .include "sub25c_standin.inc"
        .text
base:
        logged  20, 1
        .org    0x80224B08 - 0x80224A80
        logged  21, 0
        .org    0x80224B68 - 0x80224A80
        logged  22, 0
        .org    0x80224BF8 - 0x80224A80
        lis     %r11, 0x8051
        lwz     %r0, 0x3100(%r11)
        stw     %r0, 0(%r3)
        lwz     %r0, 0x3104(%r11)
        stw     %r0, 4(%r3)
        li      %r0, 0
        stw     %r0, 8(%r3)
        logged  23, 1
