# The frozen state's float steps at their guest addresses, written from their
# steps: the ice a hit takes off, the impact of the block on a wall or
# ceiling (speed, shatter or bounce) and the burst timer.
        .include "ft_damage_guest.inc"
        .text
        .globl  ftCo_DamageIce_OnHit2, ftCo_DamageIce_Collide, ftCo_DamageIceJump_Anim

# 0x80091274
ftCo_DamageIce_OnHit2:
        lwz     %r4, 0x2C(%r3)
        common  %r5
        lfs     %f1, 0x1838(%r4)
        lfs     %f0, 0x79C(%r5)
        lfs     %f2, 0x1A4C(%r4)
        fnmsubs %f0, %f1, %f0, %f2
        stfs    %f0, 0x1A4C(%r4)
        lwz     %r0, 0x1860(%r4)
        cmplwi  %r0, 1
        bnelr
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x1A4C(%r4)
        blr

        .org    0x80091620 - 0x80091274
# r3 gobj, r4 the surface normal N, r5 the contact offset D
ftCo_DamageIce_Collide:
        enter   96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r29, %r4
        mr      %r28, %r5
        wall_impact 0x2C, 0x24
        mr      %r3, %r31
        li      %r4, 7
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        li      %r4, 291
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        # z² + (x² + y²), every step single
        lfs     %f1, 0x80(%r31)
        fmuls   %f1, %f1, %f1
        lfs     %f2, 0x84(%r31)
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        lfs     %f3, 0x88(%r31)
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f3, %f1
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        sqrt_steps %f1
1:      common  %r3
        lfs     %f0, 0x780(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        mr      %r3, %r31
        li      %r4, 291
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r3, 0x2C(%r1)
        lwz     %r0, 0x30(%r1)
        stw     %r3, 0xB0(%r31)
        stw     %r0, 0xB4(%r31)
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0xB8(%r31)
        lbz     %r0, 0x2227(%r31)
        andi.   %r0, %r0, 0xFD
        stb     %r0, 0x2227(%r31)
        mr      %r3, %r30
        bl      ftCo_80090780
        b       4f
2:      addi    %r3, %r31, 0x80
        mr      %r4, %r29
        bl      lbVector_Mirror
        common  %r3
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x784(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        common  %r3
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x784(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        bounce_placement
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     4f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
4:      lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        leave   96
.Lcollide_end:
        .if     .Lcollide_end - ftCo_DamageIce_Collide > 564
        .error  "ftCo_DamageIce_Collide is longer than the guest's"
        .endif

        .org    0x80091988 - 0x80091274
ftCo_DamageIceJump_Anim:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f2, K_ONE(%r2)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x2340(%r4)
        lfs     %f1, 0x2340(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        bl      ftCo_Fall_Enter
1:      leave   8
