# Fog and shadow functions as guest code at their guest addresses, written
# from their steps, for the lockstep tests of their ports. Callees are
# linked by address. The constants the steps give as values sit in the
# table the tests place at K = 0x804DF820 (r2 - 0x1C0); those given by
# address are read there through r2.

        .include "sub12_guest.inc"

        .set    K_signed_bias, K + 0x48 # f64 0x4330000080000000
        .set    K_640, K + 0x50         # f32 640.0
        .set    K_255, K + 0x54         # f32 255.0
        .set    K_1p2, K + 0x58         # f32 0x3F99999A
        .set    K_minus_1p1, K + 0x5C   # f32 0xBF8CCCCD
        .set    K_max, K + 0x60         # f32 FLT_MAX
        .set    K_minus_max, K + 0x64   # f32 -FLT_MAX
        .set    k0, -0x1278             # the shadow unit's singles
        .set    k1, -0x1274
        .set    k2, -0x1270
        .set    k3, -0x126C

# __assert(the shadow unit's file, \line, \expr).
        .macro  shadow_assert line, expr
        lis     %r3, 0x8040
        addi    %r3, %r3, 0x7310
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
        .endm

# r0 = fctiwz(\f) through the slot at r1+\slot.
        .macro  to_int f, slot
        fctiwz  %f0, \f
        stfd    %f0, \slot(%r1)
        lwz     %r0, \slot+4(%r1)
        .endm

# The 4-byte colour at r1+\from passed by value: a temporary area 16-byte
# aligned below the frame (r28 keeps the frame), the copy at its +8 in r4.
        .macro  by_value from
        mr      %r28, %r1
        addi    %r5, %r1, -12
        rlwinm  %r5, %r5, 0, 0, 27
        stw     %r1, 0(%r5)
        mr      %r1, %r5
        lwz     %r0, \from(%r28)
        stw     %r0, 8(%r1)
        addi    %r4, %r1, 8
        .endm

# --- 0x8037D970 TUL_FogSet (frame 200) -------------------------------------
        .section .t_fogset, "ax"
        .globl  TUL_FogSet
TUL_FogSet:
        prologue 200
        stfd    %f31, 192(%r1)
        stfd    %f30, 184(%r1)
        stw     %r31, 180(%r1)
        stw     %r30, 176(%r1)
        stw     %r29, 172(%r1)
        stw     %r28, 168(%r1)
        mr.     %r31, %r3
        bne     1f
        lis     %r4, 0x804E
        lwz     %r0, -0x1910(%r4)       # TUL_Fog_804DE6F0
        stw     %r0, 8(%r1)
        by_value 8
        li      %r3, 0
        lfs     %f1, K_zero(%r2)
        fmr     %f2, %f1
        fmr     %f3, %f1
        fmr     %f4, %f1
        bl      GXSetFog
        mr      %r1, %r28
        b       9f
1:      bl      TUL_CObjGetCurrent
        mr.     %r30, %r3
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5F20
        li      %r4, 77
        lis     %r5, 0x8040
        addi    %r5, %r5, 0x70F0
        bl      TUL_Vozaz
2:      mr      %r3, %r30
        bl      TUL_CObjGetFar
        fmr     %f31, %f1
        mr      %r3, %r30
        bl      TUL_CObjGetNear
        fmr     %f30, %f1
        lwz     %r29, 8(%r31)
        lwz     %r0, 0x18(%r31)
        stw     %r0, 0x0C(%r1)
        by_value 0x0C
        mr      %r3, %r29
        lfs     %f1, 0x10(%r31)
        lfs     %f2, 0x14(%r31)
        frsp    %f3, %f30
        frsp    %f4, %f31
        bl      GXSetFog
        mr      %r1, %r28
        lwz     %r29, 0x0C(%r31)
        cmpwi   %r29, 0
        bne     3f
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        bl      GXSetFogRangeAdj
        b       9f
3:      addi    %r3, %r1, 0x70
        bl      GXGetViewportv
        lha     %r3, 8(%r29)
        addi    %r3, %r3, 320
        xoris   %r3, %r3, 0x8000
        lis     %r0, 0x4330
        stw     %r0, 0xA0(%r1)
        stw     %r3, 0xA4(%r1)
        lfd     %f0, 0xA0(%r1)
        lfd     %f1, K_signed_bias(%r2)
        fsubs   %f3, %f0, %f1           # t
        lfs     %f1, 0x70(%r1)          # vx
        lfs     %f2, 0x78(%r1)          # vw
        fmuls   %f3, %f2, %f3
        lfs     %f0, K_640(%r2)
        fdivs   %f3, %f3, %f0
        fadds   %f1, %f1, %f3           # x
        to_int  %f1, 0xA0
        mr      %r28, %r0
        cmpwi   %r28, 0
        bgt     4f
        li      %r28, 0
        b       5f
4:      cmpwi   %r28, 640
        ble     5f
        li      %r28, 640
5:      lhz     %r4, 0x0A(%r29)
        cmpwi   %r4, 0
        beq     6f
        addi    %r5, %r29, 0x0C
        b       8f
6:      addi    %r3, %r1, 0x14
        li      %r0, 0
        li      %r4, 16
        mtctr   %r4
7:      stw     %r0, 0(%r3)
        addi    %r3, %r3, 4
        bdnz    7b
        lwz     %r0, K_zero(%r2)
        stw     %r0, 0x14(%r1)
        addi    %r3, %r1, 0x54
        bl      GXGetProjectionv
        lfs     %f1, 0x54(%r1)
        to_int  %f1, 0xA0
        cmpwi   %r0, 1
        beq     10f
        cmpwi   %r0, 0
        beq     11f
        b       12f
10:     lwz     %r3, 0x58(%r1)
        stw     %r3, 0x14(%r1)
        lwz     %r3, 0x5C(%r1)
        stw     %r3, 0x20(%r1)
        lwz     %r3, 0x60(%r1)
        stw     %r3, 0x28(%r1)
        lwz     %r3, 0x64(%r1)
        stw     %r3, 0x30(%r1)
        lwz     %r3, 0x68(%r1)
        stw     %r3, 0x3C(%r1)
        lwz     %r3, 0x6C(%r1)
        stw     %r3, 0x40(%r1)
        lwz     %r3, K_one(%r2)
        stw     %r3, 0x50(%r1)
        b       12f
11:     lwz     %r3, 0x58(%r1)
        stw     %r3, 0x14(%r1)
        lwz     %r3, 0x5C(%r1)
        stw     %r3, 0x1C(%r1)
        lwz     %r3, 0x60(%r1)
        stw     %r3, 0x28(%r1)
        lwz     %r3, 0x64(%r1)
        stw     %r3, 0x2C(%r1)
        lwz     %r3, 0x68(%r1)
        stw     %r3, 0x3C(%r1)
        lwz     %r3, 0x6C(%r1)
        stw     %r3, 0x40(%r1)
        lwz     %r3, K_minus_one(%r2)
        stw     %r3, 0x4C(%r1)
12:     lfs     %f1, 0x78(%r1)
        to_int  %f1, 0xA0
        clrlwi  %r4, %r0, 16
        addi    %r5, %r1, 0x14
8:      addi    %r3, %r1, 0x88
        bl      GXInitFogAdjTable
        li      %r3, 1
        mr      %r4, %r28
        addi    %r5, %r1, 0x88
        bl      GXSetFogRangeAdj
9:      lfd     %f31, 192(%r1)
        lfd     %f30, 184(%r1)
        lwz     %r31, 180(%r1)
        lwz     %r30, 176(%r1)
        lwz     %r29, 172(%r1)
        lwz     %r28, 168(%r1)
        epilogue 200

# --- 0x8037DDD8 TUL_FogAdjInit (frame 56) ----------------------------------
        .section .t_fogadjinit, "ax"
        .globl  TUL_FogAdjInit
TUL_FogAdjInit:
        prologue 56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr.     %r31, %r3
        beq     9f
        mr.     %r30, %r4
        beq     1f
        lhz     %r0, 2(%r30)
        sth     %r0, 0x0A(%r31)
        lhz     %r0, 0(%r30)
        sth     %r0, 0x08(%r31)
        addi    %r3, %r30, 4
        addi    %r4, %r31, 0x0C
        bl      PSMTXCopy
        b       9f
1:      addi    %r3, %r1, 0x10
        bl      GXGetViewportv
        lfs     %f1, 0x18(%r1)
        to_int  %f1, 0x28
        sth     %r0, 0x0A(%r31)
        lhz     %r0, 0x0A(%r31)
        srwi    %r0, %r0, 1
        sth     %r0, 0x08(%r31)
        addi    %r3, %r31, 0x0C
        bl      PSMTXIdentity
        lfs     %f0, K_zero(%r2)
        stfs    %f0, 0x3C(%r31)
        stfs    %f0, 0x40(%r31)
        stfs    %f0, 0x44(%r31)
        lfs     %f0, K_one(%r2)
        stfs    %f0, 0x48(%r31)
9:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        epilogue 56

# --- 0x8037DF60 FogUpdateFunc (frame 32) -----------------------------------
        .section .t_fogupdate, "ax"
        .globl  FogUpdateFunc
FogUpdateFunc:
        stwu    %r1, -32(%r1)
        cmpwi   %r3, 0
        beq     9f
        lfs     %f1, 0(%r5)
        cmpwi   %r4, 1
        beq     1f
        cmpwi   %r4, 2
        beq     2f
        cmpwi   %r4, 20
        beq     3f
        subi    %r6, %r4, 5
        cmplwi  %r6, 3
        bgt     9f
        lfs     %f0, K_255(%r2)
        fmuls   %f0, %f0, %f1
        to_int  %f0, 8
        add     %r7, %r3, %r6
        stb     %r0, 0x18(%r7)
        b       9f
1:      stfs    %f1, 0x10(%r3)
        b       9f
2:      stfs    %f1, 0x14(%r3)
        b       9f
3:      lwz     %r7, 0x0C(%r3)
        cmpwi   %r7, 0
        beq     9f
        to_int  %f1, 8
        sth     %r0, 8(%r7)
9:      addi    %r1, %r1, 32
        blr

# --- 0x8037F280 TUL_ShadowAlloc (frame 32), the calls returning to the
# blocks the port dispatches on ------------------------------------------
        .section .t_shadowalloc, "ax"
        .globl  TUL_ShadowAlloc
TUL_ShadowAlloc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x25D8
        bl      TUL_ObjAlloc            # returns to 0x8037F2A4
        mr      %r31, %r3
        li      %r4, 0
        li      %r5, 40
        bl      memset                  # 0x8037F2B4
        bl      TUL_CObjAlloc           # 0x8037F2B8
        stw     %r3, 4(%r31)
        bl      TUL_TObjAlloc           # 0x8037F2C0
        mr      %r30, %r3
        li      %r0, 0
        stw     %r0, 16(%r30)
        stw     %r0, 64(%r30)
        stw     %r0, 68(%r30)
        lis     %r3, 0x0054
        addi    %r3, %r3, 0x0103
        stw     %r3, 76(%r30)
        bl      TUL_ImageDescAlloc      # 0x8037F2E4
        stw     %r3, 88(%r30)
        stw     %r30, 8(%r31)
        lfs     %f0, k0(%r2)
        lfs     %f1, k1(%r2)
        stfs    %f0, 12(%r31)
        stfs    %f1, 16(%r31)
        stfs    %f0, 20(%r31)
        stfs    %f0, 24(%r31)
        li      %r0, 0
        stb     %r0, 32(%r31)
        lwz     %r3, 88(%r30)
        stw     %r0, 8(%r3)
        li      %r4, 256
        lwz     %r3, 88(%r30)
        sth     %r4, 4(%r3)
        lwz     %r3, 88(%r30)
        sth     %r4, 6(%r3)
        lwz     %r3, 4(%r31)
        lfs     %f1, k2(%r2)
        lfs     %f2, k3(%r2)
        fmr     %f3, %f1
        fmr     %f4, %f2
        nop
        nop
        bl      TUL_CObjSetViewportfx4  # 0x8037F348
        lwz     %r3, 4(%r31)
        li      %r4, 0
        li      %r5, 256
        li      %r6, 0
        li      %r7, 256
        bl      TUL_CObjSetScissorx4    # 0x8037F360
        mr      %r3, %r31
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# --- 0x8037F65C drawBackgroundRect (frame 64) ------------------------------
        .section .t_background, "ax"
        .globl  drawBackgroundRect
drawBackgroundRect:
        prologue 64
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stfd    %f29, 40(%r1)
        stfd    %f28, 32(%r1)
        stfd    %f27, 24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 4(%r3)
        lis     %r3, 0x8040
        addi    %r3, %r3, 0x6DF0
        li      %r4, 0
        bl      GXLoadPosMtxImm
        lis     %r3, 0x8040
        lwz     %r4, 0x7224(%r3)
        addi    %r4, %r4, 1
        stw     %r4, 0x7224(%r3)
        li      %r3, 0
        bl      GXSetCurrentMtx
        bl      TUL_ClearVtxDesc
        li      %r3, 9
        li      %r4, 1
        bl      GXSetVtxDesc
        li      %r3, 0
        li      %r4, 9
        li      %r5, 1
        li      %r6, 4
        li      %r7, 0
        bl      GXSetVtxAttrFmt
        li      %r3, 2
        bl      TUL_StateSetCullMode
        mr      %r3, %r31
        bl      TUL_CObjGetTop
        fmr     %f31, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetBottom
        fmr     %f30, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetLeft
        fmr     %f29, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetRight
        fmr     %f28, %f1
        mr      %r3, %r31
        bl      TUL_CObjGetNear
        fmr     %f27, %f1
        lfs     %f0, K_1p2(%r2)
        fmuls   %f31, %f31, %f0
        fmuls   %f30, %f30, %f0
        fmuls   %f29, %f29, %f0
        fmuls   %f28, %f28, %f0
        lfs     %f0, K_minus_1p1(%r2)
        fmuls   %f27, %f27, %f0
        li      %r3, 0x80
        li      %r4, 0
        li      %r5, 4
        bl      GXBegin
        lis     %r3, 0xCC01
        stfs    %f29, -0x8000(%r3)
        stfs    %f31, -0x8000(%r3)
        stfs    %f27, -0x8000(%r3)
        stfs    %f28, -0x8000(%r3)
        stfs    %f31, -0x8000(%r3)
        stfs    %f27, -0x8000(%r3)
        stfs    %f28, -0x8000(%r3)
        stfs    %f30, -0x8000(%r3)
        stfs    %f27, -0x8000(%r3)
        stfs    %f29, -0x8000(%r3)
        stfs    %f30, -0x8000(%r3)
        stfs    %f27, -0x8000(%r3)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lfd     %f29, 40(%r1)
        lfd     %f28, 32(%r1)
        lfd     %f27, 24(%r1)
        lwz     %r31, 20(%r1)
        epilogue 64

# --- 0x8037FB9C makeMatrix (frame 88) --------------------------------------
        .section .t_makematrix, "ax"
        .globl  makeMatrix
makeMatrix:
        prologue 88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        mr      %r31, %r3
        lwz     %r30, 4(%r31)
        mr      %r3, %r30
        bl      TUL_CObjGetProjectionType
        cmpwi   %r3, 3
        beq     1f
        cmpwi   %r3, 2
        beq     2f
        cmpwi   %r3, 1
        beq     3f
        shadow_assert 698, 0x80407324
        b       8f
1:      addi    %r3, %r1, 28
        lfs     %f1, 0x40(%r30)
        lfs     %f2, 0x44(%r30)
        lfs     %f3, 0x48(%r30)
        lfs     %f4, 0x4C(%r30)
        lfs     %f5, 12(%r31)
        lfs     %f6, 16(%r31)
        lfs     %f7, 20(%r31)
        lfs     %f8, 24(%r31)
        bl      MTXLightOrtho
        b       8f
2:      lwz     %r0, 24(%r31)
        stw     %r0, 8(%r1)
        addi    %r3, %r1, 28
        lfs     %f1, 0x40(%r30)
        lfs     %f2, 0x44(%r30)
        lfs     %f3, 0x48(%r30)
        lfs     %f4, 0x4C(%r30)
        lfs     %f5, 0x38(%r30)
        lfs     %f6, 12(%r31)
        lfs     %f7, 16(%r31)
        lfs     %f8, 20(%r31)
        bl      MTXLightFrustum
        b       8f
3:      addi    %r3, %r1, 28
        lfs     %f1, 0x40(%r30)
        lfs     %f2, 0x44(%r30)
        lfs     %f3, 12(%r31)
        lfs     %f4, 16(%r31)
        lfs     %f5, 20(%r31)
        lfs     %f6, 24(%r31)
        bl      MTXLightPerspective
8:      addi    %r3, %r1, 28
        lwz     %r4, 4(%r31)
        addi    %r4, %r4, 0x54
        lwz     %r5, 8(%r31)
        addi    %r5, %r5, 116
        bl      PSMTXConcat
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        epilogue 88

# f0 = |\f| through the word at r1+\slot.
        .macro  abs_through f, slot, out
        stfs    \f, \slot(%r1)
        lwz     %r0, \slot(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \slot(%r1)
        lfs     \out, \slot(%r1)
        .endm

# \out = |\f| through the word at r1 + \slot (a register).
        .macro  abs_indexed f, slot, out
        stfsx   \f, %r1, \slot
        lwzx    %r0, %r1, \slot
        clrlwi  %r0, %r0, 1
        stwx    %r0, %r1, \slot
        lfsx    \out, %r1, \slot
        .endm

# --- 0x8037FCAC TUL_ShadowSetViewingRect (frame 176) -----------------------
        .section .t_setrect, "ax"
        .globl  TUL_ShadowSetViewingRect
TUL_ShadowSetViewingRect:
        prologue 176
        stfd    %f31, 168(%r1)
        stfd    %f30, 160(%r1)
        stfd    %f29, 152(%r1)
        stfd    %f28, 144(%r1)
        stfd    %f27, 136(%r1)
        stfd    %f26, 128(%r1)
        stfd    %f25, 120(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        fmr     %f31, %f1
        fmr     %f30, %f2
        fmr     %f29, %f3
        fmr     %f28, %f4
        mr.     %r31, %r3
        bne     1f
        shadow_assert 721, 0x804D5F78
1:      lwz     %r30, 4(%r31)
        mr      %r3, %r30
        bl      TUL_CObjGetEyeDistance
        fmr     %f27, %f1
        lfs     %f0, K_zero(%r2)
        fcmpo   %cr0, %f27, %f0
        bgt     2f
        shadow_assert 725, 0x8040742C
2:      mr      %r3, %r30
        bl      TUL_CObjGetProjectionType
        cmpwi   %cr0, %r3, 3
        cmpwi   %cr1, %r3, 2
        cmpwi   %cr5, %r3, 1
        mr      %r3, %r30
        beq     %cr0, 3f
        beq     %cr1, 4f
        beq     %cr5, 5f
        shadow_assert 762, 0x80407324
        b       9f
3:      frsp    %f1, %f31
        frsp    %f2, %f30
        frsp    %f3, %f29
        frsp    %f4, %f28
        bl      TUL_CObjSetOrtho
        b       9f
4:      bl      TUL_CObjGetNear
        fdivs   %f26, %f1, %f27
        lfs     %f0, K_zero(%r2)
        fcmpo   %cr0, %f26, %f0
        bgt     6f
        shadow_assert 754, 0x80407470
6:      fmuls   %f1, %f26, %f31
        fmuls   %f2, %f26, %f30
        fmuls   %f3, %f26, %f29
        fmuls   %f4, %f26, %f28
        mr      %r3, %r30
        bl      TUL_CObjSetFrustum
        b       9f
5:      abs_through %f30, 16, %f0       # |bottom|
        abs_through %f31, 8, %f1        # |top|
        fcmpo   %cr0, %f1, %f0
        li      %r6, 32                 # ties and NaN: bottom again
        fmr     %f2, %f30
        bng     7f
        li      %r6, 24
        fmr     %f2, %f31
7:      abs_indexed %f2, %r6, %f26      # h
        abs_through %f28, 48, %f0       # |right|
        abs_through %f29, 40, %f1       # |left|
        fcmpo   %cr0, %f1, %f0
        li      %r6, 64
        fmr     %f2, %f28
        bng     8f
        li      %r6, 56
        fmr     %f2, %f29
8:      abs_indexed %f2, %r6, %f25      # w
        fdivs   %f1, %f25, %f26
        bl      TUL_CObjSetAspect
        fmr     %f1, %f25
        fmr     %f2, %f27
        bl      atan2f
        frsp    %f1, %f1
        mr      %r3, %r30
        bl      TUL_CObjSetFov
9:      lfd     %f31, 168(%r1)
        lfd     %f30, 160(%r1)
        lfd     %f29, 152(%r1)
        lfd     %f28, 144(%r1)
        lfd     %f27, 136(%r1)
        lfd     %f26, 128(%r1)
        lfd     %f25, 120(%r1)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        epilogue 176

# --- 0x8037FEDC TUL_ViewingRectInit (frame 64) -----------------------------
        .section .t_rectinit, "ax"
        .globl  TUL_ViewingRectInit
TUL_ViewingRectInit:
        prologue 64
        stmw    %r27, 44(%r1)
        mr.     %r31, %r3
        mr      %r28, %r6
        mr      %r27, %r7
        bne     1f
        shadow_assert 795, 0x804D5F84
1:      lwz     %r0, 0(%r4)
        stw     %r0, 0(%r31)
        lwz     %r0, 4(%r4)
        stw     %r0, 4(%r31)
        lwz     %r0, 8(%r4)
        stw     %r0, 8(%r31)
        mr      %r3, %r5
        addi    %r5, %r31, 36
        bl      PSVECSubtract
        addi    %r3, %r31, 36
        addi    %r4, %r31, 48
        bl      PSVECNormalize
        mr      %r3, %r28
        addi    %r4, %r1, 28
        bl      PSVECNormalize
        addi    %r3, %r31, 48
        addi    %r4, %r1, 28
        addi    %r5, %r31, 24
        bl      PSVECCrossProduct
        addi    %r3, %r31, 24
        addi    %r4, %r31, 48
        addi    %r5, %r31, 12
        bl      PSVECCrossProduct
        addi    %r3, %r31, 36
        bl      PSVECMag
        stfs    %f1, 60(%r31)
        lfs     %f0, K_minus_max(%r2)
        lfs     %f1, K_max(%r2)
        stfs    %f0, 76(%r31)
        stfs    %f0, 64(%r31)
        stfs    %f1, 72(%r31)
        stfs    %f1, 68(%r31)
        stw     %r27, 80(%r31)
        lmw     %r27, 44(%r1)
        epilogue 64

# --- 0x8037FFB4 TUL_ViewingRectCheck (frame 24) ----------------------------
        .section .t_rectcheck, "ax"
        .globl  TUL_ViewingRectCheck
TUL_ViewingRectCheck:
        prologue 24
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        bne     1f
        shadow_assert 818, 0x804D5F84
1:      lfs     %f0, 64(%r31)
        lfs     %f1, 68(%r31)
        lfs     %f2, 76(%r31)
        lfs     %f3, 72(%r31)
        fcmpo   %cr0, %f0, %f1
        fcmpo   %cr1, %f2, %f3
        crand   2, 1, 5                 # top > bottom and right > left
        mfcr    %r3
        rlwinm  %r3, %r3, 3, 31, 31
        lwz     %r31, 20(%r1)
        epilogue 24

# --- 0x8038001C TUL_ViewingRectAddRect (frame 136) -------------------------
        .section .t_addrect, "ax"
        .globl  TUL_ViewingRectAddRect
TUL_ViewingRectAddRect:
        prologue 136
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stfd    %f28, 104(%r1)
        stfd    %f26, 88(%r1)
        stfd    %f25, 80(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        fmr     %f31, %f1
        fmr     %f30, %f2
        fmr     %f29, %f3
        fmr     %f28, %f4
        mr.     %r31, %r3
        mr      %r30, %r4
        bne     1f
        shadow_assert 855, 0x804D5F84
1:      cmpwi   %r30, 0
        bne     2f
        shadow_assert 856, 0x80407480
2:      mr      %r3, %r30
        mr      %r4, %r31
        addi    %r5, %r1, 56
        bl      PSVECSubtract
        addi    %r3, %r1, 56
        addi    %r4, %r31, 48
        bl      PSVECDotProduct         # depth
        lwz     %r0, 80(%r31)
        cmpwi   %r0, 0
        beq     4f
        lfs     %f0, K_zero(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        beq     9f                      # 0 >= depth
        lfs     %f0, 60(%r31)
        fdivs   %f26, %f0, %f1
        fmr     %f1, %f26
        addi    %r3, %r1, 56
        addi    %r4, %r1, 56
        bl      PSVECScale
        addi    %r4, %r31, 36           # u = v - view
        b       5f
4:      addi    %r3, %r31, 48           # f1 = depth
        addi    %r4, %r1, 32
        bl      PSVECScale
        addi    %r4, %r1, 32            # u = v - w
5:      addi    %r3, %r1, 56
        addi    %r5, %r1, 44
        bl      PSVECSubtract
        addi    %r3, %r31, 24
        addi    %r4, %r1, 44
        bl      PSVECDotProduct
        fmr     %f25, %f1               # x
        addi    %r3, %r31, 12
        addi    %r4, %r1, 44
        bl      PSVECDotProduct         # y in f1
        lwz     %r0, 80(%r31)
        cmpwi   %r0, 0
        beq     6f
        fmuls   %f31, %f31, %f26
        fmuls   %f30, %f30, %f26
        fmuls   %f29, %f29, %f26
        fmuls   %f28, %f28, %f26
6:      fadds   %f2, %f25, %f28
        lfs     %f3, 76(%r31)
        fcmpo   %cr0, %f2, %f3
        bng     7f
        stfs    %f2, 76(%r31)
7:      fadds   %f2, %f25, %f29
        lfs     %f3, 72(%r31)
        fcmpo   %cr0, %f2, %f3
        bnl     8f
        stfs    %f2, 72(%r31)
8:      fadds   %f2, %f1, %f31
        lfs     %f3, 64(%r31)
        fcmpo   %cr0, %f2, %f3
        bng     10f
        stfs    %f2, 64(%r31)
10:     fadds   %f2, %f1, %f30
        lfs     %f3, 68(%r31)
        fcmpo   %cr0, %f2, %f3
        bnl     9f
        stfs    %f2, 68(%r31)
9:      lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lfd     %f28, 104(%r1)
        lfd     %f26, 88(%r1)
        lfd     %f25, 80(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        epilogue 136
