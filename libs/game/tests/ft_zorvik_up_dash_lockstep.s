# Zorvik's up special dash states at their guest addresses, written from
# their steps: the leg count and trail of both legs, the ground and air
# legs' collision with the body tilt, the ground scale, the wall, ceiling
# and floor tests against the tolerance, and the air-to-ground switch.
# Callees are host stand-ins; the constants lie in the small data where the
# tests put them.
        .globl  ftZv_SpecialHiStart1_Anim, ftZv_SpecialAirHiStart1_Anim, ftZv_SpecialHiStart1_Coll
        .globl  ftZv_SpecialAirHiStart1_Coll, ftZv_SpecialHi_ChangeMotion_Unk03
        .text
        .set    BASE, 0x80126144
        .set    ZERO, -0x6000
        .set    SIX, -0x5FFC
        .set    THREE, -0x5FF8
        .set    TEN, -0x5FF4
        .set    FIVE, -0x5FF0
        .set    NINETY, -0x5FEC
        .set    DEG, -0x5FE8
        .set    SIGNED_BIAS, -0x5FE0
        .include "sub24d_guest.inc"

        # r3 = the joint of bone 2 of the fighter at r31
        .macro  body_joint
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        .endm

        # the leg count and the trail; \end the end transition, spread \s, \h
        .macro  leg_anim end, s, h
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2344(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 1
        bge     2f
        mr      %r3, %r30
        bl      \end
        lwz     %r31, 0x2C(%r30)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 23
        beq     9f
        body_joint
        li      %r4, 0
        addi    %r5, %r1, 0x2C
        bl      lb_8000B1CC
        addi    %r5, %r1, 0x2C
        b       3f
2:      lwz     %r31, 0x2C(%r30)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 23
        beq     9f
        body_joint
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        .irp    at, 0x20, 0x24
        bl      TUL_Randf
        lfs     %f2, \s(%r2)
        lfs     %f3, \h(%r2)
        fmsubs  %f1, %f2, %f1, %f3
        lfs     %f0, \at(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, \at(%r1)
        .endr
        addi    %r5, %r1, 0x20
3:      li      %r3, 1012
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2219(%r31)
        lis     %r0, 0x8005
        ori     %r0, %r0, 0xBA40
        stw     %r0, 0x21D4(%r31)
        lis     %r0, 0x8005
        ori     %r0, %r0, 0xBAC4
        stw     %r0, 0x21D8(%r31)
9:      lwz     %r30, 56(%r1)
        lwz     %r31, 60(%r1)
        leave   64
        .endm

        # the body tilt on the floor and the ground scale at sp+\at; r31 =
        # fp, r29 = sa
        .macro  tilt_and_scale at
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     80f
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        lfs     %f0, 0x68(%r29)
        fmadds  %f1, %f2, %f1, %f0
        stfs    %f1, 0x10(%r1)
        mr      %r3, %r31
        li      %r4, 2
        bl      ftParts_GetBoneIndex
        mr      %r4, %r3
        mr      %r3, %r31
        lfs     %f1, 0x10(%r1)
        bl      ftPartSetRotX
80:     lfs     %f0, 0x6C(%r29)
        stfs    %f0, \at(%r1)
        lfs     %f0, 0x70(%r29)
        stfs    %f0, \at + 4(%r1)
        lfs     %f0, 0x74(%r29)
        stfs    %f0, \at + 8(%r1)
        body_joint
        mr      %r28, %r3
        cmplwi  %r28, 0
        bne     81f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3E20
        li      %r4, 760
        addi    %r5, %r3, 8
        bl      __assert
81:     addi    %r4, %r1, \at
        cmplwi  %r4, 0
        bne     82f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3E20
        li      %r4, 761
        addi    %r5, %r3, 0xC
        bl      __assert
82:     lwz     %r5, \at(%r1)
        lwz     %r0, \at + 4(%r1)
        stw     %r5, 0x2C(%r28)
        stw     %r0, 0x30(%r28)
        lwz     %r0, \at + 8(%r1)
        stw     %r0, 0x34(%r28)
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0200
        bne     84f
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0080
        bne     83f
        lwz     %r0, 0x14(%r28)
        andi.   %r0, %r0, 0x40
        bne     84f
83:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
84:
        .endm

        .macro  save_regs size
        enter   \size
        stmw    %r28, \size - 16(%r1)
        .endm

        .macro  restore_regs size
        lmw     %r28, \size - 16(%r1)
        leave   \size
        .endm

        # f2 = the tolerance in radians (90 + sa+0xA0 degrees)
        .macro  tolerance
        lwz     %r0, 0xA0(%r29)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 0x1C(%r1)
        stw     %r3, 0x18(%r1)
        lfd     %f2, 0x18(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f0, NINETY(%r2)
        fadds   %f2, %f0, %f2
        lfs     %f0, DEG(%r2)
        fmuls   %f2, %f0, %f2
        .endm

        # a contact of \bits with its normal at fp+\normal ends the leg
        # when steeper than the tolerance
        .macro  contact bits, normal
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, \bits
        beq     85f
        addi    %r3, %r31, \normal
        addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        tolerance
        fcmpo   %cr0, %f1, %f2
        ble     85f
        mr      %r3, %r30
        bl      ftZv_SpecialHi_MotionChangeUpdateVel_Unk1
85:
        .endm

start:
ftZv_SpecialHiStart1_Anim:
        leg_anim ftZv_SpecialHi_MotionChangeUpdateVel_Unk0, SIX, THREE
        pad_to  0x801262B4
ftZv_SpecialAirHiStart1_Anim:
        leg_anim ftZv_SpecialHi_MotionChangeUpdateVel_Unk1, TEN, FIVE

        pad_to  0x80126614
ftZv_SpecialHiStart1_Coll:
        save_regs 80
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        addi    %r4, %r29, 0xE0
        bl      ft_80082888
        cmpwi   %r3, 0
        beq     5f
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x2D4(%r31)
        tilt_and_scale 0x28
        lwz     %r0, 0x824(%r31)
        andi.   %r3, %r0, 0x3F
        bne     1f
        andi.   %r0, %r0, 0xFC0
        beq     9f
1:      mr      %r3, %r30
        bl      ftZv_SpecialHi_MotionChangeUpdateVel_Unk0
        b       9f
5:      lwz     %r0, 0x824(%r31)
        andi.   %r3, %r0, 0x3F
        bne     6f
        andi.   %r0, %r0, 0xFC0
        bne     6f
        mr      %r3, %r30
        bl      ftZv_SpecialHi_ChangeMotion_Unk02
        b       9f
6:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ftZv_SpecialHi_MotionChangeUpdateVel_Unk1
9:      restore_regs 80

        pad_to  0x801267C8
ftZv_SpecialAirHiStart1_Coll:
        save_regs 64
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0x2358(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2358(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        li      %r4, -1
        b       2f
1:      li      %r4, 1
2:      mr      %r3, %r30
        bl      ft_CheckGroundAndLedge
        cmpwi   %r3, 0
        beq     4f
        lwz     %r0, 0x2358(%r31)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 0x24(%r1)
        stw     %r3, 0x20(%r1)
        lfd     %f1, 0x20(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x88(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    0, 0, 3
        bge     3f
        mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     4f
3:      addi    %r3, %r31, 0x844
        addi    %r4, %r31, 0x80
        bl      lbVector_AngleXY
        tolerance
        fcmpo   %cr0, %f1, %f2
        ble     7f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        bl      ftZv_SpecialHi_MotionChangeUpdateVel_Unk0
        b       9f
7:      mr      %r3, %r30
        bl      ftZv_SpecialHi_ChangeMotion_Unk03
        b       9f
4:      mr      %r3, %r30
        bl      ftCliffCommon_80081298
        cmpwi   %r3, 0
        bne     9f
        contact 0x6000, 0x880
        contact 0x3F, 0x858
        contact 0xFC0, 0x86C
9:      restore_regs 64

        pad_to  0x80126AA4
ftZv_SpecialHi_ChangeMotion_Unk03:
        save_regs 64
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        mr      %r3, %r30
        li      %r4, 354
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x508A
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, ZERO(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        lwz     %r31, 0x2C(%r30)
        lwz     %r29, 0x2D4(%r31)
        tilt_and_scale 0x24
        restore_regs 64
        pad_to  0x80126C0C
