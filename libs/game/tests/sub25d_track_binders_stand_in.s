# Logging stand-ins of the two track binders of a joint.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  lbAnim_8001E6D8
lbAnim_8001E6D8:
        LOG     22, 4, 0
        blr
        .fill   (0x8001E7E8 - 0x8001E6D8 - (. - lbAnim_8001E6D8)) / 4, 4, 0x4E800020
        .globl  lbAnim_8001E7E8
lbAnim_8001E7E8:
        LOG     23, 4, 0
        blr
