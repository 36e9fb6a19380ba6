# Logging stand-in at the guest address of the OS report (see
# sub21_lock_standin.inc). A variadic call passes only the words its format
# takes, so the stand-in logs by format address: the words, the doubles and
# condition bit 6 (set when floating-point arguments are passed).
        .include "sub21_lock_standin.inc"
        .text
        .globl  OSReport
OSReport:
        .macro  by_format format, gprs, fprs
        lis     %r12, \format@ha
        addi    %r12, %r12, \format@l
        cmplw   %r3, %r12
        bne     1f
        log_args 22, \gprs, \fprs, 0, 1
        blr
1:
        .endm
        by_format 0x803BD3AC, 4, 0
        by_format 0x803BD3C8, 3, 0
        by_format 0x803BD308, 5, 4
        by_format 0x803BD348, 4, 4
        by_format 0x803BD2E8, 2, 0
        log_args 23, 1, 0
        blr
