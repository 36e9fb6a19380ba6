# Stand-in of the slot's main fighter query, logged as tag 2: the word at
# 0x80571000 + 4 x slot.
        .include "sub26d_call_log.inc"
        .text
        .globl  Player_GetEntity
Player_GetEntity:
        log_call 2, 1
        answer_word 0x80571000
