# The multi-man modes' common match rules at their guest address, written from
# their steps: each bit field a read-modify-write of its one byte, the fields
# in the order they are written.
        .globl  gm_801B69C0
        .text
        .set    BASE, 0x801B69C0
        .include "sub24d_guest.inc"

start:
gm_801B69C0:
        enter   24
        lbz     %r0, 0(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 5, 24, 26
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 1, 30, 30
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        rlwimi  %r0, %r4, 0, 31, 31
        stb     %r0, 0(%r3)
        li      %r0, 0
        stw     %r0, 16(%r3)
        lbz     %r0, 1(%r3)
        ori     %r0, %r0, 0x02
        stb     %r0, 1(%r3)
        lbz     %r0, 4(%r3)
        ori     %r0, %r0, 0x20
        stb     %r0, 4(%r3)
        lbz     %r0, 2(%r3)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 2(%r3)
        lbz     %r0, 5(%r3)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 5(%r3)
        lbz     %r0, 4(%r3)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 4(%r3)
        lbz     %r0, 4(%r3)
        ori     %r0, %r0, 0x10
        stb     %r0, 4(%r3)
        lbz     %r0, 5(%r3)
        ori     %r0, %r0, 0x40
        stb     %r0, 5(%r3)
        li      %r0, 1
        stb     %r0, 8(%r3)
        li      %r0, 285
        sth     %r0, 14(%r3)
        li      %r0, 0
        stw     %r0, 24(%r3)
        li      %r0, 2
        stb     %r0, 11(%r3)
        lis     %r0, 0x3F00
        stw     %r0, 44(%r3)
        li      %r0, -1
        stw     %r0, 32(%r3)
        lis     %r4, 0xFFFC
        addi    %r4, %r4, -769
        stw     %r4, 36(%r3)
        lis     %r4, 0x8018
        addi    %r4, %r4, 0x2174
        stw     %r4, 68(%r3)
        lbz     %r0, 3(%r3)
        ori     %r0, %r0, 0x10
        stb     %r0, 3(%r3)
        lbz     %r0, 3(%r3)
        ori     %r0, %r0, 0x20
        stb     %r0, 3(%r3)
        lbz     %r0, 0(%r3)
        li      %r4, 6
        rlwimi  %r0, %r4, 2, 27, 29
        stb     %r0, 0(%r3)
        leave   24
