# Logging stand-ins of the frame query and the two pose hand-overs of the
# fighter animation unit; the frame query gives the f32 at 0x80700014.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  ftAnim_8006F3DC
ftAnim_8006F3DC:
        LOG     32, 1, 0
        lfs     %f1, 0x14(%r11)
        blr
        .fill   (0x8006FE9C - 0x8006F3DC - (. - ftAnim_8006F3DC)) / 4, 4, 0x4E800020
        .globl  ftAnim_8006FE9C
ftAnim_8006FE9C:
        LOG     33, 2, 2
        blr
        .fill   (0x8006FF74 - 0x8006F3DC - (. - ftAnim_8006F3DC)) / 4, 4, 0x4E800020
        .globl  ftAnim_8006FF74
ftAnim_8006FF74:
        LOG     34, 2, 0
        blr
