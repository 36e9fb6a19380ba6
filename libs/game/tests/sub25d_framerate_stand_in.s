# Logging stand-in of a joint's animation rate: the f32 at 0x80700010.
        .include "sub26b_logging_stand_in.inc"
        .text
        .globl  lbGetJObjFramerate
lbGetJObjFramerate:
        LOG     37, 1, 0
        lfs     %f1, 0x10(%r11)
        blr
