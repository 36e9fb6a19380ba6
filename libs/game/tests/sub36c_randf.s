# A stand-in of the engine's random float at its guest address: logs its call
# and gives the doubles at 0x80430008 in turn (the count at 0x80430000).
        .include "sub36c_standins.inc"
        .text
        .globl  TUL_Randf
TUL_Randf:
        log_call 41, 0
        lis     %r11, 0x8043
        lwz     %r12, 0(%r11)
        addi    %r0, %r12, 1
        stw     %r0, 0(%r11)
        slwi    %r12, %r12, 3
        add     %r12, %r12, %r11
        lfd     %f1, 8(%r12)
        blr
