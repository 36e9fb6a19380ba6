# The particle drawing written from its steps at its guest address, for the
# lockstep tests of its quad paths: the frame (entry, constants, list and
# particle loops, the one-time GX set-up, loop tail, epilogue), the
# render-state blocks an unlit particle passes through (textured ones only
# without a texture-group record), and every block of the view-space and
# world-space quad paths. The blocks not written here are traps, so a run that reaches one
# fails the check. Each call sits where its return pc says.

        .macro  pad_to addr, word
        .if     (. - psDispParticles) > (\addr - 0x803A0088)
        .error  "block overflows its guest address"
        .endif
        .fill   ((\addr - 0x803A0088) - (. - psDispParticles)) / 4, 4, \word
        .endm
        # A block entered by a branch only: the gap before it is trap words.
        .macro  block addr
        pad_to  \addr, 0x7FE00008
        .endm
        # A call returning to ret, reached by straight-line code (nop padding).
        .macro  call fn, ret
        pad_to  (\ret - 4), 0x60000000
        bl      \fn
        .endm

        # The guest's inline single square root of x through a rounding slot.
        .macro  square_root x, g, h, slot
        frsqrte \g, \x
        .rept   3
        fmul    \h, \g, \g
        fmul    \g, %f15, \g
        fnmsub  \h, \x, \h, %f14
        fmul    \g, \g, \h
        .endr
        fmul    \g, \x, \g
        frsp    \g, \g
        stfs    \g, \slot(%r1)
        lfs     \x, \slot(%r1)
        .endm
        # One vertex byte: the texture-coordinate index of a quad corner.
        .macro  corner_index k
        rlwinm  %r3, %r3, 16, 28, 29
        ori     %r0, %r3, \k
        stb     %r0, FIFO(%r31)
        .endm

        # The colour bytes of a trail vertex after its red in r0, from base.
        .macro  colour_bytes base
        lbz     %r5, \base+3(%r1)
        lbz     %r4, \base+2(%r1)
        lbz     %r3, \base+1(%r1)
        stb     %r0, FIFO(%r31)
        stb     %r3, FIFO(%r31)
        stb     %r4, FIFO(%r31)
        stb     %r5, FIFO(%r31)
        .endm
        # The index byte of quad corner k (1 to 3) of a textured particle.
        .macro  corner_end k
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     .Lno_index\@
        corner_index \k
.Lno_index\@:
        .endm
        # A quad begun with descriptor tex when CR0 says textured, else plain.
        .macro  quad_begin tex, plain, r1, r2, r3, r4
        beq     .Lplain\@
        li      %r3, \tex
        call    setVtxDesc, \r1
        li      %r3, 0x80
        li      %r4, \tex
        li      %r5, 4
        call    GXBegin, \r2
        b       .Lbegun\@
.Lplain\@:
        li      %r3, \plain
        call    setVtxDesc, \r3
        li      %r3, 0x80
        li      %r4, \plain
        li      %r5, 4
        call    GXBegin, \r4
.Lbegun\@:
        .endm
        # The header of a shape-list primitive: type in r28, vertex count in r25.
        .macro  primitive_begin tex, plain, r1, r2, r3, r4
        lwz     %r0, 4(%r30)
        lbz     %r28, 0(%r29)
        andi.   %r0, %r0, 0x400
        lbz     %r25, 1(%r29)
        addi    %r29, %r29, 4
        beq     .Lplain\@
        li      %r3, \tex
        call    setVtxDesc, \r1
        mr      %r3, %r28
        li      %r4, \tex
        mr      %r5, %r25
        call    GXBegin, \r2
        b       .Lbegun\@
.Lplain\@:
        li      %r3, \plain
        call    setVtxDesc, \r3
        mr      %r3, %r28
        li      %r4, \plain
        mr      %r5, %r25
        call    GXBegin, \r4
.Lbegun\@:
        .endm
        # Compares the four bytes at buf(r1) with the cache at cache(r13):
        # the first difference goes to differ.
        .macro  same_bytes buf, cache, differ
        .irp    k, 0,1,2,3
        lbz     %r3, \buf+\k(%r1)
        lbz     %r4, \cache+\k(%r13)
        cmpw    %r3, %r4
        bne     \differ
        .endr
        .endm
        # The alpha byte of a trail corner at the last position: the colour's
        # alpha (at base+3; red in r0) converted, scaled by Particle+132 into
        # conv, truncated, sent after red, green and blue.
        .macro  scaled_alpha base, factor, conv
        lfd     %f0, 2216(%r1)
        lbz     %r3, \base+3(%r1)
        lfs     \factor, 132(%r30)
        stw     %r3, 2236(%r1)
        lbz     %r4, \base+2(%r1)
        stw     %r21, 2232(%r1)
        lbz     %r3, \base+1(%r1)
        lfd     \conv, 2232(%r1)
        stb     %r0, FIFO(%r31)
        fsubs   %f0, \conv, %f0
        stb     %r3, FIFO(%r31)
        fmuls   %f0, %f0, \factor
        stb     %r4, FIFO(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 2240(%r1)
        lwz     %r0, 2244(%r1)
        stb     %r0, FIFO(%r31)
        .endm
        # The clamped alpha of a trail-shape vertex, f19 - t * slope, into r0.
        .macro  clamped_alpha t, slope
        fnmsubs %f0, \t, \slope, %f19
        fctiwz  %f0, %f0
        stfd    %f0, 2240(%r1)
        lwz     %r0, 2244(%r1)
        stfd    %f0, 2232(%r1)
        cmpwi   %r0, 0
        lwz     %r0, 2236(%r1)
        bge     .Lnot_below\@
        li      %r0, 0
.Lnot_below\@:
        cmpwi   %r0, 255
        ble     .Lnot_above\@
        li      %r0, 255
.Lnot_above\@:
        .endm
        .set    ENV, -0x3D60            # prevColorEnv
        .set    PRIM, -0x3D64           # prevColorPrim
        .set    MAT, -0x3D6C            # prevChanMat
        .set    AMB, -0x3D68            # prevChanAmb
        .set    TMAT, -0x3D5C           # prevColorMat
        .set    CURMTX, -0x3D58         # the current position matrix id
        .set    FIFO, -0x8000

        .text
        .globl  psDispParticles
psDispParticles:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -2464(%r1)
        .irp    n, 31,30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14
        stfd    %f\n, 2456-8*(31-\n)(%r1)
        .endr
        stmw    %r14, 2248(%r1)
        li      %r15, 0
        li      %r16, 0
        stw     %r4, 1944(%r1)
        lis     %r26, 0x804D
        addi    %r26, %r26, 0x0FC0
        stw     %r3, 1940(%r1)
        lis     %r14, 0x8040
        ori     %r14, %r14, 0xC300
        cmplwi  %r4, 0
        li      %r0, 0
        stb     %r0, 1957(%r1)
        li      %r0, 255
        stb     %r0, 1956(%r1)
        li      %r0, 1
        stw     %r0, 1952(%r1)
        bne     constants
        b       frame_number

        block   0x803A0124
frame_number:
        lbz     %r3, -0x5320(%r13)
        cmplwi  %r3, 255
        addi    %r3, %r3, 1
        bne     1f
        li      %r3, 1
1:      stb     %r3, -0x5320(%r13)
        b       epilogue

        block   0x803A0148
constants:
        lfs     %f30, -4040(%r2)
        lfs     %f29, -3976(%r2)
        lfs     %f31, -4036(%r2)
        lfs     %f19, -4008(%r2)
        lfd     %f15, -4032(%r2)
        lfd     %f14, -4024(%r2)
        lis     %r17, 0x803C
        addi    %r17, %r17, -0x69D8
        lis     %r18, 0x8000
        ori     %r18, %r18, 1
        lis     %r21, 0x4330
        lis     %r22, 0xC010
        ori     %r22, %r22, 0x0400
        lis     %r24, 0x8000
        ori     %r24, %r24, 0x80
        lis     %r31, 0xCC01
        lfd     %f0, -3968(%r2)
        stfd    %f0, 2216(%r1)
        lfs     %f0, -4048(%r2)
        stfd    %f0, 2224(%r1)
        lfs     %f0, -3996(%r2)
        stfd    %f0, 2200(%r1)
        lfd     %f0, -3984(%r2)
        stfd    %f0, 2208(%r1)
        lfd     %f0, -4016(%r2)
        stfd    %f0, 2080(%r1)
        lfs     %f0, -4004(%r2)
        stfd    %f0, 2088(%r1)
        lfs     %f0, -4044(%r2)
        stfd    %f0, 2072(%r1)
        lfs     %f0, -4000(%r2)
        stfd    %f0, 2168(%r1)
        lis     %r3, 0x804D
        addi    %r0, %r3, 0x0B50
        stw     %r0, 2036(%r1)
        addi    %r0, %r3, 0x0C54
        stw     %r0, 2032(%r1)
        li      %r0, 0
        stw     %r0, 1972(%r1)
        lis     %r0, 0x8010
        stw     %r0, 2024(%r1)
        lis     %r0, 0x0010
        stw     %r0, 2028(%r1)

        pad_to  0x803A0254, 0x60000000
list_head:
        lwz     %r0, 1972(%r1)
        li      %r3, 1
        slw     %r3, %r3, %r0
        lwz     %r0, 1940(%r1)
        and.    %r0, %r0, %r3
        beq     next_list
        lwz     %r3, 1972(%r1)
        lbz     %r4, -0x5320(%r13)
        addi    %r5, %r1, 1888
        addi    %r6, %r1, 1884
        call    particleSort, 0x803A0280
        lwz     %r0, 1944(%r1)
        cmplwi  %r0, 1
        bne     1f
        lwz     %r30, 1888(%r1)
        b       loop_test
1:      lwz     %r30, 1884(%r1)
        b       loop_test

        block   0x803A029C
loop_head:
        lwz     %r0, 1944(%r1)
        cmplwi  %r0, 1
        bne     1f
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 8
        beq     next_list
1:      lfs     %f1, 76(%r30)
        lfd     %f0, 2072(%r1)
        fcmpu   %cr0, %f1, %f0
        blt     loop_tail
        lwz     %r0, 1952(%r1)
        cmpwi   %r0, 0
        beq     particle_state

        # The one-time GX set-up.
        li      %r27, -1
        li      %r0, 0
        stw     %r0, 1948(%r1)
        stw     %r27, -0x3D94(%r13)
        stw     %r0, 1968(%r1)
        stw     %r27, -0x3D90(%r13)
        stw     %r27, -0x3D70(%r13)
        call    psSetupTevInvalidState, 0x803A02F4
        stw     %r27, 1960(%r1)
        rlwinm  %r19, %r19, 0, 8, 6
        stw     %r27, 1964(%r1)
        li      %r3, 0
        call    TUL_FogSet, 0x803A0310
        li      %r25, 255
        li      %r0, 255
        stb     %r0, MAT+2(%r13)
        stb     %r0, MAT+1(%r13)
        stb     %r0, MAT+0(%r13)
        stb     %r0, AMB+2(%r13)
        stb     %r0, AMB+1(%r13)
        stb     %r0, AMB+0(%r13)
        stb     %r0, AMB+3(%r13)
        stb     %r0, MAT+3(%r13)
        lwz     %r0, MAT(%r13)
        stw     %r0, 1760(%r1)
        li      %r3, 4
        addi    %r4, %r1, 1760
        call    GXSetChanMatColor, 0x803A0350
        lwz     %r0, AMB(%r13)
        stw     %r0, 1756(%r1)
        li      %r3, 4
        addi    %r4, %r1, 1756
        call    GXSetChanAmbColor, 0x803A0364
        call    psSetupTevInvalidState, 0x803A0368
        call    psSetupTevCommon, 0x803A036C
        li      %r0, 255
        .irp    k, 0,1,2,3
        stb     %r0, PRIM+\k(%r13)
        .endr
        li      %r0, 0
        .irp    k, 0,1,2,3
        stb     %r0, ENV+\k(%r13)
        .endr
        li      %r0, 255
        .irp    k, 0,1,2,3
        stb     %r0, TMAT+\k(%r13)
        .endr
        lwz     %r0, PRIM(%r13)
        stw     %r0, 1752(%r1)
        li      %r3, 1
        addi    %r4, %r1, 1752
        call    GXSetTevColor, 0x803A03C0
        lwz     %r0, ENV(%r13)
        stw     %r0, 1748(%r1)
        li      %r3, 2
        addi    %r4, %r1, 1748
        call    GXSetTevColor, 0x803A03D4
        lwz     %r0, TMAT(%r13)
        stw     %r0, 1744(%r1)
        li      %r3, 3
        addi    %r4, %r1, 1744
        call    GXSetTevColor, 0x803A03E8
        stw     %r27, -0x3D74(%r13)
        li      %r3, 0
        call    GXSetZCompLoc, 0x803A03F4
        call    TUL_CObjGetCurrent, 0x803A03F8
        mr      %r4, %r26
        call    TUL_CObjGetViewingMtx, 0x803A0400
        mr      %r3, %r26
        addi    %r4, %r26, 48
        call    PSMTXInverse, 0x803A040C
        addi    %r3, %r26, 96
        call    GXGetProjectionv, 0x803A0414
        lfs     %f1, 96(%r26)
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f0, %f1
        bne     orthographic_product
        lfs     %f2, 100(%r26)
        lfs     %f3, 104(%r26)
        lfs     %f4, 108(%r26)
        lfs     %f5, 112(%r26)
        .irp    c, 0,1,2,3
        lfs     %f6, 4*\c(%r26)
        lfs     %f7, 16+4*\c(%r26)
        lfs     %f8, 32+4*\c(%r26)
        fmuls   %f9, %f3, %f8
        fmadds  %f9, %f2, %f6, %f9
        stfs    %f9, 124+4*\c(%r26)
        fmuls   %f10, %f5, %f8
        fmadds  %f10, %f4, %f7, %f10
        stfs    %f10, 140+4*\c(%r26)
        .endr
        b       billboard
        block   0x803A04C8
orthographic_product:
        lfs     %f2, 100(%r26)
        lfs     %f3, 104(%r26)
        lfs     %f4, 108(%r26)
        lfs     %f5, 112(%r26)
        .irp    c, 0,1,2,3
        lfs     %f6, 4*\c(%r26)
        lfs     %f7, 16+4*\c(%r26)
        fmadds  %f9, %f2, %f6, %f3
        stfs    %f9, 124+4*\c(%r26)
        fmadds  %f10, %f4, %f7, %f5
        stfs    %f10, 140+4*\c(%r26)
        .endr
        pad_to  0x803A0538, 0x60000000
billboard:
        .irp    r, 0,1,2
        lfs     %f0, 48+16*\r(%r26)
        lfs     %f1, 52+16*\r(%r26)
        fadds   %f2, %f0, %f1
        fsubs   %f3, %f0, %f1
        stfs    %f2, -0x3D8C+8*\r(%r13)
        stfs    %f3, -0x3D88+8*\r(%r13)
        .endr
        mr      %r3, %r26
        li      %r4, 0
        call    GXLoadPosMtxImm, 0x803A058C
        .irp    k, 0,1,2,3,4,5,6,7,8,9,10,11
        lwz     %r0, 4*\k(%r17)
        stw     %r0, 1836+4*\k(%r1)
        .endr
        addi    %r3, %r1, 1836
        li      %r4, 3
        call    GXLoadPosMtxImm, 0x803A05F8
        li      %r0, 3
        stw     %r0, CURMTX(%r13)
        lwz     %r0, CURMTX(%r13)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, CURMTX(%r13)
        li      %r3, 0
        call    GXSetCurrentMtx, 0x803A061C
1:      li      %r3, 0
        li      %r4, 1
        li      %r5, 1
        call    GXEnableTexOffsets, 0x803A062C
        li      %r3, 2
        call    GXSetCullMode, 0x803A0634
        li      %r3, 13
        addi    %r4, %r14, 64
        li      %r5, 2
        call    GXSetArray, 0x803A0644
        .macro  format f, a, t, ret
        li      %r3, \f
        li      %r4, \a
        li      %r5, 1
        li      %r6, \t
        li      %r7, 0
        call    GXSetVtxAttrFmt, \ret
        .endm
        format  0, 9, 4, 0x803A065C
        format  0, 13, 0, 0x803A0674
        format  1, 9, 4, 0x803A068C
        format  2, 9, 4, 0x803A06A4
        format  2, 11, 5, 0x803A06BC
        format  2, 13, 0, 0x803A06D4
        format  3, 9, 4, 0x803A06EC
        format  3, 11, 5, 0x803A0704
        format  4, 9, 4, 0x803A071C
        format  4, 13, 4, 0x803A0734
        format  5, 9, 4, 0x803A074C
        format  5, 11, 5, 0x803A0764
        format  5, 13, 4, 0x803A077C
        li      %r0, 0
        stw     %r0, 1952(%r1)

        # Blend mode.
        pad_to  0x803A0784, 0x60000000
particle_state:
        lwz     %r3, 4(%r30)
        rlwinm  %r3, %r3, 10, 30, 31
        lwz     %r0, -0x3D74(%r13)
        cmpw    %r3, %r0
        beq     alpha_refs
        stw     %r3, -0x3D74(%r13)
        cmplwi  %r3, 1
        beq     additive
        bgt     unsupported_blend
        li      %r3, 1
        li      %r4, 4
        li      %r5, 5
        li      %r6, 0
        call    GXSetBlendMode, 0x803A07C8
        b       alpha_refs
additive:
        li      %r3, 1
        li      %r4, 4
        li      %r5, 1
        li      %r6, 0
        call    GXSetBlendMode, 0x803A07E0
        b       alpha_refs
unsupported_blend:
        addi    %r3, %r14, 112
        crclr   6
        call    OSReport, 0x803A07F0

        # Alpha-compare references (end values only; the interpolation is a trap).
alpha_refs:
        lhz     %r0, 84(%r30)
        cmpwi   %r0, 0
        bne     not_written
        lbz     %r3, 87(%r30)
        lbz     %r4, 88(%r30)
        lwz     %r27, 2024(%r1)
        lbz     %r5, 86(%r30)
        cmpw    %r5, %r16
        bne     1f
        lbz     %r0, 1957(%r1)
        cmpw    %r0, %r3
        bne     1f
        lbz     %r0, 1956(%r1)
        cmpw    %r0, %r4
        beq     tev_stages
1:      stb     %r3, 1957(%r1)
        mr      %r16, %r5
        stb     %r4, 1956(%r1)
        rlwinm  %r3, %r16, 29, 29, 31
        lbz     %r4, 1957(%r1)
        rlwinm  %r5, %r16, 26, 30, 31
        clrlwi  %r6, %r16, 29
        lbz     %r7, 1956(%r1)
        call    GXSetAlphaCompare, 0x803A08A4
tev_stages:
        mr      %r3, %r30
        call    psSetupTev, 0x803A08AC

        # Channel control of unlit particles (the lit ones are traps).
        lwz     %r0, 4(%r30)
        and     %r3, %r0, %r27
        lwz     %r4, -0x3D70(%r13)
        cmpw    %r3, %r4
        beq     channel_colours
        stw     %r3, -0x3D70(%r13)
        li      %r3, 1
        call    GXSetNumChans, 0x803A08CC
        lwz     %r3, -0x3D70(%r13)
        lwz     %r0, 2024(%r1)
        cmpw    %r3, %r0
        beq     not_written
        blt     not_written
        lwz     %r0, 2028(%r1)
        cmpw    %r3, %r0
        beq     vertex_channel
        blt     register_channel
        b       not_written
        block   0x803A08FC
vertex_channel:
        li      %r3, 4
        li      %r4, 0
        li      %r5, 1
        li      %r6, 1
        li      %r7, 0
        li      %r8, 0
        li      %r9, 2
        call    GXSetChanCtrl, 0x803A091C
        b       channel_colours
        block   0x803A09E0
register_channel:
        li      %r3, 4
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        li      %r8, 0
        li      %r9, 2
        call    GXSetChanCtrl, 0x803A0A00
channel_colours:
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 0
        blt     not_written
        b       tev_colours

        # TEV colours 1 and 2.
        block   0x803A0B64
tev_colours:
        mr      %r3, %r30
        addi    %r4, %r1, 1688
        addi    %r5, %r1, 1692
        call    getColorPrimEnv, 0x803A0B74
        lwz     %r0, 4(%r30)
        andi.   %r3, %r0, 0x80
        bne     1f
        and.    %r3, %r0, %r27
        bne     tev_colour3
1:      same_bytes 1688, PRIM, 2f
        b       environment
2:      lwz     %r0, 1688(%r1)
        stw     %r0, 36(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, PRIM(%r13)
        stw     %r0, 1704(%r1)
        li      %r3, 1
        addi    %r4, %r1, 1704
        call    GXSetTevColor, 0x803A0BF4
environment:
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x80
        beq     black
        same_bytes 1692, ENV, 1f
        b       tev_colour3
1:      lwz     %r0, 1692(%r1)
        stw     %r0, 32(%r1)
        lwz     %r0, 32(%r1)
        stw     %r0, ENV(%r13)
        stw     %r0, 1708(%r1)
        li      %r3, 2
        addi    %r4, %r1, 1708
        call    GXSetTevColor, 0x803A0C64
        b       tev_colour3
black:
        .irp    k, 0,1,2
        lbz     %r0, ENV+\k(%r13)
        cmpwi   %r0, 0
        bne     1f
        .endr
        lbz     %r0, ENV+3(%r13)
        cmpwi   %r0, 0
        beq     tev_colour3
1:      li      %r0, 0
        .irp    k, 3,2,1,0
        stb     %r0, ENV+\k(%r13)
        .endr
        lwz     %r0, ENV(%r13)
        stw     %r0, 1712(%r1)
        li      %r3, 2
        addi    %r4, %r1, 1712
        call    GXSetTevColor, 0x803A0CC8
tev_colour3:
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 0
        blt     not_written
        b       z_mode

        block   0x803A0DD0
z_mode:
        lwz     %r0, 4(%r30)
        rlwinm  %r3, %r0, 0, 28, 28
        lwz     %r4, 1964(%r1)
        cmpw    %r3, %r4
        beq     fog
        stw     %r3, 1964(%r1)
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 1
        li      %r4, 3
        li      %r5, 1
        call    GXSetZMode, 0x803A0E00
        b       fog
1:      li      %r3, 1
        li      %r4, 3
        li      %r5, 0
        call    GXSetZMode, 0x803A0E14
fog:
        lwz     %r0, 4(%r30)
        xor     %r3, %r0, %r19
        andis.  %r3, %r3, 0x0100
        beq     shape_list
        andis.  %r0, %r0, 0x0100
        beq     1f
        lwz     %r3, -0x3D98(%r13)
        call    TUL_FogSet, 0x803A0E34
        b       shape_list
1:      li      %r3, 0
        call    TUL_FogSet, 0x803A0E40

        # Shape list, then the texture steps of a particle without a texture-group record.
shape_list:
        lwz     %r3, 2032(%r1)
        lbz     %r0, 8(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        cmpwi   %r3, 0
        beq     1f
        lbz     %r0, 9(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        cmpwi   %r3, 0
        beq     1f
        addic.  %r3, %r3, 4
        beq     1f
        lbz     %r0, 10(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r25, %r3, %r0
        b       2f
1:      li      %r25, 0
2:      lwz     %r0, 4(%r30)
        andi.   %r3, %r0, 0x400
        beq     primitive
        andi.   %r3, %r0, 0x20
        beq     1f
        lfs     %f1, -4040(%r2)
        li      %r19, 2
        b       2f
1:      lfs     %f1, -4036(%r2)
        li      %r19, 0
2:      andi.   %r3, %r0, 0x40
        beq     1f
        lfs     %f2, -4040(%r2)
        li      %r20, 2
        b       2f
1:      lfs     %f2, -4036(%r2)
        li      %r20, 0
2:      andi.   %r3, %r0, 0x60
        lwz     %r4, 1960(%r1)
        cmpw    %r3, %r4
        beq     texture_group
        stw     %r3, 1960(%r1)
        lfs     %f3, -4036(%r2)
        li      %r4, 0
        stw     %r4, 1968(%r1)
        addi    %r3, %r1, 1764
        call    PSMTXScale, 0x803A0EFC
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x40
        beq     1f
        stfs    %f31, 1792(%r1)
1:      addi    %r3, %r1, 1764
        li      %r4, 30
        li      %r5, 1
        call    GXLoadTexMtxImm, 0x803A0F1C
        li      %r3, 0
        li      %r4, 1
        li      %r5, 4
        li      %r6, 30
        li      %r7, 0
        li      %r8, 125
        call    GXSetTexCoordGen2, 0x803A0F38
texture_group:
        lwz     %r3, 2036(%r1)
        lbz     %r0, 8(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        lbz     %r0, 9(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        cmpwi   %r3, 0
        bne     not_written
        lwz     %r0, 4(%r30)
        rlwinm  %r0, %r0, 0, 22, 22
        cmpw    %r0, %r15
        beq     primitive
not_written:
        trap

        # The primitive: only the quad group without a transform record is written.
        block   0x803A11C8
primitive:
        lwz     %r0, 4(%r30)
        andis.  %r3, %r0, 0x4000
        bne     not_written
        b       quad_group
        .include "sub40_psdisp_lock_view.s"
        .include "sub40_psdisp_lock_world.s"

        pad_to  0x803A3888, 0x60000000
loop_tail:
        lwz     %r19, 4(%r30)
        lwz     %r30, 0(%r30)
loop_test:
        cmplwi  %r30, 0
        bne     loop_head
next_list:
        lwz     %r3, 1972(%r1)
        addi    %r3, %r3, 1
        stw     %r3, 1972(%r1)
        lwz     %r0, 1972(%r1)
        cmpwi   %r0, 16
        blt     list_head
        lwz     %r0, 1952(%r1)
        cmpwi   %r0, 0
        bne     epilogue
        li      %r3, -1
        call    TUL_StateInvalidate, 0x803A38C4
epilogue:
        lmw     %r14, 2248(%r1)
        lwz     %r0, 2468(%r1)
        .irp    n, 31,30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14
        lfd     %f\n, 2456-8*(31-\n)(%r1)
        .endr
        addi    %r1, %r1, 2464
        mtlr    %r0
        blr
        pad_to  0x803A3920, 0x7FE00008
