# The bound state's gate, entry and timer at their guest addresses, written from
# their steps, with the unit's constants at their guest addresses.
        .globl  ftCo_800C44CC
        .globl  ftCo_800C4550
        .globl  ftCo_DamageBind_Anim
        .text
        .set    BASE, 0x800C44CC
        .set    cd, -0x514C
        .set    bias, -0x6CA8
        .set    start_frame, -0x6CA0
        .set    rate, -0x6C9C
        .set    zero, 0x1018
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

start:
ftCo_800C44CC:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x1860(%r4)
        cmpwi   %r0, 12
        bne     8f
        lbz     %r0, 0x2228(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     8f
        lbz     %r0, 0x2071(%r4)
        rlwinm  %r0, %r0, 28, 28, 31
        cmplwi  %r0, 5
        beq     8f
        cmplwi  %r0, 9
        beq     8f
        cmplwi  %r0, 11
        beq     8f
        cmplwi  %r0, 12
        beq     8f
        bl      ftCo_800C4550
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x800C4550
ftCo_800C4550:
        enter   56
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        clean_up
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        mr      %r3, %r30
        bl      ftCo_80090780
        b       9f
1:      mr      %r3, %r30
        li      %r4, 300
        li      %r5, 0
        lfs     %f1, start_frame(%r2)
        lfs     %f2, rate(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hold_duration 0x658, bias
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
9:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        pad_to  0x800C466C
ftCo_DamageBind_Anim:
        open    24
        hold_step 0x670, zero
        bne     9f
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      close   24
