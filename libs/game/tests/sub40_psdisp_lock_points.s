# The point and line paths of the particle drawing (included by
# sub40_psdisp_lock.s after the group test at 0x803A11C8): points and lines
# with a transform record, drawn through the record's view matrix, then lines
# and points in world space, each particle its own primitive.

        # The transform record's view matrix into f1..f12 (row-major).
        .macro  load_view_matrix
        .irp    k, 1,2,3,4,5,6,7,8,9,10,11,12
        lfs     %f\k, 100+4*(\k-1)(%r3)
        .endr
        .endm
        # (dx, dy, dz) = V(f23, f24, f25).
        .macro  view_point dx, dy, dz
        view_row \dx, %f1, %f2, %f3, %f4, %f23, %f24, %f25
        view_row \dy, %f5, %f6, %f7, %f8, %f23, %f24, %f25
        view_row \dz, %f9, %f10, %f11, %f12, %f23, %f24, %f25
        .endm
        # The size value into f0: the maximum above the limit, else the scaled size.
        .macro  size_value size
        lfd     %f0, 2080(%r1)
        fcmpu   %cr0, \size, %f0
        ble     1f
        lfs     %f0, -4008(%r2)
        b       2f
1:      lfd     %f0, 2088(%r1)
        fmuls   %f0, %f0, \size
2:
        .endm
        # A world-space line width or point size: sent when its low byte
        # differs from the cache at cache(r13), which keeps that byte.
        .macro  world_size cache, fn, ret
        lfs     %f1, 76(%r30)
        size_value %f1
        fctiwz  %f0, %f0
        lwz     %r0, \cache(%r13)
        stfd    %f0, 2240(%r1)
        lwz     %r3, 2244(%r1)
        stfd    %f0, 2232(%r1)
        clrlwi  %r3, %r3, 24
        cmpw    %r0, %r3
        lwz     %r3, 2236(%r1)
        beq     1f
        clrlwi  %r0, %r3, 24
        stw     %r0, \cache(%r13)
        li      %r4, 5
        call    \fn, \ret
1:
        .endm
        # A line's colour at buf: opaque white with the environment colour,
        # else the primitive colour (the switch on F & 0x80000080).
        .macro  line_colour buf, env, colour, white, done
        lwz     %r0, 4(%r30)
        and.    %r0, %r0, %r24
        beq     \colour
        bge     3f
        cmpw    %r0, %r24
        beq     \white
        bgt     \done
        cmpw    %r0, %r18
        bge     \done
        b       \colour
3:      cmpwi   %r0, 128
        beq     \white
        b       \done
\colour:
        mr      %r3, %r30
        addi    %r4, %r1, \buf
        addi    %r5, %r1, \env
        .endm
        .macro  white_colour buf
        li      %r0, 255
        stb     %r0, \buf+3(%r1)
        stb     %r0, \buf+2(%r1)
        stb     %r0, \buf+1(%r1)
        stb     %r0, \buf(%r1)
        .endm
        # A begun primitive: descriptor and format tex when textured, else plain.
        .macro  begin_primitive type, count, tex, plain, r1, r2, r3, r4, after
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        beq     1f
        li      %r3, \tex
        call    setVtxDesc, \r1
        li      %r3, \type
        li      %r4, \tex
        \count
        call    GXBegin, \r2
        b       \after
1:      li      %r3, \plain
        call    setVtxDesc, \r3
        li      %r3, \type
        li      %r4, \plain
        \count
        call    GXBegin, \r4
        .endm
        # One vertex of a staged segment: its position at pos(r28), its
        # colour at col(r27), the index byte of a textured particle.
        .macro  run_vertex pos, col, index
        lfs     %f2, \pos+8(%r28)
        lfs     %f1, \pos+4(%r28)
        lfs     %f0, \pos(%r28)
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        lbz     %r5, \col+3(%r27)
        lbz     %r4, \col+2(%r27)
        lbz     %r3, \col+1(%r27)
        lbz     %r0, \col(%r27)
        stb     %r0, FIFO(%r31)
        stb     %r3, FIFO(%r31)
        stb     %r4, FIFO(%r31)
        stb     %r5, FIFO(%r31)
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        beq     2f
        li      %r0, \index
        stb     %r0, FIFO(%r31)
2:
        .endm
        # The texture-coordinate index byte of a textured particle's vertex.
        .macro  index_byte k, reg=%r0
        lwz     %r3, 4(%r30)
        andi.   %r3, %r3, 0x400
        beq     1f
        li      \reg, \k
        stb     \reg, FIFO(%r31)
1:
        .endm

        lwz     %r3, 140(%r30)
        cmplwi  %r3, 0
        beq     world_lines_points
        current_matrix 3, 0x803A11FC
        # The record's view matrix, once per frame number.
        lwz     %r3, 140(%r30)
        record_view_update record_stamp, record_stamp, 0x803A123C, 0x803A1378, 576, 572, 1612, 1660
record_stamp:
        lwz     %r3, 140(%r30)
        lbz     %r0, -0x5320(%r13)
        stb     %r0, 49(%r3)

        # Head (f17, f16, f22) and tail (f21, f20, f18) through the view matrix.
        lwz     %r3, 140(%r30)
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 4
        load_view_matrix
        lfs     %f23, 64(%r30)
        lfs     %f24, 68(%r30)
        lfs     %f25, 72(%r30)
        view_point %f17, %f16, %f22
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 1672
        addi    %r5, %r1, 1676
        addi    %r6, %r1, 1680
        call    calcTornadoLastPos, 0x803A1490
        lwz     %r3, 140(%r30)
        load_view_matrix
        lfs     %f23, 1672(%r1)
        lfs     %f24, 1676(%r1)
        lfs     %f25, 1680(%r1)
        view_point %f21, %f20, %f18
        b       2f
1:      lfs     %f0, 48(%r30)
        fsubs   %f24, %f24, %f0
        lfs     %f0, 44(%r30)
        fsubs   %f23, %f23, %f0
        lfs     %f0, 52(%r30)
        fsubs   %f25, %f25, %f0
        view_point %f21, %f20, %f18
2:      lfs     %f0, 76(%r30)
        lfd     %f1, 2080(%r1)
        fcmpu   %cr0, %f0, %f1
        ble     1f
        lfs     %f0, -4008(%r2)
        b       2f
1:      lfd     %f1, 2088(%r1)
        fmuls   %f0, %f1, %f0
2:      fctiwz  %f0, %f0
        lwz     %r0, 4(%r30)
        andis.  %r0, %r0, 0x10
        stfd    %f0, 2240(%r1)
        lwz     %r3, 2244(%r1)
        beq     record_point

        # A line from the tail to the head.
        lwz     %r0, -0x3D90(%r13)
        clrlwi  %r4, %r3, 24
        cmpw    %r0, %r4
        beq     1f
        stw     %r4, -0x3D90(%r13)
        li      %r4, 5
        call    GXSetLineWidth, 0x803A15A0
1:      line_colour 1684, 568, record_line_prim, record_line_white, record_line_begin
        call    getColorPrimEnv, 0x803A15E4
        b       record_line_begin
record_line_white:
        white_colour 1684
record_line_begin:
        begin_primitive 0xA8, "li %r5, 2", 2, 3, 0x803A1610, 0x803A1620, 0x803A162C, 0x803A163C, record_line_tail
record_line_tail:
        stfs    %f21, FIFO(%r31)
        stfs    %f20, FIFO(%r31)
        stfs    %f18, FIFO(%r31)
        lbz     %r0, 1687(%r1)
        stw     %r0, 2244(%r1)
        stw     %r21, 2240(%r1)
        lbz     %r0, 1684(%r1)
        stb     %r0, FIFO(%r31)
        lbz     %r0, 1685(%r1)
        stb     %r0, FIFO(%r31)
        lbz     %r0, 1686(%r1)
        stb     %r0, FIFO(%r31)
        lfd     %f0, 2240(%r1)
        lfd     %f1, 2216(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 132(%r30)
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 2232(%r1)
        lwz     %r0, 2236(%r1)
        stb     %r0, FIFO(%r31)
        index_byte 0
        stfs    %f17, FIFO(%r31)
        stfs    %f16, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        .irp    k, 1684,1685,1686,1687
        lbz     %r0, \k(%r1)
        stb     %r0, FIFO(%r31)
        .endr
        index_byte 1
        b       loop_tail

        # A point at the head, without colour.
record_point:
        lwz     %r0, -0x3D94(%r13)
        clrlwi  %r4, %r3, 24
        cmpw    %r0, %r4
        beq     1f
        stw     %r4, -0x3D94(%r13)
        li      %r4, 5
        call    GXSetPointSize, 0x803A1704
1:      begin_primitive 0xB8, "li %r5, 1", 0, 1, 0x803A1718, 0x803A1728, 0x803A1734, 0x803A1744, record_point_vertex
record_point_vertex:
        stfs    %f17, FIFO(%r31)
        stfs    %f16, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        index_byte 1
        b       loop_tail

        # Points and lines in world space, through position matrix 0.
        block   0x803A1768
world_lines_points:
        andis.  %r3, %r0, 0x10
        beq     world_points
        current_matrix 0, 0x803A178C
        world_size -0x3D90, GXSetLineWidth, 0x803A17E0
        # The segment staged: head then tail position, head then tail colour.
        addi    %r28, %r1, 1072
        addi    %r29, %r1, 1456
        lfs     %f0, 64(%r30)
        stfs    %f0, 1072(%r1)
        lfs     %f0, 68(%r30)
        stfs    %f0, 1076(%r1)
        lfs     %f0, 72(%r30)
        stfs    %f0, 1080(%r1)
        addi    %r28, %r1, 1084
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 4
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 1584
        addi    %r5, %r1, 1588
        addi    %r6, %r1, 1592
        call    calcTornadoLastPos, 0x803A1824
        .irp    k, 0,4,8
        lfs     %f0, 1584+\k(%r1)
        stfs    %f0, \k(%r28)
        .endr
        b       2f
1:      .irp    k, 0,4,8
        lfs     %f1, 64+\k(%r30)
        lfs     %f0, 44+\k(%r30)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \k(%r28)
        .endr
2:      addi    %r28, %r1, 1096
        line_colour 1456, 520, world_line_prim, world_line_white, world_line_tail
        call    getColorPrimEnv, 0x803A18BC
        b       world_line_tail
world_line_white:
        white_colour 1456
world_line_tail:
        lwz     %r0, 1456(%r1)
        stw     %r0, 1460(%r1)
        lbz     %r0, 1463(%r1)
        stw     %r0, 2236(%r1)
        stw     %r21, 2232(%r1)
        lfd     %f1, 2232(%r1)
        lfd     %f0, 2216(%r1)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 132(%r30)
        fmuls   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 2240(%r1)
        lwz     %r0, 2244(%r1)
        stb     %r0, 1463(%r1)
        mr      %r23, %r30
        li      %r25, 1
        addi    %r29, %r1, 1464
        lwz     %r27, 0(%r30)
        b       run_test
        # The successor joins the run only with the same size, no record and
        # the same flags under r22, which include the group bit that ends it.
run_successor:
        lfs     %f1, 76(%r27)
        lfs     %f0, 76(%r30)
        fcmpu   %cr0, %f1, %f0
        bne     run_end
        lwz     %r0, 140(%r27)
        cmplwi  %r0, 0
        bne     run_end
        lwz     %r0, 4(%r27)
        lwz     %r3, 4(%r30)
        xor     %r3, %r3, %r0
        and.    %r3, %r3, %r22
        bne     run_end
        andis.  %r0, %r0, 0x4000
        bne     run_end
        # Staging a successor into the run: no successor gets here.
        block   0x803A1B98
run_test:
        cmplwi  %r27, 0
        bne     run_successor
run_end:
        cmpwi   %r25, 0
        ble     run_done
        addi    %r27, %r1, 1456
        addi    %r28, %r1, 1072
        begin_primitive 0xA8, "rlwinm %r5, %r25, 1, 16, 30", 2, 3, 0x803A1BC4, 0x803A1BD4, 0x803A1BE0, 0x803A1BF0, run_vertices
run_vertices:
        mtctr   %r25
        cmpwi   %r25, 0
        ble     run_done
1:      run_vertex 12, 4, 0
        run_vertex 0, 0, 1
        addi    %r27, %r27, 8
        addi    %r28, %r28, 24
        bdnz    1b
run_done:
        mr      %r30, %r23
        b       loop_tail

        # A point in world space, staged then sent, one vertex.
        block   0x803A1CA8
world_points:
        current_matrix 0, 0x803A1CC4
        world_size -0x3D94, GXSetPointSize, 0x803A1D18
        addi    %r4, %r1, 876
        mr      %r28, %r30
        li      %r27, 1
        lfs     %f0, 64(%r30)
        stfs    %f0, 0(%r4)
        lfs     %f0, 68(%r30)
        stfs    %f0, 4(%r4)
        lfs     %f0, 72(%r30)
        stfs    %f0, 8(%r4)
        addi    %r4, %r1, 888
        lwz     %r29, 0(%r30)
        # The comparisons with the following particles change nothing and
        # always stop at the first one: straight on to the primitive.
        pad_to  0x803A1EF8, 0x60000000
        addi    %r25, %r1, 876
        begin_primitive 0xB8, "clrlwi %r5, %r27, 16", 0, 1, 0x803A1F10, 0x803A1F20, 0x803A1F2C, 0x803A1F3C, point_vertex
point_vertex:
        mtctr   %r27
        cmpwi   %r27, 0
        li      %r0, 1
        ble     2f
1:      lfs     %f2, 8(%r25)
        lfs     %f1, 4(%r25)
        lfs     %f0, 0(%r25)
        addi    %r25, %r25, 12
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        lwz     %r3, 4(%r30)
        andi.   %r3, %r3, 0x400
        beq     3f
        stb     %r0, FIFO(%r31)
3:      bdnz    1b
2:      mr      %r30, %r28
        b       loop_tail
