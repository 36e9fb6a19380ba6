# GX initialisation, its default region callbacks and the graphics FIFO
# unit, written from their steps at their real addresses: the lockstep
# oracle, and the call sites in which the ports find the return addresses
# of their calls. Gaps are blr words. The code ends where the vertex
# attribute unit begins, so that it loads beside the other GX guest code.

        .set    BASE, 0x8033A6E0
        .set    GX, -0x5AF8             # `gx` through r13
        .set    PI_REG, -0x43B0         # __piReg
        .set    CP_REG, -0x43AC         # __cpReg
        .set    PE_REG, -0x43A8         # __peReg
        .set    MEM_REG, -0x43A4        # __memReg
        .set    CPU_FIFO, -0x43A0
        .set    GP_FIFO, -0x439C
        .set    CURRENT_THREAD, -0x4398
        .set    CPGP_LINKED, -0x4394
        .set    OVERFLOW_SUSPEND, -0x4390
        .set    BREAKPOINT_CB, -0x438C
        .set    OVERFLOW_COUNT, -0x4388
        .set    FIFO_OBJ, 0x804A7BBC    # gxData + 1268
        # Guest constants of GX initialisation through r2.
        .set    CLEAR_COLOUR, -0x17E0
        .set    AMBIENT_COLOUR, -0x17DC
        .set    MATERIAL_COLOUR, -0x17D8
        .set    ONE, -0x17D4
        .set    ZERO, -0x17D0
        .set    FOG_NEAR, -0x17CC
        .set    BIAS, -0x17C8

        .set    memset, 0x80003100
        .set    PPCMfhid2, 0x80335EA8
        .set    PPCMthid2, 0x80335EB0
        .set    PPCMtwpar, 0x80335EB8
        .set    GXSetTexCoordGen2, 0x8033C8A8
        .set    GXSetNumTexGens, 0x8033CB78
        .set    GXClearVtxDesc, 0x8033C3C8
        .set    GXInvalidateVtxCache, 0x8033C898
        .set    GXPokeAlphaMode, 0x8033CD40
        .set    GXPokeAlphaRead, 0x8033CD54
        .set    GXPokeAlphaUpdate, 0x8033CD68
        .set    GXPokeBlendMode, 0x8033CD84
        .set    GXPokeColorUpdate, 0x8033CE0C
        .set    GXPokeDstAlpha, 0x8033CE28
        .set    GXPokeDither, 0x8033CE3C
        .set    GXPokeZMode, 0x8033CE58
        .set    __GXPEInit, 0x8033CFD0
        .set    GXSetLineWidth, 0x8033D240
        .set    GXSetPointSize, 0x8033D298
        .set    GXEnableTexOffsets, 0x8033D2EC
        .set    GXSetCullMode, 0x8033D350
        .set    GXSetCoPlanar, 0x8033D3A0
        .set    GXSetDispCopySrc, 0x8033D408
        .set    GXSetDispCopyDst, 0x8033D588
        .set    GXSetDispCopyFrame2Field, 0x8033D73C
        .set    GXSetCopyClamp, 0x8033D768
        .set    GXSetDispCopyYScale, 0x8033D7E4
        .set    GXSetCopyClear, 0x8033D8A0
        .set    GXSetCopyFilter, 0x8033D908
        .set    GXSetDispCopyGamma, 0x8033DB30
        .set    GXClearBoundingBox, 0x8033DE4C
        .set    GXSetChanAmbColor, 0x8033E28C
        .set    GXSetChanMatColor, 0x8033E3F4
        .set    GXSetNumChans, 0x8033E55C
        .set    GXSetChanCtrl, 0x8033E5A8
        .set    GXGetTexObjFmt, 0x8033EE20
        .set    GXInitTexCacheRegion, 0x8033F108
        .set    GXInitTlutRegion, 0x8033F228
        .set    GXInvalidateTexAll, 0x8033F270
        .set    GXSetTexRegionCallback, 0x8033F2B8
        .set    GXSetTlutRegionCallback, 0x8033F2CC
        .set    __GXSetTmemConfig, 0x8033F518
        .set    GXSetIndTexCoordScale, 0x8033F954
        .set    GXSetNumIndStages, 0x8033FC60
        .set    GXSetTevDirect, 0x8033FC8C
        .set    __GXFlushTextureState, 0x8033FDA0
        .set    GXSetTevOp, 0x8033FDC4
        .set    GXSetTevKColorSel, 0x80340348
        .set    GXSetTevKAlphaSel, 0x803403B4
        .set    GXSetTevSwapMode, 0x80340420
        .set    GXSetTevSwapModeTable, 0x80340478
        .set    GXSetAlphaCompare, 0x8034051C
        .set    GXSetZTexture, 0x8034056C
        .set    GXSetTevOrder, 0x803405F0
        .set    GXSetNumTevStages, 0x80340790
        .set    GXSetFog, 0x803407C4
        .set    GXSetFogRangeAdj, 0x80340B3C
        .set    GXSetBlendMode, 0x80340C3C
        .set    GXSetColorUpdate, 0x80340D40
        .set    GXSetAlphaUpdate, 0x80340D80
        .set    GXSetZMode, 0x80340DC0
        .set    GXSetZCompLoc, 0x80340E38
        .set    GXSetPixelFmt, 0x80340E78
        .set    GXSetDither, 0x80340F88
        .set    GXSetDstAlpha, 0x80340FC8
        .set    GXSetFieldMask, 0x8034101C
        .set    GXSetFieldMode, 0x80341054
        .set    GXLoadPosMtxImm, 0x80341494
        .set    GXLoadNrmMtxImm, 0x803414D0
        .set    GXSetCurrentMtx, 0x80341510
        .set    GXLoadTexMtxImm, 0x8034154C
        .set    GXSetViewport, 0x803416EC
        .set    GXSetScissor, 0x8034175C
        .set    GXSetScissorBoxOffset, 0x8034180C
        .set    GXSetClipMode, 0x80341850
        .set    GXSetGPMetric, 0x803418FC
        .set    GXClearGPMetric, 0x80342194
        .set    OSSetCurrentContext, 0x8034508C
        .set    OSClearContext, 0x80345254
        .set    OSDisableInterrupts, 0x80347364
        .set    OSRestoreInterrupts, 0x8034738C
        .set    __OSSetInterruptHandler, 0x803473B0
        .set    __OSUnmaskInterrupts, 0x803477B4
        .set    OSGetCurrentThread, 0x8034AD3C
        .set    OSResumeThread, 0x8034B61C
        .set    OSSuspendThread, 0x8034B8A4
        .set    VIGetTvFormat, 0x8035032C

        .macro  func name, addr
        .if     \addr - BASE < . - .Lstart
        .error  "\name does not fit before its address"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
        .globl  \name
\name:
        .endm
# A call of a function of this file, or of one known by its address.
        .macro  call target
        .set    .Llocal, 0
        .irp    l, __GXInitGX, GXInitFifoBase, GXInitFifoPtrs, GXInitFifoLimits, GXSetCPUFifo, GXSetGPFifo, __GXFifoInit, __GXFifoReadEnable, __GXFifoReadDisable, __GXFifoLink, __GXWriteFifoIntEnable, __GXWriteFifoIntReset
        .ifc    \target, \l
        .set    .Llocal, 1
        .endif
        .endr
        .if     .Llocal
        bl      \target
        .else
        bl      .Lstart + (\target - BASE)
        .endif
        .endm
# reg := value, in one instruction where it fits
        .macro  setr reg, value
        .if     (\value >= -0x8000) && (\value <= 0x7FFF)
        li      \reg, \value
        .else
        lis     \reg, (\value >> 16) & 0xFFFF
        ori     \reg, \reg, \value & 0xFFFF
        .endif
        .endm
# r3, r4, ... := the values, then the call
        .macro  callv target, values:vararg
        .set    .Lr, 3
        .irp    v, \values
        setr    .Lr, \v
        .set    .Lr, .Lr + 1
        .endr
        call    \target
        .endm
        .macro  fifo_base reg
        lis     \reg, 0xCC01
        .endm
# a BP register write of the word in `reg` (r0 and r12 used)
        .macro  bp_reg reg
        li      %r0, 0x61
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        stw     \reg, -0x8000(%r12)
        .endm
        .macro  bp_word word
        setr    %r11, \word
        bp_reg  %r11
        .endm
# an XF register write of one word
        .macro  xf_one addr, value
        li      %r0, 0x10
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        setr    %r11, \addr
        stw     %r11, -0x8000(%r12)
        setr    %r11, \value
        stw     %r11, -0x8000(%r12)
        .endm
# the field at `offset` of gxData tagged with register `tag`
        .macro  tag offset, tag
        lwz     %r3, GX(%r13)
        lwz     %r0, \offset(%r3)
        clrlwi  %r0, %r0, 8
        oris    %r0, %r0, \tag << 8
        stw     %r0, \offset(%r3)
        .endm
        .macro  zero_word offset
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stw     %r0, \offset(%r3)
        .endm
        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        .text
.Lstart:
        func    __GXDefaultTexRegionCallback, 0x8033A6E0
        prologue 8
        call    GXGetTexObjFmt
        lwz     %r4, GX(%r13)
        addi    %r0, %r3, -8
        cmplwi  %r0, 2
        ble     1f
        lwz     %r5, 0x2C8(%r4)
        addi    %r0, %r5, 1
        stw     %r0, 0x2C8(%r4)
        clrlwi  %r5, %r5, 29
        slwi    %r5, %r5, 4
        addi    %r3, %r5, 0x208
        add     %r3, %r4, %r3
        b       2f
1:      lwz     %r5, 0x2CC(%r4)
        addi    %r0, %r5, 1
        stw     %r0, 0x2CC(%r4)
        clrlwi  %r5, %r5, 30
        slwi    %r5, %r5, 4
        addi    %r3, %r5, 0x288
        add     %r3, %r4, %r3
2:      epilogue 8

        func    __GXDefaultTlutRegionCallback, 0x8033A75C
        cmplwi  %r3, 19
        ble     1f
        li      %r3, 0
        blr
1:      lwz     %r4, GX(%r13)
        slwi    %r3, %r3, 4
        addi    %r3, %r3, 0x2D0
        add     %r3, %r4, %r3
        blr

# r26-r31 at +48 to +68 of a 72-byte frame
        func    GXInit, 0x8033A780
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r26, 48(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stb     %r0, 0x4EC(%r3)
        lwz     %r3, GX(%r13)
        li      %r0, 1
        stb     %r0, 0x4ED(%r3)
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stw     %r0, 0x4DC(%r3)
        lwz     %r3, GX(%r13)
        sth     %r0, 4(%r3)
        setr    %r0, 0xCC003000
        stw     %r0, PI_REG(%r13)
        setr    %r0, 0xCC000000
        stw     %r0, CP_REG(%r13)
        setr    %r0, 0xCC001000
        stw     %r0, PE_REG(%r13)
        setr    %r0, 0xCC004000
        stw     %r0, MEM_REG(%r13)
        setr    %r31, FIFO_OBJ
        call    __GXFifoInit
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r30
        call    GXInitFifoBase
        mr      %r3, %r31
        call    GXSetCPUFifo
        mr      %r3, %r31
        call    GXSetGPFifo
        call    __GXPEInit
        call    PPCMfhid2
        mr      %r28, %r3
        setr    %r3, 0x0C008000
        call    PPCMtwpar
        oris    %r3, %r28, 0x4000
        call    PPCMthid2
        zero_word 0x204
        tag     0x204, 0x00
        lwz     %r3, GX(%r13)
        li      %r0, 0xFF
        stw     %r0, 0x124(%r3)
        tag     0x124, 0x0F
        zero_word 0x07C
        tag     0x07C, 0x22
# TEV stages: r6 = s
        li      %r6, 0
        li      %r0, 16
        mtctr   %r0
1:      lwz     %r3, GX(%r13)
        slwi    %r7, %r6, 2
        add     %r9, %r3, %r7
        srwi    %r8, %r6, 1
        slwi    %r7, %r8, 2
        add     %r10, %r3, %r7
        li      %r0, 0
        stw     %r0, 0x130(%r9)
        stw     %r0, 0x170(%r9)
        stw     %r0, 0x100(%r10)
        li      %r0, 0xFF
        stw     %r0, 0x49C(%r9)
        slwi    %r11, %r6, 1
        lwz     %r0, 0x130(%r9)
        clrlwi  %r0, %r0, 8
        addi    %r12, %r11, 0xC0
        slwi    %r12, %r12, 24
        or      %r0, %r0, %r12
        stw     %r0, 0x130(%r9)
        lwz     %r0, 0x170(%r9)
        clrlwi  %r0, %r0, 8
        addi    %r12, %r11, 0xC1
        slwi    %r12, %r12, 24
        or      %r0, %r0, %r12
        stw     %r0, 0x170(%r9)
        lwz     %r0, 0x1B0(%r10)
        clrlwi  %r0, %r0, 8
        addi    %r12, %r8, 0xF6
        slwi    %r12, %r12, 24
        or      %r0, %r0, %r12
        stw     %r0, 0x1B0(%r10)
        lwz     %r0, 0x100(%r10)
        clrlwi  %r0, %r0, 8
        addi    %r12, %r8, 0x28
        slwi    %r12, %r12, 24
        or      %r0, %r0, %r12
        stw     %r0, 0x100(%r10)
        addi    %r6, %r6, 1
        bdnz    1b
        zero_word 0x120
        tag     0x120, 0x27
# texture coordinates: r6 = k
        li      %r6, 0
        li      %r0, 8
        mtctr   %r0
1:      lwz     %r3, GX(%r13)
        slwi    %r7, %r6, 2
        add     %r9, %r3, %r7
        li      %r0, 0
        stw     %r0, 0xB8(%r9)
        stw     %r0, 0xD8(%r9)
        slwi    %r11, %r6, 1
        lwz     %r0, 0xB8(%r9)
        clrlwi  %r0, %r0, 8
        addi    %r12, %r11, 0x30
        slwi    %r12, %r12, 24
        or      %r0, %r0, %r12
        stw     %r0, 0xB8(%r9)
        lwz     %r0, 0xD8(%r9)
        clrlwi  %r0, %r0, 8
        addi    %r12, %r11, 0x31
        slwi    %r12, %r12, 24
        or      %r0, %r0, %r12
        stw     %r0, 0xD8(%r9)
        addi    %r6, %r6, 1
        bdnz    1b
        tag     0x0F8, 0x20
        tag     0x0FC, 0x21
        tag     0x1D0, 0x41
        tag     0x1D4, 0x42
        tag     0x1D8, 0x40
        tag     0x1DC, 0x43
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x1FC(%r3)
        rlwinm  %r0, %r0, 0, 25, 22
        stw     %r0, 0x1FC(%r3)
        zero_word 0x4F0
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stb     %r0, 0x4EE(%r3)
# texture-engine clock
        lis     %r3, 0x8000
        lwz     %r3, 0xF8(%r3)
        setr    %r4, 0x10624DD3
        mulhwu  %r3, %r3, %r4
        srwi    %r27, %r3, 5
        call    __GXFlushTextureState
        srwi    %r4, %r27, 11
        oris    %r4, %r4, 0x6900
        ori     %r4, %r4, 0x400
        bp_reg  %r4
        call    __GXFlushTextureState
        setr    %r4, 0x3E0F83E1
        mulhwu  %r4, %r27, %r4
        srwi    %r4, %r4, 10
        oris    %r4, %r4, 0x4600
        ori     %r4, %r4, 0x200
        bp_reg  %r4
# vertex formats: r6 = f
        li      %r6, 0
        li      %r0, 8
        mtctr   %r0
1:      lwz     %r3, GX(%r13)
        slwi    %r7, %r6, 2
        add     %r9, %r3, %r7
        lwz     %r0, 0x1C(%r9)
        oris    %r0, %r0, 0x4000
        stw     %r0, 0x1C(%r9)
        lwz     %r0, 0x3C(%r9)
        oris    %r0, %r0, 0x8000
        stw     %r0, 0x3C(%r9)
        li      %r0, 0x08
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        addi    %r0, %r6, 0x80
        stb     %r0, -0x8000(%r12)
        lwz     %r0, 0x3C(%r9)
        stw     %r0, -0x8000(%r12)
        addi    %r6, %r6, 1
        bdnz    1b
        xf_one  0x1000, 0x3F
        xf_one  0x1012, 1
        bp_word 0x5800000F
# texture cache regions: r26 = i
        li      %r26, 0
1:      lwz     %r3, GX(%r13)
        slwi    %r0, %r26, 4
        add     %r3, %r3, %r0
        addi    %r3, %r3, 0x208
        li      %r4, 0
        slwi    %r5, %r26, 15
        li      %r6, 0
        addis   %r7, %r5, 8
        li      %r8, 0
        call    GXInitTexCacheRegion
        addi    %r26, %r26, 1
        cmplwi  %r26, 8
        blt     1b
        li      %r26, 0
1:      lwz     %r3, GX(%r13)
        slwi    %r0, %r26, 4
        add     %r3, %r3, %r0
        addi    %r3, %r3, 0x288
        li      %r4, 0
        slwi    %r5, %r26, 16
        addis   %r5, %r5, 4
        li      %r6, 0
        addi    %r7, %r5, 0x7FFF
        addi    %r7, %r7, 0x0001
        li      %r8, 0
        call    GXInitTexCacheRegion
        addi    %r26, %r26, 1
        cmplwi  %r26, 4
        blt     1b
# TLUT regions
        li      %r26, 0
1:      lwz     %r3, GX(%r13)
        slwi    %r0, %r26, 4
        add     %r3, %r3, %r0
        addi    %r3, %r3, 0x2D0
        slwi    %r4, %r26, 13
        addis   %r4, %r4, 0xC
        li      %r5, 16
        call    GXInitTlutRegion
        addi    %r26, %r26, 1
        cmplwi  %r26, 16
        blt     1b
        li      %r26, 0
1:      lwz     %r3, GX(%r13)
        slwi    %r0, %r26, 4
        add     %r3, %r3, %r0
        addi    %r3, %r3, 0x3D0
        slwi    %r4, %r26, 15
        addis   %r4, %r4, 0xE
        li      %r5, 64
        call    GXInitTlutRegion
        addi    %r26, %r26, 1
        cmplwi  %r26, 4
        blt     1b
        lwz     %r3, CP_REG(%r13)
        li      %r0, 0
        sth     %r0, 6(%r3)
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x4E8(%r3)
        rlwinm  %r0, %r0, 0, 28, 23
        stw     %r0, 0x4E8(%r3)
        li      %r0, 0x08
        fifo_base %r12
        stb     %r0, -0x8000(%r12)
        li      %r0, 0x20
        stb     %r0, -0x8000(%r12)
        lwz     %r3, GX(%r13)
        lwz     %r0, 0x4E8(%r3)
        stw     %r0, -0x8000(%r12)
        xf_one  0x1006, 0
        bp_word 0x23000000
        bp_word 0x24000000
        bp_word 0x67000000
        li      %r3, 0
        call    __GXSetTmemConfig
        call    __GXInitGX
        mr      %r3, %r31
        lmw     %r26, 48(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

# The default state through the setters. r31 = the render mode; r30 = a
# loop counter. Frame: colour copies at +8 to +28, the three colour
# constants at +32 (material), +36 (ambient), +40 (clear), the matrix at
# +44, scratch doubles at +96 and +104.
        .macro  pass_colour from, to, reg
        lwz     %r0, \from(%r1)
        stw     %r0, \to(%r1)
        addi    \reg, %r1, \to
        .endm
# out := float(the u16 at `offset` of the render mode), through the
# scratch double at `slot` (f0 used; out is not f0)
        .macro  mode_float out, offset, slot
        lhz     %r0, \offset(%r31)
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     %f0, \slot(%r1)
        lfd     \out, BIAS(%r2)
        fsubs   \out, %f0, \out
        .endm

        func    __GXInitGX, 0x8033AF40
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        lwz     %r0, MATERIAL_COLOUR(%r2)
        stw     %r0, 32(%r1)
        lwz     %r0, AMBIENT_COLOUR(%r2)
        stw     %r0, 36(%r1)
        lwz     %r0, CLEAR_COLOUR(%r2)
        stw     %r0, 40(%r1)
        call    VIGetTvFormat
        cmpwi   %r3, 1
        beq     1f
        cmpwi   %r3, 2
        beq     2f
        setr    %r31, 0x80401168
        b       3f
1:      setr    %r31, 0x80401258
        b       3f
2:      setr    %r31, 0x8040121C
3:      pass_colour 40, 28, %r3
        setr    %r4, 0x00FFFFFF
        call    GXSetCopyClear
        li      %r30, 0
1:      mr      %r3, %r30
        li      %r4, 1
        addi    %r5, %r30, 4
        li      %r6, 60
        li      %r7, 0
        li      %r8, 125
        call    GXSetTexCoordGen2
        addi    %r30, %r30, 1
        cmplwi  %r30, 8
        blt     1b
        callv   GXSetNumTexGens, 1
        call    GXClearVtxDesc
        call    GXInvalidateVtxCache
        callv   GXSetLineWidth, 6, 0
        callv   GXSetPointSize, 6, 0
        li      %r30, 0
1:      mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        call    GXEnableTexOffsets
        addi    %r30, %r30, 1
        cmplwi  %r30, 8
        blt     1b
# M: O on the diagonal, Z elsewhere
        lfs     %f1, ONE(%r2)
        lfs     %f0, ZERO(%r2)
        stfs    %f1, 44(%r1)
        stfs    %f0, 48(%r1)
        stfs    %f0, 52(%r1)
        stfs    %f0, 56(%r1)
        stfs    %f0, 60(%r1)
        stfs    %f1, 64(%r1)
        stfs    %f0, 68(%r1)
        stfs    %f0, 72(%r1)
        stfs    %f0, 76(%r1)
        stfs    %f0, 80(%r1)
        stfs    %f1, 84(%r1)
        stfs    %f0, 88(%r1)
        addi    %r3, %r1, 44
        li      %r4, 0
        call    GXLoadPosMtxImm
        addi    %r3, %r1, 44
        li      %r4, 0
        call    GXLoadNrmMtxImm
        callv   GXSetCurrentMtx, 0
        addi    %r3, %r1, 44
        li      %r4, 60
        li      %r5, 0
        call    GXLoadTexMtxImm
        addi    %r3, %r1, 44
        li      %r4, 125
        li      %r5, 0
        call    GXLoadTexMtxImm
        mode_float %f3, 4, 104
        mode_float %f4, 8, 96
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
        fmr     %f5, %f1
        lfs     %f6, ONE(%r2)
        call    GXSetViewport
        callv   GXSetCoPlanar, 0
        callv   GXSetCullMode, 2
        callv   GXSetClipMode, 0
        li      %r3, 0
        li      %r4, 0
        lhz     %r5, 4(%r31)
        lhz     %r6, 6(%r31)
        call    GXSetScissor
        callv   GXSetScissorBoxOffset, 0, 0
        callv   GXSetNumChans, 0
        callv   GXSetChanCtrl, 4, 0, 0, 1, 0, 0, 2
        li      %r3, 4
        pass_colour 36, 24, %r4
        call    GXSetChanAmbColor
        li      %r3, 4
        pass_colour 32, 20, %r4
        call    GXSetChanMatColor
        callv   GXSetChanCtrl, 5, 0, 0, 1, 0, 0, 2
        li      %r3, 5
        pass_colour 36, 16, %r4
        call    GXSetChanAmbColor
        li      %r3, 5
        pass_colour 32, 12, %r4
        call    GXSetChanMatColor
        call    GXInvalidateTexAll
        lwz     %r3, GX(%r13)
        li      %r0, 0
        stw     %r0, 0x2C8(%r3)
        lwz     %r3, GX(%r13)
        stw     %r0, 0x2CC(%r3)
        callv   GXSetTexRegionCallback, 0x8033A6E0
        callv   GXSetTlutRegionCallback, 0x8033A75C
        li      %r30, 0
1:      mr      %r3, %r30
        mr      %r4, %r30
        mr      %r5, %r30
        li      %r6, 4
        call    GXSetTevOrder
        addi    %r30, %r30, 1
        cmplwi  %r30, 8
        blt     1b
1:      mr      %r3, %r30
        li      %r4, 0xFF
        li      %r5, 0xFF
        li      %r6, 0xFF
        call    GXSetTevOrder
        addi    %r30, %r30, 1
        cmplwi  %r30, 16
        blt     1b
        callv   GXSetNumTevStages, 1
        callv   GXSetTevOp, 0, 3
        callv   GXSetAlphaCompare, 7, 0, 0, 7, 0
        callv   GXSetZTexture, 0, 0x11, 0
        li      %r30, 0
1:      mr      %r3, %r30
        li      %r4, 6
        call    GXSetTevKColorSel
        mr      %r3, %r30
        li      %r4, 0
        call    GXSetTevKAlphaSel
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        call    GXSetTevSwapMode
        addi    %r30, %r30, 1
        cmplwi  %r30, 16
        blt     1b
        callv   GXSetTevSwapModeTable, 0, 0, 1, 2, 3
        callv   GXSetTevSwapModeTable, 1, 0, 0, 0, 3
        callv   GXSetTevSwapModeTable, 2, 1, 1, 1, 3
        callv   GXSetTevSwapModeTable, 3, 2, 2, 2, 3
        li      %r30, 0
1:      mr      %r3, %r30
        call    GXSetTevDirect
        addi    %r30, %r30, 1
        cmplwi  %r30, 16
        blt     1b
        callv   GXSetNumIndStages, 0
        li      %r30, 0
1:      mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        call    GXSetIndTexCoordScale
        addi    %r30, %r30, 1
        cmplwi  %r30, 4
        blt     1b
        li      %r3, 0
        pass_colour 36, 8, %r4
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, FOG_NEAR(%r2)
        fmr     %f4, %f2
        call    GXSetFog
        callv   GXSetFogRangeAdj, 0, 0, 0
        callv   GXSetBlendMode, 0, 4, 5, 0
        callv   GXSetColorUpdate, 1
        callv   GXSetAlphaUpdate, 1
        callv   GXSetZMode, 1, 3, 1
        callv   GXSetZCompLoc, 1
        callv   GXSetDither, 1
        callv   GXSetDstAlpha, 0, 0
        callv   GXSetPixelFmt, 0, 0
        callv   GXSetFieldMask, 1, 1
        lhz     %r4, 16(%r31)
        lhz     %r0, 8(%r31)
        slwi    %r0, %r0, 1
        cmpw    %r4, %r0
        li      %r4, 0
        bne     1f
        li      %r4, 1
1:      lbz     %r3, 24(%r31)
        call    GXSetFieldMode
        li      %r3, 0
        li      %r4, 0
        lhz     %r5, 4(%r31)
        lhz     %r6, 6(%r31)
        call    GXSetDispCopySrc
        lhz     %r3, 4(%r31)
        lhz     %r4, 6(%r31)
        call    GXSetDispCopyDst
        mode_float %f1, 8, 96
        mode_float %f2, 6, 104
        fdivs   %f1, %f1, %f2
        call    GXSetDispCopyYScale
        callv   GXSetCopyClamp, 3
        lbz     %r3, 25(%r31)
        addi    %r4, %r31, 26
        li      %r5, 1
        addi    %r6, %r31, 50
        call    GXSetCopyFilter
        callv   GXSetDispCopyGamma, 0
        callv   GXSetDispCopyFrame2Field, 0
        call    GXClearBoundingBox
        callv   GXPokeColorUpdate, 1
        callv   GXPokeAlphaUpdate, 1
        callv   GXPokeDither, 0
        callv   GXPokeBlendMode, 0, 0, 1, 15
        callv   GXPokeAlphaMode, 7, 0
        callv   GXPokeAlphaRead, 1
        callv   GXPokeDstAlpha, 0, 0
        callv   GXPokeZMode, 1, 7, 1
        callv   GXSetGPMetric, 0x23, 0x16
        call    GXClearGPMetric
        lwz     %r0, 124(%r1)
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr

# A context record for the breakpoint callback at r1 + 16; r31 = the
# interrupted context.
        func    GXCPInterruptHandler, 0x8033B788
        prologue 736
        stw     %r31, 732(%r1)
        mr      %r31, %r4
        lwz     %r3, CP_REG(%r13)
        lhz     %r0, 0(%r3)
        lwz     %r3, GX(%r13)
        stw     %r0, 0xC(%r3)
        lwz     %r3, GX(%r13)
        lwz     %r0, 8(%r3)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        lwz     %r0, 0xC(%r3)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     1f
        lwz     %r3, CURRENT_THREAD(%r13)
        call    OSResumeThread
        li      %r0, 0
        stw     %r0, OVERFLOW_SUSPEND(%r13)
        callv   __GXWriteFifoIntReset, 1, 1
        callv   __GXWriteFifoIntEnable, 1, 0
1:      lwz     %r3, GX(%r13)
        lwz     %r0, 8(%r3)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     2f
        lwz     %r0, 0xC(%r3)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     2f
        lwz     %r3, OVERFLOW_COUNT(%r13)
        addi    %r0, %r3, 1
        stw     %r0, OVERFLOW_COUNT(%r13)
        callv   __GXWriteFifoIntEnable, 0, 1
        callv   __GXWriteFifoIntReset, 1, 0
        li      %r0, 1
        stw     %r0, OVERFLOW_SUSPEND(%r13)
        lwz     %r3, CURRENT_THREAD(%r13)
        call    OSSuspendThread
2:      lwz     %r3, GX(%r13)
        lwz     %r0, 8(%r3)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     3f
        lwz     %r0, 0xC(%r3)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     3f
        lwz     %r0, 8(%r3)
        rlwinm  %r0, %r0, 0, 27, 25
        stw     %r0, 8(%r3)
        lwz     %r4, CP_REG(%r13)
        sth     %r0, 2(%r4)
        lwz     %r0, BREAKPOINT_CB(%r13)
        cmplwi  %r0, 0
        beq     3f
        addi    %r3, %r1, 16
        call    OSClearContext
        addi    %r3, %r1, 16
        call    OSSetCurrentContext
        lwz     %r12, BREAKPOINT_CB(%r13)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
        addi    %r3, %r1, 16
        call    OSClearContext
        mr      %r3, %r31
        call    OSSetCurrentContext
3:      lwz     %r31, 732(%r1)
        epilogue 736

        func    GXInitFifoBase, 0x8033B8C4
        prologue 32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        stw     %r4, 0(%r3)
        add     %r6, %r4, %r5
        addi    %r6, %r6, -4
        stw     %r6, 4(%r3)
        stw     %r5, 8(%r3)
        li      %r0, 0
        stw     %r0, 0x1C(%r3)
        addi    %r4, %r5, -0x4000
        rlwinm  %r5, %r5, 31, 1, 26
        call    GXInitFifoLimits
        mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r30
        call    GXInitFifoPtrs
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        func    GXInitFifoPtrs, 0x8033B930
        prologue 40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        call    OSDisableInterrupts
        stw     %r30, 0x14(%r31)
        stw     %r29, 0x18(%r31)
        subf    %r0, %r30, %r29
        stw     %r0, 0x1C(%r31)
        lwz     %r0, 0x1C(%r31)
        cmpwi   %r0, 0
        bge     1f
        lwz     %r4, 8(%r31)
        add     %r0, %r0, %r4
        stw     %r0, 0x1C(%r31)
1:      call    OSRestoreInterrupts
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        func    GXInitFifoLimits, 0x8033B9A0
        stw     %r4, 0xC(%r3)
        stw     %r5, 0x10(%r3)
        blr

# the three PI writes from the record in r31
        .macro  pi_writes
        lwz     %r4, 0(%r31)
        clrlwi  %r4, %r4, 2
        lwz     %r3, PI_REG(%r13)
        stw     %r4, 0xC(%r3)
        lwz     %r4, 4(%r31)
        clrlwi  %r4, %r4, 2
        lwz     %r3, PI_REG(%r13)
        stw     %r4, 0x10(%r3)
        lwz     %r4, 0x18(%r31)
        rlwinm  %r4, %r4, 0, 2, 26
        rlwinm  %r4, %r4, 0, 6, 4
        lwz     %r3, PI_REG(%r13)
        stw     %r4, 0x14(%r3)
        .endm

        func    GXSetCPUFifo, 0x8033B9AC
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        call    OSDisableInterrupts
        mr      %r30, %r3
        stw     %r31, CPU_FIFO(%r13)
        lwz     %r3, CPU_FIFO(%r13)
        lwz     %r0, GP_FIFO(%r13)
        cmplw   %r3, %r0
        bne     1f
        pi_writes
        li      %r0, 1
        stb     %r0, CPGP_LINKED(%r13)
        callv   __GXWriteFifoIntReset, 1, 1
        callv   __GXWriteFifoIntEnable, 1, 0
        callv   __GXFifoLink, 1
        b       3f
1:      lbz     %r0, CPGP_LINKED(%r13)
        cmplwi  %r0, 0
        beq     2f
        callv   __GXFifoLink, 0
        li      %r0, 0
        stb     %r0, CPGP_LINKED(%r13)
2:      callv   __GXWriteFifoIntEnable, 0, 0
        pi_writes
3:      mr      %r3, %r30
        call    OSRestoreInterrupts
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# CP register `reg` := the low half of the field, or its high half
# (`high`: 1 keeps 14 bits, 2 keeps 16)
        .macro  cp_half field, reg, high=0
        lwz     %r0, \field(%r31)
        .if     \high == 1
        rlwinm  %r0, %r0, 16, 18, 31
        .elseif \high == 2
        srwi    %r0, %r0, 16
        .endif
        lwz     %r3, CP_REG(%r13)
        sth     %r0, \reg(%r3)
        .endm

        func    GXSetGPFifo, 0x8033BABC
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        call    OSDisableInterrupts
        mr      %r30, %r3
        call    __GXFifoReadDisable
        callv   __GXWriteFifoIntEnable, 0, 0
        stw     %r31, GP_FIFO(%r13)
        cp_half 0x00, 0x20
        cp_half 0x04, 0x24
        cp_half 0x1C, 0x30
        cp_half 0x18, 0x34
        cp_half 0x14, 0x38
        cp_half 0x0C, 0x28
        cp_half 0x10, 0x2C
        cp_half 0x00, 0x22, 1
        cp_half 0x04, 0x26, 1
        cp_half 0x1C, 0x32, 2
        cp_half 0x18, 0x36, 1
        cp_half 0x14, 0x3A, 1
        cp_half 0x0C, 0x2A, 2
        cp_half 0x10, 0x2E, 2
        lwz     %r3, CPU_FIFO(%r13)
        lwz     %r0, GP_FIFO(%r13)
        li      %r31, 0
        cmplw   %r3, %r0
        bne     1f
        li      %r31, 1
1:      stb     %r31, CPGP_LINKED(%r13)
        mr      %r3, %r31
        li      %r4, 0
        call    __GXWriteFifoIntEnable
        mr      %r3, %r31
        call    __GXFifoLink
        callv   __GXWriteFifoIntReset, 1, 1
        call    __GXFifoReadEnable
        mr      %r3, %r30
        call    OSRestoreInterrupts
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        func    __GXFifoInit, 0x8033BC34
        prologue 8
        callv   __OSSetInterruptHandler, 17, 0x8033B788
        callv   __OSUnmaskInterrupts, 0x4000
        call    OSGetCurrentThread
        stw     %r3, CURRENT_THREAD(%r13)
        li      %r0, 0
        stw     %r0, OVERFLOW_SUSPEND(%r13)
        stw     %r0, CPU_FIFO(%r13)
        stw     %r0, GP_FIFO(%r13)
        epilogue 8

# the control word's low half to CP 0x02 (or the clear word's to 0x04)
        .macro  send_shadow offset, reg
        lwz     %r5, GX(%r13)
        lwz     %r0, \offset(%r5)
        lwz     %r5, CP_REG(%r13)
        sth     %r0, \reg(%r5)
        .endm

        func    __GXFifoReadEnable, 0x8033BC80
        lwz     %r5, GX(%r13)
        lwz     %r0, 8(%r5)
        ori     %r0, %r0, 1
        stw     %r0, 8(%r5)
        send_shadow 8, 2
        blr

        func    __GXFifoReadDisable, 0x8033BCA8
        lwz     %r5, GX(%r13)
        lwz     %r0, 8(%r5)
        rlwinm  %r0, %r0, 0, 0, 30
        stw     %r0, 8(%r5)
        send_shadow 8, 2
        blr

        func    __GXFifoLink, 0x8033BCCC
        clrlwi. %r0, %r3, 24
        lwz     %r5, GX(%r13)
        lwz     %r0, 8(%r5)
        beq     1f
        ori     %r0, %r0, 0x10
        b       2f
1:      rlwinm  %r0, %r0, 0, 28, 26
2:      stw     %r0, 8(%r5)
        send_shadow 8, 2
        blr

# word := (word & ~(1 << bit)) | ((arg & 0xFF) << bit), for two fields
        .macro  two_fields offset, bit0, bit1, reg
        lwz     %r5, GX(%r13)
        clrlwi  %r3, %r3, 24
        lwz     %r0, \offset(%r5)
        rlwinm  %r0, %r0, 0, (32 - \bit0) & 31, 30 - \bit0
        slwi    %r3, %r3, \bit0
        or      %r0, %r0, %r3
        stw     %r0, \offset(%r5)
        lwz     %r5, GX(%r13)
        clrlwi  %r4, %r4, 24
        lwz     %r0, \offset(%r5)
        rlwinm  %r0, %r0, 0, (32 - \bit1) & 31, 30 - \bit1
        slwi    %r4, %r4, \bit1
        or      %r0, %r0, %r4
        stw     %r0, \offset(%r5)
        send_shadow \offset, \reg
        blr
        .endm

        func    __GXWriteFifoIntEnable, 0x8033BD10
        two_fields 8, 2, 3, 2

        func    __GXWriteFifoIntReset, 0x8033BD5C
        two_fields 0x10, 0, 1, 4
        .fill   (0x8033BDA8 - BASE - (. - .Lstart)) / 4, 4, 0x4E800020
