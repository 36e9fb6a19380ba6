# Stand-ins of the item kind and motion queries, logged as tags 7 and 8: the
# words at 0x80575000 and 0x80575004.
        .include "sub26d_call_log.inc"
        .text
        .globl  itGetKind
itGetKind:
        log_call 7, 1
        lis     %r11, 0x8057
        lwz     %r3, 0x5000(%r11)
        blr
        .fill   (0x8026B7A4 - 0x8026B300 - (. - itGetKind)) / 4, 4, 0x4E800020
        .globl  itGetMotionId
itGetMotionId:
        log_call 8, 1
        lis     %r11, 0x8057
        lwz     %r3, 0x5004(%r11)
        blr
