# Stand-ins of the stage line links, logged as tags 3 (next) and 4 (prev):
# the words at 0x80572000 + 4 x line and 0x80572100 + 4 x line.
        .include "sub26d_call_log.inc"
        .text
        .globl  mpLineGetNext
mpLineGetNext:
        log_call 3, 1
        answer_word 0x80572000
        .fill   (0x8004DC04 - 0x8004DB78 - (. - mpLineGetNext)) / 4, 4, 0x4E800020
        .globl  mpLineGetPrev
mpLineGetPrev:
        log_call 4, 1
        answer_word 0x80572100
