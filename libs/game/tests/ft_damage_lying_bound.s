# The knockdown bounce's sound choice and impact effects and the lying
# wait's timer at their guest addresses, written from their steps.
        .include "ft_damage_guest.inc"
        .text
        .globl  ftCo_80097630, ftCo_800976A4, ftCo_DownWait_Anim

        .set    ftCo_DownBound_SfxIds, 0x803C5700

# 0x80097630: r3 passed on, r4 the table, f1 the speed
ftCo_80097630:
        enter   8
        impact_sfx
        leave   8

        .org    0x800976A4 - 0x80097630
ftCo_800976A4:
        enter   96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x8C(%r31)
        fadds   %f2, %f0, %f1
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x90(%r31)
        fadds   %f3, %f0, %f1
        fmuls   %f4, %f3, %f3
        fmadds  %f1, %f2, %f2, %f4
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        sqrt_steps %f1
1:      stfs    %f1, 8(%r1)
        lfs     %f1, 8(%r1)
        lfs     %f0, 0x198(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 8(%r1)
        li      %r0, 1
        stw     %r0, 0x34(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x38
        addi    %r5, %r1, 0x34
        addi    %r6, %r1, 0x30
        bl      ft_80084C74
        li      %r29, 1031
        cmpwi   %r3, 0
        beq     3f
        lwz     %r0, 0x38(%r1)
        cmpwi   %r0, -1
        beq     2f
        mr      %r3, %r31
        addi    %r4, %r1, 0x38
        lfs     %f1, 8(%r1)
        impact_sfx
2:      lwz     %r0, 0x30(%r1)
        cmpwi   %r0, -1
        beq     3f
        mr      %r29, %r0
3:      lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x20(%r1)
        stfs    %f0, 0x24(%r1)
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x2C(%r1)
        mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        addi    %r8, %r1, 0x24
        addi    %r9, %r1, 0x18
        fmr     %f1, %f0
        bl      ftCo_8009F834
        lwz     %r0, 0x34(%r1)
        cmpwi   %r0, 0
        beq     4f
        mr      %r3, %r31
        lis     %r4, ftCo_DownBound_SfxIds@ha
        addi    %r4, %r4, ftCo_DownBound_SfxIds@l
        lfs     %f1, 8(%r1)
        impact_sfx
4:      li      %r3, 4
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 9
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        leave   96
.Leffects_end:
        .if     .Leffects_end - ftCo_800976A4 > 560
        .error  "ftCo_800976A4 is longer than the guest's"
        .endif

        .org    0x80097FC0 - 0x80097630
ftCo_DownWait_Anim:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lying_timer_tick %r5
        lfs     %f1, 0x2340(%r5)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        lwz     %r0, 0x10(%r5)
        li      %r4, 194
        cmpwi   %r0, 184
        bne     2f
        li      %r4, 186
2:      bl      ftCo_80098160
3:      leave   8
