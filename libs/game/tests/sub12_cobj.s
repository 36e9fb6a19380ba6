# Camera functions as guest code at their guest addresses, written from
# their steps (the same single-precision operations in the same operand
# order, the same frames and locals), for the lockstep tests of their
# ports. Callees are linked by address. The constants that the steps give as
# values sit in a table the tests place at K = 0x804DF820 (r2 - 0x1C0); the
# constants the steps give by address are read there through r2.

        .include "sub12_guest.inc"

        .set    K_half, K + 0x00        # f64 0.5
        .set    K_three, K + 0x08       # f64 3.0
        .set    K_one_d, K + 0x10       # f64 1.0
        .set    K_tiny_d, K + 0x18      # f64 0.0001
        .set    K_flt_min, K + 0x2C     # f32 2^-126
        .set    K_deg2rad, K + 0x30     # f32 0x3C8EFA35
        .set    K_half_pi, K + 0x34     # f32 0x3FC90FDB
        .set    K_minus_half_pi, K + 0x38  # f32 0xBFC90FDB
        .set    K_zero_d, K + 0x40      # f64 0.0

        .set    D468, -0x1578           # 0x804DE468
        .set    S470, -0x1570
        .set    S474, -0x156C
        .set    S478, -0x1568
        .set    S47C, -0x1564
        .set    D480, -0x1560
        .set    D488, -0x1558
        .set    S490, -0x1550
        .set    S494, -0x154C
        .set    S498, -0x1548

        .set    VIData, 0x804C1D80
        .set    current, 0x804D765C

# f1 = the guest's inline square root of f1 (a sum of squares): not above
# zero (or NaN) stays; else the estimate, three Newton steps, x·g rounded.
        .macro  sqrtf
        lfd     %f0, K_zero_d(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     .Lsq\@
        frsqrte %f2, %f1
        lfd     %f3, K_half(%r2)
        lfd     %f4, K_three(%r2)
        .rept   3
        fmul    %f5, %f3, %f2
        fmul    %f6, %f2, %f2
        fnmsub  %f6, %f1, %f6, %f4
        fmul    %f2, %f5, %f6
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
.Lsq\@:
        .endm

# The up vector of roll 0 at \u for the unit eye direction at \v (neither
# r9 nor r12): the root of the two other squares goes to the component of
# the largest one (x when |v.y| is near 1, else y), then the remaining two.
        .macro  roll0 v, u
        lfs     %f0, 4(\v)
        fabs    %f0, %f0
        lfd     %f1, K_one_d(%r2)
        fsub    %f0, %f1, %f0
        lfd     %f1, K_tiny_d(%r2)
        fcmpo   %cr0, %f0, %f1
        li      %r9, 0
        li      %r12, 4
        lfs     %f7, 4(\v)
        lfs     %f8, 8(\v)
        blt     .Lr0s\@
        li      %r9, 4
        li      %r12, 0
        lfs     %f7, 0(\v)
.Lr0s\@:
        fmuls   %f7, %f7, %f7
        fmuls   %f8, %f8, %f8
        fadds   %f1, %f7, %f8
        sqrtf
        stfsx   %f1, \u, %r9
        lfsx    %f7, \v, %r9
        fneg    %f7, %f7
        lfsx    %f8, \u, %r9
        fdivs   %f7, %f7, %f8
        lfsx    %f9, \v, %r12
        fmuls   %f9, %f9, %f7
        stfsx   %f9, \u, %r12
        lfsx    %f7, \v, %r9
        fneg    %f7, %f7
        lfsx    %f8, \u, %r9
        fdivs   %f7, %f7, %f8
        lfs     %f9, 8(\v)
        fmuls   %f9, %f9, %f7
        stfs    %f9, 8(\u)
        .endm

# The roll \roll (a register kept across the calls) applied: M at r1+\m,
# v at r1+\v, u at r1+\u, R at r1+\r, the destination in \dst.
        .macro  roll_apply roll, m, v, u, r, dst
        addi    %r3, %r1, \m
        addi    %r4, %r1, \v
        fneg    %f1, \roll
        frsp    %f1, %f1
        bl      PSMTXRotAxisRad
        addi    %r3, %r1, \m
        addi    %r4, %r1, \u
        addi    %r5, %r1, \r
        bl      PSMTXMultVecSR
        addi    %r3, %r1, \r
        mr      %r4, \dst
        bl      PSVECNormalize
        .endm

# The word 0.0, 0.0, -1.0 (or the three given) at \base + \off.
        .macro  store3 base, off, a, b, c
        lwz     %r0, \a(%r2)
        stw     %r0, \off(\base)
        lwz     %r0, \b(%r2)
        stw     %r0, \off+4(\base)
        lwz     %r0, \c(%r2)
        stw     %r0, \off+8(\base)
        .endm

# cr0 eq when |f1| (through the word at r1+\slot) is above \limit or
# unordered with it.
        .macro  large_through slot, limit
        stfs    %f1, \slot(%r1)
        lwz     %r0, \slot(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \slot(%r1)
        lfs     %f1, \slot(%r1)
        lfs     %f0, \limit(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 3
        .endm

# --- 0x803676F8 TUL_CObjEraseScreen (frame 80) -----------------------------
        .section .t_erase, "ax"
        .globl  TUL_CObjEraseScreen
TUL_CObjEraseScreen:
        prologue 80
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stfd    %f29, 56(%r1)
        stfd    %f28, 48(%r1)
        stfd    %f27, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr.     %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        mr      %r31, %r6
        beq     9f
        cmpwi   %r29, 0
        bne     1f
        cmpwi   %r30, 0
        bne     1f
        cmpwi   %r31, 0
        beq     9f
1:      mr      %r3, %r28
        bl      TUL_CObjGetFar
        fmr     %f31, %f1
        mr      %r3, %r28
        bl      TUL_CObjGetNear
        fadds   %f0, %f1, %f31
        lfd     %f2, D468(%r2)
        fmul    %f0, %f2, %f0
        frsp    %f31, %f0               # z
        mr      %r3, %r28
        bl      TUL_CObjGetProjectionType
        cmpwi   %r3, 2
        beq     2f
        cmpwi   %r3, 3
        beq     3f
        cmpwi   %r3, 1
        bne     8f
        lfs     %f0, 0x40(%r28)
        lfs     %f1, S474(%r2)
        fmuls   %f0, %f1, %f0
        lfs     %f1, S470(%r2)
        fmuls   %f1, %f1, %f0
        bl      tanf
        fmuls   %f30, %f31, %f1         # top
        fneg    %f29, %f30              # bottom
        lfs     %f0, 0x44(%r28)
        fmuls   %f28, %f30, %f0         # right
        fneg    %f27, %f28              # left
        b       8f
2:      mr      %r3, %r28
        bl      TUL_CObjGetNear
        fdivs   %f0, %f31, %f1
        lfs     %f1, 0x4C(%r28)
        fmuls   %f28, %f0, %f1
        lfs     %f1, 0x48(%r28)
        fmuls   %f27, %f0, %f1
        lfs     %f1, 0x40(%r28)
        fmuls   %f30, %f0, %f1
        lfs     %f1, 0x44(%r28)
        fmuls   %f29, %f0, %f1
        b       8f
3:      lfs     %f28, 0x4C(%r28)
        lfs     %f27, 0x48(%r28)
        lfs     %f30, 0x40(%r28)
        lfs     %f29, 0x44(%r28)
8:      fmr     %f1, %f30
        fmr     %f2, %f29
        fmr     %f3, %f27
        fmr     %f4, %f28
        fneg    %f5, %f31
        mr      %r3, %r29
        mr      %r4, %r30
        mr      %r5, %r31
        bl      TUL_EraseRect
9:      lfd     %f31, 72(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f29, 56(%r1)
        lfd     %f28, 48(%r1)
        lfd     %f27, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        epilogue 80

# --- 0x80367B08 TUL_CObjReqAnim (frame 32) ---------------------------------
        .section .t_reqanim, "ax"
        .globl  TUL_CObjReqAnim
TUL_CObjReqAnim:
        prologue 32
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        fmr     %f31, %f1
        mr.     %r31, %r3
        beq     1f
        lwz     %r3, 0x84(%r31)
        fmr     %f1, %f31
        bl      TUL_AObjReqAnim
        lwz     %r3, 0x24(%r31)
        fmr     %f1, %f31
        bl      TUL_WObjReqAnim
        lwz     %r3, 0x28(%r31)
        fmr     %f1, %f31
        bl      TUL_WObjReqAnim
1:      lwz     %r0, 36(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# The projection of the camera in \cam into the matrix in r3: r31 the GX
# kind (as it was for another projection kind).
        .macro  projection cam
        lbz     %r0, 0x50(\cam)
        cmplwi  %r0, 2
        beq     .Lp2\@
        bge     .Lp4\@
        cmplwi  %r0, 1
        bge     .Lp1\@
        b       .Lp9\@
.Lp4\@: cmplwi  %r0, 4
        bge     .Lp9\@
        b       .Lp3\@
.Lp1\@: lfs     %f1, 0x40(\cam)
        lfs     %f2, 0x44(\cam)
        li      %r31, 0
        lfs     %f3, 0x38(\cam)
        lfs     %f4, 0x3C(\cam)
        bl      MTXPerspective
        b       .Lp9\@
.Lp2\@: lfs     %f1, 0x40(\cam)
        lfs     %f2, 0x44(\cam)
        li      %r31, 0
        lfs     %f3, 0x48(\cam)
        lfs     %f4, 0x4C(\cam)
        lfs     %f5, 0x38(\cam)
        lfs     %f6, 0x3C(\cam)
        bl      MTXFrustum
        b       .Lp9\@
.Lp3\@: lfs     %f1, 0x40(\cam)
        lfs     %f2, 0x44(\cam)
        li      %r31, 1
        lfs     %f3, 0x48(\cam)
        lfs     %f4, 0x4C(\cam)
        lfs     %f5, 0x38(\cam)
        lfs     %f6, 0x3C(\cam)
        bl      MTXOrtho
.Lp9\@:
        .endm

# --- 0x80367B68 makeProjectionMtx (frame 24) -------------------------------
        .section .t_projection, "ax"
        .globl  makeProjectionMtx
makeProjectionMtx:
        prologue 24
        stw     %r31, 20(%r1)
        mr      %r5, %r3
        mr      %r3, %r4
        projection %r5
        mr      %r3, %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# --- 0x80367C28 setupNormalCamera (frame 200) ------------------------------
        .section .t_normal, "ax"
        .globl  setupNormalCamera
setupNormalCamera:
        mflr    %r0
        lis     %r4, 0x804C
        stw     %r0, 4(%r1)
        addi    %r7, %r4, 0x1D80
        lis     %r6, 0x4330
        stwu    %r1, -200(%r1)
        stfd    %f31, 0xC0(%r1)
        stfd    %f30, 0xB8(%r1)
        stfd    %f29, 0xB0(%r1)
        stfd    %f28, 0xA8(%r1)
        stfd    %f27, 0xA0(%r1)
        stfd    %f26, 0x98(%r1)
        stmw    %r27, 0x84(%r1)
        mr      %r30, %r3
        lhz     %r0, 4(%r7)
        lhz     %r3, 14(%r7)
        lhz     %r4, 6(%r7)
        lhz     %r5, 16(%r7)
        lbz     %r8, 24(%r7)
        stw     %r6, 0x78(%r1)
        stw     %r0, 0x7C(%r1)
        stw     %r6, 0x70(%r1)
        stw     %r3, 0x74(%r1)
        stw     %r6, 0x68(%r1)
        stw     %r4, 0x6C(%r1)
        stw     %r6, 0x60(%r1)
        stw     %r5, 0x64(%r1)
        lfd     %f8, D480(%r2)
        lfd     %f0, 0x78(%r1)
        lfd     %f1, 0x70(%r1)
        fsubs   %f0, %f0, %f8
        fsubs   %f1, %f1, %f8
        fdivs   %f31, %f0, %f1          # sx
        lfd     %f0, 0x68(%r1)
        lfd     %f1, 0x60(%r1)
        fsubs   %f0, %f0, %f8
        fsubs   %f1, %f1, %f8
        fdivs   %f30, %f0, %f1          # sy
        lfs     %f0, 0x0C(%r30)
        lfs     %f2, 0x14(%r30)
        lfs     %f1, 0x10(%r30)
        lfs     %f3, 0x18(%r30)
        fmuls   %f28, %f0, %f31
        fmuls   %f1, %f1, %f31
        fsubs   %f27, %f1, %f28
        fmuls   %f29, %f2, %f30
        fmuls   %f3, %f3, %f30
        fsubs   %f26, %f3, %f29
        cmplwi  %r8, 0
        beq     1f
        bl      VIGetNextField
        fmr     %f1, %f28
        lfs     %f5, S478(%r2)
        fmr     %f2, %f29
        lfs     %f6, S47C(%r2)
        fmr     %f3, %f27
        fmr     %f4, %f26
        bl      GXSetViewportJitter
        b       2f
1:      fmr     %f1, %f28
        lfs     %f5, S478(%r2)
        fmr     %f2, %f29
        lfs     %f6, S47C(%r2)
        fmr     %f3, %f27
        fmr     %f4, %f26
        bl      GXSetViewport
2:      lis     %r6, 0x4330
        lhz     %r3, 0x20(%r30)
        lhz     %r4, 0x22(%r30)
        lhz     %r5, 0x1C(%r30)
        lhz     %r0, 0x1E(%r30)
        stw     %r6, 0x68(%r1)
        stw     %r3, 0x6C(%r1)
        stw     %r6, 0x78(%r1)
        stw     %r4, 0x7C(%r1)
        stw     %r6, 0x60(%r1)
        stw     %r5, 0x64(%r1)
        stw     %r6, 0x70(%r1)
        stw     %r0, 0x74(%r1)
        lfd     %f4, D480(%r2)
        lfd     %f0, 0x68(%r1)
        fsubs   %f0, %f0, %f4           # top
        lfd     %f1, 0x78(%r1)
        fsubs   %f1, %f1, %f4           # bottom
        lfd     %f2, 0x60(%r1)
        fsubs   %f2, %f2, %f4           # left
        lfd     %f3, 0x70(%r1)
        fsubs   %f3, %f3, %f4           # right
        fmuls   %f29, %f0, %f30         # sy0
        fmuls   %f1, %f1, %f30
        fsubs   %f1, %f1, %f29          # sh
        fmuls   %f30, %f2, %f31         # sx0
        fmuls   %f0, %f3, %f31
        fsubs   %f31, %f0, %f30         # sw
        bl      __cvt_fp2unsigned
        mr      %r27, %r3
        fmr     %f1, %f31
        bl      __cvt_fp2unsigned
        mr      %r28, %r3
        fmr     %f1, %f29
        bl      __cvt_fp2unsigned
        mr      %r29, %r3
        fmr     %f1, %f30
        bl      __cvt_fp2unsigned
        mr      %r4, %r29
        mr      %r5, %r28
        mr      %r6, %r27
        bl      GXSetScissor
        addi    %r3, %r1, 0x1C
        projection %r30
        addi    %r3, %r1, 0x1C
        mr      %r4, %r31
        bl      GXSetProjection
        lmw     %r27, 0x84(%r1)
        li      %r3, 1
        lwz     %r0, 0xCC(%r1)
        lfd     %f31, 0xC0(%r1)
        lfd     %f30, 0xB8(%r1)
        lfd     %f29, 0xB0(%r1)
        lfd     %f28, 0xA8(%r1)
        lfd     %f27, 0xA0(%r1)
        lfd     %f26, 0x98(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr

# f1 = float(\reg) through the conversion slot at r1+\slot.
        .macro  tofloat reg, slot
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        stw     \reg, \slot+4(%r1)
        lfd     %f1, \slot(%r1)
        lfd     %f0, D480(%r2)
        fsubs   %f1, %f1, %f0
        .endm

# f1 = float(EFB height) through r1+\slot.
        .macro  efb slot
        lis     %r12, VIData@ha
        addi    %r12, %r12, VIData@l
        lhz     %r12, 6(%r12)
        tofloat %r12, \slot
        .endm

# --- 0x80367EB0 setupTopHalfCamera (frame 136) -----------------------------
        .section .t_top, "ax"
        .globl  setupTopHalfCamera
setupTopHalfCamera:
        prologue 136
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stmw    %r26, 88(%r1)
        mr      %r31, %r3
        efb     80
        lfs     %f2, 0x14(%r31)         # top
        fcmpo   %cr0, %f2, %f1
        cror    2, 1, 2
        bne     1f
        li      %r3, 0
        b       9f
1:      lfs     %f3, 0x18(%r31)         # bottom
        fcmpo   %cr0, %f3, %f1
        blt     2f
        fmr     %f3, %f1                # B = E
2:      lfs     %f2, 0x14(%r31)
        fsubs   %f1, %f3, %f2           # h
        lfs     %f4, 0x10(%r31)
        lfs     %f5, 0x0C(%r31)
        fsubs   %f29, %f4, %f5          # w
        bl      __cvt_fp2unsigned
        mr      %r30, %r3
        fmr     %f1, %f29
        bl      __cvt_fp2unsigned
        mr      %r29, %r3
        lfs     %f1, 0x14(%r31)
        bl      __cvt_fp2unsigned
        mr      %r28, %r3
        lfs     %f1, 0x0C(%r31)
        bl      __cvt_fp2unsigned
        mr      %r4, %r28
        mr      %r5, %r29
        mr      %r6, %r30
        bl      GXSetScissor
        efb     80
        lfs     %f2, 0x14(%r31)         # top
        lfs     %f3, 0x18(%r31)         # bottom
        fmr     %f4, %f3
        fcmpo   %cr0, %f3, %f1
        blt     3f
        fmr     %f4, %f1                # B
3:      fsubs   %f4, %f4, %f2           # h
        fsubs   %f5, %f3, %f2           # H
        lfs     %f6, 0x10(%r31)
        lfs     %f1, 0x0C(%r31)
        fsubs   %f3, %f6, %f1           # w
        fdivs   %f31, %f4, %f5          # ratio
        fmr     %f2, %f2
        fmr     %f4, %f4
        lfs     %f5, S478(%r2)
        lfs     %f6, S47C(%r2)
        bl      GXSetViewport
        addi    %r3, %r1, 16
        lbz     %r0, 0x50(%r31)
        cmplwi  %r0, 1
        beq     4f
        cmplwi  %r0, 2
        beq     5f
        cmplwi  %r0, 3
        beq     6f
        b       8f
4:      lfs     %f0, 0x40(%r31)
        lfd     %f1, D468(%r2)
        fmul    %f0, %f1, %f0
        lfd     %f1, D488(%r2)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        bl      tanf
        lfs     %f0, 0x38(%r31)
        fmuls   %f30, %f0, %f1          # t
        lfs     %f0, S490(%r2)
        lfs     %f2, S47C(%r2)
        fnmsubs %f0, %f0, %f31, %f2     # k
        lfs     %f3, 0x44(%r31)
        fmuls   %f4, %f30, %f3          # r
        fmuls   %f2, %f30, %f0          # b
        fneg    %f3, %f4                # l
        fmr     %f1, %f30
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        addi    %r3, %r1, 16
        bl      MTXFrustum
        li      %r27, 0
        b       8f
5:      lfs     %f1, 0x40(%r31)
        lfs     %f0, 0x44(%r31)
        fsubs   %f0, %f1, %f0
        fnmsubs %f2, %f31, %f0, %f1
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x4C(%r31)
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        bl      MTXFrustum
        li      %r27, 0
        b       8f
6:      lfs     %f1, 0x40(%r31)
        lfs     %f0, 0x44(%r31)
        fsubs   %f0, %f1, %f0
        fnmsubs %f2, %f31, %f0, %f1
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x4C(%r31)
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        bl      MTXOrtho
        li      %r27, 1
8:      addi    %r3, %r1, 16
        mr      %r4, %r27
        bl      GXSetProjection
        li      %r3, 1
9:      lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lmw     %r26, 88(%r1)
        epilogue 136

# --- 0x803680F8 setupBottomHalfCamera (frame 168) --------------------------
        .section .t_bottom, "ax"
        .globl  setupBottomHalfCamera
setupBottomHalfCamera:
        prologue 168
        stfd    %f31, 160(%r1)
        stfd    %f30, 152(%r1)
        stfd    %f29, 144(%r1)
        stmw    %r25, 116(%r1)
        mr      %r31, %r3
        lis     %r12, VIData@ha
        addi    %r12, %r12, VIData@l
        lhz     %r12, 6(%r12)
        subi    %r26, %r12, 8           # S
        tofloat %r26, 88
        fmr     %f30, %f1               # Sf
        lfs     %f2, 0x18(%r31)
        fcmpo   %cr0, %f2, %f30
        bge     1f
        li      %r3, 0
        b       9f
1:      lhz     %r3, 0x20(%r31)         # scissor top
        cmplw   %r3, %r26
        bgt     2f
        mr      %r3, %r26
2:      subf    %r25, %r26, %r3         # T - S
        lhz     %r3, 0x1C(%r31)
        tofloat %r3, 96
        fmr     %f29, %f1               # fl
        lhz     %r3, 0x1E(%r31)
        tofloat %r3, 104
        fsubs   %f31, %f1, %f29         # w
        tofloat %r25, 88
        fmr     %f2, %f1                # fy
        lhz     %r3, 0x22(%r31)
        subf    %r3, %r26, %r3
        tofloat %r3, 96
        fsubs   %f1, %f1, %f2           # h
        bl      __cvt_fp2unsigned
        mr      %r30, %r3
        fmr     %f1, %f31
        bl      __cvt_fp2unsigned
        mr      %r29, %r3
        tofloat %r25, 88                # fy again
        bl      __cvt_fp2unsigned
        mr      %r28, %r3
        fmr     %f1, %f29
        bl      __cvt_fp2unsigned
        mr      %r4, %r28
        mr      %r5, %r29
        mr      %r6, %r30
        bl      GXSetScissor
        lfs     %f2, 0x14(%r31)         # top
        fmr     %f4, %f2
        fcmpo   %cr0, %f2, %f30
        bgt     3f
        fmr     %f4, %f30               # T'
3:      fsubs   %f2, %f4, %f30          # y
        lfs     %f6, 0x10(%r31)
        lfs     %f1, 0x0C(%r31)
        fsubs   %f3, %f6, %f1           # w
        lfs     %f5, 0x18(%r31)
        lfs     %f6, 0x14(%r31)
        fsubs   %f6, %f5, %f6           # H
        fsubs   %f4, %f5, %f30
        fsubs   %f4, %f4, %f2           # h
        fdivs   %f31, %f4, %f6          # ratio
        lfs     %f5, S478(%r2)
        lfs     %f6, S47C(%r2)
        bl      GXSetViewport
        addi    %r3, %r1, 20
        lbz     %r0, 0x50(%r31)
        cmplwi  %r0, 1
        beq     4f
        cmplwi  %r0, 2
        beq     5f
        cmplwi  %r0, 3
        beq     6f
        b       8f
4:      lfs     %f0, 0x40(%r31)
        lfd     %f1, D468(%r2)
        fmul    %f0, %f1, %f0
        lfd     %f1, D488(%r2)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        bl      tanf
        lfs     %f0, 0x38(%r31)
        fmuls   %f30, %f0, %f1          # t
        lfs     %f0, S490(%r2)
        lfs     %f2, S494(%r2)
        fmadds  %f0, %f0, %f31, %f2     # k
        lfs     %f3, 0x44(%r31)
        fmuls   %f4, %f30, %f3          # r
        fmuls   %f1, %f30, %f0          # top
        fneg    %f2, %f30
        fneg    %f3, %f4
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        addi    %r3, %r1, 20
        bl      MTXFrustum
        li      %r27, 0
        b       8f
5:      lfs     %f2, 0x44(%r31)
        lfs     %f0, 0x40(%r31)
        fsubs   %f0, %f0, %f2
        fmadds  %f1, %f31, %f0, %f2
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x4C(%r31)
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        bl      MTXFrustum
        li      %r27, 0
        b       8f
6:      lfs     %f2, 0x44(%r31)
        lfs     %f0, 0x40(%r31)
        fsubs   %f0, %f0, %f2
        fmadds  %f1, %f31, %f0, %f2
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x4C(%r31)
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        bl      MTXOrtho
        li      %r27, 1
8:      addi    %r3, %r1, 20
        mr      %r4, %r27
        bl      GXSetProjection
        li      %r3, 1
9:      lfd     %f31, 160(%r1)
        lfd     %f30, 152(%r1)
        lfd     %f29, 144(%r1)
        lmw     %r25, 116(%r1)
        epilogue 168

# --- 0x80368458 TUL_CObjSetCurrent (frame 136) -----------------------------
        .section .t_current, "ax"
        .globl  TUL_CObjSetCurrent
TUL_CObjSetCurrent:
        prologue 136
        stw     %r31, 132(%r1)
        stw     %r30, 128(%r1)
        mr.     %r31, %r3
        bne     1f
        li      %r3, 0
        b       9f
1:      bl      TUL_GetCurrentRenderPass
        mr      %r30, %r3
        bl      _TUL_ZListClear
        lis     %r3, current@ha
        stw     %r31, current@l(%r3)
        cmpwi   %r30, 0
        beq     10f
        cmpwi   %r30, 1
        beq     11f
        cmpwi   %r30, 2
        beq     12f
        cmpwi   %r30, 3
        beq     13f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5D40
        li      %r4, 624
        lis     %r5, 0x8040
        addi    %r5, %r5, 0x6294
        bl      TUL_Vozaz
        li      %r3, 0
        b       20f
10:     mr      %r3, %r31
        bl      setupNormalCamera
        b       20f
11:     mr      %r3, %r31
        bl      setupTopHalfCamera
        b       20f
12:     mr      %r3, %r31
        bl      setupBottomHalfCamera
        b       20f
13:     lfs     %f1, 0x0C(%r31)
        lfs     %f0, 0x10(%r31)
        fsubs   %f3, %f0, %f1
        lfs     %f2, 0x14(%r31)
        lfs     %f0, 0x18(%r31)
        fsubs   %f4, %f0, %f2
        lfs     %f5, S478(%r2)
        lfs     %f6, S47C(%r2)
        bl      GXSetViewport
        lhz     %r3, 0x1C(%r31)
        lhz     %r4, 0x20(%r31)
        lhz     %r5, 0x1E(%r31)
        lhz     %r6, 0x22(%r31)
        subf    %r5, %r3, %r5
        subf    %r6, %r4, %r6
        bl      GXSetScissor
        mr      %r3, %r31
        addi    %r4, %r1, 60
        bl      makeProjectionMtx
        mr      %r4, %r3
        addi    %r3, %r1, 60
        bl      GXSetProjection
        li      %r3, 1
20:     cmpwi   %r3, 0
        beq     9f
        lwz     %r0, 8(%r31)
        andi.   %r0, %r0, 2
        bne     30f
        mr      %r3, %r31
        bl      TUL_CObjMtxIsDirty
        cmpwi   %r3, 0
        beq     30f
        mr      %r3, %r31
        addi    %r4, %r1, 24
        bl      TUL_CObjGetEyePosition
        mr      %r3, %r31
        addi    %r4, %r1, 36
        bl      TUL_CObjGetUpVector
        mr      %r3, %r31
        addi    %r4, %r1, 48
        bl      TUL_CObjGetInterest
        addi    %r3, %r31, 0x54
        addi    %r4, %r1, 24
        addi    %r5, %r1, 36
        addi    %r6, %r1, 48
        bl      C_MTXLookAt
        lwz     %r3, 0x24(%r31)
        lwz     %r0, 8(%r3)
        rlwinm  %r0, %r0, 0, 31, 29
        stw     %r0, 8(%r3)
        lwz     %r3, 0x28(%r31)
        lwz     %r0, 8(%r3)
        rlwinm  %r0, %r0, 0, 31, 29
        stw     %r0, 8(%r3)
        mr      %r3, %r31
        lis     %r4, 0x4000
        bl      TUL_CObjClearFlags
        mr      %r3, %r31
        lis     %r4, 0x8000
        bl      TUL_CObjSetFlags
30:     li      %r3, 1
9:      lwz     %r31, 132(%r1)
        lwz     %r30, 128(%r1)
        epilogue 136

# --- 0x8036885C TUL_CObjGetEyeVector (frame 96) ----------------------------
        .section .t_eyevector, "ax"
        .globl  TUL_CObjGetEyeVector
TUL_CObjGetEyeVector:
        prologue 96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        mr      %r31, %r3
        mr.     %r30, %r4
        cmpwi   %cr1, %r31, 0
        beq     %cr1, 7f
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 0
        beq     7f
        lwz     %r0, 0x28(%r31)
        cmpwi   %r0, 0
        beq     7f
        cmpwi   %r30, 0
        beq     8f
        lwz     %r3, 0x24(%r31)
        addi    %r4, %r1, 0x48
        bl      TUL_WObjGetPosition
        lwz     %r3, 0x28(%r31)
        addi    %r4, %r1, 0x3C
        bl      TUL_WObjGetPosition
        addi    %r3, %r1, 0x3C
        addi    %r4, %r1, 0x48
        mr      %r5, %r30
        bl      PSVECSubtract
        lfs     %f1, 0(%r30)
        large_through 0x08, K_flt_min
        beq     1f
        lfs     %f1, 4(%r30)
        large_through 0x10, K_flt_min
        beq     1f
        lfs     %f1, 8(%r30)
        large_through 0x18, K_flt_min
        beq     1f
        b       7f
1:      mr      %r3, %r30
        mr      %r4, %r30
        bl      PSVECNormalize
        li      %r3, 0
        b       9f
7:      cmpwi   %r30, 0
        beq     8f
        store3  %r30, 0, K_zero, K_zero, K_minus_one
8:      li      %r3, -1
9:      lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        epilogue 96

# --- 0x80368B0C vec_normalize_check (frame 56) -----------------------------
        .section .t_normcheck, "ax"
        .globl  vec_normalize_check
vec_normalize_check:
        prologue 56
        cmpwi   %r3, 0
        beq     8f
        cmpwi   %r4, 0
        beq     8f
        lfs     %f1, 0(%r3)
        large_through 48, S498
        beq     1f
        lfs     %f1, 4(%r3)
        large_through 44, S498
        beq     1f
        lfs     %f1, 8(%r3)
        large_through 40, S498
        beq     1f
8:      li      %r3, -1
        b       9f
1:      bl      PSVECNormalize
        li      %r3, 0
9:      epilogue 56

# --- 0x80368BC0 roll2upvec (frame 168) -------------------------------------
        .section .t_roll2upvec, "ax"
        .globl  roll2upvec
roll2upvec:
        prologue 168
        stfd    %f31, 160(%r1)
        stw     %r31, 156(%r1)
        stw     %r30, 152(%r1)
        fmr     %f31, %f1
        mr.     %r31, %r3
        mr      %r30, %r4
        beq     8f
        lwz     %r3, 0x24(%r31)
        cmpwi   %r3, 0
        beq     8f
        lwz     %r0, 0x28(%r31)
        cmpwi   %r0, 0
        beq     8f
        addi    %r4, %r1, 0x08
        bl      TUL_WObjGetPosition
        lwz     %r3, 0x28(%r31)
        addi    %r4, %r1, 0x14
        bl      TUL_WObjGetPosition
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x08
        addi    %r5, %r1, 0x88
        bl      PSVECSubtract
        addi    %r3, %r1, 0x88
        addi    %r4, %r1, 0x88
        bl      vec_normalize_check
        cmpwi   %r3, 0
        bne     8f
        addi    %r10, %r1, 0x88
        addi    %r11, %r1, 0x7C
        roll0   %r10, %r11
        roll_apply %f31, 0x40, 0x88, 0x7C, 0x70, %r30
        li      %r3, 0
        b       9f
8:      addi    %r12, %r1, 0
        store3  %r12, 0x88, K_zero, K_zero, K_minus_one
        li      %r3, -1
9:      lfd     %f31, 160(%r1)
        lwz     %r31, 156(%r1)
        lwz     %r30, 152(%r1)
        epilogue 168

# --- 0x80368E70 TUL_CObjGetUpVector (frame 128) ----------------------------
        .section .t_getup, "ax"
        .globl  TUL_CObjGetUpVector
TUL_CObjGetUpVector:
        prologue 128
        stfd    %f31, 120(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        mr      %r31, %r3
        mr.     %r30, %r4
        bne     1f
        li      %r3, -1
        b       9f
1:      cmpwi   %r31, 0
        beq     8f
        lwz     %r0, 8(%r31)
        andi.   %r0, %r0, 1
        beq     2f
        lwz     %r0, 0x2C(%r31)
        stw     %r0, 0(%r30)
        lwz     %r0, 0x30(%r31)
        stw     %r0, 4(%r30)
        lwz     %r0, 0x34(%r31)
        stw     %r0, 8(%r30)
        li      %r3, 0
        b       9f
2:      lfs     %f31, 0x2C(%r31)
        mr      %r3, %r31
        addi    %r4, %r1, 0x08
        bl      TUL_CObjGetEyeVector
        cmpwi   %r3, 0
        bne     8f
        addi    %r10, %r1, 0x08
        addi    %r11, %r1, 0x14
        roll0   %r10, %r11
        roll_apply %f31, 0x2C, 0x08, 0x14, 0x20, %r30
        li      %r3, 0
        b       9f
8:      store3  %r30, 0, K_zero, K_one, K_zero
        li      %r3, -1
9:      lfd     %f31, 120(%r1)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        epilogue 128

# --- 0x803690B4 TUL_CObjSetUpVector (frame 168) ----------------------------
# The vector to store takes the up vector's register once it is chosen: the
# normalised copy at r1+0x8C leaves room for only r30, r31 and f31 above it.
        .section .t_setup, "ax"
        .globl  TUL_CObjSetUpVector
TUL_CObjSetUpVector:
        prologue 168
        stfd    %f31, 160(%r1)
        stw     %r31, 156(%r1)
        stw     %r30, 152(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        beq     9f
        cmpwi   %r30, 0
        beq     9f
        lwz     %r0, 8(%r31)
        andi.   %r0, %r0, 1
        beq     20f
        lfs     %f1, 0(%r30)
        large_through 0x08, K_flt_min
        beq     1f
        lfs     %f1, 4(%r30)
        large_through 0x10, K_flt_min
        beq     1f
        lfs     %f1, 8(%r30)
        large_through 0x18, K_flt_min
        beq     1f
        lis     %r30, 0x8040
        addi    %r30, %r30, 0x62EC
        b       2f
1:      mr      %r3, %r30
        addi    %r4, %r1, 0x8C
        bl      PSVECNormalize
        addi    %r30, %r1, 0x8C
2:      lfs     %f0, 0(%r30)
        lfs     %f1, 0x2C(%r31)
        fcmpu   %cr0, %f0, %f1
        bne     3f
        lfs     %f0, 0x30(%r31)
        lfs     %f1, 4(%r30)
        fcmpu   %cr0, %f0, %f1
        bne     3f
        lfs     %f0, 0x34(%r31)
        lfs     %f1, 8(%r30)
        fcmpu   %cr0, %f0, %f1
        beq     4f
3:      mr      %r3, %r31
        bl      TUL_CObjSetMtxDirty
4:      lwz     %r0, 0(%r30)
        lwz     %r3, 4(%r30)
        lwz     %r4, 8(%r30)
        stw     %r0, 0x2C(%r31)
        stw     %r3, 0x30(%r31)
        stw     %r4, 0x34(%r31)
        b       9f
20:     mr      %r3, %r31
        addi    %r4, %r1, 0x2C
        bl      TUL_CObjGetEyeVector
        lfs     %f31, K_zero(%r2)
        cmpwi   %r3, 0
        bne     29f
        mr      %r3, %r30
        addi    %r4, %r1, 0x2C
        bl      PSVECDotProduct
        fabs    %f1, %f1
        lfs     %f0, K_one(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, K_flt_min(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     29f
        addi    %r3, %r1, 0x38
        lis     %r4, 0x8040
        addi    %r4, %r4, 0x62D4
        lis     %r5, 0x8040
        addi    %r5, %r5, 0x62E0
        addi    %r6, %r1, 0x2C
        bl      C_MTXLookAt
        addi    %r3, %r1, 0x38
        mr      %r4, %r30
        addi    %r5, %r1, 0x20
        bl      PSMTXMultVecSR
        lfs     %f1, 0x24(%r1)
        stfs    %f1, 0x68(%r1)
        lwz     %r0, 0x68(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 0x68(%r1)
        lfs     %f1, 0x68(%r1)
        lfs     %f0, K_zero(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     21f
        lfs     %f1, 0x20(%r1)
        fneg    %f1, %f1
        frsp    %f1, %f1
        lfs     %f2, 0x24(%r1)
        bl      atan2f
        fmr     %f31, %f1
        b       29f
21:     lfs     %f1, 0x20(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     22f
        lfs     %f31, K_half_pi(%r2)
        b       29f
22:     lfs     %f31, K_minus_half_pi(%r2)
29:     mr      %r3, %r31
        frsp    %f1, %f31
        bl      TUL_CObjSetRoll
9:      lfd     %f31, 160(%r1)
        lwz     %r31, 156(%r1)
        lwz     %r30, 152(%r1)
        epilogue 168

# --- 0x803692E8 TUL_CObjGetLeftVector (frame 120) --------------------------
        .section .t_left, "ax"
        .globl  TUL_CObjGetLeftVector
TUL_CObjGetLeftVector:
        prologue 120
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        mr      %r31, %r3
        mr.     %r30, %r4
        bne     1f
        li      %r3, -1
        b       9f
1:      cmpwi   %r31, 0
        beq     8f
        lwz     %r3, 0x24(%r31)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 0x28(%r31)
        cmpwi   %r0, 0
        beq     2f
        addi    %r4, %r1, 0x08
        bl      TUL_WObjGetPosition
        lwz     %r3, 0x28(%r31)
        addi    %r4, %r1, 0x14
        bl      TUL_WObjGetPosition
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x08
        addi    %r5, %r1, 0x60
        bl      PSVECSubtract
        addi    %r3, %r1, 0x60
        addi    %r4, %r1, 0x60
        bl      vec_normalize_check
        cmpwi   %r3, 0
        beq     3f
2:      addi    %r12, %r1, 0
        store3  %r12, 0x60, K_zero, K_zero, K_minus_one
        b       8f
3:      lwz     %r0, 8(%r31)
        andi.   %r0, %r0, 1
        beq     4f
        lwz     %r0, 0x2C(%r31)
        stw     %r0, 0x54(%r1)
        lwz     %r0, 0x30(%r31)
        stw     %r0, 0x58(%r1)
        lwz     %r0, 0x34(%r31)
        stw     %r0, 0x5C(%r1)
        b       5f
4:      lfs     %f1, 0x2C(%r31)
        frsp    %f1, %f1
        mr      %r3, %r31
        addi    %r4, %r1, 0x54
        bl      roll2upvec
        cmpwi   %r3, 0
        beq     5f
        addi    %r12, %r1, 0
        store3  %r12, 0x54, K_zero, K_one, K_zero
        b       8f
5:      addi    %r3, %r1, 0x54
        addi    %r4, %r1, 0x60
        mr      %r5, %r30
        bl      PSVECCrossProduct
        mr      %r3, %r30
        mr      %r4, %r30
        bl      vec_normalize_check
        cmpwi   %r3, 0
        beq     9f
8:      store3  %r30, 0, K_one, K_zero, K_zero
        li      %r3, -1
9:      lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        epilogue 120

# --- 0x803699C0 TUL_CObjSetRoll (frame 144) --------------------------------
        .section .t_setroll, "ax"
        .globl  TUL_CObjSetRoll
TUL_CObjSetRoll:
        prologue 144
        stfd    %f31, 136(%r1)
        stw     %r31, 132(%r1)
        fmr     %f31, %f1
        mr.     %r31, %r3
        beq     9f
        lwz     %r0, 8(%r31)
        andi.   %r0, %r0, 1
        bne     2f
        lfs     %f0, 0x2C(%r31)
        fcmpu   %cr0, %f31, %f0
        beq     1f
        lwz     %r0, 8(%r31)
        oris    %r0, %r0, 0xC000
        stw     %r0, 8(%r31)
1:      frsp    %f0, %f31
        stfs    %f0, 0x2C(%r31)
        b       9f
2:      mr      %r3, %r31
        addi    %r4, %r1, 0x08
        bl      TUL_CObjGetEyeVector
        cmpwi   %r3, 0
        bne     3f
        addi    %r10, %r1, 0x08
        addi    %r11, %r1, 0x14
        roll0   %r10, %r11
        addi    %r12, %r1, 0x70
        roll_apply %f31, 0x2C, 0x08, 0x14, 0x20, %r12
3:      mr      %r3, %r31
        addi    %r4, %r1, 0x70
        bl      TUL_CObjSetUpVector
9:      lfd     %f31, 136(%r1)
        lwz     %r31, 132(%r1)
        epilogue 144

# --- 0x80369C50.. the perspective bounds (frame 24) ------------------------
# f1 = the bound \sel of the camera in r3 (0 top, 1 bottom, 2 left, 3 right).
        .macro  bound sel, off
        prologue 24
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        beq     .Lb8\@
        lbz     %r0, 0x50(%r31)
        cmplwi  %r0, 1
        beq     .Lb1\@
        rlwinm  %r0, %r0, 0, 24, 30
        cmplwi  %r0, 2
        bne     .Lb8\@
        lfs     %f1, \off(%r31)
        b       .Lb9\@
.Lb1\@: lfs     %f0, 0x40(%r31)
        lfs     %f2, K_deg2rad(%r2)
        fmuls   %f0, %f2, %f0
        lfd     %f2, K_half(%r2)
        fmuls   %f1, %f2, %f0
        frsp    %f1, %f1
        bl      tanf
        lfs     %f0, 0x38(%r31)
        .if     \sel == 1 || \sel == 2
        fneg    %f0, %f0
        .endif
        fmuls   %f1, %f0, %f1
        .if     \sel >= 2
        lfs     %f0, 0x44(%r31)
        fmuls   %f1, %f0, %f1
        .endif
        b       .Lb9\@
.Lb8\@: lfs     %f1, K_zero(%r2)
.Lb9\@: lwz     %r31, 20(%r1)
        epilogue 24
        .endm

        .section .t_gettop, "ax"
        .globl  TUL_CObjGetTop
TUL_CObjGetTop:
        bound   0, 0x40
        .section .t_getbottom, "ax"
        .globl  TUL_CObjGetBottom
TUL_CObjGetBottom:
        bound   1, 0x44
        .section .t_getleft, "ax"
        .globl  TUL_CObjGetLeft
TUL_CObjGetLeft:
        bound   2, 0x48
        .section .t_getright, "ax"
        .globl  TUL_CObjGetRight
TUL_CObjGetRight:
        bound   3, 0x4C
