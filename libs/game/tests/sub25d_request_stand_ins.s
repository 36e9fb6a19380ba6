# Logging stand-ins of the unit's whole-tree request and removal wrappers and
# of its sub-tree track binding.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftAnim_80070710
ftAnim_80070710:
        LOG     44, 1, 1
        blr
        .fill   (0x80070758 - 0x80070710 - (. - ftAnim_80070710)) / 4, 4, 0x4E800020
        .globl  ftAnim_80070758
ftAnim_80070758:
        LOG     45, 1, 0
        blr
        .fill   (0x80070A10 - 0x80070710 - (. - ftAnim_80070710)) / 4, 4, 0x4E800020
        .globl  ftAnim_80070A10
ftAnim_80070A10:
        LOG     46, 3, 0
        blr
