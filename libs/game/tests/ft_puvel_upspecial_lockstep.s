# The copier's up special at its guest addresses, written from its steps:
# the wave spawner, the entries, the animation, input, physics and collision
# callbacks of its eight states; callees are host stand-ins.
        .globl  fn_800F21E8, ftPv_AttackDashAir_800F22D4, ftPv_SpecialHi_Enter, ftPv_SpecialAirHi_Enter
        .globl  ftPv_SpecialHi1_Anim, ftPv_SpecialHi2_Anim, ftPv_SpecialHi3_Anim, ftPv_SpecialHi4_Anim
        .globl  ftPv_SpecialAirHi1_Anim, ftPv_SpecialAirHi2_Anim, ftPv_SpecialAirHi3_Anim
        .globl  ftPv_SpecialAirHiEnd_Anim, ftPv_SpecialHi1_IASA, ftPv_SpecialHi2_IASA, ftPv_SpecialHi3_IASA
        .globl  ftPv_SpecialHi4_IASA, ftPv_SpecialAirHi1_IASA, ftPv_SpecialAirHi2_IASA, ftPv_SpecialAirHi3_IASA
        .globl  ftPv_SpecialAirHiEnd_IASA, ftPv_SpecialHi1_Phys, ftPv_SpecialHi2_Phys, ftPv_SpecialHi3_Phys
        .globl  ftPv_SpecialHi4_Phys, ftPv_SpecialAirHi1_Phys, ftPv_SpecialAirHi2_Phys, ftPv_SpecialAirHi3_Phys
        .globl  ftPv_SpecialAirHiEnd_Phys, ftPv_SpecialHi1_Coll, ftPv_SpecialHi2_Coll, ftPv_SpecialHi3_Coll
        .globl  ftPv_SpecialHi4_Coll, ftPv_SpecialAirHi1_Coll, ftPv_SpecialAirHi2_Coll, ftPv_SpecialAirHi3_Coll
        .globl  ftPv_SpecialAirHiEnd_Coll
        .text
        .set    BASE, 0x800F21E8
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KM1, -0x6FF0
        .set    KPI, -0x6FE8
        .set    KTWO, -0x6FE0
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        leave   \size
        .endm

        .macro  if_ended
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        .endm

        # Fighter_ChangeMotionState(GObj, \state, \flags, 0.0, 1.0, 0.0, 0)
        .macro  change state, flags
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, \flags
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the same with flags 0xC1082, from frame 0.0 or at the frame kept
        .macro  change_c1082 state, kept
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 0xC
        ori     %r5, %r5, 0x1082
        .if     \kept
        lfs     %f1, 0x894(%r31)
        .else
        lfs     %f1, K0(%r2)
        .endif
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  efpause
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        .endm

        # the KO and interruption hooks, and the wave spawner with \wave
        .macro  hooks wave
        lis     %r3, 0x800F
        addi    %r0, %r3, -0x18B4
        stw     %r0, 0x21E4(%r31)
        addi    %r0, %r3, -0x1848
        stw     %r0, 0x21DC(%r31)
        .if     \wave
        addi    %r0, %r3, 0x21E8
        stw     %r0, 0x21BC(%r31)
        .endif
        .endm

        .macro  rot_x
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        .endm

        # f1 = facing x atan2f(floor normal x, y)
        .macro  tilt
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f0, %f1
        .endm

        # f2 = accel, f3 = limit, f1 = 0.0, of the record in \fp
        .macro  drift fp
        lwz     %r4, 0x2D4(\fp)
        lfs     %f0, 0x174(\fp)
        lfs     %f1, 0xD8(%r4)
        fmuls   %f2, %f0, %f1
        lfs     %f3, 0x17C(\fp)
        lfs     %f1, K0(%r2)
        .endm

        .macro  enter_move state
        open    32
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2340(%r31)
        stw     %r0, 0x2344(%r31)
        stw     %r0, 0x2348(%r31)
        stw     %r0, 0x234C(%r31)
        change  \state, 0
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r3, 1172
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
        efpause
        close   32
        .endm

        .macro  go_on state, to_air, zero
        open    24
        if_ended
        .if     \to_air
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        change  \state, 10
        efpause
        .if     \zero
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        .endif
9:      close   24
        .endm

        .macro  move_end
        open    40
        if_ended
        lfs     %f1, K0(%r2)
        rot_x
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        mr      %r3, %r30
        beq     1f
        bl      ftCo_Fall_Enter
        b       9f
1:      bl      ft_8008A2BC
9:      close   40
        .endm

        .macro  turnaround
        open    32
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r3, 0x2D4(%r31)
        lfs     %f1, 0x620(%r31)
        fabs    %f0, %f1
        lfs     %f2, 0xE4(%r3)
        fcmpo   %cr0, %f0, %f2
        ble     9f
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        lfs     %f2, 0x2C(%r31)
        bge     1f
        lfs     %f3, K1(%r2)
        fcmpu   %cr0, %f2, %f3
        beq     2f
        b       9f
1:      ble     9f
        lfs     %f3, KM1(%r2)
        fcmpu   %cr0, %f2, %f3
        bne     9f
2:      li      %r0, 1
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2344(%r31)
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfs     %f0, 0x2C(%r31)
        lfd     %f1, KPI(%r2)
        lfd     %f2, KTWO(%r2)
        fdiv    %f1, %f1, %f2
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
9:      close   32
        .endm

        .macro  ground_phys first
        open    40
        .ifnb   \first
        mr      %r3, %r30
        bl      \first
        .endif
        drift   %r31
        mr      %r3, %r31
        bl      ftCommon_CalcGroundAccel_AccelToLStickX
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        close   40
        .endm

        .macro  lift_phys
        open    40
        mr      %r3, %r30
        bl      ft_80085134
        lfs     %f1, 0x84(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0xD4(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
1:      drift   %r31
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DriftSimple_NoFriction
        close   40
        .endm

        .macro  call_one callee
        enter   8
        bl      \callee
        leave   8
        .endm

        # landing on \make, into \state from frame 0 with the wave spawner
        .macro  landing make, state
        mr      %r3, %r31
        bl      \make
        change_c1082 \state, 0
        hooks   1
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        stfs    %f0, 0xEC(%r31)
        tilt
        rot_x
        .endm

        # the landing and ledge checks of the rise and the descent
        .macro  checks make, state, count
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, K1(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r4, 1
        beq     2f
        li      %r4, -1
2:      mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     3f
        .if     \count
        lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        .endif
        landing \make, \state
        b       9f
3:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        bl      ftCliffCommon_80081370
        .endm

        .macro  rise make, state
        open    40
        lwz     %r3, 0x2340(%r31)
        cmpwi   %r3, 21
        bge     1f
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ft_80082578
        b       9f
1:      checks  \make, \state, 1
9:      close   40
        .endm

        .macro  descent make, state
        open    32
        checks  \make, \state, 0
9:      close   32
        .endm

start:
fn_800F21E8:
        enter   56
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        li      %r0, 1
        stw     %r0, 0x234C(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, K1(%r2)
        fcmpu   %cr0, %f0, %f1
        lfs     %f2, 0xDC(%r29)
        beq     1f
        fneg    %f2, %f2
1:      lfs     %f0, 0x1C(%r1)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, 0x20(%r1)
        lfs     %f1, 0xE0(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x24(%r1)
        mr      %r3, %r30
        li      %r4, 1
        bl      efLib_SetFlags
        lfs     %f0, 0x20(%r1)
        lfs     %f1, K1(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x1C
        lfs     %f1, 0x2C(%r31)
        bl      it_8029BAB8
9:      lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        leave   56

        pad_to  0x800F22D4
ftPv_AttackDashAir_800F22D4:
        enter   8
        lwz     %r3, 0x2C(%r3)
        li      %r4, 0
        lfs     %f1, K0(%r2)
        bl      ftPartSetRotX
        leave   8

        pad_to  0x800F2300
ftPv_SpecialHi_Enter:
        enter_move 385
        pad_to  0x800F23B8
ftPv_SpecialAirHi_Enter:
        enter_move 389
        pad_to  0x800F2470
ftPv_SpecialHi1_Anim:
        go_on   390, 1, 1
        pad_to  0x800F24F8
ftPv_SpecialHi2_Anim:
        go_on   391, 1, 0
        pad_to  0x800F2578
ftPv_SpecialHi3_Anim:
        blr
ftPv_SpecialHi4_Anim:
        move_end
        pad_to  0x800F25EC
ftPv_SpecialAirHi1_Anim:
        go_on   390, 0, 1
        pad_to  0x800F266C
ftPv_SpecialAirHi2_Anim:
        go_on   391, 0, 0
        pad_to  0x800F26E4
ftPv_SpecialAirHi3_Anim:
        blr
ftPv_SpecialAirHiEnd_Anim:
        move_end
        pad_to  0x800F2758
ftPv_SpecialHi1_IASA:
        turnaround
        pad_to  0x800F2828
ftPv_SpecialHi2_IASA:
        blr
ftPv_SpecialHi3_IASA:
        blr
ftPv_SpecialHi4_IASA:
        blr
ftPv_SpecialAirHi1_IASA:
        turnaround
        pad_to  0x800F2904
ftPv_SpecialAirHi2_IASA:
        blr
ftPv_SpecialAirHi3_IASA:
        blr
ftPv_SpecialAirHiEnd_IASA:
        blr
ftPv_SpecialHi1_Phys:
        ground_phys ft_80084FA8
        pad_to  0x800F2984
ftPv_SpecialHi2_Phys:
        ground_phys ft_80085134
        pad_to  0x800F29F8
ftPv_SpecialHi3_Phys:
        enter   32
        stw     %r30, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r3, 0x2C(%r3)
        drift   %r3
        bl      ftCommon_CalcGroundAccel_AccelToLStickX
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r30, 0x1C(%r1)
        leave   32
        pad_to  0x800F2A48
ftPv_SpecialHi4_Phys:
        call_one ft_80084FA8
        pad_to  0x800F2A68
ftPv_SpecialAirHi1_Phys:
        lift_phys
        pad_to  0x800F2AE4
ftPv_SpecialAirHi2_Phys:
        lift_phys
        pad_to  0x800F2B60
ftPv_SpecialAirHi3_Phys:
        enter   8
        lwz     %r3, 0x2C(%r3)
        drift   %r3
        bl      ftCommon_CalcSelfAccel_DriftSimple_NoFriction
        leave   8
        pad_to  0x800F2B9C
ftPv_SpecialAirHiEnd_Phys:
        call_one ft_80085134
        pad_to  0x800F2BBC
ftPv_SpecialHi1_Coll:
        open    32
        mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change_c1082 389, 1
        hooks   0
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f1, K0(%r2)
        rot_x
9:      close   32
        pad_to  0x800F2C5C
ftPv_SpecialHi2_Coll:
        rise    ftCommon_8007D5D4, 392
        pad_to  0x800F2D98
ftPv_SpecialHi3_Coll:
        descent ftCommon_8007D5D4, 392
        pad_to  0x800F2EA0
ftPv_SpecialHi4_Coll:
        open    32
        mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        beq     1f
        tilt
        b       2f
1:      mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change_c1082 392, 1
        hooks   1
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f1, K0(%r2)
2:      rot_x
        close   32
        pad_to  0x800F2F70
ftPv_SpecialAirHi1_Coll:
        open    32
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change_c1082 385, 1
        hooks   0
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
9:      close   32
        pad_to  0x800F3004
ftPv_SpecialAirHi2_Coll:
        rise    ftCommon_8007D7FC, 388
        pad_to  0x800F3140
ftPv_SpecialAirHi3_Coll:
        descent ftCommon_8007D7FC, 388
        pad_to  0x800F3248
ftPv_SpecialAirHiEnd_Coll:
        open    32
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        change_c1082 388, 1
        hooks   1
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        tilt
        b       2f
1:      lfs     %f1, K0(%r2)
2:      rot_x
        close   32
