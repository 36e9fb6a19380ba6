# The magnifier camera's render callback (r3 = camera GObj) at its guest
# address: every off-screen fighter that can be magnified is drawn with the
# camera, scaled to its zoom, over a background blended from the stage's
# colours at its position, and copied into its bubble's texture.
# r31 = GObj, r30 = camera, r29 = slot, r28 = its bubble, r27 = fighter,
# r26 = x zone, r25 = y zone, r24 = the zone's corner indices, r23 = the
# constant pool, r22 = corner; f30 = x, f29 = y, f28 = fx, f27 = fy, f24 to
# f26 hold values across calls, f31 the scale.
# Locals: the blended colour at r1 + 8, the subject position at r1 + 28, the
# corner colours at r1 + 40, the camera's subject at r1 + 60, the saved box
# at r1 + 72 (right), 76 (left), 80 (bottom), 84 (top); r1 + 96 converts.

        .set    BUBBLES, 0x804A1DF4
        .set    FUNCTIONS, 0x803F9828
        .set    CORNERS, 0x803F984C
        .set    CURRENT_GOBJ, 0x804D7814
        .set    FRAME, 368
        .set    HALF, 0
        .set    ONE, 4
        .set    EIGHT, 8
        .set    EYE_Z, 12
        .set    U32_BIAS, 16

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm

        .macro  bound_L
        bl      Stage_GetCamBoundsLeftOffset
        .endm
        .macro  bound_R
        bl      Stage_GetCamBoundsRightOffset
        .endm
        .macro  bound_T
        bl      Stage_GetCamBoundsTopOffset
        .endm
        .macro  bound_B
        bl      Stage_GetCamBoundsBottomOffset
        .endm

# f0 = the sum of the bounds `first` and `second` (asked for in that order).
        .macro  bound_sum first:req, second:req
        \first
        fmr     %f26, %f1
        \second
        fadds   %f0, %f26, %f1
        .endm

# One channel (byte `at` of each corner colour) of the blend into byte `at`
# of the blended colour; weights w0..w3 in f4, f3, f5, f6 (w1 in f3).
        .macro  corner_value freg, corner, at
        lbz     %r0, 40 + 4 * \corner + \at(%r1)
        stw     %r0, 100(%r1)
        lis     %r0, 0x4330
        stw     %r0, 96(%r1)
        lfd     \freg, 96(%r1)
        lfd     %f0, U32_BIAS(%r23)
        fsubs   \freg, \freg, %f0
        .endm
        .macro  channel at
        corner_value %f7, 0, \at
        corner_value %f8, 1, \at
        corner_value %f9, 2, \at
        corner_value %f10, 3, \at
        fmuls   %f11, %f8, %f3
        fmadds  %f11, %f7, %f4, %f11
        fmadds  %f11, %f9, %f5, %f11
        fmadds  %f11, %f10, %f6, %f11
        fctiwz  %f11, %f11
        stfd    %f11, 96(%r1)
        lwz     %r0, 100(%r1)
        stb     %r0, 8 + \at(%r1)
        .endm

        .globl  ifMagnify_802FBBDC
        .text

ifMagnify_802FBBDC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -FRAME(%r1)
        stfd    %f31, FRAME - 48(%r1)
        stfd    %f30, FRAME - 56(%r1)
        stfd    %f29, FRAME - 64(%r1)
        stfd    %f28, FRAME - 72(%r1)
        stfd    %f27, FRAME - 80(%r1)
        stfd    %f26, FRAME - 88(%r1)
        stfd    %f25, FRAME - 96(%r1)
        stfd    %f24, FRAME - 104(%r1)
        stmw    %r22, FRAME - 40(%r1)
        mr      %r31, %r3
        la      %r23, pool
# Nobody is drawn until shown drawn again.
        la      %r4, BUBBLES
        li      %r0, 6
        mtctr   %r0
1:      lbz     %r0, 12(%r4)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 12(%r4)
        addi    %r4, %r4, 16
        bdnz    1b
        bl      gmVs_GetSceneController
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 0
        beq     done
        bl      ifAll_IsHUDHidden
        cmpwi   %r3, 0
        bne     done
        bl      Camera_80030130
        cmpwi   %r3, 0
        bne     done
        lwz     %r30, 0x28(%r31)
        mr      %r3, %r30
        addi    %r4, %r1, 84
        addi    %r5, %r1, 80
        addi    %r6, %r1, 76
        addi    %r7, %r1, 72
        bl      TUL_CObjGetOrtho
        mr      %r3, %r30
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        bl      TUL_CObjEndCurrent
1:      li      %r29, 0
        la      %r28, BUBBLES

slot:
        mr      %r3, %r29
        bl      Player_GetEntity
        mr      %r27, %r3
        lbz     %r0, 12(%r28)
        rlwinm  %r0, %r0, 26, 31, 31
        cmplwi  %r27, 0
        beq     next
        cmplwi  %r0, 1
        beq     next
        mr      %r3, %r27
        bl      ftLib_IsOffscreen
        cmpwi   %r3, 0
        beq     next
        mr      %r3, %r27
        bl      ftLib_CanBeMagnified
        cmpwi   %r3, 0
        beq     next
# The box scaled by the fighter's zoom over 8.
        mr      %r3, %r27
        bl      ftLib_80086B80
        lfs     %f0, EIGHT(%r23)
        fdivs   %f31, %f1, %f0
        lfs     %f1, 84(%r1)
        fmuls   %f1, %f1, %f31
        lfs     %f2, 80(%r1)
        fmuls   %f2, %f2, %f31
        lfs     %f3, 76(%r1)
        fmuls   %f3, %f3, %f31
        lfs     %f4, 72(%r1)
        fmuls   %f4, %f4, %f31
        mr      %r3, %r30
        bl      TUL_CObjSetOrtho
# Looking along -z at the subject from z = 300.
        mr      %r3, %r27
        addi    %r4, %r1, 60
        bl      ftLib_GetCameraSubjectBonePos
        mr      %r3, %r30
        addi    %r4, %r1, 60
        bl      TUL_CObjSetInterest
        lfs     %f0, EYE_Z(%r23)
        stfs    %f0, 68(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 60
        bl      TUL_CObjSetEyePosition
        mr      %r3, %r30
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     next
        mr      %r3, %r29
        addi    %r4, %r1, 28
        bl      Player_80036978
        lfs     %f30, 28(%r1)
        lfs     %f29, 32(%r1)

# The x zone and fraction.
        bound_L
        fcmpo   %cr0, %f30, %f1
        blt     x_left
        bound_R
        fcmpo   %cr0, %f30, %f1
        bgt     x_right
        bound_sum bound_L, bound_R
        lfs     %f2, HALF(%r23)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f30, %f0
        bge     x_second
        bound_L
        fsubs   %f25, %f30, %f1
        bound_sum bound_L, bound_R
        fmr     %f26, %f0
        bound_L
        lfs     %f2, HALF(%r23)
        fmsubs  %f0, %f2, %f26, %f1
        fdivs   %f1, %f25, %f0
        li      %r26, 1
        b       x_fraction
x_second:
        bound_sum bound_L, bound_R
        lfs     %f2, HALF(%r23)
        fnmsubs %f25, %f2, %f0, %f30
        bound_R
        fmr     %f24, %f1
        bound_sum bound_L, bound_R
        lfs     %f2, HALF(%r23)
        fnmsubs %f0, %f2, %f0, %f24
        fdivs   %f1, %f25, %f0
        li      %r26, 2
x_fraction:
        lfs     %f2, ONE(%r23)
        fsubs   %f0, %f2, %f1
        fsubs   %f28, %f2, %f0
        b       y_zone
x_left:
        li      %r26, 0
        lfs     %f28, ONE(%r23)
        b       y_zone
x_right:
        li      %r26, 3
        lfs     %f28, ONE(%r23)

# The y zone and fraction.
y_zone:
        bound_T
        fcmpo   %cr0, %f29, %f1
        bgt     y_top
        bound_B
        fcmpo   %cr0, %f29, %f1
        blt     y_bottom
        bound_sum bound_T, bound_B
        lfs     %f2, HALF(%r23)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f29, %f0
        ble     y_second
        bound_T
        fsubs   %f25, %f1, %f29
        bound_T
        fmr     %f24, %f1
        bound_sum bound_T, bound_B
        lfs     %f2, HALF(%r23)
        fnmsubs %f0, %f2, %f0, %f24
        fdivs   %f1, %f25, %f0
        li      %r25, 1
        b       y_fraction
y_second:
        bound_sum bound_T, bound_B
        lfs     %f2, HALF(%r23)
        fmsubs  %f25, %f2, %f0, %f29
        bound_sum bound_T, bound_B
        fmr     %f26, %f0
        bound_B
        lfs     %f2, HALF(%r23)
        fmsubs  %f0, %f2, %f26, %f1
        fdivs   %f1, %f25, %f0
        li      %r25, 2
y_fraction:
        lfs     %f2, ONE(%r23)
        fsubs   %f0, %f2, %f1
        fsubs   %f27, %f2, %f0
        b       corners
y_top:
        li      %r25, 0
        lfs     %f27, ONE(%r23)
        b       corners
y_bottom:
        li      %r25, 3
        lfs     %f27, ONE(%r23)

# The zone's four corner colours from the stage's colour functions.
corners:
        la      %r24, CORNERS
        slwi    %r0, %r25, 4
        add     %r24, %r24, %r0
        slwi    %r0, %r26, 2
        add     %r24, %r24, %r0
        li      %r22, 0
1:      lbzx    %r0, %r24, %r22
        la      %r4, FUNCTIONS
        slwi    %r0, %r0, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        bctrl
        lwz     %r0, 0(%r3)
        addi    %r4, %r1, 40
        slwi    %r5, %r22, 2
        stwx    %r0, %r4, %r5
        addi    %r22, %r22, 1
        cmpwi   %r22, 4
        blt     1b

# Weights and the four channels, alpha first.
        lfs     %f0, ONE(%r23)
        fsubs   %f1, %f0, %f27
        fsubs   %f2, %f0, %f28
        fmuls   %f3, %f28, %f1
        fmuls   %f4, %f2, %f1
        fmuls   %f5, %f2, %f27
        fmuls   %f6, %f28, %f27
        channel 3
        channel 0
        channel 1
        channel 2
        lbz     %r3, 8(%r1)
        lbz     %r4, 9(%r1)
        lbz     %r5, 10(%r1)
        lbz     %r6, 11(%r1)
        bl      TUL_SetEraseColor
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      TUL_CObjEraseScreen

# The fighter in its three passes, then its picture into the bubble.
        lis     %r4, CURRENT_GOBJ@ha
        stw     %r27, CURRENT_GOBJ@l(%r4)
        mr      %r3, %r27
        li      %r4, 0
        bl      ftDrawCommon_80080C28
        mr      %r3, %r27
        li      %r4, 1
        bl      ftDrawCommon_80080C28
        mr      %r3, %r27
        li      %r4, 2
        bl      ftDrawCommon_80080C28
        li      %r0, 0
        lis     %r4, CURRENT_GOBJ@ha
        stw     %r0, CURRENT_GOBJ@l(%r4)
        lwz     %r3, 8(%r28)
        li      %r4, 0
        li      %r5, 0
        li      %r6, 1
        bl      lb_800122C8
        bl      TUL_CObjEndCurrent
        lbz     %r0, 12(%r28)
        ori     %r0, %r0, 0x80
        stb     %r0, 12(%r28)
next:
        addi    %r29, %r29, 1
        addi    %r28, %r28, 16
        cmpwi   %r29, 6
        blt     slot

        lfs     %f1, 84(%r1)
        lfs     %f2, 80(%r1)
        lfs     %f3, 76(%r1)
        lfs     %f4, 72(%r1)
        mr      %r3, %r30
        bl      TUL_CObjSetOrtho
done:
        lmw     %r22, FRAME - 40(%r1)
        lfd     %f24, FRAME - 104(%r1)
        lfd     %f25, FRAME - 96(%r1)
        lfd     %f26, FRAME - 88(%r1)
        lfd     %f27, FRAME - 80(%r1)
        lfd     %f28, FRAME - 72(%r1)
        lfd     %f29, FRAME - 64(%r1)
        lfd     %f30, FRAME - 56(%r1)
        lfd     %f31, FRAME - 48(%r1)
        lwz     %r0, FRAME + 4(%r1)
        mtlr    %r0
        addi    %r1, %r1, FRAME
        blr

        .balign 8
pool:   .float  0.5, 1.0, 8.0, 300.0
        .long   0x43300000, 0
