# The view-space quad paths of the particle drawing (included by
# sub40_psdisp_lock.s): the transform record's view matrix, the view-space
# positions and half-diagonals, the screen-motion angle and its rotation, then
# the trail colour and the vertices of the quad, trail quad, shape and trail
# shape.

        .macro  load_m
        .irp    k, 1,2,3,4,5,6,7,8,9,10,11,12
        lfs     %f\k, 704+4*(\k-1)(%r1)
        .endr
        .endm
        block   0x803A1F84
quad_group:
        lwz     %r3, 140(%r30)
        cmpwi   %r3, 0
        beq     world_quad
        record_view_update working_matrix, stamp, 0x803A1FC4, 0x803A2100, 472, 468, 704, 764
        pad_to  0x803A217C, 0x60000000
stamp:
        lwz     %r3, 140(%r30)
        lbz     %r0, -0x5320(%r13)
        stb     %r0, 49(%r3)
working_matrix:
        lwz     %r3, 140(%r30)
        addi    %r3, %r3, 100
        addi    %r4, %r1, 704
        call    PSMTXCopy, 0x803A2198
        load_m
        lfs     %f13, 64(%r30)
        lfs     %f16, 68(%r30)
        lfs     %f17, 72(%r30)
        view_row %f24, %f1, %f2, %f3, %f4, %f13, %f16, %f17
        view_row %f23, %f5, %f6, %f7, %f8, %f13, %f16, %f17
        view_row %f22, %f9, %f10, %f11, %f12, %f13, %f16, %f17
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 4
        beq     displaced_last
        mr      %r3, %r30
        addi    %r4, %r1, 776
        addi    %r5, %r1, 780
        addi    %r6, %r1, 784
        call    calcTornadoLastPos, 0x803A2224
        load_m
        lfs     %f13, 776(%r1)
        lfs     %f16, 780(%r1)
        lfs     %f17, 784(%r1)
        b       view_last
displaced_last:
        lfs     %f0, 48(%r30)
        fsubs   %f16, %f16, %f0
        lfs     %f0, 44(%r30)
        fsubs   %f13, %f13, %f0
        lfs     %f0, 52(%r30)
        fsubs   %f17, %f17, %f0
view_last:
        view_row %f0, %f1, %f2, %f3, %f4, %f13, %f16, %f17
        stfs    %f0, 2060(%r1)
        view_row %f0, %f5, %f6, %f7, %f8, %f13, %f16, %f17
        stfs    %f0, 2064(%r1)
        view_row %f0, %f9, %f10, %f11, %f12, %f13, %f16, %f17
        stfs    %f0, 2068(%r1)
        cmplwi  %r25, 0
        .irp    k, 0,16,32,4,20,36,8,24,40
        lfs     %f0, 76(%r30)
        lfs     %f1, 704+\k(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 704+\k(%r1)
        .endr
        lfs     %f2, 76(%r30)
        lwz     %r3, 140(%r30)
        lfs     %f0, 148(%r3)
        fmuls   %f28, %f0, %f2
        lfs     %f0, 152(%r3)
        fmuls   %f0, %f0, %f2
        bne     1f
        fmr     %f26, %f0
        fneg    %f27, %f0
        fmr     %f25, %f28
        b       2f
1:      lfs     %f26, -4048(%r2)
        fmr     %f25, %f28
        fneg    %f27, %f0
        lfs     %f28, -4048(%r2)
2:      lwz     %r0, 4(%r30)
        andis.  %r4, %r0, 0x10
        bne     1f
        andis.  %r4, %r0, 0x20
        beq     view_own_angle
1:      lfs     %f1, 96(%r26)
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f1, %f0
        bne     view_orthographic
        andi.   %r0, %r0, 4
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 836
        addi    %r5, %r1, 840
        addi    %r6, %r1, 844
        call    calcTornadoLastPos, 0x803A2404
        b       view_perspective
1:      lfs     %f0, 64(%r30)
        lfs     %f1, 44(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 836(%r1)
        lfs     %f0, 68(%r30)
        lfs     %f1, 48(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 840(%r1)
        lfs     %f0, 72(%r30)
        lfs     %f1, 52(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 844(%r1)

view_perspective:
        lwz     %r3, 140(%r30)
        lfs     %f2, 104(%r26)
        lfs     %f6, 136(%r3)
        lfs     %f7, 132(%r3)
        lfs     %f5, 140(%r3)
        fmuls   %f20, %f2, %f6
        lfs     %f4, 144(%r3)
        fmuls   %f13, %f2, %f7
        fmuls   %f16, %f2, %f5
        fmuls   %f2, %f2, %f4
        lfs     %f1, 112(%r26)
        lfs     %f10, 68(%r30)
        stfd    %f2, 2096(%r1)
        fmuls   %f2, %f1, %f7
        fmuls   %f0, %f6, %f10
        lfs     %f17, 64(%r30)
        lfs     %f18, 72(%r30)
        stfd    %f2, 2112(%r1)
        fmuls   %f2, %f1, %f6
        fmadds  %f0, %f7, %f17, %f0
        lfs     %f12, 100(%r3)
        lfs     %f8, 108(%r3)
        stfd    %f2, 2128(%r1)
        fmuls   %f2, %f1, %f5
        fmadds  %f3, %f5, %f18, %f0
        lfs     %f0, 100(%r26)
        fmuls   %f1, %f1, %f4
        lfs     %f11, 112(%r3)
        stfd    %f2, 2144(%r1)
        lfs     %f2, 116(%r3)
        fadds   %f9, %f4, %f3
        stfd    %f1, 2160(%r1)
        fmadds  %f16, %f0, %f8, %f16
        lfs     %f3, 104(%r3)
        stfd    %f2, 2104(%r1)
        lfs     %f2, 120(%r3)
        lfs     %f1, 108(%r26)
        stfd    %f2, 2120(%r1)
        lfs     %f2, 124(%r3)
        stfd    %f2, 2136(%r1)
        lfs     %f2, 128(%r3)
        stfd    %f2, 2152(%r1)
        lfd     %f2, 2224(%r1)
        fcmpu   %cr0, %f2, %f9
        fmadds  %f2, %f0, %f12, %f13
        stfs    %f2, 2056(%r1)
        fmadds  %f2, %f0, %f3, %f20
        stfs    %f2, 2052(%r1)
        lfd     %f2, 2096(%r1)
        fmadds  %f20, %f0, %f11, %f2
        lfd     %f2, 2104(%r1)
        lfd     %f0, 2112(%r1)
        fmadds  %f12, %f1, %f2, %f0
        lfd     %f2, 2120(%r1)
        lfd     %f0, 2128(%r1)
        fmadds  %f8, %f1, %f2, %f0
        lfd     %f2, 2136(%r1)
        lfd     %f0, 2144(%r1)
        fmadds  %f11, %f1, %f2, %f0
        lfd     %f2, 2152(%r1)
        lfd     %f0, 2160(%r1)
        fmadds  %f13, %f1, %f2, %f0
        beq     loop_tail
        lfd     %f0, 2168(%r1)
        lfs     %f3, 840(%r1)
        fdivs   %f9, %f0, %f9
        lfs     %f0, 836(%r1)
        lfs     %f1, 844(%r1)
        fmuls   %f2, %f6, %f3
        fmadds  %f2, %f7, %f0, %f2
        fmadds  %f2, %f5, %f1, %f2
        fadds   %f4, %f4, %f2
        lfd     %f2, 2224(%r1)
        fcmpu   %cr0, %f2, %f4
        beq     loop_tail
        lfd     %f2, 2168(%r1)
        fmuls   %f6, %f8, %f10
        fdivs   %f7, %f2, %f4
        lfs     %f2, 2052(%r1)
        fmuls   %f4, %f2, %f3
        fmuls   %f2, %f8, %f3
        stfd    %f2, 2176(%r1)
        lfs     %f2, 2052(%r1)
        fmuls   %f5, %f2, %f10
        lfs     %f2, 2056(%r1)
        fmadds  %f4, %f2, %f0, %f4
        lfd     %f2, 2176(%r1)
        fmadds  %f3, %f12, %f0, %f2
        lfs     %f0, 2056(%r1)
        fmadds  %f2, %f0, %f17, %f5
        fmadds  %f0, %f16, %f1, %f4
        fmadds  %f3, %f11, %f1, %f3
        fmadds  %f1, %f16, %f18, %f2
        fmadds  %f4, %f12, %f17, %f6
        fadds   %f2, %f20, %f0
        fmadds  %f0, %f11, %f18, %f4
        fadds   %f4, %f13, %f3
        fadds   %f3, %f20, %f1
        fmuls   %f1, %f7, %f2
        fadds   %f2, %f13, %f0
        fmuls   %f0, %f7, %f4
        fmsubs  %f1, %f9, %f3, %f1
        fmsubs  %f2, %f9, %f2, %f0
        b       view_motion_angle

view_orthographic:
        lfs     %f3, 100(%r26)
        andi.   %r0, %r0, 4
        lfs     %f0, 100(%r3)
        lfs     %f1, 104(%r26)
        lfs     %f4, 104(%r3)
        fmadds  %f0, %f3, %f0, %f1
        lfs     %f6, 108(%r3)
        lfs     %f2, 108(%r26)
        lfs     %f5, 120(%r3)
        stfs    %f0, 2048(%r1)
        fmadds  %f0, %f3, %f4, %f1
        lfs     %f4, 116(%r3)
        fmadds  %f1, %f3, %f6, %f1
        stfs    %f0, 2044(%r1)
        lfs     %f0, 112(%r26)
        stfs    %f1, 2040(%r1)
        lfs     %f1, 124(%r3)
        fmadds  %f17, %f2, %f4, %f0
        fmadds  %f18, %f2, %f5, %f0
        fmadds  %f20, %f2, %f1, %f0
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 848
        addi    %r5, %r1, 852
        addi    %r6, %r1, 856
        call    calcTornadoLastPos, 0x803A2640
        lfs     %f1, 68(%r30)
        lfs     %f0, 852(%r1)
        lfs     %f2, 64(%r30)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 848(%r1)
        lfs     %f6, 72(%r30)
        fsubs   %f2, %f2, %f0
        lfs     %f0, 2044(%r1)
        fmuls   %f4, %f0, %f1
        lfs     %f3, 856(%r1)
        fmuls   %f5, %f18, %f1
        lfs     %f1, 2048(%r1)
        fsubs   %f0, %f6, %f3
        fmadds  %f1, %f1, %f2, %f4
        fmadds  %f3, %f17, %f2, %f5
        lfs     %f2, 2040(%r1)
        fmadds  %f1, %f2, %f0, %f1
        fmadds  %f2, %f20, %f0, %f3
        b       view_motion_angle
1:      lfs     %f1, 48(%r30)
        lfs     %f2, 2044(%r1)
        fmuls   %f4, %f18, %f1
        lfs     %f0, 44(%r30)
        fmuls   %f3, %f2, %f1
        lfs     %f1, 2048(%r1)
        lfs     %f2, 52(%r30)
        fmadds  %f1, %f1, %f0, %f3
        fmadds  %f3, %f17, %f0, %f4
        lfs     %f0, 2040(%r1)
        fmadds  %f1, %f0, %f2, %f1
        fmadds  %f2, %f20, %f2, %f3

view_motion_angle:
        stfs    %f2, 464(%r1)
        lfd     %f0, 2200(%r1)
        lwz     %r0, 464(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 464(%r1)
        lfs     %f3, 464(%r1)
        fcmpu   %cr0, %f3, %f0
        bge     1f
        fneg    %f1, %f1
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        lfs     %f18, -3992(%r2)
        b       3f
2:      lfs     %f18, -3988(%r2)
        b       3f
1:      fneg    %f1, %f1
        call    atan2f, 0x803A2708
        fmr     %f18, %f1
3:      lwz     %r0, 4(%r30)
        andis.  %r0, %r0, 0x20
        beq     view_rotation
        lfs     %f0, 80(%r30)
        fadds   %f18, %f18, %f0
        b       view_rotation
view_own_angle:
        lfs     %f18, 80(%r30)
view_rotation:
        stfs    %f18, 460(%r1)
        lfd     %f0, 2208(%r1)
        lwz     %r0, 460(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 460(%r1)
        lfs     %f1, 460(%r1)
        fcmpu   %cr0, %f1, %f0
        ble     view_matrix
        fmr     %f1, %f18
        call    cosf, 0x803A2750
        fmr     %f20, %f1
        fmr     %f1, %f18
        call    sinf, 0x803A275C
        fmr     %f4, %f25
        fmuls   %f5, %f1, %f26
        fmuls   %f2, %f20, %f26
        fmr     %f3, %f28
        fmuls   %f6, %f1, %f27
        fmuls   %f0, %f20, %f27
        fmsubs  %f25, %f20, %f25, %f5
        fmadds  %f26, %f1, %f4, %f2
        fmsubs  %f28, %f20, %f28, %f6
        fmadds  %f27, %f1, %f3, %f0
view_matrix:
        current_matrix 3, 0x803A27A0

view_vertices:
        lwz     %r3, 4(%r30)
        andis.  %r0, %r3, 0x10
        beq     view_plain
        andi.   %r0, %r3, 0x80
        bne     1f
        mr      %r3, %r30
        addi    %r4, %r1, 872
        addi    %r5, %r1, 456
        call    getColorPrimEnv, 0x803A27EC
        b       2f
1:      li      %r0, 255
        stb     %r0, 875(%r1)
        stb     %r0, 874(%r1)
        stb     %r0, 873(%r1)
        stb     %r0, 872(%r1)
2:      cmplwi  %r25, 0
        bne     view_trail_shape
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        quad_begin 2, 3, 0x803A2820, 0x803A2830, 0x803A283C, 0x803A284C
        fneg    %f2, %f25
        lfs     %f0, 2060(%r1)
        fneg    %f1, %f26
        lbz     %r0, 872(%r1)
        fadds   %f2, %f2, %f0
        lfs     %f0, 2064(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f2, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        lfs     %f0, 2068(%r1)
        stfs    %f0, FIFO(%r31)
        scaled_alpha 872, %f1, %f2
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     1f
        rlwinm  %r0, %r3, 16, 28, 29
        stb     %r0, FIFO(%r31)
1:      fneg    %f0, %f28
        lbz     %r0, 872(%r1)
        fneg    %f1, %f27
        fadds   %f0, %f0, %f24
        fadds   %f1, %f1, %f23
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        colour_bytes 872
        corner_end 1
        fadds   %f1, %f25, %f24
        lbz     %r0, 872(%r1)
        fadds   %f0, %f26, %f23
        stfs    %f1, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        colour_bytes 872
        corner_end 2
        lfs     %f0, 2060(%r1)
        lbz     %r0, 872(%r1)
        fadds   %f1, %f28, %f0
        lfs     %f0, 2064(%r1)
        fadds   %f0, %f27, %f0
        stfs    %f1, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        lfs     %f0, 2068(%r1)
        stfs    %f0, FIFO(%r31)
        scaled_alpha 872, %f1, %f2
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     loop_tail
        corner_index 3
        b       loop_tail

view_trail_shape:
        lfs     %f0, 132(%r30)
        fmuls   %f1, %f27, %f27
        fsubs   %f0, %f31, %f0
        fmadds  %f1, %f28, %f28, %f1
        fmuls   %f20, %f19, %f0
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f1, %f0
        ble     1f
        square_root %f1, %f0, %f2, 388
1:      lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f0, %f1
        beq     loop_tail
        lfs     %f0, 2060(%r1)
        fsubs   %f3, %f24, %f0
        lfs     %f0, 2064(%r1)
        fsubs   %f2, %f23, %f0
        lfs     %f0, 2068(%r1)
        fmuls   %f3, %f3, %f3
        fsubs   %f0, %f22, %f0
        fmuls   %f2, %f2, %f2
        fmuls   %f0, %f0, %f0
        fadds   %f2, %f3, %f2
        fadds   %f2, %f0, %f2
        lfd     %f0, 2224(%r1)
        fcmpu   %cr0, %f2, %f0
        ble     1f
        square_root %f2, %f0, %f3, 384
1:      fdivs   %f0, %f2, %f1
        lwz     %r27, 0(%r25)
        addi    %r29, %r25, 4
        fmuls   %f28, %f28, %f0
        fmuls   %f27, %f27, %f0
        b       view_trail_shape_test
view_trail_shape_primitive:
        primitive_begin 5, 3, 0x803A2B18, 0x803A2B28, 0x803A2B34, 0x803A2B44
        cmpwi   %r25, 0
        mtctr   %r25
        lbz     %r4, 874(%r1)
        lbz     %r3, 873(%r1)
        lbz     %r6, 872(%r1)
        ble     view_trail_shape_end
view_trail_shape_vertex:
        lfs     %f2, 0(%r29)
        lwz     %r5, 4(%r30)
        fsubs   %f0, %f2, %f29
        andis.  %r0, %r5, 0x4
        fmuls   %f3, %f30, %f0
        beq     1f
        fsubs   %f2, %f31, %f2
1:      lfs     %f1, 4(%r29)
        addi    %r29, %r29, 8
        clamped_alpha %f1, %f20
        fsubs   %f0, %f1, %f29
        andis.  %r5, %r5, 0x8
        fmuls   %f0, %f30, %f0
        beq     1f
        fsubs   %f1, %f31, %f1
1:      fmadds  %f4, %f25, %f3, %f24
        fmadds  %f3, %f26, %f3, %f23
        fmadds  %f4, %f28, %f0, %f4
        fmadds  %f0, %f27, %f0, %f3
        stfs    %f4, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        stb     %r6, FIFO(%r31)
        stb     %r3, FIFO(%r31)
        stb     %r4, FIFO(%r31)
        stb     %r0, FIFO(%r31)
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        beq     1f
        stfs    %f2, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
1:      bdnz    view_trail_shape_vertex
view_trail_shape_end:
        addi    %r27, %r27, -1
view_trail_shape_test:
        cmplwi  %r27, 0
        bne     view_trail_shape_primitive
        b       loop_tail

view_plain:
        cmplwi  %r25, 0
        bne     view_shape
        andi.   %r0, %r3, 0x400
        quad_begin 0, 1, 0x803A2C30, 0x803A2C40, 0x803A2C4C, 0x803A2C5C
        fneg    %f0, %f25
        fneg    %f1, %f26
        fadds   %f0, %f0, %f24
        fadds   %f1, %f1, %f23
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     1f
        rlwinm  %r0, %r3, 16, 28, 29
        stb     %r0, FIFO(%r31)
1:      fneg    %f0, %f28
        fneg    %f1, %f27
        fadds   %f0, %f0, %f24
        fadds   %f1, %f1, %f23
        stfs    %f0, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        corner_end 1
        fadds   %f1, %f25, %f24
        fadds   %f0, %f26, %f23
        stfs    %f1, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        corner_end 2
        fadds   %f1, %f28, %f24
        fadds   %f0, %f27, %f23
        stfs    %f1, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        lwz     %r3, 4(%r30)
        andi.   %r0, %r3, 0x400
        beq     loop_tail
        corner_index 3
        b       loop_tail
view_shape:
        lwz     %r27, 0(%r25)
        addi    %r29, %r25, 4
        b       view_shape_test
view_shape_primitive:
        primitive_begin 4, 1, 0x803A2D48, 0x803A2D58, 0x803A2D64, 0x803A2D74
        cmpwi   %r25, 0
        mtctr   %r25
        ble     view_shape_end
view_shape_vertex:
        lfs     %f2, 0(%r29)
        lwz     %r3, 4(%r30)
        fsubs   %f0, %f2, %f29
        andis.  %r0, %r3, 0x4
        fmuls   %f3, %f30, %f0
        beq     1f
        fsubs   %f2, %f31, %f2
1:      lfs     %f1, 4(%r29)
        andis.  %r0, %r3, 0x8
        addi    %r29, %r29, 8
        fsubs   %f0, %f1, %f29
        fmuls   %f0, %f30, %f0
        beq     1f
        fsubs   %f1, %f31, %f1
1:      fmadds  %f4, %f25, %f3, %f24
        fmadds  %f3, %f26, %f3, %f23
        fmadds  %f4, %f28, %f0, %f4
        fmadds  %f0, %f27, %f0, %f3
        stfs    %f4, FIFO(%r31)
        stfs    %f0, FIFO(%r31)
        stfs    %f22, FIFO(%r31)
        lwz     %r0, 4(%r30)
        andi.   %r0, %r0, 0x400
        beq     1f
        stfs    %f2, FIFO(%r31)
        stfs    %f1, FIFO(%r31)
1:      bdnz    view_shape_vertex
view_shape_end:
        addi    %r27, %r27, -1
view_shape_test:
        cmplwi  %r27, 0
        bne     view_shape_primitive
        b       loop_tail
