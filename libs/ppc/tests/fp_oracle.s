# Runs floating-point instructions on operands read from standard input and
# writes the results to standard output, for the outside check of the guest
# floating-point operations under qemu-ppc's user mode. No libc: Linux system
# calls only (sc with r0 = 3 read, 4 write, 1 exit).
#
# Input record (32 bytes, big-endian): u32 operation, u32 unused, f64 a, f64 b, f64 c.
# Output record (16 bytes): f64 f1 after the operation, u32 r4, u32 zero.
# The operation runs with f1 = a, f2 = b, f3 = c; its number selects a
# 16-byte slot of `operations`.

        .set    max_records, 65536

        .section .text
        .globl  _start
_start:
        lis     r30, input@ha
        addi    r30, r30, input@l
        mr      r31, r30
        lis     r29, input_end@ha
        addi    r29, r29, input_end@l
read_more:
        li      r0, 3
        li      r3, 0
        mr      r4, r31
        subf    r5, r31, r29
        sc
        bso     fail
        cmpwi   r3, 0
        beq     read_done
        add     r31, r31, r3
        cmplw   r31, r29
        blt     read_more
read_done:
        subf    r28, r30, r31
        srwi    r28, r28, 5
        lis     r27, output@ha
        addi    r27, r27, output@l
        mr      r26, r27
        lis     r10, scratch@ha
        addi    r10, r10, scratch@l
next_record:
        cmpwi   r28, 0
        beq     write_output
        lwz     r3, 0(r30)
        lfd     f1, 8(r30)
        lfd     f2, 16(r30)
        lfd     f3, 24(r30)
        li      r4, 0
        lis     r9, operations@ha
        addi    r9, r9, operations@l
        slwi    r5, r3, 4
        add     r9, r9, r5
        mtctr   r9
        bctrl
        stfd    f1, 0(r27)
        stw     r4, 8(r27)
        li      r0, 0
        stw     r0, 12(r27)
        addi    r27, r27, 16
        addi    r30, r30, 32
        subi    r28, r28, 1
        b       next_record
write_output:
        cmplw   r26, r27
        bge     finish
        li      r0, 4
        li      r3, 1
        mr      r4, r26
        subf    r5, r26, r27
        sc
        bso     fail
        cmpwi   r3, 0
        ble     fail
        add     r26, r26, r3
        b       write_output
finish:
        li      r0, 1
        li      r3, 0
        sc
fail:
        li      r0, 1
        li      r3, 1
        sc

        .macro  slot n
        .org    operations + \n * 16
        .endm

        .balign 16
operations:
        slot 0
        fadd    f1, f1, f2
        blr
        slot 1
        fsub    f1, f1, f2
        blr
        slot 2
        fmul    f1, f1, f3
        blr
        slot 3
        fdiv    f1, f1, f2
        blr
        slot 4
        fmadd   f1, f1, f3, f2
        blr
        slot 5
        fmsub   f1, f1, f3, f2
        blr
        slot 6
        fnmadd  f1, f1, f3, f2
        blr
        slot 7
        fnmsub  f1, f1, f3, f2
        blr
        slot 8
        fadds   f1, f1, f2
        blr
        slot 9
        fsubs   f1, f1, f2
        blr
        slot 10
        fmuls   f1, f1, f3
        blr
        slot 11
        fdivs   f1, f1, f2
        blr
        slot 12
        fmadds  f1, f1, f3, f2
        blr
        slot 13
        fmsubs  f1, f1, f3, f2
        blr
        slot 14
        fnmadds f1, f1, f3, f2
        blr
        slot 15
        fnmsubs f1, f1, f3, f2
        blr
        slot 16
        frsp    f1, f1
        blr
        slot 17
        fctiw   f1, f1
        blr
        slot 18
        fctiwz  f1, f1
        blr
        slot 19
        stfs    f1, 0(r10)
        lwz     r4, 0(r10)
        blr
        slot 20
        stfd    f1, 0(r10)
        lfs     f1, 4(r10)
        blr
        slot 21
        fsel    f1, f1, f3, f2
        blr
        slot 22
        fcmpu   cr0, f1, f2
        mfcr    r4
        blr
        slot 23
        fneg    f1, f1
        blr
        slot 24
        fabs    f1, f1
        blr
        slot 25
        fnabs   f1, f1
        blr

        .section .bss
        .balign 8
scratch:
        .space  8
input:
        .space  max_records * 32
input_end:
output:
        .space  max_records * 16
