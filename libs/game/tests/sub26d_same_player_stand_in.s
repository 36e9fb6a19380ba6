# Stand-in of the same-player test, logged as tag 1 with both objects: 0 when either object is
# 0, 1 for the same object, else whether the two fighters' slot bytes match.
        .include "sub26d_call_log.inc"
        .text
        .globl  ftLib_IsSamePlayer
ftLib_IsSamePlayer:
        log_call 1, 2
        cmplwi  %r3, 0
        beq     1f
        cmplwi  %r4, 0
        beq     1f
        cmplw   %r3, %r4
        beq     2f
        lwz     %r11, 0x2C(%r3)
        lwz     %r12, 0x2C(%r4)
        lbz     %r11, 0xC(%r11)
        lbz     %r12, 0xC(%r12)
        cmplw   %r11, %r12
        beq     2f
1:      li      %r3, 0
        blr
2:      li      %r3, 1
        blr
