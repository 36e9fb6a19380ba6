# The tumble states' cancel check and their animation and physics
# callbacks at their guest addresses, written from their steps; the
# callees at theirs (stand-ins in the tests).
        .include "ft_damage_guest.inc"
        .text
        .globl  doIasa, ftCo_DamageFly_Anim, ftCo_DamageFly_Phys, ftCo_DamageFlyRoll_Anim, ftCo_DamageFlyRoll_Phys

        # The air or ground physics of the flight; r30 gobj, r31 the Fighter.
        .macro  flight_physics
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     72f
        lbz     %r0, 0x221C(%r31)
        andi.   %r0, %r0, 0x02
        beq     71f
        mr      %r3, %r30
        bl      ft_80084EEC
        b       73f
71:     mr      %r3, %r30
        bl      ft_80084DB0
        b       73f
72:     mr      %r3, %r30
        bl      ft_80084F3C
73:
        .endm

        # The body tilted along the flight in action state 91, the angle kept
        # at 24(r1) across the bone look-up.
        .macro  tilt_in_state_91
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 91
        bne     74f
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x8C(%r31)
        fadds   %f1, %f1, %f0
        lfs     %f2, 0x84(%r31)
        lfs     %f0, 0x90(%r31)
        fadds   %f2, %f2, %f0
        bl      atan2f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        mr      %r4, %r3
        mr      %r3, %r31
        lfs     %f1, 24(%r1)
        bl      ftPartSetRotX
74:
        .endm

        # f1 = z² + (x² + y²) of the knockback velocity, each step single.
        .macro  knockback_square
        lfs     %f1, 0x8C(%r31)
        fmuls   %f1, %f1, %f1
        lfs     %f2, 0x90(%r31)
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        lfs     %f3, 0x94(%r31)
        fmuls   %f3, %f3, %f3
        fadds   %f1, %f3, %f1
        .endm

        # The attack capsules go once the speed in f1 is below the threshold.
        .macro  drop_capsules_below
        common  %r3
        lfs     %f0, 0x1C8(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     75f
        mr      %r3, %r30
        bl      ftColl_8007AFF8
75:
        .endm

        # The trail: the local at \l(r1) cleared, the angle at \l+12; the
        # gobj read back from the Fighter's first word.
        .macro  trail_step l
        li      %r0, 0
        .irp    off, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0
        stb     %r0, \l+\off(%r1)
        .endr
        lwz     %r3, 0x2348(%r31)
        cmpwi   %r3, 0
        beq     63f
        subi    %r0, %r3, 1
        stw     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     63f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     61f
        lfs     %f1, 0x8C(%r31)
        lfs     %f2, 0x90(%r31)
        b       62f
61:     lfs     %f0, 0xF0(%r31)
        lfs     %f1, 0x848(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x844(%r31)
        fneg    %f2, %f2
        fmuls   %f2, %f2, %f0
62:     fneg    %f1, %f1
        bl      atan2f
        stfs    %f1, \l+12(%r1)
        lwz     %r3, 0(%r31)
        addi    %r4, %r31, 0x60C
        li      %r5, 4
        li      %r6, 0x408
        lwz     %r7, 0x5E8(%r31)
        lwz     %r7, 0(%r7)
        addi    %r8, %r1, \l+12
        crclr   6
        bl      efAsync_Spawn
        mr      %r3, %r31
        bl      ftCo_Damage_SetMv8FromKbThreshold
63:
        .endm

        # The hitstun countdown and its end: to \clear with the flag clear,
        # to \running while it lasts; falls through once it ended.
        .macro  hitstun_step clear, running
        lfs     %f1, 0x2340(%r31)
        lfs     %f2, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f2
        ble     64f
        lfs     %f0, K_ONE(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x2340(%r31)
64:     lbz     %r0, 0x221C(%r31)
        andi.   %r3, %r0, 0x02
        beq     \clear
        fcmpo   %cr0, %f1, %f2
        cror    2, 0, 2
        bne     \running
        andi.   %r0, %r0, 0xFD
        stb     %r0, 0x221C(%r31)
        common  %r3
        lwz     %r0, 0x4CC(%r3)
        sth     %r0, 0x2098(%r31)
        lwz     %r3, 0(%r31)
        bl      ftCommon_8007F86C
        lwz     %r3, 0(%r31)
        bl      ftCo_800C5240
        cmpwi   %r3, 0
        beq     \clear
        mr      %r3, %r31
        bl      ftCo_800C554C
        .endm

        .macro  save size
        enter   \size
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  restore size
        lwz     %r30, \size-8(%r1)
        lwz     %r31, \size-4(%r1)
        leave   \size
        .endm

# 0x8008F938
doIasa:
        save    24
        lbz     %r0, 0x235A(%r31)
        cmplwi  %r0, 0
        beq     5f
        lbz     %r3, 0x235B(%r31)
        cmplwi  %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stb     %r0, 0x235B(%r31)
1:      lbz     %r0, 0x235B(%r31)
        cmplwi  %r0, 0
        bne     5f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     5f
        lfs     %f1, 0x90(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        mr      %r3, %r30
        bl      ftCo_800D69C4
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r30
        bl      ftCo_800CB8E0
        cmpwi   %r3, 0
        beq     5f
2:      lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x94(%r31)
        stfs    %f0, 0x90(%r31)
        stfs    %f0, 0x8C(%r31)
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r31
        li      %r4, 121
        li      %r5, 0
        bl      ftCo_800BFFD0
        lbz     %r0, 0x2227(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2227(%r31)
        li      %r3, 1
        b       9f
5:      mr      %r3, %r30
        bl      ftCo_Jump_GetInput
        cmpwi   %r3, 0
        beq     6f
        lfs     %f0, 0x2340(%r31)
        stfs    %f0, 0x2354(%r31)
        li      %r3, 1
        b       9f
6:      li      %r3, 0
9:      restore 24

        .org    0x8008FD98 - 0x8008F938
ftCo_DamageFly_Anim:
        enter   64
        stw     %r31, 60(%r1)
        lwz     %r31, 0x2C(%r3)
        trail_step 0x28
        hitstun_step 5f, 5f
5:      lwz     %r3, 0(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lbz     %r0, 0x221C(%r31)
        andi.   %r0, %r0, 0x02
        bne     9f
        # the jump out of the tumble
        lfs     %f1, 0x2354(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     6f
        common  %r3
        lfs     %f0, 0x1D0(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     6f
        lwz     %r0, 0x668(%r31)
        ori     %r0, %r0, 0x0C00
        stw     %r0, 0x668(%r31)
        lwz     %r3, 0(%r31)
        bl      ftCo_800CB870
        cmpwi   %r3, 0
        bne     9f
6:      lwz     %r3, 0(%r31)
        bl      ftCo_80090780
9:      lwz     %r31, 60(%r1)
        leave   64

        .org    0x8008FF84 - 0x8008F938
ftCo_DamageFly_Phys:
        save    56
        flight_physics
        tilt_in_state_91
        lwz     %r0, 0x1198(%r31)
        cmplwi  %r0, 0
        beq     9f
        knockback_square
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        sqrt_steps %f1
1:      drop_capsules_below
9:      restore 56

        .org    0x800901D0 - 0x8008F938
ftCo_DamageFlyRoll_Anim:
        enter   64
        stw     %r31, 60(%r1)
        lwz     %r31, 0x2C(%r3)
        trail_step 0x24
        hitstun_step 6f, 9f
        # the hitstun flag is clear here either way
6:      lwz     %r3, 0(%r31)
        bl      ftCo_80090780
9:      lwz     %r31, 60(%r1)
        leave   64

        .org    0x8009035C - 0x8008F938
ftCo_DamageFlyRoll_Phys:
        save    56
        flight_physics
        tilt_in_state_91
        lwz     %r0, 0x1198(%r31)
        cmplwi  %r0, 0
        beq     1f
        knockback_square
        bl      sqrtf__Ff
        drop_capsules_below
1:      tilt_in_state_91
        restore 56
