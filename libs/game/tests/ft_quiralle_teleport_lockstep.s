# Quiralle's teleport: the two travel starts, the air end's physics and the
# two end states at their guest addresses, written from their steps. Callees
# are host stand-ins; the constants lie in the small data where the tests put
# them.
        .globl  ftQr_SpecialHi_8013A058, ftQr_SpecialHi_8013A244, ftQr_SpecialAirHi_Phys
        .globl  ftQr_SpecialHi_8013A6A8, ftQr_SpecialHi_8013A764
        .text
        .set    BASE, 0x8013A058
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    THOUSANDTH, -0x5FF8
        .set    HALFPI, -0x5FF4
        .set    TRAVELFRAME, -0x5FF0
        .set    TEN, -0x5FEC
        .set    HALF, -0x5FE8
        .set    THREE, -0x5FE0
        .include "sub24d_guest.inc"

        # f31 = the stick magnitude, at most 1.0, from the stick of the
        # record in r31; f0 to f5 scratch
        .macro  magnitude
        lfs     %f0, 0x620(%r31)
        lfs     %f1, 0x624(%r31)
        fmuls   %f2, %f0, %f0
        fmuls   %f3, %f1, %f1
        fadds   %f0, %f2, %f3
        lfs     %f4, ZERO(%r2)
        fcmpo   %cr0, %f0, %f4
        ble     101f
        frsqrte %f1, %f0
        lfd     %f2, HALF(%r2)
        lfd     %f3, THREE(%r2)
        .rept   3
        fmul    %f4, %f1, %f1
        fmul    %f5, %f2, %f1
        fnmsub  %f4, %f0, %f4, %f3
        fmul    %f1, %f5, %f4
        .endr
        fmul    %f0, %f0, %f1
        frsp    %f0, %f0
101:    lfs     %f2, ONE(%r2)
        fcmpo   %cr0, %f0, %f2
        ble     102f
        fmr     %f0, %f2
102:    fmr     %f31, %f0
        .endm

        # f0 = attrs+0x54 x M + attrs+0x58, attrs read afresh into r4
        .macro  speed
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x54(%r4)
        lfs     %f2, 0x58(%r4)
        fmadds  %f0, %f0, %f31, %f2
        .endm

        # the travel state \state held at frame 35, then the travel set-up
        .macro  travel state
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, TRAVELFRAME(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        lfs     %f1, ZERO(%r2)
        bl      ftAnim_SetAnimRate
        lwz     %r31, 0x2C(%r30)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0x48(%r4)
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        lbz     %r0, 0x2223(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2223(%r31)
        mr      %r3, %r30
        li      %r4, 2
        bl      ftColl_8007B62C
        lbz     %r0, 0x221E(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r31)
        .endm

        # the travel starts' frame: f30, f31, r30 and r31 saved at its top,
        # above the stick vector at r1+0x3C
        .macro  open96
        enter   96
        stfd    %f31, 0x58(%r1)
        stfd    %f30, 0x50(%r1)
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close96
        lwz     %r30, 0x48(%r1)
        lwz     %r31, 0x4C(%r1)
        lfd     %f30, 0x50(%r1)
        lfd     %f31, 0x58(%r1)
        leave   96
        .endm

start:
ftQr_SpecialHi_8013A058:
        open96
        lwz     %r4, 0x2D4(%r31)
        magnitude
        lfs     %f2, 0x50(%r4)
        fcmpo   %cr0, %f2, %f31
        bgt     8f
        lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x40(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r1)
        addi    %r3, %r31, 0x844
        addi    %r4, %r1, 0x3C
        bl      lbVector_AngleXY
        lfs     %f0, HALFPI(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     8f
        mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        fmr     %f30, %f1
        lfs     %f0, 0x3C(%r1)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x40(%r1)
        stfs    %f0, 0x2348(%r31)
        fmr     %f1, %f30
        bl      cosf
        speed
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
        travel  350
        b       9f
8:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ftQr_SpecialHi_8013A244
9:      close96

        pad_to  0x8013A244
ftQr_SpecialHi_8013A244:
        open96
        lwz     %r4, 0x2D4(%r31)
        magnitude
        lfs     %f2, 0x50(%r4)
        fcmpo   %cr0, %f31, %f2
        ble     2f
        lfs     %f0, 0x620(%r31)
        fabs    %f0, %f0
        lfs     %f1, THOUSANDTH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
1:      lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        fmr     %f30, %f1
        lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x2348(%r31)
        b       3f
2:      mr      %r3, %r31
        bl      ftCommon_8007DA24
        lfs     %f30, HALFPI(%r2)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2344(%r31)
        lfs     %f31, ONE(%r2)
        stfs    %f31, 0x2348(%r31)
3:      fmr     %f1, %f30
        bl      cosf
        speed
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        fmr     %f1, %f30
        bl      sinf
        speed
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        travel  353
        close96

        pad_to  0x8013A50C
ftQr_SpecialAirHi_Phys:
        enter   32
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCommon_FallBasic
        lfs     %f0, 0x5C(%r30)
        lfs     %f1, 0x17C(%r31)
        fmuls   %f1, %f0, %f1
        mr      %r3, %r31
        bl      ftCommon_ClampSelfVelX
        b       2f
1:      lfs     %f1, 0x84(%r31)
        lfs     %f0, TEN(%r2)
        fdivs   %f0, %f1, %f0
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelAir
2:      lwz     %r30, 0x18(%r1)
        lwz     %r31, 0x1C(%r1)
        leave   32

        # the end state \state with the travel's velocities saved and cleared
        .macro  end_state state
        enter   40
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        stw     %r29, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r31, 0x2C(%r30)
        lfs     %f0, 0x80(%r31)
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, 0x84(%r31)
        stfs    %f0, 0x2354(%r31)
        lfs     %f0, 0xEC(%r31)
        stfs    %f0, 0x2358(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        stfs    %f0, 0xEC(%r31)
        lbz     %r0, 0x221E(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x221E(%r31)
        lis     %r3, 0x8013979C@ha
        addi    %r3, %r3, 0x8013979C@l
        stw     %r3, 0x21BC(%r31)
        .endm

        .macro  scaled from, to
        lfs     %f0, \from(%r31)
        lfs     %f1, 0x64(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \to(%r31)
        .endm

        .macro  close40
        lwz     %r29, 0x1C(%r1)
        lwz     %r30, 0x20(%r1)
        lwz     %r31, 0x24(%r1)
        leave   40
        .endm

        pad_to  0x8013A6A8
ftQr_SpecialHi_8013A6A8:
        end_state 351
        scaled  0x2358, 0xEC
        close40

        pad_to  0x8013A764
ftQr_SpecialHi_8013A764:
        end_state 354
        scaled  0x2350, 0x80
        scaled  0x2354, 0x84
        close40
