# Records screen 3's arrows, closing process and per-frame process at their
# guest addresses, written from their steps; callees are host stand-ins.
        .globl  mnDiagram3_UpdateScrollArrows, mnDiagram3_OnAnimComplete, mnDiagram3_Think
        .text
        .set    BASE, 0x80246D40
        .include "sub24d_guest.inc"

        .set    MENU, 0x804A04F0
        .set    ARROW_RANGE, 0x803EEC1C
        .set    CLOSING_RANGE, 0x803EEC10
        .set    CLOSING_END, 0x803EEC14
        .set    CURRENT_PROC, 0x804D7838
        .set    RUN_PHASE_LOW, 0x804D783F

start:
mnDiagram3_UpdateScrollArrows:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x14(%r31)
        lis     %r4, ARROW_RANGE@ha
        addi    %r4, %r4, ARROW_RANGE@l
        bl      mn_8022ED6C
        lbz     %r0, 6(%r31)
        cmplwi  %r0, 0
        beq     1f
        li      %r4, 24
        b       2f
1:      li      %r4, 21
2:      lbz     %r3, 4(%r31)
        addi    %r3, %r3, 10
        cmpw    %r3, %r4
        bge     3f
        lwz     %r3, 0x14(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       4f
3:      lwz     %r3, 0x14(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
4:      lwz     %r3, 0x18(%r31)
        lis     %r4, ARROW_RANGE@ha
        addi    %r4, %r4, ARROW_RANGE@l
        bl      mn_8022ED6C
        lbz     %r0, 4(%r31)
        cmplwi  %r0, 0
        beq     5f
        lwz     %r3, 0x18(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       6f
5:      lwz     %r3, 0x18(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
6:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80246E04
mnDiagram3_OnAnimComplete:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r3, 0x0C(%r5)
        lis     %r4, CLOSING_RANGE@ha
        addi    %r4, %r4, CLOSING_RANGE@l
        bl      mn_8022ED6C
        lis     %r3, CLOSING_END@ha
        lfs     %f0, CLOSING_END@l(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        mr      %r3, %r31
        bl      TUL_GObjFree
1:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80246E64
mnDiagram3_Think:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r4, MENU@ha
        lbz     %r0, MENU@l(%r4)
        cmplwi  %r0, 30
        bne     2f
        lbz     %r0, (MENU + 0x10)@l(%r4)
        cmplwi  %r0, 2
        bne     1f
        mr      %r3, %r31
        bl      mnDiagram3_UpdateScrollArrows
        b       9f
1:      mr      %r3, %r31
        bl      TUL_GObjFree
        b       9f
2:      lis     %r3, CURRENT_PROC@ha
        lwz     %r3, CURRENT_PROC@l(%r3)
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r31
        lis     %r4, mnDiagram3_OnAnimComplete@ha
        addi    %r4, %r4, mnDiagram3_OnAnimComplete@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lis     %r4, RUN_PHASE_LOW@ha
        lbz     %r0, RUN_PHASE_LOW@l(%r4)
        lbz     %r5, 13(%r3)
        rlwimi  %r5, %r0, 4, 26, 27
        stb     %r5, 13(%r3)
        lwz     %r3, 0x10(%r30)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
9:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x80246F0C
