# Bellun's side, up and down specials at their guest addresses, written from
# their steps: the entries, the side special's effect and reflector physics,
# the up special's stick tilt and turn, air physics and collision, and the
# down special's physics, take-off, landing and floor tilt. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftBl_SpecialS_Enter, ftBl_SpecialAirS_Enter, ftBl_SpecialS_Phys, ftBl_SpecialAirS_Phys
        .globl  ftBl_SpecialAirHi_Enter, ftBl_SpecialHi_IASA, ftBl_SpecialAirHi_IASA
        .globl  ftBl_SpecialAirHi_Phys, ftBl_SpecialHi_Coll, ftBl_SpecialAirHi_Coll
        .globl  ftBl_SpecialLw_Enter, ftBl_SpecialAirLw_Enter, ftBl_SpecialLw_Phys, ftBl_SpecialAirLw_Phys
        .globl  ftBl_SpecialLw_Coll, ftBl_SpecialAirLw_Coll
        .globl  ftBl_SpecialS_Anim, ftBl_SpecialAirS_Anim, ftBl_SpecialS_Coll, ftBl_SpecialAirS_Coll
        .globl  ftBl_SpecialS_GroundToAir, ftBl_SpecialAirS_AirToGround, ftBl_SpecialHi_Enter
        .globl  ftBl_SpecialHi_Anim, ftBl_SpecialAirHi_Anim, ftBl_SpecialHi_Phys, ftBl_SpecialHi_CheckLanding
        .globl  updateRot, ftBl_SpecialLw_Anim, ftBl_SpecialAirLw_Anim
        .text
        .set    BASE, 0x800E1450
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    THREE, -0x5FF8
        .set    P09, -0x5FF4
        .set    P002, -0x5FF0
        .set    P01, -0x5FEC
        .set    DEG, -0x5FE8
        .set    PI_D, -0x5FE0
        .set    THREE_D, -0x5FD8
        .set    TWO_D, -0x5FD0
        .set    ONE_D, -0x5FC8
        .set    ANGLE, -0x5FC0
        .set    MAGIC, -0x5FB8
        .include "sub24d_guest.inc"

        # r3 = GObj: Fighter_ChangeMotionState(r3, \state, \flags, f1, 1.0, 0.0, 0)
        # with f1 already set
        .macro  change state, flags_hi, flags_lo
        li      %r4, \state
        lis     %r5, \flags_hi
        ori     %r5, %r5, \flags_lo
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the same with flags 0; r3 = GObj
        .macro  change0 state
        li      %r4, \state
        li      %r5, 0
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  store_addr off, hi, lo
        lis     %r0, \hi
        ori     %r0, %r0, \lo
        stw     %r0, \off(%r31)
        .endm

        # r31 = fighter, r30 = GObj: the position of body part 4 at sp+\vec,
        # moved 3.0 x facing, and the area effect there
        .macro  area_effect vec, f1c, f2c
        mr      %r3, %r31
        li      %r4, 4
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, \vec
        bl      lb_8000B1CC
        lfs     %f0, THREE(%r2)
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, \vec(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, \vec(%r1)
        addi    %r3, %r1, \vec
        li      %r4, 120
        lfs     %f1, \f1c(%r2)
        lfs     %f2, \f2c(%r2)
        lfs     %f3, ANGLE(%r2)
        bl      lb_800119DC
        .endm

        # r31 = fighter, r30 = GObj: the reflector on and off, then its update
        .macro  reflector
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     10f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     10f
        li      %r0, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r4, 0x2D4(%r31)
        addi    %r4, %r4, 0x60
        mr      %r3, %r30
        li      %r5, 0
        bl      ftColl_CreateReflectHit
        b       11f
10:     lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        bne     11f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bne     11f
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lbz     %r0, 0x2218(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2218(%r31)
11:     mr      %r3, %r30
        bl      ftColl_8007AEF8
        .endm

        # the common tail of the side special's entries: r30 = GObj
        .macro  side_entry state
        lfs     %f1, ZERO(%r2)
        change0 \state
        lwz     %r3, 0(%r31)
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2340(%r31)
        store_addr 0x21BC, 0x800E, 0x1248
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        # when \test(GObj) is (\zero: zero, else nonzero), \then(GObj)
        .macro  when test, then, size, zero
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        .if     \zero
        bne     1f
        .else
        beq     1f
        .endif
        mr      %r3, %r31
        bl      \then
1:      lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        # the side special's re-arm step: r31 = fighter
        .macro  rearm
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        beq     1f
        lbz     %r0, 0x2218(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x2218(%r31)
1:      lwz     %r0, 0x223C(%r31)
        cmpwi   %r0, 0
        beq     2f
        store_addr 0x21E4, 0x800E, 0x0A00
        stw     %r0, 0x21DC(%r31)
2:      store_addr 0x21D4, 0x800E, 0x13C8
        store_addr 0x21D8, 0x800E, 0x13F8
        store_addr 0x21BC, 0x800E, 0x1248
        .endm

        # the up special's end into the special fall, in a \size-byte frame
        .macro  up_end size
        enter   \size
        stmw    %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 1
        li      %r6, 0
        lwz     %r7, 0x2D4(%r31)
        lfs     %f1, 0x18(%r7)
        lfs     %f2, 0x1C(%r7)
        bl      ftCo_80096900
1:      lmw     %r30, \size - 8(%r1)
        leave   \size
        .endm

start:
ftBl_SpecialS_Enter:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        side_entry 345

        pad_to  0x800E14C8
ftBl_SpecialAirS_Enter:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0(%r4)
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        side_entry 346

        pad_to  0x800E1550
ftBl_SpecialS_Anim:
        when    ftAnim_IsFramesRemaining, ft_8008A2BC, 24, 1

        pad_to  0x800E158C
ftBl_SpecialAirS_Anim:
        when    ftAnim_IsFramesRemaining, ftCo_Fall_Enter, 24, 1

        pad_to  0x800E15D0
ftBl_SpecialS_Phys:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     1f
        li      %r0, 2
        stw     %r0, 0x2200(%r31)
        area_effect 0x24, P09, P002
1:      mr      %r3, %r30
        bl      ft_80084F3C
        reflector
        lwz     %r30, 56(%r1)
        lwz     %r31, 60(%r1)
        leave   64

        pad_to  0x800E16E0
ftBl_SpecialAirS_Phys:
        enter   72
        stmw    %r28, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r28, 0x2200(%r31)
        cmpwi   %r28, 1
        bne     1f
        li      %r0, 2
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f0, ZERO(%r2)
        b       3f
2:      li      %r0, 1
        stw     %r0, 0x2238(%r31)
        lfs     %f0, 0x08(%r29)
3:      stfs    %f0, 0x84(%r31)
        area_effect 0x28, THREE, P01
1:      cmpwi   %r28, 0
        beq     4f
        mr      %r3, %r31
        lfs     %f1, 0x0C(%r29)
        lfs     %f2, 0x10(%r29)
        bl      ftCommon_Fall
        b       5f
4:      mr      %r3, %r31
        bl      ftCommon_FallBasic
5:      mr      %r3, %r31
        lfs     %f1, 0x04(%r29)
        bl      ftCommon_CalcSelfAccel_Deaccel
        reflector
        lmw     %r28, 56(%r1)
        leave   72

        pad_to  0x800E1840
ftBl_SpecialS_Coll:
        when    ft_800827A0, ftBl_SpecialS_GroundToAir, 24, 1

        pad_to  0x800E187C
ftBl_SpecialAirS_Coll:
        when    ft_80081D0C, ftBl_SpecialAirS_AirToGround, 24, 0

        pad_to  0x800E18B8
ftBl_SpecialS_GroundToAir:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  346, 0x0C4C, 0x508C
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     3f
        li      %r0, 2
        stw     %r0, 0x2200(%r31)
3:      rearm
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x800E198C
ftBl_SpecialAirS_AirToGround:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2238(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  345, 0x0C4C, 0x508C
        rearm
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x800E1A54
ftBl_SpecialHi_Enter:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        change0 347
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x800E1AB0
ftBl_SpecialAirHi_Enter:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0x84(%r31)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f2, 0x80(%r31)
        lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
        lwz     %r3, 0(%r31)
        change0 348
        lwz     %r3, 0(%r31)
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32

        # the tilt from the stick and the one turn, in a \size-byte frame
        .macro  steer size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f1, 0x620(%r31)
        fmr     %f9, %f1
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     1f
        fneg    %f9, %f1
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     3f
        lfs     %f2, 0x24(%r30)
        fcmpu   %cr0, %f9, %f2
        ble     3f
        fsubs   %f3, %f9, %f2
        lfd     %f4, ONE_D(%r2)
        fsub    %f4, %f4, %f2
        fdiv    %f3, %f3, %f4
        lfs     %f5, 0x28(%r30)
        fmul    %f3, %f5, %f3
        frsp    %f3, %f3
        lfs     %f6, DEG(%r2)
        fmuls   %f3, %f6, %f3
        fcmpu   %cr0, %f1, %f0
        ble     2f
        fneg    %f3, %f3
2:      lfs     %f7, 0x6BC(%r31)
        fabs    %f7, %f7
        fabs    %f8, %f3
        fcmpu   %cr0, %f7, %f8
        bge     3f
        stfs    %f3, 0x6BC(%r31)
3:      lbz     %r0, 0x2210(%r31)
        rlwinm. %r4, %r0, 0, 27, 27
        beq     4f
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        lfs     %f0, 0x20(%r30)
        fcmpu   %cr0, %f9, %f0
        ble     4f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfd     %f1, PI_D(%r2)
        lfd     %f0, TWO_D(%r2)
        fdiv    %f1, %f1, %f0
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
4:      lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        pad_to  0x800E1B24
ftBl_SpecialHi_Anim:
        up_end  32

        pad_to  0x800E1B84
ftBl_SpecialAirHi_Anim:
        up_end  40

        pad_to  0x800E1BE4
ftBl_SpecialHi_IASA:
        steer   32

        pad_to  0x800E1D2C
ftBl_SpecialAirHi_IASA:
        steer   48

        pad_to  0x800E1E74
ftBl_SpecialHi_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     1f
        bl      ft_80085154
        b       2f
1:      bl      ft_80084FA8
2:      leave   8

        pad_to  0x800E1EAC
ftBl_SpecialAirHi_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80085154
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x34(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x34(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x88(%r31)
        lfs     %f1, 0x34(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x88(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x30(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
2:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        .macro  up_coll
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        beq     1f
        bl      ft_80084104
        b       3f
1:      lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f0, 0x84(%r4)
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        bge     2f
        lis     %r4, 0x8009
        ori     %r4, %r4, 0x6CC8
        lis     %r5, 0x800E
        ori     %r5, %r5, 0x1F40
        bl      ft_800831CC
        b       3f
2:      bl      ft_80083B68
3:      leave   8
        .endm

        pad_to  0x800E1F40
ftBl_SpecialHi_CheckLanding:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r4)
        lfs     %f1, 0x1C(%r4)
        li      %r4, 0
        bl      ftCo_LandingFallSpecial_Enter
        leave   8

        pad_to  0x800E1F70
ftBl_SpecialHi_Coll:
        up_coll

        pad_to  0x800E1FE0
ftBl_SpecialAirHi_Coll:
        up_coll

        # the down special's entry, r29 = GObj, r31 = fighter, r30 = attributes
        .macro  down_entry air
        enter   72
        stmw    %r29, 60(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        lfs     %f1, ZERO(%r2)
        change0 350
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        lfs     %f1, 0x54(%r30)
        .if     \air
        lwz     %r0, 0x2234(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, ZERO(%r2)
1:
        .endif
        lfs     %f0, 0x38(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x40(%r30)
        bl      ftCommon_ClampSelfVelX
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2340(%r31)
        lwz     %r3, 0x50(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0x2344(%r31)
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lis     %r0, 0x800E
        ori     %r0, %r0, 0x2050
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        li      %r3, 1148
        mr      %r4, %r29
        lwz     %r5, 0x28(%r29)
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
        lis     %r4, 0x8005
        ori     %r3, %r4, 0xBA40
        ori     %r4, %r4, 0xBAC4
        stw     %r3, 0x21D4(%r31)
        stw     %r4, 0x21D8(%r31)
        stw     %r3, 0x21D4(%r31)
        stw     %r4, 0x21D8(%r31)
        lmw     %r29, 60(%r1)
        leave   72
        .endm

        # the take-off: r29 = GObj, r31 = fighter, r30 = attributes
        .macro  take_off
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r29
        lfs     %f1, 0x894(%r31)
        change  350, 0x0C4C, 0x508A
        mr      %r3, %r31
        lfs     %f1, 0x58(%r30)
        bl      ftCommon_ClampFallSpeed
        mr      %r3, %r31
        lfs     %f1, 0x40(%r30)
        bl      ftCommon_ClampSelfVelX
        store_addr 0x21D4, 0x8005, 0xBA40
        store_addr 0x21D8, 0x8005, 0xBAC4
        .endm

        # the speed limit in f3 from the attribute at \off, lowered while
        # script word 0 is set and not below 0.0
        .macro  limit off
        lfs     %f3, \off(%r30)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     20f
        lfs     %f0, 0x2340(%r31)
        lfs     %f1, 0x4C(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x2340(%r31)
        lfs     %f0, 0x2340(%r31)
        fadds   %f3, %f3, %f0
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f3, %f0
        bge     20f
        fmr     %f3, %f0
20:
        .endm

        # the tilt to the floor at the end of both collisions
        .macro  tilt
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        beq     30f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        beq     30f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f0, %f1
        b       31f
30:     lfs     %f1, ZERO(%r2)
31:     mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        .endm

        .macro  open size
        enter   \size
        stmw    %r29, \size - 12(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        .endm

        .macro  close size
        lmw     %r29, \size - 12(%r1)
        leave   \size
        .endm

        pad_to  0x800E2050
updateRot:
        enter   8
        lwz     %r3, 0x2C(%r3)
        li      %r4, 0
        lfs     %f1, ZERO(%r2)
        bl      ftPartSetRotX
        leave   8

        pad_to  0x800E207C
ftBl_SpecialLw_Enter:
        down_entry 0

        pad_to  0x800E2194
ftBl_SpecialAirLw_Enter:
        down_entry 1

        pad_to  0x800E22BC
ftBl_SpecialLw_Anim:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        mr      %r3, %r30
        bl      ft_8008A2BC
1:      lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x800E2308
ftBl_SpecialAirLw_Anim:
        enter   40
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        li      %r0, 1
        stw     %r0, 0x2234(%r31)
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        stw     %r0, 0x21E4(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0x5C(%r4)
        cmpwi   %r0, 0
        beq     2f
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f2, MAGIC(%r2)
        fsub    %f2, %f0, %f2
        frsp    %f2, %f2
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        bl      ftCo_80096900
        b       3f
2:      mr      %r3, %r30
        bl      ftCo_Fall_Enter
3:      lmw     %r30, 32(%r1)
        leave   40

        pad_to  0x800E23E4
ftBl_SpecialLw_Phys:
        open    64
        limit   0x3C
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        lfs     %f2, 0x44(%r30)
        bl      ftCommon_CalcGroundAccel_AccelToLStickX
        mr      %r3, %r29
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        beq     1f
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x54(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        take_off
1:      close   64

        pad_to  0x800E2508
ftBl_SpecialAirLw_Phys:
        open    32
        lwz     %r0, 0x2234(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x668(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x54(%r30)
        lfs     %f2, 0x58(%r30)
        bl      ftCommon_Ascend
1:      mr      %r3, %r31
        bl      ftCommon_FallBasic
        limit   0x40
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        lfs     %f2, 0x48(%r30)
        bl      ftCommon_CalcSelfAccel_DriftSimple_NoFriction
        close   32

        pad_to  0x800E25C4
ftBl_SpecialLw_Coll:
        open    96
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r29
        lis     %r4, 0x803C
        ori     %r4, %r4, 0x72A0
        bl      ft_800824A0
        b       2f
1:      mr      %r3, %r29
        lis     %r4, 0x803C
        ori     %r4, %r4, 0x72A0
        bl      ft_80082888
2:      cmpwi   %r3, 0
        bne     3f
        take_off
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        b       4f
3:      li      %r0, 1
        stw     %r0, 0x234C(%r31)
4:      tilt
        close   96

        pad_to  0x800E2778
ftBl_SpecialAirLw_Coll:
        open    72
        mr      %r3, %r29
        lis     %r4, 0x803C
        ori     %r4, %r4, 0x72A0
        bl      ft_800824A0
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        li      %r0, 0
        stw     %r0, 0x2234(%r31)
        mr      %r3, %r29
        lfs     %f1, 0x894(%r31)
        change  349, 0x0C4C, 0x508A
        mr      %r3, %r31
        lfs     %f1, 0x3C(%r30)
        bl      ftCommon_ClampGroundVel
        store_addr 0x21D4, 0x8005, 0xBA40
        store_addr 0x21D8, 0x8005, 0xBAC4
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
        b       2f
1:      li      %r0, 0
        stw     %r0, 0x234C(%r31)
2:      tilt
        close   72
