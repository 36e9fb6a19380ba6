# Logging stand-ins of the root-motion extraction and the sub-tree animation
# of the fighter animation unit.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftAnim_8006E054
ftAnim_8006E054:
        LOG     30, 4, 0
        blr
        .fill   (0x8006E7B8 - 0x8006E054 - (. - ftAnim_8006E054)) / 4, 4, 0x4E800020
        .globl  ftAnim_8006E7B8
ftAnim_8006E7B8:
        LOG     31, 2, 0
        blr
