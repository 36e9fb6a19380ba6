# The world-space quad paths of the particle drawing (included by
# sub40_psdisp_lock.s): half-diagonals, motion angle and rotation, then the
# trail colour and the vertices of the quad, trail quad, shape and trail shape.

        block   0x803A2DFC
world_quad:
        cmplwi  %r25, 0
        lfs     %f23, 64(%r30)
        lfs     %f21, 68(%r30)
        lfs     %f20, 72(%r30)
        beq     square_axes
shape_axes:
        lfs     %f0, 52(%r26)
        lfs     %f3, 68(%r26)
        lfs     %f1, 84(%r26)
        fneg    %f2, %f0
        lfs     %f0, 76(%r30)
        fneg    %f3, %f3
        fneg    %f1, %f1
        lfs     %f5, 48(%r26)
        lfs     %f4, 64(%r26)
        fmuls   %f27, %f2, %f0
        lfs     %f2, 80(%r26)
        fmuls   %f24, %f5, %f0
        b       axes_tail
        block   0x803A2E54
square_axes:
        lfs     %f2, -0x3D8C(%r13)
        lfs     %f0, 76(%r30)
        lfs     %f1, -0x3D88(%r13)
        lfs     %f4, -0x3D84(%r13)
        fmuls   %f24, %f2, %f0
        lfs     %f3, -0x3D80(%r13)
        fmuls   %f27, %f1, %f0
        lfs     %f2, -0x3D7C(%r13)
        lfs     %f1, -0x3D78(%r13)
axes_tail:
        fmuls   %f25, %f4, %f0
        fmuls   %f28, %f3, %f0
        fmuls   %f22, %f2, %f0
        fmuls   %f26, %f1, %f0
        andis.  %r3, %r0, 0x10
        bne     projection_test
        andis.  %r3, %r0, 0x20
        beq     own_angle
projection_test:
        lfs     %f1, 96(%r26)
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f0, %f1
        bne     orthographic
        andi.   %r0, %r0, 4
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 580
        addi    %r5, %r1, 584
        addi    %r6, %r1, 588
        call    calcTornadoLastPos, 0x803A2EC4
        b       position_depth
        block   0x803A2EC8
1:      lfs     %f0, 44(%r30)
        fsubs   %f0, %f23, %f0
        stfs    %f0, 580(%r1)
        lfs     %f0, 68(%r30)
        lfs     %f1, 48(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 584(%r1)
        lfs     %f0, 72(%r30)
        lfs     %f1, 52(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 588(%r1)
position_depth:
        lfs     %f8, 36(%r26)
        lfs     %f3, 68(%r30)
        lfs     %f7, 32(%r26)
        fmuls   %f0, %f8, %f3
        lfs     %f10, 64(%r30)
        lfs     %f6, 40(%r26)
        lfs     %f9, 72(%r30)
        fmadds  %f0, %f7, %f10, %f0
        lfs     %f5, 44(%r26)
        fmadds  %f0, %f6, %f9, %f0
        fadds   %f2, %f5, %f0
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f0, %f2
        beq     loop_tail
        lfd     %f0, 2168(%r1)
        lfs     %f1, 584(%r1)
        fdivs   %f16, %f0, %f2
        lfs     %f2, 580(%r1)
        lfs     %f4, 588(%r1)
        fmuls   %f0, %f8, %f1
        fmadds  %f0, %f7, %f2, %f0
        fmadds  %f0, %f6, %f4, %f0
        fadds   %f5, %f5, %f0
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f0, %f5
        beq     loop_tail
        lfd     %f0, 2168(%r1)
        lfs     %f6, 144(%r26)
        fdivs   %f13, %f0, %f5
        lfs     %f0, 128(%r26)
        lfs     %f8, 124(%r26)
        lfs     %f11, 140(%r26)
        lfs     %f12, 132(%r26)
        fmuls   %f5, %f0, %f1
        lfs     %f7, 148(%r26)
        fmuls   %f17, %f6, %f1
        lfs     %f1, 152(%r26)
        fmuls   %f0, %f0, %f3
        fmuls   %f18, %f6, %f3
        stfd    %f0, 2184(%r1)
        fmadds  %f0, %f8, %f2, %f5
        fmadds  %f17, %f11, %f2, %f17
        lfs     %f5, 136(%r26)
        stfd    %f0, 2192(%r1)
        fmadds  %f2, %f11, %f10, %f18
        lfd     %f0, 2184(%r1)
        fmadds  %f3, %f8, %f10, %f0
        lfd     %f0, 2192(%r1)
        fmadds  %f6, %f12, %f4, %f0
        fmadds  %f0, %f12, %f9, %f3
        fmadds  %f4, %f7, %f4, %f17
        fmadds  %f3, %f7, %f9, %f2
        fadds   %f6, %f5, %f6
        fadds   %f4, %f1, %f4
        fadds   %f0, %f5, %f0
        fmuls   %f2, %f13, %f6
        fadds   %f3, %f1, %f3
        fmuls   %f4, %f13, %f4
        fmsubs  %f1, %f16, %f0, %f2
        fmsubs  %f2, %f16, %f3, %f4
        b       motion_angle
        block   0x803A2FE8
orthographic:
        andi.   %r0, %r0, 4
        beq     displacement_motion
        mr      %r3, %r30
        addi    %r4, %r1, 592
        addi    %r5, %r1, 596
        addi    %r6, %r1, 600
        call    calcTornadoLastPos, 0x803A3004
        lfs     %f0, 68(%r30)
        lfs     %f1, 596(%r1)
        lfs     %f4, 64(%r30)
        lfs     %f5, 592(%r1)
        fsubs   %f1, %f0, %f1
        lfs     %f2, 128(%r26)
        lfs     %f3, 144(%r26)
        fsubs   %f0, %f4, %f5
        fmuls   %f6, %f2, %f1
        lfs     %f5, 124(%r26)
        fmuls   %f2, %f3, %f1
        lfs     %f1, 140(%r26)
        lfs     %f3, 72(%r30)
        lfs     %f4, 600(%r1)
        fmadds  %f6, %f5, %f0, %f6
        fmadds  %f5, %f1, %f0, %f2
        lfs     %f1, 132(%r26)
        fsubs   %f0, %f3, %f4
        lfs     %f2, 148(%r26)
        fmadds  %f1, %f1, %f0, %f6
        fmadds  %f2, %f2, %f0, %f5
        b       motion_angle
displacement_motion:
        lfs     %f1, 128(%r26)
        lfs     %f0, 48(%r30)
        lfs     %f4, 144(%r26)
        fmuls   %f3, %f1, %f0
        lfs     %f2, 124(%r26)
        lfs     %f1, 44(%r30)
        fmuls   %f5, %f4, %f0
        lfs     %f4, 140(%r26)
        fmadds  %f3, %f2, %f1, %f3
        lfs     %f2, 132(%r26)
        lfs     %f0, 52(%r30)
        fmadds  %f5, %f4, %f1, %f5
        lfs     %f4, 148(%r26)
        fmadds  %f1, %f2, %f0, %f3
        fmadds  %f2, %f4, %f0, %f5
motion_angle:
        stfs    %f2, 272(%r1)
        lfd     %f0, 2200(%r1)
        lwz     %r0, 272(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 272(%r1)
        lfs     %f3, 272(%r1)
        fcmpu   %cr0, %f3, %f0
        bge     motion_atan
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f1, -3992(%r2)
        b       angle_sum
1:      lfs     %f1, -3988(%r2)
        b       angle_sum
motion_atan:
        call    atan2f, 0x803A30DC
angle_sum:
        lwz     %r0, 4(%r30)
        andis.  %r0, %r0, 0x20
        beq     rotation
        lfs     %f0, 80(%r30)
        fadds   %f1, %f1, %f0
        b       rotation
own_angle:
        lfs     %f1, 80(%r30)
rotation:
        stfs    %f1, 268(%r1)
        lfd     %f0, 2208(%r1)
        lwz     %r0, 268(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 268(%r1)
        lfs     %f2, 268(%r1)
        fcmpu   %cr0, %f2, %f0
        ble     world_matrix
        fmuls   %f0, %f22, %f28
        addi    %r3, %r1, 604
        fmuls   %f2, %f24, %f26
        addi    %r4, %r1, 652
        fmuls   %f4, %f25, %f27
        fmsubs  %f3, %f25, %f26, %f0
        fmsubs  %f0, %f22, %f27, %f2
        fmsubs  %f2, %f24, %f28, %f4
        stfs    %f3, 652(%r1)
        stfs    %f0, 656(%r1)
        stfs    %f2, 660(%r1)
        call    PSMTXRotAxisRad, 0x803A3148
        lfs     %f2, 608(%r1)
        lfs     %f1, 624(%r1)
        lfs     %f0, 640(%r1)
        fmuls   %f6, %f2, %f25
        lfs     %f5, 604(%r1)
        fmuls   %f7, %f2, %f28
        fmuls   %f2, %f1, %f25
        lfs     %f4, 620(%r1)
        fmuls   %f11, %f1, %f28
        lfs     %f3, 636(%r1)
        fmuls   %f10, %f0, %f25
        fmuls   %f9, %f0, %f28
        lfs     %f0, 612(%r1)
        fmadds  %f8, %f5, %f24, %f6
        lfs     %f1, 628(%r1)
        fmadds  %f6, %f4, %f24, %f2
        fmadds  %f7, %f5, %f27, %f7
        lfs     %f2, 644(%r1)
        fmadds  %f5, %f4, %f27, %f11
        fmadds  %f4, %f3, %f24, %f10
        fmadds  %f3, %f3, %f27, %f9
        fmadds  %f24, %f0, %f22, %f8
        fmadds  %f25, %f1, %f22, %f6
        fmadds  %f22, %f2, %f22, %f4
        fmadds  %f27, %f0, %f26, %f7
        fmadds  %f28, %f1, %f26, %f5
        fmadds  %f26, %f2, %f26, %f3
world_matrix:
        current_matrix 0, 0x803A31D0

world_vertices:
        lwz     %r3, 4(%r30)
        andis.  %r0, %r3, 0x10
        beq     plain_variants
        andi.   %r0, %r3, 4
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 692
        addi    %r5, %r1, 696
        addi    %r6, %r1, 700
        call    calcTornadoLastPos, 0x803A31F8
        b       trail_colour
        block   0x803A31FC
1:      lfs     %f0, 44(%r30)
        fsubs   %f0, %f23, %f0
        stfs    %f0, 692(%r1)
        lfs     %f0, 48(%r30)
        fsubs   %f0, %f21, %f0
        stfs    %f0, 696(%r1)
        lfs     %f0, 52(%r30)
        fsubs   %f0, %f20, %f0
        stfs    %f0, 700(%r1)
trail_colour:
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x80
        bne     white
        b       primitive_colour
        block   0x803A3254
primitive_colour:
        mr      %r3, %r30
        addi    %r4, %r1, 688
        addi    %r5, %r1, 264
        call    getColorPrimEnv, 0x803A3264
        b       trail_variant
white:
        li      %r0, 255
        stb     %r0, 691(%r1)
        stb     %r0, 690(%r1)
        stb     %r0, 689(%r1)
        stb     %r0, 688(%r1)
trail_variant:
        cmplwi  %r25, 0
        bne     trail_shape
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        quad_begin 2, 3, 0x803A3298, 0x803A32A8, 0x803A32B4, 0x803A32C4
        lfs     %f0, 692(%r1)
        lfs     %f1, 696(%r1)
        fsubs   %f2, %f0, %f24
        lfs     %f0, 700(%r1)
        fsubs   %f1, %f1, %f25
        lbz     %r0, 688(%r1)
        fsubs   %f0, %f0, %f22
        stfs    %f2, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        scaled_alpha 688, %f2, %f1
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     1f
        rlwinm  %r0, %r3, 16, 28, 29
        stb     %r0, FIFO(%r31)
1:      fsubs   %f0, %f23, %f27
        lbz     %r0, 688(%r1)
        fsubs   %f1, %f21, %f28
        fsubs   %f2, %f20, %f26
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        colour_bytes 688
        corner_end 1
        fadds   %f0, %f23, %f24
        lbz     %r0, 688(%r1)
        fadds   %f2, %f21, %f25
        fadds   %f1, %f20, %f22
        stfs    %f0, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        colour_bytes 688
        corner_end 2
        lfs     %f0, 692(%r1)
        lfs     %f1, 696(%r1)
        fadds   %f0, %f0, %f27
        lfs     %f2, 700(%r1)
        fadds   %f1, %f1, %f28
        lbz     %r0, 688(%r1)
        fadds   %f2, %f2, %f26
        stfs    %f0, FIFO(%r31)
        lfd     %f0, 2216(%r1)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        lbz     %r3, 691(%r1)
        lfs     %f1, 132(%r30)
        stw     %r3, 2236(%r1)
        lbz     %r4, 690(%r1)
        stw     %r21, 2232(%r1)
        lbz     %r3, 689(%r1)
        lfd     %f2, 2232(%r1)
        stb     %r0, FIFO(%r31)
        fsubs   %f0, %f2, %f0
        stb     %r3, FIFO(%r31)
        fmuls   %f0, %f0, %f1
        stb     %r4, FIFO(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 2240(%r1)
        lwz     %r0, 2244(%r1)
        stb     %r0, FIFO(%r31)
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     loop_tail
        corner_index 3
        b       loop_tail

trail_shape:
        fmuls   %f1, %f28, %f28
        lfs     %f0, 132(%r30)
        fsubs   %f0, %f31, %f0
        fmadds  %f1, %f27, %f27, %f1
        fmuls   %f18, %f19, %f0
        lfd     %f0, 2224(%r1)
        fmadds  %f2, %f26, %f26, %f1
        fcmpu   %cr0, %f2, %f0
        ble     1f
        square_root %f2, %f0, %f1, 212
1:      lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f0, %f2
        beq     loop_tail
        lfs     %f0, 692(%r1)
        lfs     %f3, 696(%r1)
        fsubs   %f1, %f23, %f0
        lfs     %f0, 700(%r1)
        fsubs   %f3, %f21, %f3
        fsubs   %f0, %f20, %f0
        fmuls   %f4, %f1, %f1
        fmuls   %f1, %f3, %f3
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f4, %f1
        fadds   %f1, %f0, %f1
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f1, %f0
        ble     1f
        square_root %f1, %f0, %f3, 208
1:      fdivs   %f0, %f1, %f2
        lwz     %r27, 0(%r25)
        addi    %r29, %r25, 4
        fmuls   %f27, %f27, %f0
        fmuls   %f28, %f28, %f0
        fmuls   %f26, %f26, %f0
        b       trail_shape_test
trail_shape_primitive:
        primitive_begin 5, 3, 0x803A3598, 0x803A35A8, 0x803A35B4, 0x803A35C4
        cmpwi   %r25, 0
        mtctr   %r25
        lbz     %r4, 690(%r1)
        lbz     %r3, 689(%r1)
        lbz     %r6, 688(%r1)
        ble     trail_shape_end
trail_shape_vertex:
        lfs     %f3, 0(%r29)
        lwz     %r5, 4(%r30)
        fsubs   %f0, %f3, %f29
        andis.  %r0, %r5, 0x4
        fmuls   %f4, %f30, %f0
        beq     1f
        fsubs   %f3, %f31, %f3
1:      lfs     %f2, 4(%r29)
        addi    %r29, %r29, 8
        clamped_alpha %f2, %f18
        fsubs   %f0, %f2, %f29
        andis.  %r5, %r5, 0x8
        fmuls   %f1, %f30, %f0
        beq     1f
        fsubs   %f2, %f31, %f2
1:      fmadds  %f0, %f24, %f4, %f23
        fmadds  %f5, %f25, %f4, %f21
        fmadds  %f4, %f22, %f4, %f20
        fmadds  %f0, %f27, %f1, %f0
        fmadds  %f5, %f28, %f1, %f5
        fmadds  %f1, %f26, %f1, %f4
        stfs    %f0, FIFO(%r31)
        stfs    %f5, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stb     %r6, FIFO(%r31)
        stb     %r3, FIFO(%r31)
        stb     %r4, FIFO(%r31)
        stb     %r0, FIFO(%r31)
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        beq     1f
        stfs    %f3, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
1:      bdnz    trail_shape_vertex
trail_shape_end:
        addi    %r27, %r27, -1
trail_shape_test:
        cmplwi  %r27, 0
        bne     trail_shape_primitive
        b       loop_tail

plain_variants:
        cmplwi  %r25, 0
        bne     shape
        andi.   %r0, %r3, 0x400
        quad_begin 0, 1, 0x803A36B8, 0x803A36C8, 0x803A36D4, 0x803A36E4
        fsubs   %f0, %f23, %f24
        fsubs   %f1, %f21, %f25
        fsubs   %f2, %f20, %f22
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     1f
        rlwinm  %r0, %r3, 16, 28, 29
        stb     %r0, FIFO(%r31)
1:      fsubs   %f0, %f23, %f27
        fsubs   %f1, %f21, %f28
        fsubs   %f2, %f20, %f26
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        corner_end 1
        fadds   %f0, %f23, %f24
        fadds   %f1, %f21, %f25
        fadds   %f2, %f20, %f22
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
        corner_end 2
        fadds   %f2, %f23, %f27
        fadds   %f1, %f21, %f28
        fadds   %f0, %f20, %f26
        stfs    %f2, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     loop_tail
        corner_index 3
        b       loop_tail
shape:
        lwz     %r27, 0(%r25)
        addi    %r29, %r25, 4
        b       shape_test
shape_primitive:
        primitive_begin 4, 1, 0x803A37D0, 0x803A37E0, 0x803A37EC, 0x803A37FC
        cmpwi   %r25, 0
        mtctr   %r25
        ble     shape_end
shape_vertex:
        lfs     %f3, 0(%r29)
        lwz     %r3, 4(%r30)
        fsubs   %f0, %f3, %f29
        andis.  %r0, %r3, 0x4
        fmuls   %f4, %f30, %f0
        beq     1f
        fsubs   %f3, %f31, %f3
1:      lfs     %f2, 4(%r29)
        andis.  %r0, %r3, 0x8
        addi    %r29, %r29, 8
        fsubs   %f0, %f2, %f29
        fmuls   %f1, %f30, %f0
        beq     1f
        fsubs   %f2, %f31, %f2
1:      fmadds  %f0, %f24, %f4, %f23
        fmadds  %f5, %f25, %f4, %f21
        fmadds  %f4, %f22, %f4, %f20
        fmadds  %f0, %f27, %f1, %f0
        fmadds  %f5, %f28, %f1, %f5
        fmadds  %f1, %f26, %f1, %f4
        stfs    %f0, FIFO(%r31)
        stfs    %f5, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        beq     1f
        stfs    %f3, FIFO(%r31)
        stfs    %f2, FIFO(%r31)
1:      bdnz    shape_vertex
shape_end:
        addi    %r27, %r27, -1
shape_test:
        cmplwi  %r27, 0
        bne     shape_primitive
