# The particle drawing written from its steps at its guest address, for the
# lockstep tests: the frame (entry, constants, list and particle loops, the
# one-time GX set-up, loop tail, epilogue), the render state (blend, alpha
# compare, lit and unlit channels and colours, Z mode, fog), the shape list
# and the texture steps, and every point, line and quad path. The only blocks
# not written are those no particle can reach (a run of world-space lines or
# points longer than one); their gaps are trap words, so a run that reaches
# one fails the check. Each call sits where its return pc says.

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
        # Compares the first three (or four) bytes at buf(r1) with the cache
        # at cache(r13): the first difference goes to differ.
        .macro  same_byte buf, cache, differ, k
        lbz     %r3, \buf+\k(%r1)
        lbz     %r4, \cache+\k(%r13)
        cmpw    %r3, %r4
        bne     \differ
        .endm
        .macro  same_bytes3 buf, cache, differ
        .irp    k, 0,1,2
        same_byte \buf, \cache, \differ, \k
        .endr
        .endm
        .macro  same_bytes buf, cache, differ
        same_bytes3 \buf, \cache, \differ
        same_byte \buf, \cache, \differ, 3
        .endm
        # The particle's two colours of fn into first(r1) and second(r1).
        .macro  particle_colours fn, first, second, ret
        mr      %r3, %r30
        addi    %r4, %r1, \first
        addi    %r5, %r1, \second
        call    \fn, \ret
        .endm
        # GXSetChanCtrl(channel, enable, ambient source, material source,
        # light mask, diffuse function, attenuation function).
        .macro  channel_control chan, enable, amb, mat, mask, diffuse, attn, ret
        li      %r3, \chan
        li      %r4, \enable
        li      %r5, \amb
        li      %r6, \mat
        li      %r7, \mask
        li      %r8, \diffuse
        li      %r9, \attn
        call    GXSetChanCtrl, \ret
        .endm
        # Makes position matrix id current unless it is already.
        .macro  current_matrix id, ret
        lwz     %r0, CURMTX(%r13)
        cmpwi   %r0, \id
        beq     1f
        li      %r0, \id
        stw     %r0, CURMTX(%r13)
        li      %r3, \id
        call    GXSetCurrentMtx, \ret
1:
        .endm
        # Sends the colour at buf(r1): through the scratch word to the cache
        # and the argument buffer out, then fn(reg, out).
        .macro  send_colour buf, scratch, cache, out, reg, fn, ret
        lwz     %r0, \buf(%r1)
        stw     %r0, \scratch(%r1)
        lwz     %r0, \scratch(%r1)
        stw     %r0, \cache(%r13)
        stw     %r0, \out(%r1)
        li      %r3, \reg
        addi    %r4, %r1, \out
        call    \fn, \ret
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
        # View transform of (x, y, z) by the matrix in f1..f12 (row-major) into d.
        .macro  view_row d, m0, m1, m2, m3, x, y, z
        fmuls   %f0, \m1, \y
        fmadds  %f0, \m0, \x, %f0
        fmadds  %f0, \m2, \z, %f0
        fadds   \d, \m3, %f0
        .endm
        # Length of the column (a, b, c) of the record's view matrix into f1.
        .macro  column_length a, b, c, slot, out
        lfs     %f1, \a(%r3)
        lfs     %f2, \b(%r3)
        lfs     %f4, \c(%r3)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fmuls   %f4, %f4, %f4
        fadds   %f1, %f1, %f2
        fadds   %f1, %f4, %f1
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f1, %f0
        ble     1f
        square_root %f1, %f0, %f2, \slot
1:      stfs    %f1, \out(%r3)
        .endm
        # The transform record's view matrix (record in r3), brought up to date
        # unless stamped with this frame number (then to equal): the local
        # matrix rebuilt unless kept (state 2), state 1 made 2, the matrix
        # times vmtx, its column lengths (rounding slots sx, sy), then for a
        # record facing the camera a pure scale with the view-space
        # translation, built in the work matrix at work (scale out at scale);
        # a record not facing the camera goes to unfaced. Both copies of this
        # update return from their calls at the same distances from the
        # first one of each half (srt, identity).
        .macro  record_view_update equal, unfaced, srt, identity, sx, sy, work, scale
        lbz     %r0, 49(%r3)
        lbz     %r4, -0x5320(%r13)
        cmplw   %r0, %r4
        beq     \equal
        lbz     %r0, 48(%r3)
        cmplwi  %r0, 2
        beq     1f
        addi    %r4, %r3, 36
        addi    %r5, %r3, 20
        addi    %r6, %r3, 8
        li      %r7, 0
        addi    %r3, %r3, 52
        call    TUL_MtxSRT, \srt
1:      lwz     %r3, 140(%r30)
        lbzu    %r0, 48(%r3)
        cmplwi  %r0, 1
        bne     1f
        li      %r0, 2
        stb     %r0, 0(%r3)
1:      lwz     %r6, 140(%r30)
        mr      %r3, %r26
        addi    %r4, %r6, 52
        addi    %r5, %r6, 100
        call    PSMTXConcat, \srt+0x2C
        lwz     %r3, 140(%r30)
        column_length 100, 116, 132, \sx, 148
        column_length 104, 120, 136, \sy, 152
        lbz     %r0, 162(%r3)
        cmplwi  %r0, 0
        beq     \unfaced
        addi    %r3, %r1, \work
        call    PSMTXIdentity, \identity
        lwz     %r3, 140(%r30)
        .irp    k, 0,1,2
        lfs     %f0, 8+4*\k(%r3)
        stfs    %f0, \work+12+16*\k(%r1)
        .endr
        mr      %r3, %r26
        addi    %r4, %r1, \work
        addi    %r5, %r1, \work
        lwz     %r6, 140(%r30)
        call    PSMTXConcat, \identity+0x34
        addi    %r3, %r1, \work
        addi    %r4, %r1, \scale
        call    TUL_MtxGetScale, \identity+0x40
        lwz     %r3, 140(%r30)
        addi    %r3, %r3, 100
        lfs     %f1, \scale(%r1)
        lfs     %f2, \scale+4(%r1)
        lfs     %f3, \scale+8(%r1)
        call    PSMTXScale, \identity+0x58
        lwz     %r3, 140(%r30)
        .irp    k, 0,1,2
        lfs     %f0, \work+12+16*\k(%r1)
        stfs    %f0, 112+16*\k(%r3)
        .endr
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
        lis     %r3, 0x804D
        addi    %r0, %r3, 0x0B50
        stw     %r0, 2036(%r1)
        .macro  pointer_slot slot, buffer
        addi    %r0, %r1, \buffer
        stw     %r0, \slot(%r1)
        .endm
        .macro  constant_slot slot, load, offset
        \load    %f0, \offset(%r2)
        stfd    %f0, \slot(%r1)
        .endm
        pointer_slot 1976, 1720
        constant_slot 2216, lfd, -3968
        pointer_slot 1980, 1716
        pointer_slot 1984, 1712
        constant_slot 2224, lfs, -4048
        pointer_slot 1988, 1708
        pointer_slot 1992, 1704
        constant_slot 2200, lfs, -3996
        pointer_slot 1996, 1740
        pointer_slot 2000, 1736
        constant_slot 2208, lfd, -3984
        pointer_slot 2020, 1760
        pointer_slot 2016, 1756
        constant_slot 2080, lfd, -4016
        pointer_slot 2012, 1752
        pointer_slot 2008, 1748
        constant_slot 2088, lfs, -4004
        pointer_slot 2004, 1744
        addi    %r0, %r3, 0x0C54
        stw     %r0, 2032(%r1)
        constant_slot 2072, lfs, -4044
        li      %r0, 0
        stw     %r0, 1972(%r1)
        lis     %r0, 0x8010
        stw     %r0, 2024(%r1)
        constant_slot 2168, lfs, -4000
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
        current_matrix 0, 0x803A061C
        li      %r3, 0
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

        # Alpha-compare references: the end values, or moved from the start
        # values towards them by the interpolation position.
alpha_refs:
        lhz     %r0, 84(%r30)
        lbz     %r3, 87(%r30)
        cmpwi   %r0, 0
        lbz     %r4, 88(%r30)
        beq     alpha_compare
        lhz     %r5, 120(%r30)
        lbz     %r6, 122(%r30)
        slwi    %r5, %r5, 16
        lbz     %r7, 123(%r30)
        divw    %r5, %r5, %r0
        subf    %r3, %r6, %r3
        slwi    %r6, %r6, 16
        mullw   %r3, %r3, %r5
        subf    %r4, %r7, %r4
        add     %r3, %r3, %r6
        slwi    %r7, %r7, 16
        mullw   %r4, %r4, %r5
        srawi   %r3, %r3, 16
        add     %r4, %r4, %r7
        srawi   %r4, %r4, 16
        clrlwi  %r3, %r3, 24
        clrlwi  %r4, %r4, 24
alpha_compare:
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

        # Channel control: unlit, or lit with the alpha from the register or the vertices.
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
        beq     lit_vertex_alpha
        bge     1f
        cmpw    %r3, %r18
        blt     lit_register_alpha
        b       channel_colours
1:      lwz     %r0, 2028(%r1)
        cmpw    %r3, %r0
        blt     register_channel
        bgt     channel_colours
vertex_channel:
        channel_control 4, 0, 1, 1, 0, 0, 2, 0x803A091C
        b       channel_colours
        # The lit colour channel: spot attenuation when any light has an
        # attenuation function, the diffuse lights.
        .macro  lit_colour_channel attn, diffuse, ctrl
        call    TUL_LObjGetLightMaskAttnFunc, \attn
        cmpwi   %r3, 0
        beq     1f
        li      %r23, 1
        b       2f
1:      li      %r23, 2
2:      call    TUL_LObjGetLightMaskDiffuse, \diffuse
        mr      %r7, %r3
        li      %r3, 0
        li      %r4, 1
        li      %r5, 0
        li      %r6, 0
        li      %r8, 0
        mr      %r9, %r23
        call    GXSetChanCtrl, \ctrl
        .endm
        block   0x803A0920
lit_register_alpha:
        lit_colour_channel 0x803A0924, 0x803A093C, 0x803A095C
        channel_control 2, 0, 0, 0, 0, 0, 2, 0x803A097C
        b       channel_colours
        block   0x803A0980
lit_vertex_alpha:
        lit_colour_channel 0x803A0984, 0x803A099C, 0x803A09BC
        channel_control 2, 0, 1, 1, 0, 0, 2, 0x803A09DC
        b       channel_colours
        block   0x803A09E0
register_channel:
        channel_control 4, 0, 0, 0, 0, 0, 2, 0x803A0A00

        # Channel colours of a lit particle.
channel_colours:
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 0
        bge     tev_colours
        particle_colours getColorMatAmb, 1732, 1728, 0x803A0A1C
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x80
        beq     1f
        li      %r0, 255
        stb     %r0, 1726(%r1)
        stb     %r0, 1725(%r1)
        stb     %r0, 1724(%r1)
        b       material
1:      particle_colours getColorPrimEnv, 1724, 1720, 0x803A0A4C
        .irp    k, 0,1,2
        lbz     %r3, 1728+\k(%r1)
        lbz     %r0, 1724+\k(%r1)
        mullw   %r0, %r3, %r0
        srawi   %r0, %r0, 8
        stb     %r0, 1728+\k(%r1)
        .endr
material:
        same_bytes3 1724, MAT, 1f
        b       ambient_light
1:      send_colour 1724, 44, MAT, 1736, 0, GXSetChanMatColor, 0x803A0ADC
ambient_light:
        li      %r3, 256
        call    TUL_LObjGetActiveByID, 0x803A0AE4
        cmplwi  %r3, 0
        beq     1f
        addi    %r4, %r3, 16
        addi    %r3, %r1, 1728
        mr      %r5, %r3
        call    TUL_MulColor, 0x803A0AFC
        b       2f
1:      li      %r0, 0
        stb     %r0, 1730(%r1)
        stb     %r0, 1729(%r1)
        stb     %r0, 1728(%r1)
2:      same_bytes3 1728, AMB, 1f
        b       tev_colours
1:      send_colour 1728, 40, AMB, 1740, 0, GXSetChanAmbColor, 0x803A0B64

        # TEV colours 1 and 2.
tev_colours:
        particle_colours getColorPrimEnv, 1688, 1692, 0x803A0B74
        lwz     %r0, 4(%r30)
        andi.   %r3, %r0, 0x80
        bne     1f
        and.    %r3, %r0, %r27
        bne     tev_colour3
1:      same_bytes 1688, PRIM, 2f
        b       environment
2:      send_colour 1688, 36, PRIM, 1704, 1, GXSetTevColor, 0x803A0BF4
environment:
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x80
        beq     black
        same_bytes 1692, ENV, 1f
        b       tev_colour3
1:      send_colour 1692, 32, ENV, 1708, 2, GXSetTevColor, 0x803A0C64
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
        # TEV colour 3 of a lit particle: the material colour, its alpha
        # scaled by the primitive alpha without the environment colour.
tev_colour3:
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 0
        bge     z_mode
        particle_colours getColorMatAmb, 1696, 1700, 0x803A0CE4
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x80
        beq     scaled_material
        same_bytes 1696, TMAT, 1f
        b       z_mode
1:      send_colour 1696, 28, TMAT, 1716, 3, GXSetTevColor, 0x803A0D54
        b       z_mode
scaled_material:
        lbz     %r3, 1699(%r1)
        lbz     %r0, 1691(%r1)
        mullw   %r0, %r3, %r0
        srawi   %r0, %r0, 8
        stb     %r0, 1699(%r1)
        same_bytes 1696, TMAT, 1f
        b       z_mode
1:      send_colour 1696, 24, TMAT, 1720, 3, GXSetTevColor, 0x803A0DD0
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

        # Shape list, then the texture steps of a textured particle.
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
        lwzx    %r6, %r3, %r0
        cmpwi   %r6, 0
        beq     1f
        lwz     %r27, 4(%r6)
        addi    %r4, %r6, 24
        lwz     %r29, 12(%r6)
        lwz     %r23, 16(%r6)
        b       2f
1:      li      %r27, 0
        li      %r23, 0
        li      %r29, 0
        li      %r4, 0
2:      cmpwi   %r4, 0
        beq     1f
        lbz     %r0, 10(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r28, %r4, %r0
        b       2f
1:      li      %r28, 0
        # The palette of a colour-indexed format.
2:      addi    %r0, %r27, -8
        cmplwi  %r0, 1
        bgt     texture_object
        cmpwi   %r4, 0
        beq     texture_object
        lwz     %r0, 0(%r6)
        slwi    %r0, %r0, 2
        add.    %r5, %r4, %r0
        beq     texture_object
        lbz     %r0, 11(%r30)
        cmplwi  %r0, 255
        beq     1f
        slwi    %r0, %r0, 2
        lwzx    %r7, %r5, %r0
        b       3f
1:      lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x10
        beq     2f
        lwz     %r7, 0(%r5)
        b       3f
2:      lbz     %r0, 10(%r30)
        slwi    %r0, %r0, 2
        lwzx    %r7, %r5, %r0
3:      lwz     %r0, 1948(%r1)
        cmpw    %r7, %r0
        beq     palette_loaded
        lwz     %r0, 8(%r6)
        clrlwi  %r0, %r0, 24
        stw     %r0, 1928(%r1)
        li      %r0, 0
        stw     %r0, 1932(%r1)
        cmpwi   %r27, 8
        li      %r0, 256
        bne     1f
        li      %r0, 16
1:      sth     %r0, 1936(%r1)
        addi    %r3, %r1, 1820
        mr      %r4, %r7
        lwz     %r5, 1928(%r1)
        lhz     %r6, 1936(%r1)
        call    GXInitTlutObj, 0x803A1044
        addi    %r3, %r1, 1820
        lwz     %r4, 1932(%r1)
        call    GXLoadTlut, 0x803A1050
palette_loaded:
        li      %r0, 0
        stw     %r0, 1968(%r1)

        # The texture object, built when its image changes.
texture_object:
        lwz     %r0, 1968(%r1)
        cmpw    %r28, %r0
        beq     filter_change
        cmpwi   %r28, 0
        beq     filter_change
        stw     %r28, 1968(%r1)
        cmpwi   %r27, 10
        bge     1f
        cmpwi   %r27, 7
        beq     bad_format
        bgt     indexed_texture
        cmpwi   %r27, 0
        bge     direct_texture
        b       bad_format
1:      cmpwi   %r27, 14
        beq     direct_texture
        b       bad_format
        .macro  texture_arguments
        addi    %r3, %r1, 1892
        mr      %r4, %r28
        clrlwi  %r5, %r29, 16
        clrlwi  %r6, %r23, 16
        mr      %r7, %r27
        mr      %r8, %r19
        mr      %r9, %r20
        li      %r10, 0
        .endm
indexed_texture:
        li      %r0, 0
        stw     %r0, 8(%r1)
        texture_arguments
        call    GXInitTexObjCI, 0x803A10C8
        b       filters
        block   0x803A10CC
direct_texture:
        texture_arguments
        call    GXInitTexObj, 0x803A10F0
        b       filters
bad_format:
        addi    %r3, %r14, 148
        li      %r4, 2218
        addi    %r5, %r13, -0x531C
        call    __assert, 0x803A1104
        # Point sampling (filter 0) or linear filtering (1), sent with the object.
        .macro  filters_and_load lod, load
        cmpwi   %r15, 0
        li      %r5, 1
        beq     1f
        li      %r5, 0
1:      li      %r4, 1
        beq     2f
        li      %r4, 0
2:      addi    %r3, %r1, 1892
        lfs     %f1, -4048(%r2)
        fmr     %f2, %f1
        fmr     %f3, %f1
        li      %r6, 0
        li      %r7, 0
        li      %r8, 0
        call    GXInitTexObjLOD, \lod
        addi    %r3, %r1, 1892
        li      %r4, 0
        call    GXLoadTexObj, \load
        .endm
filters:
        lwz     %r0, 4(%r30)
        rlwinm  %r15, %r0, 0, 22, 22
        filters_and_load 0x803A1154, 0x803A1160
        b       primitive
filter_change:
        lwz     %r0, 4(%r30)
        rlwinm  %r0, %r0, 0, 22, 22
        cmpw    %r0, %r15
        beq     primitive
        mr      %r15, %r0
        filters_and_load 0x803A11BC, 0x803A11C8

        # The primitive: the point and line group, or the quads.
primitive:
        lwz     %r0, 4(%r30)
        andis.  %r3, %r0, 0x4000
        beq     quad_group
        .include "sub40_psdisp_lock_points.s"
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
