# A stand-in of the end of a stage object at its guest address: logs its call.
        .include "sub36c_standins.inc"
        .text
        .globl  grLib_801C9874
grLib_801C9874:
        log_call 43, 1
        blr
