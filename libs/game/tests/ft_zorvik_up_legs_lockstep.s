# Zorvik's up special leg set-ups (ground and air) and redirect decision at
# their guest addresses, written from their steps, with the guest's inline
# square root. Callees are host stand-ins; the constants lie in the small
# data where the tests put them.
        .globl  ftZv_SpecialHi_80126C0C, ftZv_SpecialHi_80126E1C, ftZv_SpecialHi_80127064
        .text
        .set    BASE, 0x80126C0C
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    P999, -0x5FF8
        .set    THOUSANDTH, -0x5FF4
        .set    HALFPI, -0x5FF0
        .set    DEG, -0x5FEC
        .set    TWELVE, -0x5FE8
        .set    THIRTEEN, -0x5FE4
        .set    K_HALF, -0x5FE0
        .set    K_THREE, -0x5FD8
        .set    SIGNED_BIAS, -0x5FD0
        .include "sub24d_guest.inc"

        # f1 = the stick magnitude of the fighter at r31 (the inline root)
        .macro  magnitude
        lfs     %f1, 0x620(%r31)
        lfs     %f2, 0x624(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     90f
        frsqrte %f9, %f1
        lfd     %f10, K_HALF(%r2)
        lfd     %f11, K_THREE(%r2)
        li      %r0, 3
        mtctr   %r0
91:     fmul    %f12, %f10, %f9
        fmul    %f13, %f9, %f9
        fnmsub  %f13, %f1, %f13, %f11
        fmul    %f9, %f12, %f13
        bdnz    91b
        fmul    %f1, %f1, %f9
        frsp    %f1, %f1
90:
        .endm

        # f31 = the magnitude, at most 0.999 (stored at sp+0x8 when clamped)
        .macro  clamped
        magnitude
        lfs     %f0, P999(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     92f
        stfs    %f0, 8(%r1)
        fmr     %f1, %f0
92:     fmr     %f31, %f1
        .endm

        .macro  opening
        enter   96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        .endm

        .macro  closing
        lfd     %f30, 64(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r31, 92(%r1)
        leave   96
        .endm

        # the ground leg keeps no angle in f30, and saves what it keeps at
        # the frame's top, above its stick vector at sp+0x3C
        .macro  opening_ground
        enter   96
        stfd    %f31, 88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        .endm

        .macro  closing_ground
        lwz     %r29, 76(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r31, 84(%r1)
        lfd     %f31, 88(%r1)
        leave   96
        .endm

        # the dash state \state at frame \frame with \flags
        .macro  dash state, flags, frame
        mr      %r3, %r29
        li      %r4, \state
        li      %r5, \flags
        li      %r6, 0
        lfs     %f1, \frame(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r29
        bl      ftAnim_8006EBA4
        .endm

        # the leg's frames and used-up jumps
        .macro  leg_counts
        lwz     %r0, 0x60(%r30)
        stw     %r0, 0x2344(%r31)
        lwz     %r0, 0x168(%r31)
        stb     %r0, 0x1968(%r31)
        .endm

        # the second leg's double state change, the first leg's single one
        .macro  leg_states state
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        beq     93f
        factor
        dash    \state, 2, TWELVE
93:     dash    \state, 0xA, THIRTEEN
        mr      %r3, %r29
        lfs     %f1, ZERO(%r2)
        bl      ftAnim_SetAnimRate
        lbz     %r0, 0x2223(%r31)
        ori     %r0, %r0, 8
        stb     %r0, 0x2223(%r31)
        lis     %r0, 0x8012
        ori     %r0, %r0, 0x5D80
        stw     %r0, 0x21F8(%r31)
        .endm

        .macro  scale_field off
        lfs     %f0, \off(%r31)
        lfs     %f2, 0x98(%r30)
        fmuls   %f0, %f0, %f2
        stfs    %f0, \off(%r31)
        .endm

start:
ftZv_SpecialHi_80126C0C:
        opening_ground
        clamped
        lfs     %f0, 0x8C(%r30)
        fcmpo   %cr0, %f31, %f0
        blt     8f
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
        fcmpo   %cr0, %f0, %f1
        bgt     8f
        mr      %r3, %r29
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lwz     %r0, 0x3C(%r1)
        stw     %r0, 0x2350(%r31)
        lwz     %r0, 0x40(%r1)
        stw     %r0, 0x2354(%r31)
        leg_counts
        lfs     %f0, 0x90(%r30)
        lfs     %f2, 0x94(%r30)
        fmadds  %f0, %f0, %f31, %f2
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, 0xEC(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xEC(%r31)
        .macro  factor
        scale_field 0xEC
        .endm
        leg_states 354
        .purgem factor
        b       9f
8:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r29
        bl      ftZv_SpecialHi_80126E1C
9:      closing_ground

        pad_to  0x80126E1C
ftZv_SpecialHi_80126E1C:
        opening
        clamped
        lfs     %f0, 0x8C(%r30)
        fcmpo   %cr0, %f31, %f0
        ble     5f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
        lfs     %f0, THOUSANDTH(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        b       3f
2:      lfs     %f0, THOUSANDTH(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
3:      lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        fmr     %f30, %f1
        lwz     %r0, 0x620(%r31)
        stw     %r0, 0x2350(%r31)
        lwz     %r0, 0x624(%r31)
        stw     %r0, 0x2354(%r31)
        b       6f
5:      mr      %r3, %r31
        bl      ftCommon_8007DA24
        lfs     %f30, HALFPI(%r2)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x2350(%r31)
        lfs     %f0, P999(%r2)
        stfs    %f0, 0x2354(%r31)
        fmr     %f31, %f0
6:      leg_counts
        frsp    %f1, %f30
        bl      cosf
        lfs     %f0, 0x90(%r30)
        lfs     %f2, 0x94(%r30)
        fmadds  %f0, %f0, %f31, %f2
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r31)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
        frsp    %f1, %f30
        bl      sinf
        lfs     %f0, 0x90(%r30)
        lfs     %f2, 0x94(%r30)
        fmadds  %f0, %f0, %f31, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        .macro  factor
        scale_field 0x80
        scale_field 0x84
        .endm
        leg_states 357
        .purgem factor
        closing

        pad_to  0x80127064
ftZv_SpecialHi_80127064:
        enter   72
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        magnitude
        lfs     %f0, 0x8C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, P999(%r2)
        stfs    %f0, 8(%r1)
        li      %r3, 0
        b       9f
1:      lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        beq     2f
        li      %r3, 0
        b       9f
2:      lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x28(%r1)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x2C(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x30(%r1)
        lfs     %f0, 0x2350(%r31)
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, 0x2354(%r31)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x24(%r1)
        addi    %r3, %r1, 0x1C
        addi    %r4, %r1, 0x28
        bl      lbVector_AngleXY
        lwz     %r0, 0xA8(%r30)
        xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 0x3C(%r1)
        stw     %r3, 0x38(%r1)
        lfd     %f2, 0x38(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f0, DEG(%r2)
        fmuls   %f2, %f0, %f2
        fcmpo   %cr0, %f1, %f2
        ble     3f
        li      %r3, 1
        b       9f
3:      li      %r3, 0
9:      lwz     %r30, 64(%r1)
        lwz     %r31, 68(%r1)
        leave   72
        pad_to  0x80127198
