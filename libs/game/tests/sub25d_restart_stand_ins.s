# Logging stand-ins of the rest poses, the descriptor search and the sub-tree
# track choice of the fighter animation unit; the search gives 0x80645000.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftAnim_8006F954
ftAnim_8006F954:
        LOG     40, 4, 0
        blr
        .fill   (0x8006F994 - 0x8006F954 - (. - ftAnim_8006F954)) / 4, 4, 0x4E800020
        .globl  ftAnim_8006F994
ftAnim_8006F994:
        LOG     41, 3, 0
        lis     %r3, 0x8064
        ori     %r3, %r3, 0x5000
        blr
        .fill   (0x8006FA58 - 0x8006F954 - (. - ftAnim_8006F954)) / 4, 4, 0x4E800020
        .globl  ftAnim_8006FA58
ftAnim_8006FA58:
        LOG     42, 3, 0
        blr
        .fill   (0x8006FB88 - 0x8006F954 - (. - ftAnim_8006F954)) / 4, 4, 0x4E800020
        .globl  ftAnim_8006FB88
ftAnim_8006FB88:
        LOG     43, 3, 0
        blr
