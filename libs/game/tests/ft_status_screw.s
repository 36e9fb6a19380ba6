# The screw state's gate, entry and collision callback at their guest
# addresses, written from their steps. The tests place 0.0 and 1.0 at the r2
# offsets below.
        .globl  ftCo_800D2FA4
        .globl  ftCo_800D3004
        .globl  ftCo_DamageScrew_Coll
        .text
        .set    BASE, 0x800D2FA4
        .set    cd, -0x514C
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

start:
ftCo_800D2FA4:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x1860(%r4)
        cmpwi   %r0, 14
        bne     8f
        lbz     %r0, 0x2071(%r4)
        rlwinm  %r0, %r0, 28, 28, 31
        cmplwi  %r0, 11
        beq     8f
        cmplwi  %r0, 12
        beq     8f
        bl      ftCo_800D3004
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x800D3004
ftCo_800D3004:
        open    32
        clean_up
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        li      %r4, 157
        bne     1f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        li      %r4, 156
1:      mr      %r3, %r30
        state_change
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x250(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, zero(%r2)
        stfs    %f0, 0x88(%r31)
        close   32

        pad_to  0x800D3120
ftCo_DamageScrew_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ftCo_AirCatchHit_Coll
        b       2f
1:      bl      ft_80083B68
2:      leave   8
