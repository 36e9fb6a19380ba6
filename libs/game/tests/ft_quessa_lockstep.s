# Quessa's functions where bits decide, at their guest addresses, written
# from their steps: the float's countdown and the float fall's direction and
# start frame, the float attack's countdown and turn, the side special's
# take-off and air end, the down special's weighted draw, the parasol's
# making (its position in a stack slot the code names), the up special's
# tilt, scaled air motion and kept vertical speed, the spore's position and
# the air counter's entry and caught attack; the float's start at the top
# of a jump, the side special's ground entry and start physics, the up
# special's air entry; the dash's hit callback and physics, the air
# counter's physics; the side special's reset, the two state queries and
# the forward strong attack's draw. Callees are host stand-ins; the constants lie in
# the small data where the tests put them.
        .globl  ftQs_Float_Anim, ftQs_UpdateFloatDir, ftQs_FloatAttackAir_Anim, ftQs_SpecialSStart_Anim
        .globl  enterAirEndVorsh, pickVeg, ftQs_SpecialHi_8011D424, ftQs_SpecialHiStart_IASA
        .globl  ftQs_SpecialAirHiStart_IASA, ftQs_SpecialAirHiStart_Phys, ftQs_SpecialAirHiEnd_Phys
        .globl  onHitAccessory4, ftQs_SpecialAirN_Enter, ftQs_8011BAD8, ftQs_SpecialS_Enter
        .globl  ftQs_SpecialSStart_Phys, ftQs_SpecialAirHi_Enter, onUnkHit, doAirEnd0
        .globl  ftQs_SpecialAirSJump_Phys, ftQs_SpecialAirN_Phys, reset, ftQs_SpecialN_IsActive
        .globl  ftQs_SpecialHi_NotActive, ftQs_AttackS4_Enter
        .text
        .set    BASE, 0x8011BAD8
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    M4, -0x5FF8
        .set    P35, -0x5FF4
        .set    DEG, -0x5FF0
        .set    P25, -0x5FEC
        .set    ONE_D, -0x5FE8
        .set    PI_D, -0x5FE0
        .set    TWO_D, -0x5FD8
        .set    NINE, -0x5FD0
        .include "sub24d_guest.inc"

        .macro  change0 state
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

start:
ftQs_8011BAD8:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x4(%r4)
        cmpwi   %r0, 9
        bne     8f
        lfs     %f1, 0x84(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     8f
        lwz     %r0, 0x222C(%r4)
        cmpwi   %r0, 0
        beq     8f
        lis     %r5, 0x804D
        lwz     %r5, 0x6554(%r5)
        lfs     %f0, 0x70(%r5)
        lfs     %f1, 0x624(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     7f
        lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0xC00
        beq     8f
7:      li      %r4, 1
        bl      ftQs_8011BB6C
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x8011BC38
ftQs_Float_Anim:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2230(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, ONE(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0x2230(%r4)
1:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        bl      ftQs_UpdateFloatDir
2:      leave   8

        pad_to  0x8011BD6C
ftQs_UpdateFloatDir:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x620(%r5)
        lfs     %f0, 0x2C(%r5)
        fmuls   %f1, %f1, %f0
        lis     %r4, 0x804D
        lwz     %r4, 0x6554(%r4)
        lfs     %f0, 0x78(%r4)
        fneg    %f0, %f0
        lwz     %r6, 0x2D4(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        li      %r4, 342
        lfs     %f1, 0x0(%r6)
        b       2f
1:      li      %r4, 343
        lfs     %f1, 0x4(%r6)
2:      lfs     %f0, 0x8(%r6)
        fsubs   %f1, %f1, %f0
        li      %r5, 2
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        leave   8

        pad_to  0x8011BF88
ftQs_FloatAttackAir_Anim:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x2230(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2230(%r31)
1:      lbz     %r0, 0x2210(%r31)
        rlwinm. %r4, %r0, 0, 27, 27
        beq     2f
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
2:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     4f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        mr      %r3, %r30
        beq     3f
        bl      ftCo_Fall_Enter
        b       4f
3:      li      %r4, 0
        bl      ftQs_8011BB6C
4:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8011C1C0
ftQs_AttackS4_Enter:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2218(%r31)
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2218(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
1:      li      %r3, 3
        bl      TUL_Randi
        addi    %r4, %r3, 349
        lwz     %r0, 0x2234(%r31)
        cmpw    %r4, %r0
        beq     1b
        stw     %r4, 0x2234(%r31)
        mr      %r3, %r30
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8011C2F4
reset:
        lwz     %r4, 0x2C(%r3)
        li      %r7, 0
        lwz     %r5, 0x2D4(%r4)
        stw     %r7, 0x220C(%r4)
        stw     %r7, 0x2208(%r4)
        stw     %r7, 0x2204(%r4)
        stw     %r7, 0x2200(%r4)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x80(%r4)
        stfs    %f0, 0x6A4(%r4)
        lbz     %r6, 0x673(%r4)
        lwz     %r0, 0x30(%r5)
        cmpw    %r6, %r0
        bge     1f
        lbz     %r0, 0x2072(%r4)
        ori     %r0, %r0, 8
        stb     %r0, 0x2072(%r4)
        li      %r0, 1
        stw     %r0, 0x2340(%r4)
        blr
1:      stw     %r7, 0x2340(%r4)
        blr

        pad_to  0x8011C34C
ftQs_SpecialS_Enter:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r3, 0x8011
        ori     %r0, %r3, 0xC2F4
        stw     %r0, 0x21EC(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x34(%r4)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xEC(%r31)
        mr      %r3, %r30
        change0 354
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8011C430
doAirEnd0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221C(%r4)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     3f
        lwz     %r5, 0x20AC(%r4)
        lwz     %r5, 0x2C(%r5)
        cmpwi   %r5, 0
        beq     3f
        lwz     %r0, 0x4(%r5)
        lwz     %r6, 0x10(%r5)
        cmpwi   %r0, 9
        bne     1f
        cmpwi   %r6, 365
        beq     3f
        cmpwi   %r6, 367
        beq     3f
        b       9f
1:      cmpwi   %r0, 18
        beq     2f
        cmpwi   %r0, 26
        bne     9f
2:      cmpwi   %r6, 369
        beq     3f
        cmpwi   %r6, 371
        bne     9f
3:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x80(%r4)
        lfs     %f1, 0x84(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     4f
        stfs    %f0, 0x84(%r4)
4:      li      %r0, 1
        stw     %r0, 0x2208(%r4)
        bl      enterAirEndVorsh
9:      leave   8

        pad_to  0x8011C4F0
ftQs_SpecialSStart_Anim:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      enterEndVorsh
        b       9f
1:      mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lfs     %f0, M4(%r2)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x38(%r31)
        lfs     %f2, 0xB0(%r31)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xB0(%r31)
        lfs     %f0, P35(%r2)
        lfs     %f1, 0x38(%r31)
        lfs     %f2, 0xB4(%r31)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xB4(%r31)
        mr      %r3, %r30
        bl      enterAirJump
9:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8011C5F0
ftQs_SpecialSStart_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, 0x38(%r4)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x3C(%r4)
        fmuls   %f2, %f2, %f0
        lfs     %f3, ZERO(%r2)
        mr      %r3, %r31
        bl      ftCommon_CalcGroundAccel_AccelToVel
        mr      %r3, %r30
        bl      ftCommon_SetSelfMovementFromGroundedMovement
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8011C8CC
ftQs_SpecialAirSJump_Phys:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x54(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
1:      lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     2f
        lfs     %f1, 0x58(%r30)
        b       3f
2:      lfs     %f1, 0x50(%r30)
3:      lfs     %f2, 0x5C(%r30)
        mr      %r3, %r31
        bl      ftCommon_Fall
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8011CD30
enterAirEndVorsh:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x68(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x6C(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        li      %r4, 358
        beq     1f
        li      %r4, 359
1:      mr      %r3, %r30
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        li      %r0, 0
        stw     %r0, 0x08(%r1)
        stw     %r0, 0x0C(%r1)
        stw     %r0, 0x10(%r1)
        stw     %r0, 0x14(%r1)
        stw     %r0, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        stw     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        sth     %r0, 0x28(%r1)
        stb     %r0, 0x08(%r1)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x40(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x2C
        bl      lb_8000B1CC
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x34(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x2C
        lwz     %r5, 0x2340(%r31)
        lfs     %f1, 0x2C(%r31)
        bl      it_802BD158
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x60(%r4)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x64(%r4)
        stfs    %f0, 0x84(%r31)
2:      lis     %r0, 0x8007
        ori     %r0, %r0, 0xF7B4
        stw     %r0, 0x21F8(%r31)
        lwz     %r30, 80(%r1)
        lwz     %r31, 84(%r1)
        leave   88

        pad_to  0x8011CE48
pickVeg:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r31, 0x2D4(%r4)
        lwz     %r5, 0x10(%r31)
        li      %r3, 0
        li      %r6, 0
        mr      %r7, %r31
1:      cmpw    %r6, %r5
        bge     2f
        lwz     %r0, 0x18(%r7)
        add     %r3, %r3, %r0
        addi    %r6, %r6, 1
        addi    %r7, %r7, 8
        b       1b
2:      bl      TUL_Randi
        lwz     %r5, 0x10(%r31)
        li      %r4, 0
        li      %r6, 0
        mr      %r7, %r31
3:      cmpw    %r6, %r5
        bge     5f
        lwz     %r0, 0x18(%r7)
        add     %r4, %r4, %r0
        cmpw    %r4, %r3
        ble     4f
        lwz     %r3, 0x1C(%r7)
        b       6f
4:      addi    %r6, %r6, 1
        addi    %r7, %r7, 8
        b       3b
5:      li      %r3, 99
6:      lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x8011D424
ftQs_SpecialHi_8011D424:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     9f
        li      %r0, 103
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x6D0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lwz     %r0, 0x1974(%r31)
        cmpwi   %r0, 0
        beq     1f
        stw     %r0, 0x223C(%r31)
        lwz     %r3, 0x1974(%r31)
        bl      it_8026BB44
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B724
        mr      %r3, %r30
        lwz     %r4, 0x1974(%r31)
        li      %r5, 1
        bl      ftCommon_8007E6DC
1:      mr      %r3, %r30
        addi    %r4, %r1, 0x14
        li      %r5, 109
        lfs     %f1, 0x2C(%r31)
        bl      it_802BDA64
        stw     %r3, 0x2238(%r31)
        lwz     %r0, 0x2238(%r31)
        stw     %r0, 0x1974(%r31)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 0
        beq     9f
        lis     %r3, 0x8011
        ori     %r3, %r3, 0xB704
        stw     %r3, 0x21E8(%r31)
        stw     %r3, 0x21DC(%r31)
9:      li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lis     %r3, 0x8011
        ori     %r0, %r3, 0xD620
        stw     %r0, 0x21D4(%r31)
        ori     %r0, %r3, 0xD650
        stw     %r0, 0x21D8(%r31)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x8011D680
ftQs_SpecialHi_NotActive:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r6, 0x10(%r4)
        subi    %r5, %r6, 361
        cmplwi  %r5, 3
        ble     8f
        subi    %r5, %r6, 35
        cmplwi  %r5, 2
        ble     8f
        subi    %r5, %r6, 144
        cmplwi  %r5, 2
        ble     8f
        subi    %r5, %r6, 369
        cmplwi  %r5, 1
        ble     8f
        cmpwi   %r6, 43
        bne     7f
        lwz     %r3, 0x1974(%r4)
        bl      it_802BDC38
        b       9f
7:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x8011D7F0
ftQs_SpecialAirHi_Enter:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x84(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        mr      %r3, %r30
        change0 363
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2340(%r31)
        lbz     %r0, 0x2222(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2222(%r31)
        lwz     %r3, 0x1974(%r31)
        cmpwi   %r3, 0
        beq     2f
        bl      itGetKind
        cmpwi   %r3, 13
        bne     1f
        li      %r0, 13
        stw     %r0, 0x2340(%r31)
        b       9f
1:      lwz     %r3, 0x1974(%r31)
        bl      itGetKind
        cmpwi   %r3, 103
        bne     2f
        li      %r0, 103
        stw     %r0, 0x2340(%r31)
        b       9f
2:      lis     %r3, 0x8011
        ori     %r0, %r3, 0xD424
        stw     %r0, 0x21BC(%r31)
9:      lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        # the tilt from the stick and the turn on the script's flag
        .macro  steer size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f1, 0x620(%r31)
        fabs    %f9, %f1
        lfs     %f0, ZERO(%r2)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     3f
        lfs     %f2, 0x7C(%r30)
        fcmpo   %cr0, %f9, %f2
        ble     3f
        fsubs   %f3, %f9, %f2
        lfd     %f4, ONE_D(%r2)
        fsub    %f4, %f4, %f2
        fdiv    %f3, %f3, %f4
        lfs     %f5, 0x80(%r30)
        fmul    %f3, %f5, %f3
        frsp    %f3, %f3
        lfs     %f6, DEG(%r2)
        fmuls   %f3, %f6, %f3
        fcmpo   %cr0, %f1, %f0
        ble     2f
        fneg    %f3, %f3
2:      lfs     %f7, 0x6BC(%r31)
        fabs    %f7, %f7
        fabs    %f8, %f3
        fcmpo   %cr0, %f7, %f8
        bge     3f
        stfs    %f3, 0x6BC(%r31)
3:      lbz     %r0, 0x2210(%r31)
        rlwinm. %r4, %r0, 0, 27, 27
        beq     4f
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        lfs     %f0, 0x78(%r30)
        fcmpo   %cr0, %f9, %f0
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

        pad_to  0x8011DA30
ftQs_SpecialHiStart_IASA:
        steer   32

        pad_to  0x8011DB78
ftQs_SpecialAirHiStart_IASA:
        steer   48

        pad_to  0x8011DCF8
ftQs_SpecialAirHiStart_Phys:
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
        lfs     %f1, 0x8C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x8C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x88(%r31)
        lfs     %f1, 0x8C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x88(%r31)
        b       2f
1:      mr      %r3, %r31
        lfs     %f1, 0x88(%r30)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
2:      lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8011DFD0
ftQs_SpecialAirHiEnd_Phys:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lfs     %f0, 0x84(%r31)
        stfs    %f0, 0x1C(%r1)
        bl      ft_80085154
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x8C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r31)
        lfs     %f1, 0x8C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        lfs     %f0, 0x88(%r31)
        lfs     %f1, 0x8C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x88(%r31)
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x8011E230
onHitAccessory4:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x6D0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        lfs     %f0, 24(%r1)
        lfs     %f1, P25(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 24(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 28(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 20
        li      %r5, 111
        lfs     %f1, 0x2C(%r31)
        bl      it_802BE214
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x8011E3A8
ftQs_SpecialN_IsActive:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x10(%r4)
        subi    %r0, %r5, 365
        cmplwi  %r0, 3
        li      %r3, 1
        bgtlr
        li      %r3, 0
        blr

        pad_to  0x8011E45C
ftQs_SpecialAirN_Enter:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x94(%r4)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        mr      %r3, %r30
        change0 367
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        lfs     %f0, 0x2C(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x2340(%r31)
        lis     %r3, 0x8011
        ori     %r0, %r3, 0xE174
        stw     %r0, 0x21BC(%r31)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x8011E6AC
ftQs_SpecialAirN_Phys:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     5f
        cmpwi   %r0, 1
        bne     4f
        li      %r0, 2
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2240(%r31)
        cmpwi   %r0, 0
        bne     2f
        li      %r0, 1
        stw     %r0, 0x2240(%r31)
        lfs     %f0, 0x9C(%r30)
        b       3f
2:      lfs     %f0, ZERO(%r2)
3:      stfs    %f0, 0x84(%r31)
4:      mr      %r3, %r31
        lfs     %f1, 0xA0(%r30)
        lfs     %f2, 0xA4(%r30)
        bl      ftCommon_Fall
        b       6f
5:      mr      %r3, %r31
        bl      ftCommon_FallBasic
6:      mr      %r3, %r31
        lfs     %f1, 0x98(%r30)
        bl      ftCommon_CalcSelfAccel_Deaccel
        mr      %r3, %r29
        bl      ftColl_8007AEE0
        lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x8011EC6C
onUnkHit:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0x19AC(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        li      %r4, 366
        beq     1f
        li      %r4, 368
1:      mr      %r3, %r30
        li      %r5, 0
        lfs     %f1, NINE(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2244(%r31)
        cmpwi   %r3, 0
        beq     2f
        bl      it_802BE100
2:      lwz     %r0, 0x2244(%r31)
        cmpwi   %r0, 0
        beq     3f
        lis     %r3, 0x8011
        ori     %r0, %r3, 0xB704
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
3:      lis     %r3, 0x8011
        ori     %r0, %r3, 0xE348
        stw     %r0, 0x21D4(%r31)
        ori     %r0, %r3, 0xE378
        stw     %r0, 0x21D8(%r31)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40
