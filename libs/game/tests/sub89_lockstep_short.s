# The shortest functions of the lockstep guest code, written in assembly to
# fit their guest ranges.
        .section .t_txcallback,"ax",@progbits
        .globl MCCTxCallback
MCCTxCallback:
        lis     4, 0x804D
        lhz     3, 0x70C8(4)
        rlwinm  3, 3, 0, 20, 31        # state cleared, direction and channel kept
        sth     3, 0x70C8(4)
        ori     3, 3, 0x2000           # finished
        sth     3, 0x70C8(4)
        blr

        .section .t_rxcallback,"ax",@progbits
        .globl MCCRxCallback
MCCRxCallback:
        lis     4, 0x804D
        lhz     3, 0x70C8(4)
        rlwinm  3, 3, 0, 20, 31
        sth     3, 0x70C8(4)
        ori     3, 3, 0x2000
        sth     3, 0x70C8(4)
        blr

# fn_80392E2C(event): queue events 1 and 2 at slot (head + count) mod 256,
# the remainder of a signed division.
        .section .t_sysevent,"ax",@progbits
        .globl fn_80392E2C
fn_80392E2C:
        addi    0, 3, -1
        cmplwi  0, 1
        bgtlr
        lis     5, 0x804D
        lwz     6, 0x7898(5)           # count
        cmpwi   6, 256
        bgtlr
        lwz     7, 0x789C(5)           # head
        add     7, 7, 6
        srawi   8, 7, 8
        addze   8, 8                   # (head + count) / 256, toward zero
        slwi    8, 8, 8
        subf    7, 8, 7                # the remainder
        slwi    7, 7, 2
        lis     8, 0x804D
        addi    8, 8, -6360            # the ring at 0x804CE728
        stwx    3, 8, 7
        lwz     6, 0x7898(5)
        addi    6, 6, 1
        stw     6, 0x7898(5)
        blr

# fn_80392934: the current times, the held peaks with their counters, the maxima.
        .section .t_perfupdate,"ax",@progbits
        .globl fn_80392934
fn_80392934:
        lis     3, 0x8040
        addi    3, 3, 0x7188           # TUL_PerfLastStat
        lis     4, 0x804D
        addi    4, 4, 0x7858           # current times; peaks +12, holds +24, maxima +36
        li      5, 0
1:      lfsx    0, 3, 5
        stfsx   0, 4, 5
        addi    5, 5, 4
        cmplwi  5, 12
        blt     1b
        li      5, 0
        li      9, 60
2:      lfsx    1, 3, 5                # the time
        addi    6, 5, 12
        lfsx    2, 4, 6                # its peak
        fcmpu   0, 1, 2
        addi    7, 5, 24
        bgt     3f
        lwzx    8, 4, 7                # its hold counter
        addi    0, 8, -1
        stwx    0, 4, 7
        cmpwi   8, 0
        bge     4f
3:      stfsx   1, 4, 6
        stwx    9, 4, 7
4:      addi    5, 5, 4
        cmplwi  5, 12
        blt     2b
        li      5, 0
5:      lfsx    1, 3, 5
        addi    6, 5, 36
        lfsx    2, 4, 6                # its maximum
        fcmpu   0, 1, 2
        ble     6f
        stfsx   1, 4, 6
6:      addi    5, 5, 4
        cmplwi  5, 12
        blt     5b
        blr

# fioMccChannelEvent(channel, event, value): the host's events into the FIO globals.
        .section .t_fioevent,"ax",@progbits
        .globl fioMccChannelEvent
fioMccChannelEvent:
        addi    0, 4, -1
        and.    6, 4, 0                # not a single bit
        bnelr
        cmplwi  0, 0x100               # 0, or above 0x100
        bgelr
        lis     6, 0x804D
        cmplwi  4, 0x001
        bne     1f
        stw     3, 0x70D4(6)           # gChID = channel
        blr
1:      cmplwi  4, 0x002
        bne     2f
        li      0, 0
        stw     0, 0x70D4(6)
        blr
2:      cmplwi  4, 0x010
        beq     3f
        cmplwi  4, 0x020
        bne     4f
3:      stw     4, 0x70E0(6)           # gStreamReady
        blr
4:      cmplwi  4, 0x100
        bnelr
        rlwinm  7, 5, 0, 8, 11         # value & 0xF00000
        lis     8, 0x20
        cmplw   7, 8
        bne     5f
        rlwinm  7, 5, 0, 16, 31
        cmplwi  7, 0x120
        bnelr
        li      0, 1
        stw     0, 0x70D8(6)           # gQuery
        blr
5:      lis     8, 0xF0
        cmplw   7, 8
        bnelr
        li      0, 1
        stw     0, 0x5B7C(6)           # gProcDone
        lwz     7, 0x70EC(6)
        cmpwi   7, 0
        beqlr
        li      0, 2
        stw     0, 0x70EC(6)           # bAsyncBusy
        blr
