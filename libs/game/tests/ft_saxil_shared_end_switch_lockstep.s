# The end state's change to the air as another kind's up special carries the
# same guest code at its own address, written from the steps.
        .globl  ftZv_SpecialHi_ChangeMotion_Unk04
        .text
        .set    BASE, 0x8012744C
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .include "sub24d_guest.inc"

start:
ftZv_SpecialHi_ChangeMotion_Unk04:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        li      %r4, 358
        lis     %r5, 0x0C4C
        addi    %r5, %r5, 0x508A
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lmw     %r30, 16(%r1)
        leave   24
        pad_to  0x801274AC
