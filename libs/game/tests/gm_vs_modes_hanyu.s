# The general-purpose character select's Decide at its guest address,
# written from its steps: the variant counter stepped back or forward and
# the selection kept in the versus mode's record.
        .globl  gm_801BEDA8
        .text
        .set    BASE, 0x801BEDA8
        .include "sub24d_guest.inc"

start:
gm_801BEDA8:
        enter   24
        stmw    %r30, 16(%r1)
        bl      gm_GetGameModeStateEnterData
        mr      %r31, %r3
        bl      gmVsVantor_GetVsData
        mr      %r30, %r3
        lbz     %r3, 2(%r31)
        lbz     %r0, 3(%r31)
        cmplwi  %r0, 2
        bne     2f
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 23
        b       3f
1:      addi    %r3, %r3, -1
        b       3f
2:      addi    %r3, %r3, 1
        li      %r0, 24
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf    %r3, %r4, %r3
3:      stb     %r3, 2(%r31)
        addi    %r5, %r31, 8
        li      %r0, 320 / 4
        mtctr   %r0
4:      lwz     %r0, 0(%r5)
        addi    %r5, %r5, 4
        stw     %r0, 0(%r30)
        addi    %r30, %r30, 4
        bdnz    4b
        lmw     %r30, 16(%r1)
        leave   24
        pad_to  0x801BEE58
