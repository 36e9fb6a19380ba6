# Brisko's up special at the guest addresses of its block-dispatched
# functions, written from their steps: the wall turn of the air launch, the
# air launch's physics with its inline square root, and the air launch's
# collision with its landing, crash, ledge and three rebounds. The callees
# are the test's stand-ins; the constants are the unit's pool below r2.
        .text
        .globl  ftBk_SpecialAirHi_CollisionModVel, ftBk_SpecialAirHi_Phys, ftBk_SpecialAirHi_Coll
        .set    BASE, 0x80117F24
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

        # f1 = vx * vx + vy * vy of the fighter in r31.
        .macro  square_speed
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f1, %f0
        .endm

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
