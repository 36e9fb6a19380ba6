# The classic post-match hook at its guest address, written from its steps:
# the outcome byte, the run's end after the last stage, and the per-fighter
# records of the first special stage with their unsigned comparisons, the
# kind's bit by the shift-left-word rule and the wrapping difference.
        .globl  gmClassic_801B3B40
        .text
        .set    BASE, 0x801B3B40
        .include "sub24d_guest.inc"

start:
gmClassic_801B3B40:
        enter   72
        stmw    %r26, 0x30(%r1)
        mr      %r31, %r3               # the scene's entry
        bl      gm_GetGameModeStateExitData
        mr      %r30, %r3               # X
        bl      gm_GetAllStarData
        mr      %r29, %r3               # A
        lbz     %r3, 0(%r31)
        bl      gm_8017BE84
        clrlwi  %r28, %r3, 24           # i
        lwz     %r27, 8(%r30)           # w
        lbz     %r3, 0(%r31)
        bl      gm_8017BE84
        clrlwi  %r3, %r3, 16
        lis     %r4, 0x8049
        add     %r4, %r4, %r3
        li      %r0, 2
        cmpwi   %r27, 0
        bne     1f
        li      %r0, 1
1:      stb     %r0, 0x089F(%r4)
        mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, 105
        bl      gm_8017D7AC
        lis     %r26, 0x803E
        addi    %r26, %r26, -0x2138
        slwi    %r0, %r28, 4
        add     %r26, %r26, %r0         # T
        cmpwi   %r3, 0
        beq     2f
        lbz     %r0, 16(%r26)
        cmplwi  %r0, 13
        bne     2f
        bl      gmMainLib_8015CDC8
        mr      %r4, %r3
        mr      %r3, %r29
        li      %r5, 21
        bl      gm_8017CBAC
2:      lbz     %r0, 1(%r26)
        cmplwi  %r0, 0x80
        bne     out
        lbz     %r0, 2(%r26)
        cmplwi  %r0, 1
        bne     out
        lbz     %r3, 0(%r29)
        bl      gm_CKindToSelKind
        clrlwi  %r28, %r3, 24           # k
        mr      %r3, %r28
        bl      gmMainLib_8015D438
        mr      %r27, %r3               # pR
        mr      %r3, %r28
        bl      gmMainLib_8015D450
        mr      %r26, %r3               # pQ
        addi    %r3, %r1, 0x18
        addi    %r4, %r1, 0x14
        bl      Ground_801C1DE4
        lwz     %r0, 0x18(%r1)
        cmpwi   %r0, 0
        bne     5f
        li      %r0, 1
        slw     %r31, %r0, %r28         # mask
        lbz     %r0, 0(%r29)
        cmpwi   %r0, 0
        beq     3f
        lbz     %r0, 0(%r29)
3:      bl      gmMainLib_8015EDBC
        lwz     %r0, 8(%r3)
        and.    %r0, %r0, %r31
        bne     4f
        lwz     %r0, 20(%r30)
        stw     %r0, 0(%r26)
        bl      gmMainLib_8015EDBC
        lwz     %r0, 8(%r3)
        or      %r0, %r0, %r31
        stw     %r0, 8(%r3)
        b       41f
4:      lwz     %r3, 20(%r30)
        lwz     %r0, 0(%r26)
        cmplw   %r3, %r0
        bge     41f
        stw     %r3, 0(%r26)
41:     bl      gmMainLib_8015ED98
        lwz     %r0, 0x1C(%r3)
        or      %r0, %r0, %r31
        stw     %r0, 0x1C(%r3)
        bl      gmMainLib_8015EDB0
        lwz     %r0, 4(%r3)
        or      %r0, %r0, %r31
        stw     %r0, 4(%r3)
5:      mr      %r3, %r28
        bl      gmMainLib_8015D48C
        cmpwi   %r3, 0
        bne     7f
        lwz     %r0, 0x18(%r1)
        cmpwi   %r0, 0
        bne     6f
        mr      %r3, %r28
        li      %r4, 1
        bl      gmMainLib_8015D4E8
        lwz     %r0, 20(%r30)
        stw     %r0, 0(%r27)
        b       out
6:      lwz     %r3, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        subf    %r0, %r0, %r3
        lwz     %r3, 0(%r27)
        cmplw   %r3, %r0
        bge     out
        lwz     %r3, 0x14(%r1)
        lwz     %r0, 0x18(%r1)
        subf    %r0, %r0, %r3
        stw     %r0, 0(%r27)
        b       out
7:      lwz     %r0, 0x18(%r1)
        cmpwi   %r0, 0
        bne     out
        lwz     %r3, 0(%r27)
        lwz     %r0, 20(%r30)
        cmplw   %r3, %r0
        ble     out
        stw     %r0, 0(%r27)
out:    lmw     %r26, 0x30(%r1)
        leave   72
        pad_to  0x801B3D44
