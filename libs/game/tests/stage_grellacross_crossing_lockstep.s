# The race-track stage's track crossing search, written from its steps at its
# guest address, with the wrapped spline point inline three times.
        .text
        .globl  grEllacross_801F094C
grEllacross_801F094C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -232(%r1)
        stfd    %f31, 224(%r1)
        stfd    %f30, 216(%r1)
        stfd    %f29, 208(%r1)
        stfd    %f28, 200(%r1)
        stw     %r31, 196(%r1)
        stw     %r30, 192(%r1)
        stw     %r29, 188(%r1)
        stw     %r28, 184(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f1
        lis     %r28, .Lconstants@ha
        addi    %r28, %r28, .Lconstants@l
        # wrapped spline point of %f31 into L, scratch at 0x8
        lfs     %f0, 0(%r28)
        fcmpo   %cr0, %f31, %f0
        bgt     .Lw1_high
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f31, %f0
        blt     .Lw1_low
        addi    %r3, %r1, 0x78
        mr      %r4, %r30
        frsp    %f1, %f31
        bl      splGetSplinePoint
        b       .Lw1_done
.Lw1_high:
        fsubs   %f29, %f31, %f0
        b       .Lw1_bridge
.Lw1_low:
        lfs     %f0, 8(%r28)
        fadds   %f29, %f0, %f31
.Lw1_bridge:
        addi    %r3, %r1, 0x8
        mr      %r4, %r30
        lfs     %f1, 0(%r28)
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x14
        mr      %r4, %r30
        lfs     %f1, 4(%r28)
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x8
        bl      lbVector_Sub
        lfs     %f0, 12(%r28)
        fdivs   %f2, %f29, %f0
        lfs     %f0, 0x14(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0x1c(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x1c(%r1)
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x8
        bl      lbVector_Add
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x78(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x7C(%r1)
        lwz     %r0, 0x1c(%r1)
        stw     %r0, 0x80(%r1)
.Lw1_done:
        mr      %r3, %r31
        addi    %r4, %r1, 0x78
        addi    %r5, %r1, 0x6c
        bl      lb_8000B1CC
        lfs     %f0, 16(%r28)
        fsubs   %f28, %f31, %f0
        lfs     %f0, 24(%r28)
        fcmpo   %cr0, %f28, %f0
        bge     .Lback_ok
        lfs     %f0, 20(%r28)
        fadds   %f28, %f28, %f0
.Lback_ok:
        # wrapped spline point of %f28 into L, scratch at 0x20
        lfs     %f0, 0(%r28)
        fcmpo   %cr0, %f28, %f0
        bgt     .Lw2_high
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f28, %f0
        blt     .Lw2_low
        addi    %r3, %r1, 0x78
        mr      %r4, %r30
        frsp    %f1, %f28
        bl      splGetSplinePoint
        b       .Lw2_done
.Lw2_high:
        fsubs   %f29, %f28, %f0
        b       .Lw2_bridge
.Lw2_low:
        lfs     %f0, 8(%r28)
        fadds   %f29, %f0, %f28
.Lw2_bridge:
        addi    %r3, %r1, 0x20
        mr      %r4, %r30
        lfs     %f1, 0(%r28)
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x2c
        mr      %r4, %r30
        lfs     %f1, 4(%r28)
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x2c
        addi    %r4, %r1, 0x20
        bl      lbVector_Sub
        lfs     %f0, 12(%r28)
        fdivs   %f2, %f29, %f0
        lfs     %f0, 0x2c(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x2c(%r1)
        lfs     %f0, 0x30(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x30(%r1)
        lfs     %f0, 0x34(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x34(%r1)
        addi    %r3, %r1, 0x2c
        addi    %r4, %r1, 0x20
        bl      lbVector_Add
        lwz     %r0, 0x2c(%r1)
        stw     %r0, 0x78(%r1)
        lwz     %r0, 0x30(%r1)
        stw     %r0, 0x7C(%r1)
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x80(%r1)
.Lw2_done:
        mr      %r3, %r31
        addi    %r4, %r1, 0x78
        addi    %r5, %r1, 0x60
        bl      lb_8000B1CC
        lfs     %f0, 0x74(%r1)
        lfs     %f1, 0x68(%r1)
        fcmpo   %cr0, %f0, %f1
        ble     .Lstep_down
        lfs     %f30, 16(%r28)
        b       .Lloop
.Lstep_down:
        lfs     %f0, 16(%r28)
        fneg    %f30, %f0
.Lloop:
        lfs     %f0, 0x68(%r1)
        lfs     %f1, 24(%r28)
        fcmpo   %cr0, %f0, %f1
        ble     .Lnot_above
        lfs     %f0, 0x74(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     .Lbody
.Lnot_above:
        lfs     %f0, 0x68(%r1)
        fcmpo   %cr0, %f0, %f1
        bge     .Ldone
        lfs     %f0, 0x74(%r1)
        fcmpo   %cr0, %f0, %f1
        bge     .Ldone
.Lbody:
        lfs     %f0, 0x74(%r1)
        fcmpo   %cr0, %f0, %f1
        bge     .Laway
        fadds   %f31, %f31, %f30
        b       .Lwrap_t
.Laway:
        fneg    %f0, %f30
        fadds   %f31, %f31, %f0
.Lwrap_t:
        lfs     %f0, 20(%r28)
        fcmpo   %cr0, %f31, %f0
        ble     .Lnot_over
        fsubs   %f31, %f31, %f0
        b       .Lcopy
.Lnot_over:
        lfs     %f0, 24(%r28)
        fcmpo   %cr0, %f31, %f0
        bge     .Lcopy
        lfs     %f0, 20(%r28)
        fadds   %f31, %f31, %f0
.Lcopy:
        lwz     %r0, 0x6C(%r1)
        stw     %r0, 0x60(%r1)
        lwz     %r0, 0x70(%r1)
        stw     %r0, 0x64(%r1)
        lwz     %r0, 0x74(%r1)
        stw     %r0, 0x68(%r1)
        # wrapped spline point of %f31 into L, scratch at 0x38
        lfs     %f0, 0(%r28)
        fcmpo   %cr0, %f31, %f0
        bgt     .Lw3_high
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f31, %f0
        blt     .Lw3_low
        addi    %r3, %r1, 0x78
        mr      %r4, %r30
        frsp    %f1, %f31
        bl      splGetSplinePoint
        b       .Lw3_done
.Lw3_high:
        fsubs   %f29, %f31, %f0
        b       .Lw3_bridge
.Lw3_low:
        lfs     %f0, 8(%r28)
        fadds   %f29, %f0, %f31
.Lw3_bridge:
        addi    %r3, %r1, 0x38
        mr      %r4, %r30
        lfs     %f1, 0(%r28)
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x44
        mr      %r4, %r30
        lfs     %f1, 4(%r28)
        bl      splGetSplinePoint
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x38
        bl      lbVector_Sub
        lfs     %f0, 12(%r28)
        fdivs   %f2, %f29, %f0
        lfs     %f0, 0x44(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x44(%r1)
        lfs     %f0, 0x48(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x48(%r1)
        lfs     %f0, 0x4c(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x4c(%r1)
        addi    %r3, %r1, 0x44
        addi    %r4, %r1, 0x38
        bl      lbVector_Add
        lwz     %r0, 0x44(%r1)
        stw     %r0, 0x78(%r1)
        lwz     %r0, 0x48(%r1)
        stw     %r0, 0x7C(%r1)
        lwz     %r0, 0x4c(%r1)
        stw     %r0, 0x80(%r1)
.Lw3_done:
        mr      %r3, %r31
        addi    %r4, %r1, 0x78
        addi    %r5, %r1, 0x6c
        bl      lb_8000B1CC
        b       .Lloop
.Ldone:
        lwz     %r0, 0x6C(%r1)
        stw     %r0, 0(%r29)
        lwz     %r0, 0x70(%r1)
        stw     %r0, 4(%r29)
        lwz     %r0, 0x74(%r1)
        stw     %r0, 8(%r29)
        fmr     %f1, %f31
        lfd     %f31, 224(%r1)
        lfd     %f30, 216(%r1)
        lfd     %f29, 208(%r1)
        lfd     %f28, 200(%r1)
        lwz     %r31, 196(%r1)
        lwz     %r30, 192(%r1)
        lwz     %r29, 188(%r1)
        lwz     %r28, 184(%r1)
        lwz     %r0, 236(%r1)
        addi    %r1, %r1, 232
        mtlr    %r0
        blr
        .balign 4
.Lconstants:
        .long   0x3F6E147B, 0x3C23D70A, 0x3D8F5C28, 0x3DA3D709, 0x39D1B717, 0x3F800000, 0x00000000
