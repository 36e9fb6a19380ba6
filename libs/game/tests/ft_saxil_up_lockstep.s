# Saxil's up special at its guest addresses, written from its steps: the
# effect callbacks, the start entries, physics, collisions and situation
# changes, the travel timers and collisions, and the end states; the two
# launches are left to the unit's ports; callees are host stand-ins.
        .globl  ftSx_SpecialHi_CreateGFX, ftSx_SpecialHi_SetStartGFX, ftSx_SpecialHi_SetEndGFX
        .globl  ftSx_SpecialHiStart_Enter, ftSx_SpecialAirHiStart_Enter, ftSx_SpecialHiStart_Anim
        .globl  ftSx_SpecialAirHiStart_Anim, ftSx_SpecialAirHiStart_Phys, ftSx_SpecialHiStart_Coll
        .globl  ftSx_SpecialAirHiStart_Coll, ftSx_SpecialHiStart_GroundToAir, ftSx_SpecialAirHiStart_AirToGround
        .globl  ftSx_SpecialHiLost_Anim, ftSx_SpecialAirHiLost_Anim, ftSx_SpecialHiLost_Coll
        .globl  ftSx_SpecialAirHiLost_Coll, ftSx_SpecialHi_GroundToAir, ftSx_SpecialAirHi_AirToGround
        .globl  ftSx_SpecialAirHi_Anim, ftSx_SpecialAirHi_Phys, ftSx_SpecialHi_Coll, ftSx_SpecialAirHi_Coll
        .globl  ftSx_SpecialHiLost_GroundToAir, ftSx_SpecialHiLost_Enter, ftSx_SpecialAirHiLost_Enter
        .globl  ftSx_SpecialHiStart_Phys, ftSx_SpecialHiLost_Phys, ftSx_SpecialHi_Anim, ftSx_SpecialHi_Phys
        .text
        .set    BASE, 0x801450A0
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KTEN, -0x6FF8
        .set    KDEG, -0x6FF4
        .set    K90, -0x6FF0
        .set    KSIGNED, -0x6FE0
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

        # r4 = -1 for a negative facing, else +1
        .macro  facing_sign
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, K0(%r2)
        li      %r4, 1
        fcmpu   %cr0, %f0, %f1
        bge     120f
        li      %r4, -1
120:
        .endm

        .macro  change state, flags_hi, flags_lo, frame, rate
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
        .if     \rate
        lfs     %f2, K1(%r2)
        .else
        lfs     %f2, K0(%r2)
        .endif
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  set_bit off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        .macro  callback off, addr_hi, addr_lo
        lis     %r3, \addr_hi
        addi    %r0, %r3, \addr_lo
        stw     %r0, \off(%r31)
        .endm

        # the effect bookkeeping; \spawn makes the start effect
        .macro  effect spawn
        enter   40
        stw     %r31, 36(%r1)
        .if     \spawn
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        .endif
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     130f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 80(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        .if     \spawn
        li      %r3, 1256
        mr      %r4, %r30
        addi    %r5, %r1, 0x10
        crclr   6
        bl      efSync_Spawn
        .endif
        set_bit 0x2219, 0x80
130:    lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        .if     \spawn
        lwz     %r30, 32(%r1)
        .else
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        .endif
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        .macro  start_enter size, air, state
        open    \size, 1
        .if     \air
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x40(%r29)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x44(%r29)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        .else
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        .endif
        change  \state, 0, 0, 0, 1
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x234C(%r31)
        callback 0x21BC, 0x8014, 0x50A0
        close   \size, 1
        .endm

        # \target called when \probe answers 0
        .macro  when_done size, target, probe=ftAnim_IsFramesRemaining
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        bl      \probe
        cmpwi   %r3, 0
        bne     140f
        mr      %r3, %r31
        bl      \target
140:    lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        .macro  start_switch lands, state
        open    24
        mr      %r3, %r31
        .if     \lands
        bl      ftCommon_8007D7FC
        .else
        bl      ftCommon_8007D60C
        .endif
        change  \state, 0x0C4C, 0x508E, 1, 1
        callback 0x21BC, 0x8014, 0x50A0
        close   24
        .endm

        .macro  travel_timer target
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2340(%r4)
        subi    %r0, %r5, 1
        stw     %r0, 0x2340(%r4)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 1
        bge     150f
        bl      \target
150:    leave   8
        .endm

        # the surface with contact bits \mask and normal at \normal: an end
        # when met more steeply than the tolerance
        .macro  surface mask_hi, mask_lo, normal, slot
        lwz     %r0, 0x824(%r31)
        .if     \mask_hi
        andi.   %r0, %r0, \mask_hi
        .else
        andi.   %r0, %r0, \mask_lo
        .endif
        beq     160f
        addi    %r3, %r31, \normal
        addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        lwz     %r0, 0x68(%r29)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     %f0, \slot(%r1)
        lfd     %f2, KSIGNED(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f2, K90(%r2)
        fadds   %f0, %f2, %f0
        lfs     %f2, KDEG(%r2)
        fmuls   %f0, %f2, %f0
        fcmpu   %cr0, %f1, %f0
        ble     160f
        mr      %r3, %r30
        bl      ftSx_SpecialAirHiLost_Enter
160:
        .endm

        .macro  end_enter air, state
        open    40, 1
        change  \state, 0, 0, 0, 1
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lfs     %f0, 0x80(%r31)
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, 0x84(%r31)
        stfs    %f0, 0x2354(%r31)
        lfs     %f0, 0xEC(%r31)
        stfs    %f0, 0x2358(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        stfs    %f0, 0xEC(%r31)
        lbz     %r0, 0x221E(%r31)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x221E(%r31)
        callback 0x21BC, 0x8014, 0x5164
        .if     \air
        lfs     %f0, 0x2350(%r31)
        lfs     %f1, 0x6C(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x2354(%r31)
        lfs     %f1, 0x6C(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        .else
        lfs     %f0, 0x2358(%r31)
        lfs     %f1, 0x6C(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        .endif
        close   40, 1
        .endm

start:
ftSx_SpecialHi_CreateGFX:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftSx_SpecialHi_SetStartGFX
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801450D4
ftSx_SpecialHi_SetStartGFX:
        effect  1

        pad_to  0x80145164
ftSx_SpecialHi_SetEndGFX:
        effect  0

        pad_to  0x801451DC
ftSx_SpecialHiStart_Enter:
        open    32
        lfs     %f1, K0(%r2)
        stfs    %f1, 0xEC(%r31)
        stfs    %f1, 0x84(%r31)
        stfs    %f1, 0x80(%r31)
        mr      %r3, %r30
        li      %r4, 353
        li      %r5, 0
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x234C(%r31)
        callback 0x21BC, 0x8014, 0x50A0
        close   32

        pad_to  0x80145258
ftSx_SpecialAirHiStart_Enter:
        start_enter 40, 1, 356

        pad_to  0x801452EC
ftSx_SpecialHiStart_Anim:
        when_done 24, ftSx_SpecialHi_Enter

        pad_to  0x80145328
ftSx_SpecialAirHiStart_Anim:
        when_done 24, ftSx_SpecialAirHi_Enter

        pad_to  0x80145364

        pad_to  0x8014536C
ftSx_SpecialHiStart_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x8014538C
ftSx_SpecialAirHiStart_Phys:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x48(%r4)
        lfs     %f2, 0x4C(%r4)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x801453D0
ftSx_SpecialHiStart_Coll:
        when_done 24, ftSx_SpecialHiStart_GroundToAir, ft_80082708

        pad_to  0x8014540C
ftSx_SpecialAirHiStart_Coll:
        open    32
        facing_sign
        mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      ftSx_SpecialAirHiStart_AirToGround
        b       9f
1:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
9:      close   32

        pad_to  0x8014547C
ftSx_SpecialHiStart_GroundToAir:
        start_switch 0, 356

        pad_to  0x801454E8
ftSx_SpecialAirHiStart_AirToGround:
        start_switch 1, 353

        pad_to  0x80145554
ftSx_SpecialHiLost_Anim:
        travel_timer ftSx_SpecialHiLost_Enter

        pad_to  0x80145590
ftSx_SpecialAirHiLost_Anim:
        travel_timer ftSx_SpecialAirHiLost_Enter

        pad_to  0x801455CC

        pad_to  0x801455D4
ftSx_SpecialHiLost_Phys:
        enter   8
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        leave   8

        pad_to  0x801455F8
ftSx_SpecialHiLost_Coll:
        open    32
        mr      %r3, %r30
        bl      ft_80082708
        lwz     %r0, 0x824(%r31)
        rlwinm  %r4, %r0, 0, 20, 31
        cmpwi   %r3, 0
        beq     1f
        cmpwi   %r4, 0
        beq     9f
        mr      %r3, %r30
        bl      ftSx_SpecialHiLost_Enter
        b       9f
1:      cmpwi   %r4, 0
        beq     2f
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ftSx_SpecialAirHiLost_Enter
        b       9f
2:      mr      %r3, %r30
        bl      ftSx_SpecialHi_GroundToAir
9:      close   32

        pad_to  0x80145698
ftSx_SpecialAirHiLost_Coll:
        open    64, 1
        lwz     %r3, 0x234C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        facing_sign
        mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     3f
        lwz     %r0, 0x234C(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        lfd     %f1, KSIGNED(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x54(%r29)
        fcmpu   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     1f
        mr      %r3, %r30
        bl      ftSx_SpecialAirHi_AirToGround
        b       9f
1:      mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r30
        bl      ftSx_SpecialAirHi_AirToGround
        b       9f
3:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        bne     9f
        surface 0x6000, 0, 0x880, 0x18
        surface 0, 0x3F, 0x858, 0x20
        surface 0, 0xFC0, 0x86C, 0x28
9:      close   64, 1

        pad_to  0x801458A4
ftSx_SpecialHi_GroundToAir:
        open    32
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        change  357, 0x0C4C, 0x508E, 1, 0
        set_bit 0x2223, 0x08
        set_bit 0x221E, 0x80
        close   32

        pad_to  0x80145920
ftSx_SpecialAirHi_AirToGround:
        open    24
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change  354, 0x0C4C, 0x508E, 1, 0
        set_bit 0x221E, 0x80
        close   24

        pad_to  0x80145DB0
ftSx_SpecialHi_Anim:
        when_done 32, ft_8008A2BC

        pad_to  0x80145DEC
ftSx_SpecialAirHi_Anim:
        open    32, 1
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, 0x70(%r29)
        lfs     %f2, 0x74(%r29)
        bl      ftCo_80096900
9:      close   32, 1

        pad_to  0x80145E4C

        pad_to  0x80145E54
ftSx_SpecialHi_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x80145E74
ftSx_SpecialAirHi_Phys:
        open    32, 1
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_FallBasic
        lfs     %f0, 0x64(%r29)
        lfs     %f1, 0x17C(%r31)
        fmuls   %f1, %f0, %f1
        mr      %r3, %r31
        bl      ftCommon_ClampSelfVelX
        b       9f
1:      lfs     %f0, 0x84(%r31)
        lfs     %f1, KTEN(%r2)
        fdivs   %f1, %f0, %f1
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
9:      close   32, 1

        pad_to  0x80145EF0
ftSx_SpecialHi_Coll:
        when_done 24, ftSx_SpecialHiLost_GroundToAir, ft_800827A0

        pad_to  0x80145F2C
ftSx_SpecialAirHi_Coll:
        open    32, 1
        facing_sign
        mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 0
        lfs     %f1, 0x74(%r29)
        bl      ftCo_LandingFallSpecial_Enter
        b       9f
1:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
9:      close   32, 1

        pad_to  0x80145FB0
ftSx_SpecialHiLost_GroundToAir:
        open    24
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        change  358, 0x0C4C, 0x508A, 1, 1
        close   24

        pad_to  0x80146010
ftSx_SpecialHiLost_Enter:
        end_enter 0, 355

        pad_to  0x801460CC
ftSx_SpecialAirHiLost_Enter:
        end_enter 1, 358
