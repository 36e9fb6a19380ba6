# The surface-attribute stand-in for the collision-step end: logs like the
# other stand-ins and answers the word at 0x80510014.
        .text
        .globl  grDynamicAttr_801CA284
grDynamicAttr_801CA284:
        lis     %r11, 0x8051
        lwz     %r12, 0(%r11)
        li      %r0, 11
        stw     %r0, 0(%r12)
        stw     %r3, 4(%r12)
        stw     %r4, 8(%r12)
        addi    %r12, %r12, 32
        stw     %r12, 0(%r11)
        lwz     %r3, 20(%r11)
        blr
