# Saxil's down and side specials at their guest addresses, written from
# their steps: the projectile's entries, spawn, removal, animations, physics,
# collisions and situation switches; the side special's catch, entries,
# release, physics, switches with the re-armed reflector and the reflector's
# per-frame callback; callees are host stand-ins.
        .globl  ftSx_SpecialLw_ClearDisableGObj, ftSx_SpecialLw_RemoveDisable, ftSx_SpecialLw_Enter
        .globl  ftSx_SpecialAirLw_Enter, ftSx_SpecialLw_Anim, ftSx_SpecialAirLw_Anim, ftSx_SpecialAirLw_Phys
        .globl  ftSx_SpecialLw_GroundToAir, ftSx_SpecialAirLw_AirToGround, ftSx_SpecialLw_Coll
        .globl  ftSx_SpecialAirLw_Coll, ftSx_SpecialLw_CreateDisable, ftSx_SpecialS_SetFlags, ftSx_SpecialS_Enter
        .globl  ftSx_SpecialAirS_Enter, ftSx_SpecialS_Anim, ftSx_SpecialAirS_Anim, ftSx_SpecialS_Phys
        .globl  ftSx_SpecialAirS_Phys, ftSx_SpecialS_GroundToAir, ftSx_SpecialAirS_AirToGround
        .globl  ftSx_SpecialS_Coll, ftSx_SpecialAirS_Coll, ftSx_SpecialS_ReflectThink
        .globl  ftSx_SpecialLw_Phys
        .text
        .set    BASE, 0x80146198
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .include "sub24d_guest.inc"

        # r31 = fp, r30 = gobj, and with \attrs r29 = the attributes
        .macro  open size, attrs=0
        enter   \size
        .if     \attrs
        stmw    %r29, \size - 12(%r1)
        .else
        stmw    %r30, \size - 8(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .if     \attrs
        lwz     %r29, 0x2D4(%r31)
        .endif
        .endm

        .macro  close size, attrs=0
        .if     \attrs
        lmw     %r29, \size - 12(%r1)
        .else
        lmw     %r30, \size - 8(%r1)
        .endif
        leave   \size
        .endm

        .macro  change state, flags_hi=0, flags_lo=0, frame=0
        mr      %r3, %r30
        li      %r4, \state
        .if     \flags_hi | \flags_lo
        lis     %r5, \flags_hi
        addi    %r5, %r5, \flags_lo
        .else
        li      %r5, 0
        .endif
        .if     \frame
        lfs     %f1, 0x894(%r31)
        .else
        lfs     %f1, K0(%r2)
        .endif
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  callback off, addr_hi, addr_lo
        lis     %r3, \addr_hi
        addi    %r0, %r3, \addr_lo
        stw     %r0, \off(%r31)
        .endm

        .macro  set_bit off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        .macro  clear_bit off, keep
        lbz     %r0, \off(%r31)
        andi.   %r0, %r0, \keep
        stb     %r0, \off(%r31)
        .endm

        # the KO and interrupt callbacks when a projectile is out
        .macro  projectile_hooks
        lwz     %r4, 0x2C(%r30)
        lwz     %r0, 0x222C(%r4)
        cmplwi  %r0, 0
        beq     180f
        lis     %r3, 0x8014
        addi    %r0, %r3, 0x4EE4
        stw     %r0, 0x21E4(%r4)
        addi    %r0, %r3, 0x4F18
        stw     %r0, 0x21DC(%r4)
180:
        .endm

        .macro  lw_enter air, state
        open    32
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x222C(%r31)
        .if     \air
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r31)
        .endif
        change  \state
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        callback 0x21BC, 0x8014, 0x6594
        close   32
        .endm

        .macro  lw_anim next
        open    32
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      itSaxilDisable_Logic67_Destroy
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
1:      mr      %r3, %r30
        bl      \next
9:      close   32
        .endm

        .macro  coll_with helper, callee_hi, callee_lo
        enter   8
        lis     %r4, \callee_hi
        addi    %r4, %r4, \callee_lo
        bl      \helper
        leave   8
        .endm

        .macro  two_calls first, second
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      \first
        mr      %r3, %r31
        bl      \second
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # the catch armed, with \caught the caught fighter's callback
        .macro  arm caught_hi, caught_lo
        lwz     %r0, 0x1A58(%r31)
        cmplwi  %r0, 0
        beq     190f
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        b       191f
190:    mr      %r3, %r31
        li      %r4, 0x40
        lis     %r5, 0x8014
        addi    %r5, %r5, 0x665C
        li      %r6, 0
        lis     %r7, \caught_hi
        addi    %r7, %r7, \caught_lo
        bl      ftCommon_8007E2D0
191:
        .endm

        .macro  rearm_reflector
        lbz     %r0, 0x2340(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     192f
        set_bit 0x2218, 0x10
        set_bit 0x2218, 0x08
        callback 0x21C8, 0x8014, 0x6CC8
192:
        .endm

        .macro  s_anim next
        open    32, 1
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r29, 0x1A58(%r31)
        cmplwi  %r29, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftCo_800DE2A8
        mr      %r3, %r29
        bl      ftCo_80090780
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      \next
9:      close   32, 1
        .endm

start:
ftSx_SpecialLw_ClearDisableGObj:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x222C(%r3)
        blr

        pad_to  0x801461A8
ftSx_SpecialLw_RemoveDisable:
        open    32
        lwz     %r3, 0x222C(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      itSaxilDisable_Logic67_Destroy
        lwz     %r3, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x222C(%r3)
9:      close   32

        pad_to  0x801461F0
ftSx_SpecialLw_Enter:
        lw_enter 0, 359

        pad_to  0x80146264
ftSx_SpecialAirLw_Enter:
        lw_enter 1, 360

        pad_to  0x801462DC
ftSx_SpecialLw_Anim:
        lw_anim ft_8008A2BC

        pad_to  0x80146338
ftSx_SpecialAirLw_Anim:
        lw_anim ftCo_Fall_Enter

        pad_to  0x80146394

        pad_to  0x8014639C
ftSx_SpecialLw_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x801463BC
ftSx_SpecialAirLw_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x78(%r4)
        lfs     %f2, 0x7C(%r4)
        bl      ftCommon_Fall
        mr      %r3, %r31
        lfs     %f1, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80146410
ftSx_SpecialLw_GroundToAir:
        open    32
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r31)
        change  360, 0x0C4C, 0x5082, 1
        callback 0x21BC, 0x8014, 0x6594
        projectile_hooks
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        close   32

        pad_to  0x801464B0
ftSx_SpecialAirLw_AirToGround:
        open    32
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change  359, 0x0C4C, 0x5082, 1
        callback 0x21BC, 0x8014, 0x6594
        projectile_hooks
        close   32

        pad_to  0x80146544
ftSx_SpecialLw_Coll:
        coll_with ft_8008403C, 0x8014, 0x6410

        pad_to  0x8014656C
ftSx_SpecialAirLw_Coll:
        coll_with ft_80082C74, 0x8014, 0x64B0

        pad_to  0x80146594
ftSx_SpecialLw_CreateDisable:
        open    56, 1
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x1B0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 16
        bl      lb_8000B1CC
        lfs     %f1, 0x80(%r29)
        lfs     %f2, 0x2C(%r31)
        lfs     %f0, 16(%r1)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 16(%r1)
        lfs     %f0, 20(%r1)
        lfs     %f1, 0x84(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 20(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 16
        lfs     %f1, 0x2C(%r31)
        bl      itSaxilDisable_Logic67_SpawnSaxilDisable
        stw     %r3, 0x222C(%r31)
        projectile_hooks
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
9:      close   56, 1

        pad_to  0x8014665C
ftSx_SpecialS_SetFlags:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 0x1FF
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        clear_bit 0x221E, 0xFD
        set_bit 0x2222, 0x20
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

        pad_to  0x801466C4
ftSx_SpecialS_Enter:
        open    40
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
        clear_bit 0x2340, 0x7F
        change  351
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        arm     0x800C, -0x30E8
        callback 0x21BC, 0x8014, 0x6C08
        close   40

        pad_to  0x8014677C
ftSx_SpecialAirS_Enter:
        open    40, 1
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
        clear_bit 0x2340, 0x7F
        lwz     %r0, 0x223C(%r31)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f0, 0x18(%r29)
        stfs    %f0, 0x84(%r31)
        li      %r0, 1
        stw     %r0, 0x223C(%r31)
1:      change  352
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        arm     0x800C, -0x3000
        callback 0x21BC, 0x8014, 0x6C08
        close   40, 1

        pad_to  0x80146858
ftSx_SpecialS_Anim:
        s_anim  ft_8008A2BC

        pad_to  0x801468EC
ftSx_SpecialAirS_Anim:
        s_anim  ftCo_Fall_Enter

        pad_to  0x80146980

        pad_to  0x80146988
ftSx_SpecialS_Phys:
        two_calls ft_80084F3C, ftColl_8007AEF8

        pad_to  0x801469BC
ftSx_SpecialAirS_Phys:
        two_calls ft_80084EEC, ftColl_8007AEF8

        pad_to  0x801469F0
ftSx_SpecialS_GroundToAir:
        open    32
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change  352, 0x0C4C, 0x5082, 1
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        arm     0x800C, -0x3000
        callback 0x21BC, 0x8014, 0x6C08
        rearm_reflector
        close   32

        pad_to  0x80146AD4
ftSx_SpecialAirS_AirToGround:
        open    32
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change  351, 0x0C4C, 0x5082, 1
        arm     0x800C, -0x30E8
        callback 0x21BC, 0x8014, 0x6C08
        li      %r0, 0
        stw     %r0, 0x223C(%r31)
        rearm_reflector
        close   32

        pad_to  0x80146BB8
ftSx_SpecialS_Coll:
        coll_with ft_8008403C, 0x8014, 0x69F0

        pad_to  0x80146BE0
ftSx_SpecialAirS_Coll:
        coll_with ft_80082C74, 0x8014, 0x6AD4

        pad_to  0x80146C08
ftSx_SpecialS_ReflectThink:
        open    32, 1
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 2
        bne     1f
        lbz     %r0, 0x2340(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     2f
        clear_bit 0x2218, 0xEF
        clear_bit 0x2218, 0xF7
        li      %r0, 0
        stw     %r0, 0x21C8(%r31)
        clear_bit 0x2340, 0x7F
2:      li      %r0, 0
        stw     %r0, 0x2204(%r31)
        b       9f
1:      cmpwi   %r0, 1
        bne     9f
        mr      %r3, %r30
        addi    %r4, %r29, 0x1C
        lis     %r5, 0x8014
        addi    %r5, %r5, 0x6CC8
        bl      ftColl_CreateReflectHit
        set_bit 0x2218, 0x08
        set_bit 0x2340, 0x80
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
9:      close   32, 1

        pad_to  0x80146CCC
