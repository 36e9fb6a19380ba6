# The ARAM size probe: test patterns written to ARAM by DMA from three
# 32-byte buffers in its 320-byte frame, read back from the probe addresses;
# the first address where the pattern of the area's bottom reappears gives
# the size. Phase 1 finds the internal ARAM, phase 2 an expansion after it.
# Unrolled as the guest's is, one call site per call. r17 holds the size
# codes, r22 the size found; r23 the marker buffer, r24 the read-back
# buffer, r31 the filler buffer; r18/r19, r20/r21 and r26/r27 the halves of
# the read-back, filler and marker addresses; r25 the register block.

        .section .text.__ARChecksize, "ax"
        .globl  __ARChecksize

# One 32-byte transfer from the address halves in registers, towards ARAM
# (dir 0) or from it (dir 1), and the wait for its end.
        .macro  xfer dir, mhi, mlo, ahi, alo
        lhz     %r0, 0x20(%r25)
        andi.   %r0, %r0, 0xFC00
        or      %r0, %r0, \mhi
        sth     %r0, 0x20(%r25)
        lhz     %r0, 0x22(%r25)
        andi.   %r0, %r0, 0x001F
        or      %r0, %r0, \mlo
        sth     %r0, 0x22(%r25)
        lhz     %r0, 0x24(%r25)
        andi.   %r0, %r0, 0xFC00
        or      %r0, %r0, \ahi
        sth     %r0, 0x24(%r25)
        lhz     %r0, 0x26(%r25)
        andi.   %r0, %r0, 0x001F
        or      %r0, %r0, \alo
        sth     %r0, 0x26(%r25)
        lhz     %r0, 0x28(%r25)
        .if \dir
        ori     %r0, %r0, 0x8000
        .else
        andi.   %r0, %r0, 0x7FFF
        .endif
        sth     %r0, 0x28(%r25)
        lhz     %r0, 0x28(%r25)
        andi.   %r0, %r0, 0xFC00
        sth     %r0, 0x28(%r25)
        lhz     %r0, 0x2A(%r25)
        andi.   %r0, %r0, 0x001F
        ori     %r0, %r0, 0x20
        sth     %r0, 0x2A(%r25)
1:      lhz     %r0, 0x0A(%r25)
        andi.   %r0, %r0, 0x200
        bne     1b
        .endm

# ARAM address halves into r4 and r5: a constant, or r22 plus one.
        .macro  at_const hi, lo
        li      %r4, \hi
        li      %r5, \lo
        .endm
        .macro  at_r22 offset
        addis   %r6, %r22, \offset@ha
        addi    %r6, %r6, \offset@l
        srwi    %r4, %r6, 16
        clrlwi  %r5, %r6, 16
        .endm

        .macro  clear_readback
        mr      %r3, %r24
        li      %r4, 0
        li      %r5, 32
        bl      memset
        mr      %r3, %r24
        li      %r4, 32
        bl      DCFlushRange
        .endm

# After the transfer into the read-back buffer: CR0 EQ when its first word
# is the marker's.
        .macro  compare
        mr      %r3, %r24
        li      %r4, 32
        bl      DCInvalidateRange
        lwz     %r0, 0(%r24)
        lwz     %r3, 0(%r23)
        cmplw   %r0, %r3
        .endm

        .macro  read_back_const hi, lo
        clear_readback
        at_const \hi, \lo
        xfer    1, %r19, %r18, %r4, %r5
        compare
        .endm

        .macro  read_back_r22 offset
        clear_readback
        at_r22  \offset
        xfer    1, %r19, %r18, %r4, %r5
        compare
        .endm

        .macro  set_size value
        lhz     %r0, 0(%r14)
        andi.   %r0, %r0, 0xFFC0
        or      %r0, %r0, \value
        sth     %r0, 0(%r14)
        .endm

__ARChecksize:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -320(%r1)
        stmw    %r14, 248(%r1)
        addi    %r24, %r1, 0x33
        clrrwi  %r24, %r24, 5
        addi    %r31, %r1, 0x73
        clrrwi  %r31, %r31, 5
        addi    %r23, %r1, 0xB3
        clrrwi  %r23, %r23, 5
        li      %r17, 0
        li      %r22, 0
        lis     %r5, 0xDEAD
        ori     %r5, %r5, 0xBEEF
        lis     %r0, 0xBAD0
        ori     %r0, %r0, 0xBAD0
        .irp    i, 0, 4, 8, 12, 16, 20, 24, 28
        stw     %r5, \i(%r23)
        stw     %r0, \i(%r31)
        .endr
        mr      %r3, %r23
        li      %r4, 32
        bl      DCFlushRange
        mr      %r3, %r31
        li      %r4, 32
        bl      DCFlushRange
        lis     %r25, 0xCC00
        ori     %r25, %r25, 0x5000
1:      lhz     %r0, 0x16(%r25)
        andi.   %r0, %r0, 1
        beq     1b
        addi    %r14, %r25, 0x12
        li      %r5, 0x24
        set_size %r5
        srwi    %r20, %r31, 16
        clrlwi  %r21, %r31, 16
        srwi    %r26, %r23, 16
        clrlwi  %r27, %r23, 16
        srwi    %r19, %r24, 16
        clrlwi  %r18, %r24, 16

        # Phase 1.
        at_const 0, 0
        xfer    0, %r20, %r21, %r4, %r5
        at_const 0x20, 0
        xfer    0, %r20, %r21, %r4, %r5
        at_const 0, 0x200
        xfer    0, %r20, %r21, %r4, %r5
        at_const 0x100, 0
        xfer    0, %r20, %r21, %r4, %r5
        at_const 0x40, 0
        xfer    0, %r20, %r21, %r4, %r5
        clear_readback
        at_const 0, 0
        xfer    0, %r26, %r27, %r4, %r5
        at_const 0, 0
        xfer    1, %r19, %r18, %r4, %r5
        compare
        bne     .Lphase2
        read_back_const 0x20, 0
        bne     2f
        lis     %r22, 0x20
        b       .Lphase2
2:      read_back_const 0x100, 0
        bne     3f
        li      %r17, 1
        lis     %r22, 0x40
        b       .Lphase2
3:      read_back_const 0, 0x200
        bne     4f
        li      %r17, 2
        lis     %r22, 0x80
        b       .Lphase2
4:      read_back_const 0x40, 0
        bne     5f
        li      %r17, 3
        lis     %r22, 0x100
        b       .Lphase2
5:      li      %r17, 4
        lis     %r22, 0x200

.Lphase2:
        ori     %r5, %r17, 0x20
        set_size %r5
        at_r22  0
        xfer    0, %r20, %r21, %r4, %r5
        at_r22  0x200000
        xfer    0, %r20, %r21, %r4, %r5
        at_r22  0x1000000
        xfer    0, %r20, %r21, %r4, %r5
        at_r22  0x200
        xfer    0, %r20, %r21, %r4, %r5
        at_r22  0x400000
        xfer    0, %r20, %r21, %r4, %r5
        clear_readback
        at_r22  0
        xfer    0, %r26, %r27, %r4, %r5
        at_r22  0
        xfer    1, %r19, %r18, %r4, %r5
        compare
        bne     .Lstore
        read_back_r22 0x200000
        bne     6f
        addis   %r22, %r22, 0x20
        b       .Lphase2_done
6:      read_back_r22 0x1000000
        bne     7f
        ori     %r17, %r17, 0x08
        addis   %r22, %r22, 0x40
        b       .Lphase2_done
7:      read_back_r22 0x200
        bne     8f
        ori     %r17, %r17, 0x10
        addis   %r22, %r22, 0x80
        b       .Lphase2_done
8:      read_back_r22 0x400000
        bne     9f
        ori     %r17, %r17, 0x18
        addis   %r22, %r22, 0x100
        b       .Lphase2_done
9:      ori     %r17, %r17, 0x20
        addis   %r22, %r22, 0x200
.Lphase2_done:
        set_size %r17
.Lstore:
        lis     %r3, 0xC000
        stw     %r22, 0xD0(%r3)
        lis     %r3, 0x804D
        stw     %r22, 0x74B4(%r3)
        lwz     %r0, 324(%r1)
        lmw     %r14, 248(%r1)
        addi    %r1, %r1, 320
        mtlr    %r0
        blr
