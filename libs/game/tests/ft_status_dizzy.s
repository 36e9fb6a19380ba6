# The dizzy state's entry and timer at their guest addresses, written from
# their steps. The tests place 0.0 and 1.0 at the r2 offsets below.
        .globl  ftCo_80099010
        .globl  ftCo_Furafura_Anim
        .text
        .set    BASE, 0x80099010
        .set    cd, -0x514C
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

start:
ftCo_80099010:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 211
        li      %r5, 0x90
        lfs     %f1, zero(%r2)
        lfs     %f2, one(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x280(%r3)
        stfs    %f0, 0x1998(%r31)
        lfs     %f1, 0x2F8(%r3)
        lfs     %f0, 0x1830(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        fmr     %f1, %f0
1:      lfs     %f0, 0x2FC(%r3)
        fadds   %f1, %f1, %f0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_InitGrab
        mr      %r3, %r31
        li      %r4, 25
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        li      %r4, 95
        li      %r5, 127
        li      %r6, 64
        bl      ft_800885A8
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x800990B8
ftCo_Furafura_Anim:
        open    32
        lwz     %r3, cd(%r13)
        lfs     %f0, 0x280(%r3)
        stfs    %f0, 0x1998(%r31)
        hold_step 0x300, zero
        bne     9f
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      close   32
