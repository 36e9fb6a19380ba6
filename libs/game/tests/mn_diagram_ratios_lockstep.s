# The records ratios, at their guest addresses, written from their steps:
# the hit percentage, the play share summed in single precision in index
# order, and the players per match, each word converted unsigned through a
# stack doubleword and the bias double, the result truncated by fctiwz.
        .globl  mnDiagram_GetHitPercentage
        .globl  mnDiagram_GetPlayPercentage
        .globl  mnDiagram_GetAveragePlayerCount
        .text
        .set    BASE, 0x8023EB84
        .include "sub24d_guest.inc"

        # the test's constants, below the second small-data base
        .set    BIAS, -512
        .set    HUNDRED, -504
        .set    ZERO, -500

        # r3 = the record of entry r30 of the kind in r31
        .macro  record
        mr      %r3, %r30
        cmplwi  %r31, 0
        beq     .Lrf\@
        bl      GetPersistentNameData
        b       .Lrd\@
.Lrf\@: bl      GetPersistentFighterData
.Lrd\@:
        .endm

        # \f = the word in \r as an unsigned single, through the slot at \s
        .macro  unsigned_single f, r, s
        lis     %r0, 0x4330
        stw     %r0, \s(%r1)
        stw     \r, \s + 4(%r1)
        lfd     \f, \s(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   \f, \f, %f0
        .endm

start:
mnDiagram_GetHitPercentage:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        clrlwi  %r31, %r3, 24
        clrlwi  %r30, %r4, 24
        record
        cmplwi  %r31, 0
        lwz     %r0, 0x3C(%r3)
        beq     1f
        lwz     %r0, 0xF8(%r3)
1:      cmplwi  %r0, 0
        bne     2f
        li      %r3, 0
        b       9f
2:      record
        cmplwi  %r31, 0
        lwz     %r29, 0x3C(%r3)
        beq     3f
        lwz     %r29, 0xF8(%r3)
3:      record
        cmplwi  %r31, 0
        lwz     %r4, 0x38(%r3)
        beq     4f
        lwz     %r4, 0xF4(%r3)
4:      unsigned_single %f2, %r29, 8
        unsigned_single %f1, %r4, 16
        fdivs   %f1, %f1, %f2
        lfs     %f3, HUNDRED(%r2)
        fmuls   %f1, %f3, %f1
        fmuls   %f1, %f3, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 24(%r1)
        lwz     %r3, 28(%r1)
9:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        leave   56

        pad_to  0x8023ECC4
mnDiagram_GetPlayPercentage:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        stfd    %f31, 40(%r1)
        clrlwi  %r31, %r3, 24
        clrlwi  %r28, %r4, 24
        lfs     %f31, ZERO(%r2)
        li      %r29, 0
1:      mr      %r30, %r29
        record
        cmplwi  %r31, 0
        lwz     %r4, 0x54(%r3)
        beq     2f
        lwz     %r4, 0x110(%r3)
2:      unsigned_single %f1, %r4, 8
        fadds   %f31, %f31, %f1
        addi    %r29, %r29, 1
        cmplwi  %r31, 0
        li      %r0, 25
        beq     3f
        li      %r0, 120
3:      cmpw    %r29, %r0
        blt     1b
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f31, %f0
        bne     4f
        li      %r3, 0
        b       9f
4:      mr      %r30, %r28
        record
        cmplwi  %r31, 0
        lwz     %r4, 0x54(%r3)
        beq     5f
        lwz     %r4, 0x110(%r3)
5:      unsigned_single %f1, %r4, 16
        fdivs   %f1, %f1, %f31
        lfs     %f2, HUNDRED(%r2)
        fmuls   %f1, %f2, %f1
        fmuls   %f1, %f2, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 24(%r1)
        lwz     %r3, 28(%r1)
9:      lfd     %f31, 40(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        leave   64

        pad_to  0x8023EE38
mnDiagram_GetAveragePlayerCount:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        clrlwi  %r31, %r3, 24
        clrlwi  %r30, %r4, 24
        record
        cmplwi  %r31, 0
        lhz     %r0, 0x4E(%r3)
        beq     1f
        lhz     %r0, 0x10A(%r3)
1:      cmplwi  %r0, 0
        bne     2f
        li      %r3, 0
        b       9f
2:      record
        cmplwi  %r31, 0
        lhz     %r29, 0x4E(%r3)
        beq     3f
        lhz     %r29, 0x10A(%r3)
3:      record
        cmplwi  %r31, 0
        lwz     %r4, 0x58(%r3)
        beq     4f
        lwz     %r4, 0x114(%r3)
4:      unsigned_single %f2, %r29, 8
        unsigned_single %f1, %r4, 16
        fdivs   %f1, %f1, %f2
        lfs     %f3, HUNDRED(%r2)
        fmuls   %f1, %f3, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 24(%r1)
        lwz     %r3, 28(%r1)
9:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        leave   56
