# A stand-in of the arc sine at its guest address: logs its call and gives
# 1.1 x as a double (a NaN passes through).
        .include "sub36c_standins.inc"
        .text
        .globl  asinf
asinf:
        log_call 32, 0, 1
        lis     %r11, k_asin@ha
        lfd     %f2, k_asin@l(%r11)
        fmul    %f1, %f1, %f2
        blr
        .balign 8
k_asin: .double 1.1
