# The debug camera's stick handler (free camera), orbit, free zoom and pan
# of two points, written from their steps: single-precision operations in
# the order the steps give, the same calls with the same frame addresses.
# Constants come from a pool at 0x80B80000 (r28 or r12 holds its address):
# +0 0.0, +4 1.0, +8 57.29578, +12 2.0, +16 179.0, +20 0.017453292,
# +24 0.05, +28 0.03, +32 0.2.

        .set    POOL, 0x80B8

# The pan step of the camera at +0x28 of `object` into `step`: 3 % of the
# visible height at the eye distance (r28 = the pool; f29 is the distance).
        .macro  pan_step object, step
        lwz     %r3, 0x28(\object)
        bl      TUL_CObjGetEyeDistance
        fmr     %f29, %f1
        lwz     %r3, 0x28(\object)
        bl      TUL_CObjGetFov
        lfs     %f0, 20(%r28)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 12(%r28)
        fdivs   %f1, %f1, %f0
        bl      tanf
        fmuls   %f1, %f29, %f1
        lfs     %f0, 12(%r28)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 28(%r28)
        fmuls   \step, %f0, %f1
        .endm

# The zoom of the point `eye` along the view from `interest` by y in f31,
# for the camera at +0x28 of `object`; view at sp+0x14.
        .macro  zoom_points object, eye, interest
        lwz     %r3, 0x28(\object)
        addi    %r4, %r1, 0x14
        bl      TUL_CObjGetEyeVector
        lwz     %r3, 0x28(\object)
        bl      TUL_CObjGetEyeDistance
        lis     %r12, POOL
        lfs     %f2, 24(%r12)
        lfs     %f3, 4(%r12)
        fnmsubs %f0, %f2, %f31, %f3
        fmuls   %f1, %f1, %f0
        addi    %r3, %r1, 0x14
        mr      %r4, %r3
        bl      PSVECScale
        lis     %r3, \interest@ha
        addi    %r3, %r3, \interest@l
        addi    %r4, %r1, 0x14
        addi    %r5, %r3, \eye - \interest
        bl      PSVECSubtract
        .endm

# Moves the points at `first`, then `second`, along the camera's `vector`
# scaled by the factor that the one or two instructions given leave in f1
# (pan vector at sp+0x18).
        .macro  pan_points object, vector, first, second, factor, factor2
        lwz     %r3, 0x28(\object)
        addi    %r4, %r1, 0x18
        bl      \vector
        \factor
        .ifnb   \factor2
        \factor2
        .endif
        addi    %r3, %r1, 0x18
        mr      %r4, %r3
        bl      PSVECScale
        mr      %r3, \first
        addi    %r4, %r1, 0x18
        mr      %r5, \first
        bl      PSVECAdd
        mr      %r3, \second
        addi    %r4, %r1, 0x18
        mr      %r5, \second
        bl      PSVECAdd
        .endm

# With x in f31 and y in f30: the pan of the points at `first` and `second`
# by `step` along the left vector when x is nonzero, then along the up
# vector (by -step) when y is nonzero.
        .macro  pan_moves object, step, first, second
        lfs     %f0, 0(%r28)
        fcmpu   %cr0, %f31, %f0
        beq     8f
        pan_points \object, TUL_CObjGetLeftVector, \first, \second, "fmuls %f1, \step, %f31"
8:      lfs     %f0, 0(%r28)
        fcmpu   %cr0, %f30, %f0
        beq     9f
        pan_points \object, TUL_CObjGetUpVector, \first, \second, "fneg %f0, \step", "fmuls %f1, %f0, %f30"
9:
        .endm

# The C-stick of port r4 (low byte) in f1 and f2, a magnitude below 0.2
# made 0.0, and the port's held buttons in r6.
        .macro  stick_values
        clrlwi  %r4, %r4, 24
        mulli   %r4, %r4, 68
        lis     %r5, 0x804C
        addi    %r5, %r5, 0x1FAC
        add     %r5, %r5, %r4
        lfs     %f1, 0x28(%r5)
        lfs     %f2, 0x2C(%r5)
        lwz     %r6, 0(%r5)
        lis     %r12, POOL
        lfs     %f0, 32(%r12)
        lfs     %f3, 0(%r12)
        fabs    %f4, %f1
        fcmpo   %cr0, %f4, %f0
        bge     1f
        fmr     %f1, %f3
1:      fabs    %f4, %f2
        fcmpo   %cr0, %f4, %f0
        bge     1f
        fmr     %f2, %f3
1:
        .endm

        .globl  fn_802277E8, fn_80227904, fn_802279E8, fn_80227CAC, fn_80227EB0

# r3 = camera object, r4 = port (low byte): the follow camera's handler.
        .section .t_stick7, "ax"
fn_802277E8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stfd    %f30, 0x40(%r1)
        stmw    %r29, 0x34(%r1)
        mr      %r31, %r3
        stick_values
        fmr     %f31, %f1
        fmr     %f30, %f2
        mr      %r29, %r6
        bl      Camera_8003019C
        mr      %r4, %r3
        mr      %r3, %r31
        andi.   %r0, %r29, 1
        beq     1f
        fmr     %f1, %f30
        bl      fn_80227D38
        b       3f
1:      andi.   %r0, %r29, 2
        beq     2f
        fneg    %f1, %f31
        fneg    %f2, %f30
        bl      fn_80228124
        b       3f
2:      fmr     %f1, %f31
        fmr     %f2, %f30
        bl      fn_80227BA8
3:      lmw     %r29, 0x34(%r1)
        lfd     %f31, 0x48(%r1)
        lfd     %f30, 0x40(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

# r3 = camera object, r4 = port (low byte).
        .section .t_stick8, "ax"
fn_80227904:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        stick_values
        andi.   %r0, %r6, 1
        beq     1f
        fmr     %f1, %f2
        bl      fn_80227CAC
        b       3f
1:      andi.   %r0, %r6, 2
        beq     2f
        fneg    %f1, %f1
        fneg    %f2, %f2
        bl      fn_80227FE0
        b       3f
2:      bl      fn_80227B64
3:      li      %r0, 60
        lis     %r3, 0x804D
        stb     %r0, 0x6B5C(%r3)
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 = camera object, r4 = eye, r5 = interest, f1 = x, f2 = y.
        .section .t_orbit, "ax"
fn_802279E8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 0x08(%r1)
        stfd    %f30, 0x10(%r1)
        stfd    %f29, 0x18(%r1)
        stfd    %f28, 0x20(%r1)
        stmw    %r28, 0x28(%r1)
        lis     %r28, POOL
        lfs     %f0, 0(%r28)
        fmr     %f31, %f1
        fmr     %f30, %f2
        fcmpu   %cr0, %f31, %f0
        bne     1f
        fcmpu   %cr0, %f30, %f0
        beq     .Lorbit_end
1:      mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        stfs    %f0, 0x88(%r1)
        lfs     %f1, 4(%r28)
        stfs    %f1, 0x8C(%r1)
        stfs    %f0, 0x90(%r1)
        lwz     %r3, 0x28(%r31)
        addi    %r4, %r1, 0x7C
        bl      TUL_CObjGetEyeVector
        addi    %r3, %r1, 0x7C
        addi    %r4, %r1, 0x88
        bl      PSVECDotProduct
        bl      acosf
        lfs     %f0, 8(%r28)
        fmuls   %f3, %f1, %f0
        lfs     %f0, 12(%r28)
        fmuls   %f29, %f0, %f30
        fadds   %f4, %f3, %f29
        lfs     %f0, 16(%r28)
        fcmpo   %cr0, %f4, %f0
        ble     1f
        fsubs   %f29, %f0, %f3
1:      fadds   %f4, %f3, %f29
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f4, %f0
        bge     1f
        fsubs   %f29, %f0, %f3
1:      addi    %r3, %r1, 0x88
        addi    %r4, %r1, 0x7C
        addi    %r5, %r1, 0x70
        bl      PSVECCrossProduct
        addi    %r3, %r1, 0x70
        mr      %r4, %r3
        bl      PSVECNormalize
        lfs     %f0, 20(%r28)
        fmuls   %f1, %f29, %f0
        addi    %r3, %r1, 0x40
        addi    %r4, %r1, 0x70
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, 0x40
        addi    %r4, %r1, 0x7C
        mr      %r5, %r4
        bl      PSMTXMultVec
        lwz     %r3, 0x28(%r31)
        bl      TUL_CObjGetEyeDistance
        fmr     %f28, %f1
        lfs     %f0, 12(%r28)
        fmuls   %f1, %f0, %f31
        lfs     %f0, 20(%r28)
        fmuls   %f1, %f1, %f0
        addi    %r3, %r1, 0x40
        addi    %r4, %r1, 0x88
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, 0x40
        addi    %r4, %r1, 0x7C
        mr      %r5, %r4
        bl      PSMTXMultVec
        addi    %r3, %r1, 0x7C
        mr      %r4, %r3
        fmr     %f1, %f28
        bl      PSVECScale
        mr      %r3, %r29
        addi    %r4, %r1, 0x7C
        mr      %r5, %r30
        bl      PSVECSubtract
.Lorbit_end:
        lmw     %r28, 0x28(%r1)
        lfd     %f31, 0x08(%r1)
        lfd     %f30, 0x10(%r1)
        lfd     %f29, 0x18(%r1)
        lfd     %f28, 0x20(%r1)
        lwz     %r0, 156(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr

# r3 = camera object, f1 = y: the free eye moves along the view.
        .section .t_free_zoom, "ax"
fn_80227CAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 0x28(%r1)
        stw     %r31, 0x24(%r1)
        lis     %r12, POOL
        lfs     %f0, 0(%r12)
        fmr     %f31, %f1
        fcmpu   %cr0, %f31, %f0
        beq     1f
        mr      %r31, %r3
        zoom_points %r31, 0x8045304C, 0x80453040
1:      lwz     %r0, 52(%r1)
        lfd     %f31, 0x28(%r1)
        lwz     %r31, 0x24(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

# r3 = camera object, r4 = point A, r5 = point B, f1 = x, f2 = y.
        .section .t_pan, "ax"
fn_80227EB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 0x50(%r1)
        stfd    %f30, 0x48(%r1)
        stfd    %f29, 0x40(%r1)
        stmw    %r28, 0x30(%r1)
        lis     %r28, POOL
        fmr     %f31, %f1
        fmr     %f30, %f2
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        pan_step %r31, %f29
        pan_moves %r31, %f29, %r29, %r30
2:      lmw     %r28, 0x30(%r1)
        lfd     %f31, 0x50(%r1)
        lfd     %f30, 0x48(%r1)
        lfd     %f29, 0x40(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

# The follow camera's rebuild of the world points from the offsets and the
# subject at r30, through a frame copy at sp+0x24; r31 = 0x80453004.
        .macro  rebuild
        lwz     %r0, 0x08(%r31)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0x0C(%r31)
        stw     %r0, 0x28(%r1)
        lwz     %r0, 0x10(%r31)
        stw     %r0, 0x2C(%r1)
        addi    %r3, %r1, 0x24
        mr      %r4, %r30
        bl      lbVector_Add
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x20(%r31)
        lwz     %r0, 0x28(%r1)
        stw     %r0, 0x24(%r31)
        lwz     %r0, 0x2C(%r1)
        stw     %r0, 0x28(%r31)
        lwz     %r0, 0x14(%r31)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0x18(%r31)
        stw     %r0, 0x28(%r1)
        lwz     %r0, 0x1C(%r31)
        stw     %r0, 0x2C(%r1)
        addi    %r3, %r1, 0x24
        mr      %r4, %r30
        bl      lbVector_Add
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0x2C(%r31)
        lwz     %r0, 0x28(%r1)
        stw     %r0, 0x30(%r31)
        lwz     %r0, 0x2C(%r1)
        stw     %r0, 0x34(%r31)
        .endm


        .globl  fn_80227BA8, fn_80227D38, fn_80228124

# r3 = camera object, r4 = subject, f1 = x, f2 = y.
        .section .t_follow_orbit, "ax"
fn_80227BA8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r30, 0x30(%r1)
        mr      %r30, %r4
        cmplwi  %r30, 0
        bne     2f
        lis     %r12, POOL
        lfs     %f0, 0(%r12)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        fcmpu   %cr0, %f2, %f0
        beq     3f
1:      lis     %r4, 0x8045
        addi    %r4, %r4, 0x304C
        addi    %r5, %r4, -12
        bl      fn_802279E8
        b       3f
2:      lis     %r4, 0x8045
        addi    %r4, %r4, 0x3018
        addi    %r5, %r4, -12
        bl      fn_802279E8
        lis     %r31, 0x8045
        addi    %r31, %r31, 0x3004
        rebuild
3:      lmw     %r30, 0x30(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

# r3 = camera object, r4 = subject, f1 = y.
        .section .t_follow_zoom, "ax"
fn_80227D38:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stfd    %f31, 0x58(%r1)
        stmw    %r29, 0x4C(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        lis     %r12, POOL
        lfs     %f0, 0(%r12)
        cmplwi  %r30, 0
        bne     2f
        fcmpu   %cr0, %f31, %f0
        beq     3f
        zoom_points %r29, 0x8045304C, 0x80453040
        b       3f
2:      fcmpu   %cr0, %f31, %f0
        beq     1f
        zoom_points %r29, 0x80453018, 0x8045300C
1:      lis     %r31, 0x8045
        addi    %r31, %r31, 0x3004
        rebuild
3:      lmw     %r29, 0x4C(%r1)
        lfd     %f31, 0x58(%r1)
        lwz     %r0, 100(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr

# r3 = camera object, r4 = subject, f1 = x, f2 = y.
        .section .t_follow_pan, "ax"
fn_80228124:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 0x78(%r1)
        stfd    %f30, 0x70(%r1)
        stfd    %f29, 0x68(%r1)
        stfd    %f28, 0x60(%r1)
        stmw    %r26, 0x40(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        fmr     %f30, %f2
        lis     %r28, POOL
        lfs     %f0, 0(%r28)
        cmplwi  %r30, 0
        bne     2f
        fcmpu   %cr0, %f31, %f0
        bne     1f
        fcmpu   %cr0, %f30, %f0
        beq     4f
1:      lis     %r4, 0x8045
        addi    %r4, %r4, 0x304C
        addi    %r5, %r4, -12
        bl      fn_80227EB0
        b       4f
2:      pan_step %r29, %f28
        lis     %r31, 0x8045
        addi    %r31, %r31, 0x3004
        addi    %r26, %r31, 0x08
        addi    %r27, %r31, 0x14
        pan_moves %r29, %f28, %r26, %r27
3:      rebuild
4:      lmw     %r26, 0x40(%r1)
        lfd     %f31, 0x78(%r1)
        lfd     %f30, 0x70(%r1)
        lfd     %f29, 0x68(%r1)
        lfd     %f28, 0x60(%r1)
        lwz     %r0, 132(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr

# The information window: r30 = 0x804D0000 (the window word +0x6B58, the
# timer +0x6B5C, the switch +0x6B5D); pool +36 99999.0, +40 -99999.0.
        .macro  window call
        lwz     %r3, 0x6B58(%r30)
        bl      \call
        .endm
# A coordinate at sp+off as an integer in reg: -1 beyond +-99999.0, else
# truncated (f2, f3 hold the two limits).
        .macro  coordinate reg, off
        lfs     %f1, \off(%r1)
        fcmpo   %cr0, %f1, %f2
        bgt     1f
        fcmpo   %cr0, %f1, %f3
        blt     1f
        fctiwz  %f0, %f1
        stfd    %f0, 0x08(%r1)
        lwz     \reg, 0x0C(%r1)
        b       2f
1:      li      \reg, -1
2:
        .endm
        .macro  limits
        lis     %r12, POOL
        lfs     %f2, 36(%r12)
        lfs     %f3, 40(%r12)
        .endm

        .globl  fn_80227188
        .section .t_info, "ax"
fn_80227188:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stfd    %f30, 0x40(%r1)
        stmw    %r28, 0x30(%r1)
        bl      Camera_80030A50
        mr      %r31, %r3
        lis     %r30, 0x804D
        lwz     %r0, 0x6B58(%r30)
        cmplwi  %r0, 0
        beq     .Linfo_end
        cmplwi  %r31, 0
        beq     1f
        lbz     %r0, 0x6B5D(%r30)
        cmplwi  %r0, 0
        bne     2f
1:      window  DevText_HideBackground
        window  DevText_HideText
        b       .Linfo_end
2:      lbz     %r29, 0x6B5C(%r30)
        cmplwi  %r29, 1
        bgt     .Linfo_fill
        bne     .Linfo_end
        window  DevText_HideBackground
        window  DevText_HideText
        li      %r0, 0
        stb     %r0, 0x6B5C(%r30)
        b       .Linfo_end
.Linfo_fill:
        lwz     %r28, 0x28(%r31)
        mr      %r3, %r28
        addi    %r4, %r1, 0x14
        bl      TUL_CObjGetEyePosition
        mr      %r3, %r28
        addi    %r4, %r1, 0x20
        bl      TUL_CObjGetInterest
        mr      %r3, %r28
        bl      TUL_CObjGetFov
        fmr     %f31, %f1
        lfs     %f1, 0x24(%r1)
        lfs     %f0, 0x18(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x28(%r1)
        lfs     %f0, 0x1C(%r1)
        fsubs   %f2, %f2, %f0
        fneg    %f2, %f2
        bl      atan2f
        lis     %r12, POOL
        lfs     %f0, 8(%r12)
        fmuls   %f30, %f1, %f0
        window  DevText_Erase
        lwz     %r3, 0x6B58(%r30)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        limits
        coordinate %r5, 0x14
        coordinate %r6, 0x18
        coordinate %r7, 0x1C
        lwz     %r3, 0x6B58(%r30)
        lis     %r4, 0x803EAD10@ha
        addi    %r4, %r4, 0x803EAD10@l
        crclr   6
        bl      DevText_Printf
        lwz     %r3, 0x6B58(%r30)
        li      %r4, 0
        li      %r5, 1
        bl      DevText_SetCursorXY
        limits
        coordinate %r5, 0x20
        coordinate %r6, 0x24
        coordinate %r7, 0x28
        lwz     %r3, 0x6B58(%r30)
        lis     %r4, 0x803EAD20@ha
        addi    %r4, %r4, 0x803EAD20@l
        crclr   6
        bl      DevText_Printf
        lwz     %r3, 0x6B58(%r30)
        li      %r4, 0
        li      %r5, 2
        bl      DevText_SetCursorXY
        fctiwz  %f0, %f31
        stfd    %f0, 0x08(%r1)
        lwz     %r5, 0x0C(%r1)
        fctiwz  %f0, %f30
        stfd    %f0, 0x08(%r1)
        lwz     %r6, 0x0C(%r1)
        lwz     %r3, 0x6B58(%r30)
        lis     %r4, 0x803EAD30@ha
        addi    %r4, %r4, 0x803EAD30@l
        crclr   6
        bl      DevText_Printf
        window  DevText_ShowBackground
        window  DevText_ShowText
        addi    %r0, %r29, -1
        stb     %r0, 0x6B5C(%r30)
.Linfo_end:
        lmw     %r28, 0x30(%r1)
        lfd     %f31, 0x48(%r1)
        lfd     %f30, 0x40(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

# r3 = camera object, f1 = x, f2 = y: the free interest, then the free eye.
        .globl  fn_80227FE0
        .section .t_free_pan, "ax"
fn_80227FE0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 0x48(%r1)
        stfd    %f30, 0x40(%r1)
        stfd    %f29, 0x38(%r1)
        stmw    %r28, 0x28(%r1)
        lis     %r28, POOL
        fmr     %f31, %f1
        fmr     %f30, %f2
        mr      %r31, %r3
        lfs     %f0, 0(%r28)
        fcmpu   %cr0, %f31, %f0
        bne     1f
        fcmpu   %cr0, %f30, %f0
        beq     3f
1:      lis     %r29, 0x8045
        addi    %r29, %r29, 0x3040
        addi    %r30, %r29, 12
        pan_step %r31, %f29
        pan_moves %r31, %f29, %r29, %r30
3:      lmw     %r28, 0x28(%r1)
        lfd     %f31, 0x48(%r1)
        lfd     %f30, 0x40(%r1)
        lfd     %f29, 0x38(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
