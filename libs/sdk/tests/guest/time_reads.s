# Observation points of emulated time: a time-base read and register reads
# of each width (r5 = a register address).
        .text
        .globl time_reads
time_reads:
        mftb    3
        lbz     4, 1(5)
        lhz     4, 0(5)
        lwz     4, 0(5)
        mftb    4
        blr
        .section .note.GNU-stack, "", @progbits
