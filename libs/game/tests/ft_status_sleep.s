# The sleep entry, the timers of its first two states and the turn-around
# gate at their guest
# addresses, written from their steps, with the unit's constants at their
# guest addresses.
        .globl  ftCo_800C318C
        .globl  ftCo_DamageSong_Anim
        .globl  ftCo_DamageSongWait_Anim
        .globl  ftCo_800C3538
        .text
        .set    BASE, 0x800C318C
        .set    cd, -0x514C
        .set    bias, -0x6D20
        .set    zero, -0x6D18
        .set    one, -0x6D14
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

start:
ftCo_800C318C:
        enter   64
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        clean_up
        mr      %r3, %r30
        li      %r4, 297
        li      %r5, 0
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hold_duration 0x624, bias
        cmpwi   %r29, 0
        beq     1f
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x644(%r3)
        fmuls   %f1, %f1, %f0
1:      mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        pad_to  0x800C32AC
ftCo_DamageSong_Anim:
        open    24
        hold_step 0x63C, zero
        mr      %r3, %r30
        bne     1f
        bl      ftCo_800C3480
        b       9f
1:      bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C3390
9:      close   24

        pad_to  0x800C33C8
ftCo_DamageSongWait_Anim:
        open    24
        hold_step 0x63C, zero
        bne     9f
        mr      %r3, %r30
        bl      ftCo_800C3480
9:      close   24

        pad_to  0x800C3538
ftCo_800C3538:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2222(%r4)
        rlwinm. %r0, %r0, 0, 26, 26
        bne     8f
        lbz     %r0, 0x2071(%r4)
        rlwinm  %r0, %r0, 28, 28, 31
        cmplwi  %r0, 9
        blt     1f
        cmplwi  %r0, 11
        ble     8f
1:      bl      ftCo_800C3598
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8
