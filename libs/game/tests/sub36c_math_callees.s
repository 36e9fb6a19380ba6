# Stand-ins of sine and cosine at their guest addresses: each logs its call
# and gives a double that is no single, so that a product taken in the wrong
# operand order or an argument not rounded shows: sin x = 0.75 x + 1/3,
# cos x = 1 - x*x/2.9.
        .include "sub36c_standins.inc"
        .text
        .globl  cosf
cosf:
        log_call 31, 0, 1
        lis     %r11, k_cos@ha
        lfd     %f2, k_cos@l(%r11)
        lfd     %f3, k_cos+8@l(%r11)
        fmul    %f0, %f1, %f1
        fnmsub  %f1, %f0, %f2, %f3
        blr
        .balign 8
k_cos:  .double 0.3448275862068966, 1.0
        .fill   (0x803263D4 - 0x80326240 - (. - cosf)) / 4, 4, 0x4E800020
        .globl  sinf
sinf:
        log_call 30, 0, 1
        lis     %r11, k_sin@ha
        lfd     %f2, k_sin@l(%r11)
        lfd     %f3, k_sin+8@l(%r11)
        fmadd   %f1, %f1, %f2, %f3
        blr
        .balign 8
k_sin:  .double 0.75, 0.3333333333333333
