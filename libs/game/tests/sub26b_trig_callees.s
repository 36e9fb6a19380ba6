# Stand-ins of cosf and sinf at their guest addresses, logged as the motion
# helpers' stand-ins are: cosf gives c - x * x, sinf gives x * s, with c and s
# the f32 words at 0x80700008 and 0x8070000C.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  cosf
cosf:
        LOG     8, 0, 1
        lfs     %f0, 8(%r11)
        fmuls   %f1, %f1, %f1
        fsubs   %f1, %f0, %f1
        blr
        .fill   (0x803263D4 - 0x80326240 - (. - cosf)) / 4, 4, 0x4E800020
        .globl  sinf
sinf:
        LOG     9, 0, 1
        lfs     %f0, 12(%r11)
        fmuls   %f1, %f1, %f0
        blr
