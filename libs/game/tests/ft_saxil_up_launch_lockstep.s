# Saxil's two up-special launches at their guest addresses, written from
# their steps, with the guest's inline square root and the shared travel
# set-up; callees are host stand-ins.
        .globl  ftSx_SpecialHi_Enter, ftSx_SpecialAirHi_Enter
        .text
        .set    BASE, 0x80145990
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    THOUSANDTH, -0x6FF8
        .set    HALFPI, -0x6FF4
        .set    K35, -0x6FF0
        .set    K_HALF, -0x6FE8
        .set    K_THREE, -0x6FE0
        .include "sub24d_guest.inc"

        # The ground launch keeps no f30: its saves stay above the Vec3 it
        # keeps at r1+0x3C.
        .macro  open f30=1
        enter   96
        stfd    %f31, 88(%r1)
        .if \f30
        stfd    %f30, 80(%r1)
        stmw    %r29, 68(%r1)
        .else
        stmw    %r29, 76(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        .endm

        .macro  close f30=1
        .if \f30
        lmw     %r29, 68(%r1)
        lfd     %f30, 80(%r1)
        .else
        lmw     %r29, 76(%r1)
        .endif
        lfd     %f31, 88(%r1)
        leave   96
        .endm

        # f31 = the stick magnitude, at most 1.0
        .macro  magnitude
        lfs     %f1, 0x620(%r31)
        lfs     %f2, 0x624(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        lfs     %f0, K0(%r2)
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
90:     lfs     %f0, K1(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     92f
        fmr     %f1, %f0
92:     fmr     %f31, %f1
        .endm

        # the travel: frame 35 held, then the set-up both launches share
        .macro  travel state
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, K35(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        lfs     %f1, K0(%r2)
        bl      ftAnim_SetAnimRate
        lwz     %r0, 0x50(%r29)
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
        mr      %r3, %r31
        lis     %r4, 3
        addi    %r4, %r4, 0x0DA1
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        .endm

start:
ftSx_SpecialHi_Enter:
        open    0
        magnitude
        lfs     %f0, 0x58(%r29)
        fcmpo   %cr0, %f31, %f0
        blt     6f
        lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x40(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x44(%r1)
        addi    %r3, %r31, 0x844
        addi    %r4, %r1, 0x3C
        bl      lbVector_AngleXY
        lfs     %f0, HALFPI(%r2)
        fcmpo   %cr0, %f1, %f0
        blt     6f
        mr      %r3, %r30
        bl      ftCo_8009A134
        cmpwi   %r3, 0
        bne     6f
        mr      %r3, %r31
        bl      ftCommon_UpdateFacing
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        fmuls   %f2, %f0, %f2
        bl      atan2f
        lfs     %f0, 0x3C(%r1)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x40(%r1)
        stfs    %f0, 0x2348(%r31)
        frsp    %f1, %f1
        bl      cosf
        lfs     %f0, 0x5C(%r29)
        lfs     %f2, 0x60(%r29)
        fmadds  %f0, %f0, %f31, %f2
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
        travel  354
        b       9f
6:      mr      %r3, %r31
        bl      ftCommon_8007D60C
        mr      %r3, %r30
        bl      ftSx_SpecialAirHi_Enter
9:      close   0

        pad_to  0x80145B94
ftSx_SpecialAirHi_Enter:
        open
        magnitude
        lfs     %f0, 0x58(%r29)
        fcmpo   %cr0, %f31, %f0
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
        lfs     %f0, 0x620(%r31)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, 0x624(%r31)
        stfs    %f0, 0x2348(%r31)
        b       3f
2:      mr      %r3, %r31
        bl      ftCommon_8007DA24
        lfs     %f1, HALFPI(%r2)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x2344(%r31)
        lfs     %f0, K1(%r2)
        stfs    %f0, 0x2348(%r31)
        fmr     %f31, %f0
3:      frsp    %f1, %f1
        fmr     %f30, %f1
        bl      cosf
        lfs     %f0, 0x5C(%r29)
        lfs     %f2, 0x60(%r29)
        fmadds  %f0, %f0, %f31, %f2
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
        fmr     %f1, %f30
        bl      sinf
        lfs     %f0, 0x5C(%r29)
        lfs     %f2, 0x60(%r29)
        fmadds  %f0, %f0, %f31, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        travel  357
        close

        pad_to  0x80145DB0
