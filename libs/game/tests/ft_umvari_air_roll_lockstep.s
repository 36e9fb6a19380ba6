# Umvari's rolling collision callbacks at their guest addresses, written from
# their steps: the ground roll's and the turn-around's floor checks, wall
# hits and take-offs; the two air rolls' wall hit on the facing's side
# (contact point,
# angle, effect, quake, rumble) and the end, the floor bounce's magnitude,
# the landing with its minimum speed and stick turn, the bounce, the first
# roll's tail with the quick-input factor and the second roll's angle step.
# The callees are the test's stand-ins; the constants come from the small
# data the bench fills (r2).
        .text
        .globl  ftUv_SpecialAirSLoop_0_Coll, ftUv_SpecialAirSLoop_1_Coll
        .globl  ftUv_SpecialAirSLoop_2_Coll, ftUv_SpecialAirSLoop_3_Coll
        .set    BASE, 0x8013187C
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0
        .set    K_TWO, -0x6FF4          # f32 2.0
        .set    K_MONE, -0x6FE4         # f32 -1.0
        .set    K_BIAS, -0x6FE0         # f64 2^52 + 2^31
        .set    K_PI, -0x6FC8           # f64 pi
        .set    K_HALFPI, -0x6F78       # f64 pi / 2.0
        .set    K_HALF, -0x6F68         # f32 0.5
        .set    K_HUNDREDTH, -0x6F64    # f32 0.01
        .set    K_STEP, -0x6F60         # f64 2 pi / 25

        .macro  word reg, value
        lis     \reg, (\value) >> 16
        ori     \reg, \reg, (\value) & 0xFFFF
        .endm

        # f\d = |f\s|, negated only below 0.0 (f0 holds 0.0).
        .macro  magnitude d, s
        fmr     %f\d, %f\s
        fcmpo   %cr0, %f\s, %f0
        bge     .Lmag\@
        fneg    %f\d, %f\s
.Lmag\@:
        .endm

        .macro  slots
        word    %r0, 0x8012EC7C
        stw     %r0, 0x21E4(%r31)
        word    %r0, 0x8012EDE8
        stw     %r0, 0x21DC(%r31)
        word    %r0, 0x8012EFF4
        stw     %r0, 0x21C0(%r31)
        word    %r0, 0x8013295C
        stw     %r0, 0x21F8(%r31)
        .endm

        .macro  change state, flags
        mr      %r3, %r29
        li      %r4, \state
        word    %r5, \flags
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ZERO(%r2)
        fmr     %f3, %f2
        bl      Fighter_ChangeMotionState
        .endm

        # The roll angle kept in [0, 2 pi] and part 3 turned by it.
        .macro  wrap_angle
        lfd     %f2, K_PI(%r2)
        lfs     %f3, K_TWO(%r2)
        fmul    %f3, %f3, %f2
        lfs     %f0, K_ZERO(%r2)
.Lbelow\@:
        lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     .Labove\@
        fadd    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       .Lbelow\@
.Labove\@:
        lfs     %f1, 0x2354(%r31)
        fcmpo   %cr0, %f1, %f3
        ble     .Lwrapped\@
        fsub    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        b       .Labove\@
.Lwrapped\@:
        mr      %r3, %r31
        li      %r4, 3
        lfs     %f1, 0x2354(%r31)
        bl      ftPartSetRotX
        .endm

        # The stick turn of a floor contact: facing, speed, both velocities.
        .macro  stick_turn rotate
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x620(%r31)
        magnitude 2, 1
        lfs     %f3, 0x9C(%r30)
        fcmpo   %cr0, %f2, %f3
        ble     .Lnoturn\@
        lfs     %f4, K_ONE(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lright\@
        lfs     %f4, K_MONE(%r2)
.Lright\@:
        stfs    %f4, 0x2C(%r31)
        lfs     %f3, 0xBC(%r30)
        fmuls   %f3, %f3, %f2
        stfs    %f3, 0x235C(%r31)
        lfs     %f3, 0x235C(%r31)
        lfs     %f4, 0x2C(%r31)
        fmuls   %f3, %f3, %f4
        stfs    %f3, 0xEC(%r31)
        stfs    %f3, 0x80(%r31)
        .if \rotate
        lfd     %f1, K_HALFPI(%r2)
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        .endif
.Lnoturn\@:
        .endm

        # The wall hit on the side in r27, into the record r26 names in the
        # frame: contact point, angle, effect, quake and rumble.
        .macro  wall_hit
        addi    %r26, %r1, 0x18
        cmpwi   %r27, 0
        beq     .Lrec\@
        addi    %r26, %r1, 0x8
.Lrec\@:      lwz     %r0, 0xB0(%r31)
        stw     %r0, 4(%r26)
        lwz     %r0, 0xB4(%r31)
        stw     %r0, 8(%r26)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 12(%r26)
        cmpwi   %r27, 0
        beq     .Lside0\@
        lfs     %f1, 0x858(%r31)
        lfs     %f2, 0x85C(%r31)
        b       .Lnormal\@
.Lside0\@:      lfs     %f1, 0x86C(%r31)
        lfs     %f2, 0x870(%r31)
.Lnormal\@:      fneg    %f1, %f1
        bl      atan2f
        stfs    %f1, 0(%r26)
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 4(%r26)
        cmpwi   %r27, 0
        beq     .Lminus\@
        lfs     %f3, 0x7A4(%r31)
        magnitude 2, 3
        fadds   %f1, %f1, %f2
        b       .Lpoint\@
.Lminus\@:      lfs     %f3, 0x7AC(%r31)
        magnitude 2, 3
        fsubs   %f1, %f1, %f2
.Lpoint\@:      stfs    %f1, 4(%r26)
        lfs     %f1, 0x798(%r31)
        lfs     %f2, 0x7A0(%r31)
        fadds   %f1, %f1, %f2
        magnitude 2, 1
        lfs     %f3, K_HALF(%r2)
        lfs     %f4, 8(%r26)
        fmadds  %f1, %f3, %f2, %f4
        stfs    %f1, 8(%r26)
        li      %r3, 1030
        mr      %r4, %r29
        addi    %r5, %r26, 4
        mr      %r6, %r26
        crclr   6
        bl      efSync_Spawn
        li      %r3, 3
        addi    %r4, %r26, 4
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 10
        bl      ftCommon_8007EBAC
        .endm

        # \first: 1 for the first air roll (361), 0 for the second (362).
        .macro  air_roll_collision first, frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stmw    %r26, \frame-28(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        li      %r0, 0
        stw     %r0, 0x2370(%r31)
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x125C       # 0x803CEDA4
        bl      ft_800824A0
        mr      %r28, %r3
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, K_ONE(%r2)
        lwz     %r0, 0x824(%r31)
        fcmpu   %cr0, %f1, %f2
        bne     1f
        andi.   %r0, %r0, 0x3F
        li      %r27, 1
        b       2f
1:      andi.   %r0, %r0, 0xFC0
        li      %r27, 0
2:      beq     20f
        wall_hit
        mr      %r3, %r29
        li      %r4, 1
        word    %r5, 0x004C4092
        lfs     %f1, K_ZERO(%r2)
        bl      ftUv_SpecialS_8012F0DC
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0xAC(%r30)
        fneg    %f2, %f2
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0xB0(%r30)
        stfs    %f1, 0x84(%r31)
        b       30f
20:     cmpwi   %r28, 0
        beq     30f
        # The floor bounce, never downward.
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0x84(%r31)
        lfs     %f2, 0xB4(%r30)
        fmuls   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f0
        bge     8f
        lfs     %f1, 0x84(%r31)
        fmuls   %f1, %f1, %f2
        fneg    %f1, %f1
8:      stfs    %f1, 0x84(%r31)
        lfs     %f2, 0xB8(%r30)
        fcmpo   %cr0, %f1, %f2
        bge     21f
        # Landing.
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        .if \first
        change  357, 0x00440012
        .else
        change  357, 0x0C4C509A
        .endif
        mr      %r3, %r31
        word    %r4, 0x44621
        li      %r5, 0x7F
        li      %r6, 0x40
        bl      ft_PlaySFX
        slots
        lfs     %f0, K_ZERO(%r2)
        .if \first
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f1, 0x80(%r31)
        magnitude 2, 1
        lfs     %f3, K_HUNDREDTH(%r2)
        fcmpo   %cr0, %f2, %f3
        bge     9f
        lfs     %f4, 0x2C(%r31)
        fmuls   %f1, %f3, %f4
        stfs    %f1, 0x80(%r31)
9:      lfs     %f1, 0x80(%r31)
        stfs    %f1, 0xEC(%r31)
        stfs    %f1, 0xEC(%r31)
        magnitude 2, 1
        stfs    %f2, 0x235C(%r31)
        stick_turn 0
        .else
        lfs     %f1, 0x235C(%r31)
        magnitude 2, 1
        lfs     %f3, K_HUNDREDTH(%r2)
        fcmpo   %cr0, %f2, %f3
        bge     9f
        stfs    %f3, 0x235C(%r31)
9:      lfs     %f1, 0x235C(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0xEC(%r31)
        stfs    %f1, 0x80(%r31)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        lfs     %f1, 0x235C(%r31)
        magnitude 2, 1
        lfs     %f3, 0xD8(%r30)
        fmuls   %f2, %f3, %f2
        lfd     %f1, K_STEP(%r2)
        lfs     %f3, 0x2354(%r31)
        fmadd   %f1, %f1, %f2, %f3
        frsp    %f1, %f1
        stfs    %f1, 0x2354(%r31)
        wrap_angle
        .endif
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 0
        bl      ftCommon_8007EBAC
        b       22f
        # Bounce.
21:
        .if \first
        change  362, 0x00440012
        slots
        wrap_angle
        .else
        stick_turn 1
        wrap_angle
        .endif
22:
        .if \first
        # The tail: the first roll's speed and the quick-input factor.
        lfs     %f1, 0x64(%r30)
        stfs    %f1, 0x235C(%r31)
        lbz     %r0, 0x673(%r31)
        li      %r3, 0
        stb     %r3, 0x673(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x40(%r1)
        lfd     %f1, 0x40(%r1)
        lfd     %f2, K_BIAS(%r2)
        fsub    %f1, %f1, %f2
        lfs     %f2, 0x98(%r30)
        fcmpo   %cr0, %f2, %f1
        ble     23f
        lfs     %f1, 0x235C(%r31)
        lfs     %f2, 0x68(%r30)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x235C(%r31)
23:     lfs     %f1, 0x235C(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x80(%r31)
        .endif
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
30:     lmw     %r26, \frame-28(%r1)
        lwz     %r0, \frame+4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        # Which wall the facing or the velocity in f1 faces (\byfacing: the
        # facing must be exactly 1.0; else the velocity must be above 0.0):
        # the contact test in cr0, the side in r27.
        .macro  wall_side byfacing
        lwz     %r0, 0x824(%r31)
        .if \byfacing
        lfs     %f2, K_ONE(%r2)
        fcmpu   %cr0, %f1, %f2
        bne     .Lother\@
        .else
        lfs     %f2, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f2
        ble     .Lother\@
        .endif
        andi.   %r0, %r0, 0x3F
        li      %r27, 1
        b       .Lsided\@
.Lother\@:
        andi.   %r0, %r0, 0xFC0
        li      %r27, 0
.Lsided\@:
        .endm

        .macro  wall_end
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r29
        li      %r4, 1
        word    %r5, 0x004C4092
        lfs     %f1, K_ZERO(%r2)
        bl      ftUv_SpecialS_8012F0DC
        lfs     %f1, 0x80(%r31)
        lfs     %f2, 0xAC(%r30)
        fneg    %f2, %f2
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x80(%r31)
        lfs     %f1, 0xB0(%r30)
        stfs    %f1, 0x84(%r31)
        .endm

ftUv_SpecialAirSLoop_0_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stmw    %r26, 84(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x125C       # 0x803CEDA4
        bl      ft_80082888
        mr      %r28, %r3
        lfs     %f1, 0x2C(%r31)
        wall_side 1
        beq     1f
        wall_hit
        wall_end
        b       2f
1:      cmpwi   %r28, 0
        bne     2f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change  362, 0x0C4C509A
        slots
        wrap_angle
2:      lwz     %r3, 0x2370(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2370(%r31)
        lmw     %r26, 84(%r1)
        lwz     %r0, 116(%r1)
        addi    %r1, %r1, 112
        mtlr    %r0
        blr

        .org    0x80131B60 - BASE
ftUv_SpecialAirSLoop_1_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stmw    %r26, 76(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f0, K_ZERO(%r2)
        lfs     %f1, 0xEC(%r31)
        magnitude 2, 1
        lfs     %f3, 0xA8(%r30)
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x125C       # 0x803CEDA4
        fcmpo   %cr0, %f2, %f3
        ble     1f
        bl      ft_80082888
        b       2f
1:      bl      ft_80082978
2:      mr      %r28, %r3
        lfs     %f1, 0x80(%r31)
        wall_side 0
        beq     3f
        wall_hit
        wall_end
        b       5f
3:      cmpwi   %r28, 0
        bne     5f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        change  362, 0x0C4C5892
        slots
        lfs     %f1, 0x2364(%r31)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     4f
        stfs    %f1, 0x2C(%r31)
        lfs     %f1, 0x80(%r31)
        magnitude 2, 1
        stfs    %f2, 0x235C(%r31)
4:      lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x2364(%r31)
        lfd     %f1, K_HALFPI(%r2)
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        mr      %r3, %r31
        li      %r4, 2
        lfs     %f1, K_ZERO(%r2)
        bl      ftPartSetRotZ
5:      lmw     %r26, 76(%r1)
        lwz     %r0, 108(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr

        .org    0x80131F80 - BASE
ftUv_SpecialAirSLoop_2_Coll:
        air_roll_collision 1, 152
        .org    0x8013245C - BASE
ftUv_SpecialAirSLoop_3_Coll:
        air_roll_collision 0, 120
