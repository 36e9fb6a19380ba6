# The ceiling tech's test, entry and animation callback at their guest
# addresses, written from their steps. The tests place 0.0 and 1.0 at the r2
# offsets below.
        .globl  ftCo_800C23A0
        .globl  ftCo_800C23FC
        .globl  ftCo_PassiveCeil_Anim
        .text
        .set    BASE, 0x800C23A0
        .set    cd, -0x514C
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

start:
ftCo_800C23A0:
        enter   32
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x824(%r4)
        rlwinm. %r0, %r0, 0, 17, 17
        li      %r3, 0
        beq     9f
        mr      %r3, %r30
        bl      ftCo_800986B0
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        bl      ftCo_800C23FC
        li      %r3, 1
9:      lwz     %r0, 36(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x800C23FC
ftCo_800C23FC:
        open    64
        bl      ftCommon_8007E2FC
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 32(%r1)
        lfs     %f1, 0x798(%r31)
        stfs    %f1, 36(%r1)
        stfs    %f0, 40(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 32
        bl      ftPv_SpecialN_800F1F1C
        mr      %r3, %r30
        li      %r4, 204
        state_change
        lfs     %f0, 0xB0(%r31)
        stfs    %f0, 20(%r1)
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 36(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 24(%r1)
        lfs     %f0, 0xB8(%r31)
        stfs    %f0, 28(%r1)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 2
        li      %r6, 1053
        li      %r7, 0
        addi    %r8, %r1, 20
        crclr   6
        bl      efAsync_Spawn
        lfs     %f1, 24(%r1)
        lfs     %f0, 0x690(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xB4(%r31)
        mr      %r3, %r30
        bl      ftCo_80090574
        entry_sounds
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        li      %r4, 120
        li      %r5, 0
        bl      ftCo_800BFFD0
        close   64

        pad_to  0x800C252C
ftCo_PassiveCeil_Anim:
        open    32
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r3, %r0, 0, 27, 27
        beq     1f
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x21C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
9:      close   32
