# The record Prep of an adventure stage with its stage match starter, at its
# guest address, written from its steps: the three accessors through
# registers, the ratios rounded to single precision, nine stack words.
        .globl  gm_801B4B28
        .text
        .set    BASE, 0x801B4B28
        .include "sub24d_guest.inc"

start:
gm_801B4B28:
        enter   104
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stmw    %r26, 64(%r1)
        mr      %r31, %r3               # the scene entry
        bl      gm_GetAdventureData
        mr      %r30, %r3               # D
        lbz     %r0, 17(%r30)
        cmplwi  %r0, 1
        beq     1f
        bl      gm_80169520
        bl      gm_80169540
        mr      %r3, %r31
        bl      gm_8017E48C
        clrlwi  %r29, %r3, 24           # n
        lbz     %r3, 0(%r31)
        bl      gm_8017E4C4
        mr      %r28, %r3               # st
        lwz     %r12, 104(%r30)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r29
        lbz     %r4, 2(%r30)
        blrl
        fmr     %f31, %f1               # a
        lwz     %r12, 100(%r30)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r29
        lbz     %r4, 2(%r30)
        blrl
        fmr     %f30, %f1               # b
        addi    %r3, %r28, 10
        bl      gm_8017BE8C
        mr      %r27, %r3               # c
        lwz     %r12, 76(%r30)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r29
        lbz     %r4, 2(%r30)
        li      %r5, 0
        blrl
        clrlwi  %r26, %r3, 24           # e
        li      %r0, 1
        stw     %r0, 8(%r1)
        lbz     %r0, 0(%r30)
        stw     %r0, 12(%r1)
        lbz     %r0, 1(%r30)
        stw     %r0, 16(%r1)
        stw     %r26, 20(%r1)
        lhz     %r0, 4(%r28)
        stw     %r0, 24(%r1)
        stw     %r27, 28(%r1)
        li      %r0, 1
        stw     %r0, 32(%r1)
        li      %r0, 0
        stw     %r0, 36(%r1)
        li      %r0, 1
        stw     %r0, 40(%r1)
        lbz     %r3, 10(%r28)
        lbz     %r4, 11(%r28)
        lbz     %r5, 12(%r28)
        lbz     %r6, 13(%r28)
        lbz     %r7, 14(%r28)
        lbz     %r8, 15(%r28)
        li      %r9, 1
        li      %r10, 0
        frsp    %f1, %f30
        frsp    %f2, %f31
        bl      gm_8016A22C
        li      %r0, 1
        stb     %r0, 17(%r30)
1:      mr      %r3, %r31
        bl      gm_801B4064
        lmw     %r26, 64(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f31, 96(%r1)
        leave   104
