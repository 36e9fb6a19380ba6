# Brisko's up special at the guest addresses of its functions, written from
# their steps: the ball contact test, the wall turn of the air launch, the
# ground launch entry, the ground and air launch physics (the latter with its
# inline square root), the ground launch collision, and the air launch's
# collision with its landing, crash, ledge and three rebounds. The callees
# are the test's stand-ins; the block-dispatched functions read the unit's
# pool below r2, the others constants of their own there.
        .text
        .globl  ftBk_SpecialAirHi_CollisionModVel, ftBk_SpecialAirHi_Phys, ftBk_SpecialAirHi_Coll
        .globl  ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide, ftBk_SpecialHi_Enter, ftBk_SpecialHi_Phys
        .globl  ftBk_SpecialHi_Coll
        .set    BASE, 0x80117BBC
        .set    SDA2, 0x804DF9E0
        .set    K_ZERO, 0x804D9734 - SDA2       # f32 0.0
        .set    K_RIGHT, 0x804D9740 - SDA2      # f32 pi/2
        .set    K_FULL, 0x804D9748 - SDA2       # f64 2 pi
        .set    K_HALF, 0x804D9750 - SDA2       # f64 pi
        .set    K_QUARTER, 0x804D9758 - SDA2    # f64 pi/2
        .set    K_ONE, 0x804D9760 - SDA2        # f32 1.0
        .set    K_DEG, 0x804D9770 - SDA2        # f32 pi/180
        .set    K_NINETY, 0x804D9774 - SDA2     # f32 90.0
        .set    K_MONE, 0x804D9778 - SDA2       # f32 -1.0
        .set    K_DAMP, 0x804D977C - SDA2       # f32 rebound damping
        .set    K_HALFD, 0x804D9780 - SDA2      # f64 0.5
        .set    K_THREED, 0x804D9788 - SDA2     # f64 3.0
        .set    K_TOL, 0x804D9790 - SDA2        # f32 speed tolerance
        # The straight functions' own values.
        .set    S_ZERO, -0x7100                 # f32 0.0
        .set    S_ONE, -0x70FC                  # f32 1.0
        .set    S_MONE, -0x70F8                 # f32 -1.0
        .set    S_FIVE, -0x70F4                 # f32 5.0
        .set    S_WIDTH, -0x70F0                # f32 the contact box's half-width
        .set    S_HEIGHT, -0x70EC               # f32 its half-height
        .set    S_NINETY, -0x70E8               # f32 90.0
        .set    S_DEG, -0x70E4                  # f32 pi/180
        .set    S_RIGHT, -0x70E0                # f32 pi/2
        .set    S_TOL, -0x70DC                  # f32 0.0001
        .set    S_MTOL, -0x70D8                 # f32 -0.0001
        .set    S_PI, -0x70D0                   # f64 pi
        .set    S_TWO, -0x70C8                  # f64 2.0
        .set    S_QUARTER, -0x70C0              # f64 pi/2
        .set    S_MQUARTER, -0x70B8             # f64 -pi/2

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stfd    %f31, \size-8(%r1)
        stmw    %r29, \size-20(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        .endm

        .macro  epilogue size
        lmw     %r29, \size-20(%r1)
        lfd     %f31, \size-8(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # Branch to \fail unless |f2| < the constant at \bound(r2).
        .macro  within bound, fail
        lfs     %f3, S_ZERO(%r2)
        fcmpo   %cr0, %f2, %f3
        bge     1f
        fneg    %f2, %f2
1:      lfs     %f3, \bound(%r2)
        fcmpo   %cr0, %f2, %f3
        bge     \fail
        .endm

        # The ball's newest position into 0x40(r1), then the box test.
        .macro  overlap fail
        lwz     %r3, 0x2244(%r31)
        addi    %r4, %r1, 0x40
        li      %r5, 0
        bl      it_802AB3F0
        lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0x40(%r1)
        fsubs   %f2, %f0, %f1
        within  S_WIDTH, \fail
        lfs     %f0, S_FIVE(%r2)
        lfs     %f1, 0x38(%r31)
        lfs     %f4, 0xB4(%r31)
        fmadds  %f0, %f0, %f1, %f4
        lfs     %f1, 0x44(%r1)
        fsubs   %f2, %f0, %f1
        within  S_HEIGHT, \fail
        .endm

        # f0 = +1.0 when the f32 at \off(\base) is at least zero, else -1.0.
        .macro  sign_of off, base
        lfs     %f0, \off(\base)
        lfs     %f1, S_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        lfs     %f0, S_ONE(%r2)
        beq     1f
        lfs     %f0, S_MONE(%r2)
1:
        .endm

        # The body tilt from the self velocity.
        .macro  tilt
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0x84(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        lfs     %f0, S_RIGHT(%r2)
        fmsubs  %f1, %f2, %f1, %f0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        .endm

        # The effects off while in the move's states.
        .macro  stop_gfx
        lwz     %r3, 0x10(%r31)
        subi    %r3, %r3, 358
        cmplwi  %r3, 8
        bgt     1f
        mr      %r3, %r29
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0x224C(%r31)
1:
        .endm

        .macro  crash
        stop_gfx
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, S_ZERO(%r2)
        bl      ftPartSetRotX
        mr      %r3, %r29
        bl      ftCo_80097D40
        .endm

        .macro  change_keep state, hi, lo
        mr      %r3, %r29
        li      %r4, \state
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        lfs     %f1, 0x894(%r31)
        lfs     %f2, S_ONE(%r2)
        lfs     %f3, S_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

ftBk_SpecialHi_ItemZuThunder_CheckBriskoCollide:
        prologue 120
        li      %r3, 0
        lwz     %r0, 0x2244(%r31)
        cmpwi   %r0, 0
        beq     .Lcontact_out
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bne     .Lready
        overlap .Lleft_box
        li      %r3, 0
        b       .Lcontact_out
.Lleft_box:
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        li      %r3, 0
        b       .Lcontact_out
.Lready:
        cmpwi   %r0, 0
        li      %r3, 0
        bne     .Lcontact_out
        overlap .Lno_contact
        li      %r0, 2
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x2244(%r31)
        addi    %r4, %r31, 0x2350
        li      %r5, 0
        bl      it_802AB3F0
        lwz     %r3, 0x2244(%r31)
        addi    %r4, %r31, 0x235C
        li      %r5, 1
        bl      it_802AB3F0
        li      %r3, 1
        b       .Lcontact_out
.Lno_contact:
        li      %r3, 0
.Lcontact_out:
        epilogue 120

        .org    0x80117F24 - BASE

        # \fr brought into range in a register: up by full turns while below
        # zero, then down while above a full turn (f12, f13 scratch).
        .macro  range fr
        lfs     %f12, K_ZERO(%r2)
        b       2f
1:      lfd     %f13, K_FULL(%r2)
        fadd    \fr, \fr, %f13
        frsp    \fr, \fr
2:      fcmpo   %cr0, \fr, %f12
        blt     1b
        lfd     %f13, K_FULL(%r2)
        b       4f
3:      fsub    \fr, \fr, %f13
        frsp    \fr, \fr
4:      fcmpo   %cr0, \fr, %f13
        bgt     3b
        .endm

# r3 the fighter's GObj, r4 its collision record, f1 the direction used when
# no wall is set.
ftBk_SpecialAirHi_CollisionModVel:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        fmr     %f4, %f1
        # The launch angle into range, stored after each pass.
        b       2f
1:      lfs     %f0, 0x2368(%r31)
        lfd     %f2, K_FULL(%r2)
        fadd    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x2368(%r31)
2:      lfs     %f0, 0x2368(%r31)
        lfs     %f2, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f2
        blt     1b
        b       4f
3:      lfs     %f0, 0x2368(%r31)
        lfd     %f2, K_FULL(%r2)
        fsub    %f0, %f0, %f2
        frsp    %f0, %f0
        stfs    %f0, 0x2368(%r31)
4:      lfs     %f0, 0x2368(%r31)
        lfd     %f2, K_FULL(%r2)
        fcmpo   %cr0, %f0, %f2
        bgt     3b
        # The left wall: its angle in range against the launch turned by a
        # half turn.
        lwz     %r0, 0x134(%r30)
        andi.   %r0, %r0, 0x3F
        beq     .Lright
        lfs     %f1, 0x16C(%r30)
        lfs     %f2, 0x168(%r30)
        bl      atan2f
        range   %f1
        lfd     %f2, K_HALF(%r2)
        lfs     %f3, 0x2368(%r31)
        fadd    %f3, %f2, %f3
        frsp    %f3, %f3
        range   %f3
        fsubs   %f0, %f3, %f1
        lfs     %f2, K_ZERO(%r2)
        lfd     %f3, K_QUARTER(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     5f
        fadd    %f4, %f1, %f3
        frsp    %f4, %f4
        b       .Lright
5:      fsub    %f4, %f1, %f3
        frsp    %f4, %f4
        # The right wall: its angle turned by a half turn in range against
        # the launch itself.
.Lright:
        lwz     %r0, 0x134(%r30)
        andi.   %r0, %r0, 0xFC0
        beq     .Lturn
        lfs     %f1, 0x180(%r30)
        lfs     %f2, 0x17C(%r30)
        bl      atan2f
        lfd     %f2, K_HALF(%r2)
        fadd    %f3, %f2, %f1
        frsp    %f3, %f3
        range   %f3
        lfs     %f0, 0x2368(%r31)
        fsubs   %f0, %f0, %f3
        lfs     %f2, K_ZERO(%r2)
        lfd     %f3, K_QUARTER(%r2)
        fcmpo   %cr0, %f0, %f2
        bge     6f
        fadd    %f4, %f1, %f3
        frsp    %f4, %f4
        b       .Lturn
6:      fsub    %f4, %f1, %f3
        frsp    %f4, %f4
.Lturn:
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 24(%r1)
        stfs    %f0, 20(%r1)
        lfs     %f0, K_ONE(%r2)
        stfs    %f0, 28(%r1)
        lfs     %f0, 0x2368(%r31)
        fsubs   %f1, %f4, %f0
        addi    %r3, %r31, 0x80
        addi    %r4, %r1, 20
        bl      lbVector_RotateAboutUnitAxis
        lfs     %f1, 0x84(%r31)
        lfs     %f2, 0x80(%r31)
        bl      atan2f
        stfs    %f1, 0x2368(%r31)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x80118384 - BASE
ftBk_SpecialHi_Enter:
        prologue 96
        lwz     %r0, 0x840(%r31)
        andi.   %r0, %r0, 0x100
        bne     .Lhi_air
        lfs     %f0, 0xB0(%r31)
        lfs     %f1, 0x2350(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x38(%r1)
        lfs     %f0, S_FIVE(%r2)
        lfs     %f1, 0x38(%r31)
        lfs     %f2, 0xB4(%r31)
        fmadds  %f0, %f0, %f1, %f2
        lfs     %f1, 0x2354(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, S_ZERO(%r2)
        stfs    %f0, 0x40(%r1)
        addi    %r3, %r31, 0x844
        addi    %r4, %r1, 0x38
        bl      lbVector_Angle
        lfd     %f0, S_PI(%r2)
        lfd     %f2, S_TWO(%r2)
        fdiv    %f0, %f0, %f2
        frsp    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        blt     .Lhi_air
        lfs     %f0, S_NINETY(%r2)
        lfs     %f2, 0x60(%r30)
        fadds   %f0, %f0, %f2
        lfs     %f2, S_DEG(%r2)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f1, %f0
        ble     .Lhi_ground
        crash
        b       .Lhi_out
.Lhi_ground:
        sign_of 0x38, %r1
        stfs    %f0, 0x2C(%r31)
        sign_of 0x3C, %r1
        stfs    %f0, 0x2370(%r31)
        lfs     %f1, 0x3C(%r1)
        lfs     %f2, 0x38(%r1)
        bl      atan2f
        stfs    %f1, 0x2368(%r31)
        mr      %r3, %r29
        li      %r4, 361
        li      %r5, 0
        lfs     %f1, S_ZERO(%r2)
        lfs     %f2, S_ONE(%r2)
        lfs     %f3, S_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lfs     %f0, 0x54(%r30)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, 0x58(%r30)
        stfs    %f0, 0x236C(%r31)
        tilt
        li      %r0, 0
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        b       .Lhi_out
.Lhi_air:
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r29
        bl      ftBk_SpecialAirHi_Enter
.Lhi_out:
        epilogue 96

        # f1 = vx * vx + vy * vy of the fighter in r31.
        .macro  square_speed
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f1, %f0
        .endm

        .org    0x8011901C - BASE
ftBk_SpecialHi_Phys:
        prologue 40
        lfs     %f5, 0xEC(%r31)
        lfs     %f6, 0x84(%r31)
        lfs     %f0, 0x5C(%r30)
        lfs     %f1, 0x2C(%r31)
        fnmsubs %f0, %f0, %f1, %f5
        stfs    %f0, 0xEC(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, S_ONE(%r2)
        lfs     %f0, 0xEC(%r31)
        fcmpu   %cr0, %f1, %f2
        bne     1f
        lfs     %f3, S_TOL(%r2)
        fcmpo   %cr0, %f0, %f3
        cror    2, 0, 2
        bne     2f
        stfs    %f5, 0xEC(%r31)
        b       2f
1:      lfs     %f3, S_MTOL(%r2)
        fcmpo   %cr0, %f0, %f3
        cror    2, 1, 2
        bne     2f
        stfs    %f5, 0xEC(%r31)
2:      lfs     %f1, 0x2370(%r31)
        lfs     %f0, 0x84(%r31)
        fcmpu   %cr0, %f1, %f2
        bne     3f
        lfs     %f3, S_TOL(%r2)
        fcmpo   %cr0, %f0, %f3
        cror    2, 0, 2
        bne     4f
        stfs    %f6, 0x84(%r31)
        b       4f
3:      lfs     %f3, S_MTOL(%r2)
        fcmpo   %cr0, %f0, %f3
        cror    2, 1, 2
        bne     4f
        stfs    %f6, 0x84(%r31)
4:      lwz     %r3, 0x80(%r31)
        lwz     %r0, 0x84(%r31)
        stw     %r3, 0x2374(%r31)
        stw     %r0, 0x2378(%r31)
        lwz     %r0, 0x88(%r31)
        stw     %r0, 0x237C(%r31)
        mr      %r3, %r29
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        tilt
        epilogue 40

        .org    0x80119254 - BASE
ftBk_SpecialAirHi_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        # The inline root, only for its sign.
        square_speed
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        frsqrte %f0, %f1
        lfd     %f2, K_HALFD(%r2)
        lfd     %f3, K_THREED(%r2)
        fmul    %f4, %f0, %f0
        fmul    %f5, %f2, %f0
        fnmsub  %f4, %f4, %f1, %f3
        fmul    %f0, %f5, %f4
        fmul    %f4, %f0, %f0
        fmul    %f5, %f2, %f0
        fnmsub  %f4, %f4, %f1, %f3
        fmul    %f0, %f5, %f4
        fmul    %f4, %f0, %f0
        fmul    %f5, %f2, %f0
        fnmsub  %f4, %f4, %f1, %f3
        fmul    %f0, %f5, %f4
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 24(%r1)
        lfs     %f1, 24(%r1)
1:      lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        square_speed
        bl      sqrtf__Ff
        fneg    %f1, %f1
        b       3f
2:      square_speed
        bl      sqrtf__Ff
3:      lfs     %f0, 0x5C(%r30)
        fsubs   %f31, %f1, %f0
        lfs     %f0, K_TOL(%r2)
        fcmpo   %cr0, %f31, %f0
        cror    2, 0, 2
        bne     4f
        fmr     %f31, %f1
4:      lfs     %f1, 0x2368(%r31)
        bl      cosf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0x2368(%r31)
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0x84(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        lfs     %f0, K_RIGHT(%r2)
        fmsubs  %f1, %f2, %f1, %f0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        lwz     %r0, 0x80(%r31)
        stw     %r0, 0x2374(%r31)
        lwz     %r0, 0x84(%r31)
        stw     %r0, 0x2378(%r31)
        lwz     %r0, 0x88(%r31)
        stw     %r0, 0x237C(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     6f
        lfs     %f1, 0x2384(%r31)
        lfs     %f0, 0x50(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2384(%r31)
        lfs     %f1, 0x2384(%r31)
        lfs     %f0, 0x54(%r30)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     5f
        lfs     %f0, 0x54(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2384(%r31)
5:      lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0x2384(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xB4(%r31)
6:      lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        .org    0x801195A4 - BASE
ftBk_SpecialHi_Coll:
        prologue 64
        mr      %r3, %r29
        bl      ft_80082708
        cmpwi   %r3, 0
        beq     .Lhc_air
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x6FFF
        beq     .Lhc_slope
        lfs     %f0, S_ZERO(%r2)
        stfs    %f0, 0xEC(%r31)
        crash
        b       .Lhc_out
.Lhc_slope:
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, S_ONE(%r2)
        lfs     %f1, 0x848(%r31)
        lfs     %f3, S_ZERO(%r2)
        fcmpo   %cr0, %f1, %f3
        ble     1f
        fcmpu   %cr0, %f0, %f2
        lfd     %f31, S_MQUARTER(%r2)
        beq     2f
        lfd     %f31, S_QUARTER(%r2)
        b       2f
1:      fcmpu   %cr0, %f0, %f2
        lfd     %f31, S_QUARTER(%r2)
        beq     2f
        lfd     %f31, S_MQUARTER(%r2)
2:      lfs     %f1, 0x848(%r31)
        lfs     %f2, 0x844(%r31)
        bl      atan2f
        fadd    %f0, %f31, %f1
        frsp    %f0, %f0
        stfs    %f0, 0x2368(%r31)
        b       .Lhc_out
.Lhc_air:
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0xFFF
        beq     .Lhc_free
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        lwz     %r0, 0x40(%r30)
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x44(%r30)
        stw     %r0, 0x2348(%r31)
        lwz     %r0, 0x48(%r30)
        stw     %r0, 0x234C(%r31)
        lfs     %f0, S_ZERO(%r2)
        stfs    %f0, 0x2384(%r31)
        stfs    %f0, 0x237C(%r31)
        stfs    %f0, 0x2378(%r31)
        stfs    %f0, 0x2374(%r31)
        stfs    %f0, 0x238C(%r31)
        stfs    %f0, 0x2388(%r31)
        li      %r0, 0
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, S_ZERO(%r2)
        bl      ftPartSetRotX
        change_keep 364, 0x0C4C, 0x5080
        b       .Lhc_out
.Lhc_free:
        mr      %r3, %r31
        bl      ftCommon_8007D60C
        change_keep 365, 0x0C4C, 0x508A
.Lhc_out:
        epilogue 64

        # f0 = the steep-contact threshold.
        .macro  threshold
        lfs     %f0, K_NINETY(%r2)
        lfs     %f2, 0x64(%r30)
        fadds   %f0, %f0, %f2
        lfs     %f2, K_DEG(%r2)
        fmuls   %f0, %f2, %f0
        .endm

        # The rebound off the normal at \n(r31), its effect angle in \slot(r1).
        .macro  rebound n, slot
        addi    %r3, %r31, 0x80
        addi    %r4, %r31, \n
        bl      lbVector_Mirror
        lfs     %f0, 0x80(%r31)
        lfs     %f1, K_DAMP(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, K_DAMP(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        square_speed
        bl      lbVector_sqrtf_accurate
        mr      %r3, %r31
        lfs     %f1, 0x17C(%r31)
        bl      ftCommon_ClampSelfVelX
        lfs     %f0, 0x80(%r31)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     7f
        lfs     %f0, K_ONE(%r2)
        b       8f
7:      lfs     %f0, K_MONE(%r2)
8:      stfs    %f0, 0x2C(%r31)
        mr      %r3, %r29
        bl      ftBk_SpecialHiStopGFX
        mr      %r3, %r29
        li      %r4, 366
        li      %r5, 2
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        lfs     %f0, \n(%r31)
        fneg    %f1, %f0
        lfs     %f2, \n+4(%r31)
        bl      atan2f
        stfs    %f1, \slot(%r1)
        li      %r3, 1030
        mr      %r4, %r29
        addi    %r5, %r31, 0xB0
        addi    %r6, %r1, \slot
        crclr   6
        bl      efSync_Spawn
        b       .Lcoll_out
        .endm

        .org    0x801198DC - BASE
ftBk_SpecialAirHi_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -232(%r1)
        stw     %r31, 228(%r1)
        stw     %r30, 224(%r1)
        stw     %r29, 220(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r3, 0x2374(%r31)
        lwz     %r0, 0x2378(%r31)
        stw     %r3, 0x80(%r31)
        stw     %r0, 0x84(%r31)
        lwz     %r0, 0x237C(%r31)
        stw     %r0, 0x88(%r31)
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, K_ONE(%r2)
        fcmpu   %cr0, %f0, %f1
        li      %r4, 1
        beq     1f
        li      %r4, -1
1:      mr      %r3, %r29
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     .Lno_landing
        addi    %r3, %r31, 0x844
        addi    %r4, %r31, 0x80
        bl      lbVector_Angle
        threshold
        fcmpo   %cr0, %f1, %f0
        ble     .Lshallow
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 358
        blt     2f
        cmpwi   %r0, 367
        bge     2f
        mr      %r3, %r29
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0x224C(%r31)
2:      mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, K_ZERO(%r2)
        bl      ftPartSetRotX
        mr      %r3, %r29
        bl      ftCo_80097D40
        b       .Lcoll_out
.Lshallow:
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r29
        li      %r4, 361
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x508A
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        b       .Lcoll_out
.Lno_landing:
        mr      %r3, %r29
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        beq     .Lflags
        mr      %r3, %r29
        bl      ftCliffCommon_80081370
        b       .Lcoll_out
.Lflags:
        lwz     %r0, 0x824(%r31)
        andi.   %r3, %r0, 0x6000
        beq     .Lleft
        addi    %r3, %r31, 0x880
        addi    %r4, %r31, 0x80
        bl      lbVector_Angle
        threshold
        fcmpo   %cr0, %f1, %f0
        ble     .Lcoll_out
        rebound 0x880, 196
.Lleft:
        andi.   %r3, %r0, 0x3F
        beq     .Lright_wall
        addi    %r3, %r31, 0x858
        addi    %r4, %r31, 0x80
        bl      lbVector_Angle
        threshold
        fcmpo   %cr0, %f1, %f0
        ble     .Lslide_left
        rebound 0x858, 184
.Lslide_left:
        mr      %r3, %r29
        addi    %r4, %r31, 0x6F0
        bl      ftBk_SpecialAirHi_CollisionModVel
        b       .Lcoll_out
.Lright_wall:
        andi.   %r3, %r0, 0xFC0
        beq     .Lcoll_out
        addi    %r3, %r31, 0x86C
        addi    %r4, %r31, 0x80
        bl      lbVector_Angle
        threshold
        fcmpo   %cr0, %f1, %f0
        ble     .Lslide_right
        rebound 0x86C, 172
.Lslide_right:
        mr      %r3, %r29
        addi    %r4, %r31, 0x6F0
        bl      ftBk_SpecialAirHi_CollisionModVel
.Lcoll_out:
        lwz     %r0, 236(%r1)
        lwz     %r31, 228(%r1)
        lwz     %r30, 224(%r1)
        lwz     %r29, 220(%r1)
        mtlr    %r0
        addi    %r1, %r1, 232
        blr
