# The emission update of the particle generators as guest code at its guest
# address, written from its blocks, for the lockstep tests of its port. Every
# call sits at the address its return pc names, and the shape and face bodies
# start where the type and face tables point; nops fill what the steps leave.
# Callees are linked by address.

        .set    S_E9A8, -0x1038
        .set    S_E9AC, -0x1034
        .set    D_E9B0, -0x1030
        .set    D_E9B8, -0x1028
        .set    S_E9C0, -0x1020
        .set    S_E9C4, -0x101C
        .set    S_E9C8, -0x1018
        .set    S_E9CC, -0x1014
        .set    D_E9D0, -0x1010
        .set    D_E9D8, -0x1008
        .set    D_E9E0, -0x1000
        .set    D_E9E8, -0x0FF8
        .set    S_E9F0, -0x0FF0
        .set    D_E9F8, -0x0FE8
        .set    D_EA00, -0x0FE0
        .set    psCamera, -15792
        .set    shape_hook, -15800

        .section .t_emit, "ax"
        .globl  tul_8039DAD4
tul_8039DAD4:

# Pads with nops up to a guest address of this function.
        .macro  at addr
        .if     (\addr - 0x8039DAD4) < (. - tul_8039DAD4)
        .error  "code runs past \addr"
        .endif
        .rept   ((\addr - 0x8039DAD4) - (. - tul_8039DAD4)) / 4
        nop
        .endr
        .endm

# A call whose return pc is ret.
        .macro  call target, ret
        at      (\ret - 4)
        bl      \target
        .endm

# The inline square root of x into dst through a stack slot.
        .macro  sqrt_slot x, slot, c1, c2, dst
        frsqrte %f13, \x
        .rept   3
        fmul    %f12, %f13, %f13
        fmul    %f11, \c1, %f13
        fnmsub  %f12, \x, %f12, \c2
        fmul    %f13, %f11, %f12
        .endr
        fmul    %f13, \x, %f13
        frsp    %f13, %f13
        stfs    %f13, \slot(%r1)
        lfs     \dst, \slot(%r1)
        .endm

# The absolute value of a single through a stack slot, into f0.
        .macro  fabs_slot src, slot
        stfs    \src, \slot(%r1)
        lwz     %r0, \slot(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, \slot(%r1)
        lfs     %f0, \slot(%r1)
        .endm

# The pole angle of the single at the slot into dst, then on to done.
        .macro  pole slot, dst, done
        lfs     %f1, \slot(%r1)
        lfs     %f0, S_E9A8(%r2)
        fcmpu   cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     \dst, S_E9C8(%r2)
        b       \done
1:      lfs     \dst, S_E9CC(%r2)
        b       \done
        .endm

# The common particle hand-off.
        .macro  hand_off ret
        lfs     %f0, 0x40(%r30)
        stfs    %f0, 8(%r1)
        mr      %r10, %r30
        li      %r9, 0
        lbz     %r3, 0x19(%r30)
        lbz     %r4, 0x18(%r30)
        lwz     %r5, 0x04(%r30)
        lbz     %r6, 0x1A(%r30)
        lwz     %r7, 0x20(%r30)
        lhz     %r8, 0x1E(%r30)
        lfs     %f1, 344(%r1)
        lfs     %f2, 348(%r1)
        lfs     %f3, 352(%r1)
        lfs     %f4, 320(%r1)
        lfs     %f5, 324(%r1)
        lfs     %f6, 328(%r1)
        lfs     %f7, 0x44(%r30)
        lfs     %f8, 0x3C(%r30)
        call    tul_80398F0C, \ret
        b       decrement
        .endm

# Adds the generator position to the three singles from slot.
        .macro  add_position slot
        .irp    k, 0, 4, 8
        lfs     %f1, \slot+\k(%r1)
        lfs     %f0, 0x24+\k(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, \slot+\k(%r1)
        .endr
        .endm

# Snaps the box coordinate at the slot to its high value (given as one
# instruction into f0) or to S_E9A8.
        .macro  snap slot, high:vararg
        lfs     %f0, \slot(%r1)
        fcmpu   cr0, %f0, %f30
        ble     1f
        \high
        b       2f
1:      lfs     %f0, S_E9A8(%r2)
2:      stfs    %f0, \slot(%r1)
        .endm

# Two box faces P and Q by one draw against the weight share of P.
        .macro  two_faces wp, wq, sp, sq, ret
        call    TUL_Randf, \ret
        lfs     %f0, \wp(%r30)
        lfs     %f2, \wq(%r30)
        fadds   %f2, %f0, %f2
        fdivs   %f0, %f0, %f2
        fcmpu   cr0, %f1, %f0
        ble     3f
        snap    \sq, lfs %f0, S_E9AC(%r2)
        b       box_tail
3:      snap    \sp, lfs %f0, S_E9AC(%r2)
        b       box_tail
        .endm

# Prologue.
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -560(%r1)
        .irp    n, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14
        stfd    %f\n, 416+8*(\n-14)(%r1)
        .endr
        stw     %r31, 412(%r1)
        stw     %r30, 408(%r1)
        mr      %r30, %r3
        stw     %r29, 404(%r1)
# Early exit.
        lfs     %f1, 0x0C(%r30)
        lfs     %f0, S_E9AC(%r2)
        lfs     %f15, S_E9A8(%r2)
        fcmpu   cr0, %f1, %f0
        fmr     %f14, %f15
        bge     speed
        b       epilogue
# Speed.
        at      0x8039DB54
speed:
        .irp    k, 0, 4, 8
        lfs     %f0, 0x30+\k(%r30)
        stfs    %f0, 360+\k(%r1)
        .endr
        lfs     %f1, 360(%r1)
        lfs     %f0, 364(%r1)
        fmuls   %f1, %f1, %f1
        lfs     %f2, 368(%r1)
        fmuls   %f0, %f0, %f0
        fmuls   %f2, %f2, %f2
        fadds   %f0, %f1, %f0
        fadds   %f20, %f2, %f0
        fcmpu   cr0, %f20, %f15
        ble     identity
        lfd     %f9, D_E9B0(%r2)
        lfd     %f10, D_E9B8(%r2)
        sqrt_slot %f20, 124, %f9, %f10, %f20
identity:
        addi    %r3, %r1, 272
        call    PSMTXIdentity, 0x8039DBE8
# Joint frame.
        lhz     %r4, 0x16(%r30)
        andi.   %r0, %r4, 0x100
        beq     camera
        lwz     %r3, 0x10(%r30)
        cmplwi  %r3, 0
        beq     camera
        andi.   %r0, %r4, 0x400
        beq     camera
        lwz     %r0, 0x04(%r30)
        andis.  %r0, %r0, 3
        bne     camera
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 224
        call    PSMTXCopy, 0x8039DC20
        lfs     %f0, 224(%r1)
        stfs    %f0, 320(%r1)
        lfs     %f0, 240(%r1)
        stfs    %f0, 324(%r1)
        lfs     %f0, 256(%r1)
        stfs    %f0, 328(%r1)
        addi    %r3, %r1, 320
        mr      %r4, %r3
        call    PSVECNormalize, 0x8039DC44
        .irp    c, 0, 4
        lfs     %f0, 320(%r1)
        stfs    %f0, 272+\c(%r1)
        lfs     %f0, 324(%r1)
        stfs    %f0, 288+\c(%r1)
        lfs     %f0, 328(%r1)
        stfs    %f0, 304+\c(%r1)
        lfs     %f0, 228+\c(%r1)
        stfs    %f0, 320(%r1)
        lfs     %f0, 244+\c(%r1)
        stfs    %f0, 324(%r1)
        lfs     %f0, 260+\c(%r1)
        stfs    %f0, 328(%r1)
        addi    %r3, %r1, 320
        mr      %r4, %r3
        call    PSVECNormalize, 0x8039DC80+0x3C*(\c/4)
        .endr
        lfs     %f0, 320(%r1)
        stfs    %f0, 280(%r1)
        lfs     %f0, 324(%r1)
        stfs    %f0, 296(%r1)
        lfs     %f0, 328(%r1)
        stfs    %f0, 312(%r1)
        lfs     %f0, S_E9A8(%r2)
        stfs    %f0, 316(%r1)
        stfs    %f0, 300(%r1)
        stfs    %f0, 284(%r1)
# Camera-facing frame.
        at      0x8039DCE4
camera:
        lwz     %r0, 0x04(%r30)
        andis.  %r0, %r0, 1
        beq     align
        lwz     %r0, psCamera(%r13)
        cmplwi  %r0, 0
        bne     to_camera
        lis     %r3, 0x8041
        addi    %r3, %r3, -0x3DB8
        li      %r4, 677
        lis     %r5, 0x8041
        addi    %r5, %r5, -0x3DAC
        call    __assert, 0x8039DD14
to_camera:
        lwz     %r5, psCamera(%r13)
        addi    %r6, %r5, 36
        .irp    k, 0, 4, 8
        lfs     %f0, 0x24+\k(%r30)
        lwz     %r5, 0(%r6)
        lfs     %f1, 12+\k(%r5)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 212+\k(%r1)
        .endr
        addi    %r3, %r1, 212
        mr      %r4, %r3
        call    PSVECNormalize, 0x8039DD64
        lwz     %r3, psCamera(%r13)
        addi    %r4, %r1, 200
        call    TUL_CObjGetUpVector, 0x8039DD70
        addi    %r3, %r1, 200
        mr      %r4, %r3
        call    PSVECNormalize, 0x8039DD7C
        addi    %r3, %r1, 200
        addi    %r4, %r1, 212
        addi    %r5, %r1, 188
        call    PSVECCrossProduct, 0x8039DD8C
        addi    %r3, %r1, 212
        addi    %r4, %r1, 188
        addi    %r5, %r1, 200
        call    PSVECCrossProduct, 0x8039DD9C
        .irp    p, 0, 1, 2
        .irp    q, 0, 1, 2
        lfs     %f0, 188+12*\p+4*\q(%r1)
        stfs    %f0, 272+4*\p+16*\q(%r1)
        .endr
        .endr
# Alignment with the velocity vector.
        at      0x8039DDE4
align:
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 1
        beq     polar_angles
        lfs     %f0, S_E9C0(%r2)
        fcmpu   cr0, %f20, %f0
        ble     polar_angles
        .irp    k, 0, 4, 8
        lfs     %f0, 0x30+\k(%r30)
        stfs    %f0, 176+\k(%r1)
        .endr
        addi    %r3, %r1, 176
        mr      %r4, %r3
        call    PSVECNormalize, 0x8039DE24
        lfs     %f0, 184(%r1)
        fabs_slot %f0, 120
        lfs     %f1, S_E9C4(%r2)
        fcmpu   cr0, %f0, %f1
        bge     theta_atan
        pole    180, %f19, theta_done
theta_atan:
        lfs     %f1, 180(%r1)
        lfs     %f2, 184(%r1)
        call    atan2f, 0x8039DE78
        fmr     %f19, %f1
theta_done:
        fmr     %f1, %f19
        call    sinf, 0x8039DE84
        fmr     %f23, %f1
        fmr     %f1, %f19
        call    cosf, 0x8039DE90
        fmr     %f19, %f1
        lfs     %f0, 184(%r1)
        lfs     %f1, 180(%r1)
        fmuls   %f0, %f0, %f19
        fmadds  %f2, %f1, %f23, %f0
        fabs_slot %f2, 116
        lfs     %f1, S_E9C4(%r2)
        fcmpu   cr0, %f0, %f1
        bge     phi_atan
        pole    176, %f21, phi_done
phi_atan:
        lfs     %f1, 176(%r1)
        call    atan2f, 0x8039DEF0
        fmr     %f21, %f1
phi_done:
        fmr     %f1, %f21
        call    sinf, 0x8039DEFC
        fmr     %f22, %f1
        fmr     %f1, %f21
        call    cosf, 0x8039DF08
        fneg    %f4, %f23
        lfs     %f3, S_E9A8(%r2)
        fneg    %f5, %f19
        stfs    %f1, 128(%r1)
        stfs    %f3, 132(%r1)
        stfs    %f22, 136(%r1)
        stfs    %f3, 140(%r1)
        fmuls   %f0, %f4, %f22
        stfs    %f0, 144(%r1)
        stfs    %f19, 148(%r1)
        fmuls   %f0, %f23, %f1
        stfs    %f0, 152(%r1)
        stfs    %f3, 156(%r1)
        fmuls   %f0, %f5, %f22
        stfs    %f0, 160(%r1)
        stfs    %f4, 164(%r1)
        fmuls   %f0, %f19, %f1
        stfs    %f0, 168(%r1)
        stfs    %f3, 172(%r1)
        addi    %r3, %r1, 272
        addi    %r4, %r1, 128
        mr      %r5, %r3
        call    PSMTXConcat, 0x8039DF64
# Angles of the polar shape.
polar_angles:
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 2
        bne     azimuth_step
        lfs     %f0, 312(%r1)
        fabs_slot %f0, 112
        lfs     %f1, S_E9C4(%r2)
        fcmpu   cr0, %f0, %f1
        bge     f15_atan
        pole    296, %f15, f15_done
f15_atan:
        lfs     %f1, 296(%r1)
        lfs     %f2, 312(%r1)
        call    atan2f, 0x8039DFC8
        fmr     %f15, %f1
f15_done:
        fmr     %f1, %f15
        call    cosf, 0x8039DFD4
        lfs     %f0, 312(%r1)
        fmuls   %f17, %f0, %f1
        fmr     %f1, %f15
        call    sinf, 0x8039DFE4
        lfs     %f0, 296(%r1)
        fmadds  %f2, %f0, %f1, %f17
        fabs_slot %f2, 108
        lfs     %f1, S_E9C4(%r2)
        fcmpu   cr0, %f0, %f1
        bge     f14_atan
        pole    280, %f14, azimuth_step
f14_atan:
        lfs     %f1, 280(%r1)
        call    atan2f, 0x8039E038
        fmr     %f14, %f1
# Azimuth step.
        at      0x8039E03C
azimuth_step:
        lfs     %f1, S_E9A8(%r2)
        lfs     %f0, 0x4C(%r30)
        fcmpu   cr0, %f0, %f1
        bge     loop_constants
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 0
        beq     range_a
        cmplwi  %r0, 3
        beq     range_a
        cmplwi  %r0, 4
        beq     range_a
        cmplwi  %r0, 6
        beq     range_b
        cmplwi  %r0, 7
        beq     range_b
        b       full_turn

        .macro  range p, q, ret
        lfs     %f19, 0x60(%r30)
        call    TUL_Randf, \ret
        lfs     %f0, 0x0C(%r30)
        lis     %r0, 0x4330
        lfs     %f3, 0x64(%r30)
        fctiwz  %f0, %f0
        lfd     %f2, D_EA00(%r2)
        fsubs   %f3, %f3, %f19
        stfd    %f0, \p(%r1)
        lwz     %r3, \p+4(%r1)
        xoris   %r3, %r3, 0x8000
        stw     %r3, \q+4(%r1)
        stw     %r0, \q(%r1)
        lfd     %f0, \q(%r1)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f3, %f0
        fmr     %f18, %f0
        fmadds  %f25, %f0, %f1, %f19
        b       loop_constants
        .endm
        at      0x8039E084
range_a:
        range   392, 384, 0x8039E08C
        at      0x8039E0D0
range_b:
        range   384, 392, 0x8039E0D8
full_turn:
        call    TUL_Randf, 0x8039E120
        lfs     %f0, 0x0C(%r30)
        lis     %r0, 0x4330
        lfd     %f4, D_E9D8(%r2)
        fctiwz  %f0, %f0
        lfd     %f2, D_EA00(%r2)
        lfd     %f3, D_E9E0(%r2)
        fmul    %f4, %f4, %f1
        lfd     %f1, D_E9D0(%r2)
        stfd    %f0, 384(%r1)
        fmul    %f25, %f1, %f4
        lwz     %r3, 388(%r1)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 396(%r1)
        frsp    %f25, %f25
        stw     %r0, 392(%r1)
        lfd     %f0, 392(%r1)
        fsub    %f0, %f0, %f2
        fdiv    %f0, %f3, %f0
        frsp    %f18, %f0
# Loop constants.
        at      0x8039E16C
loop_constants:
        lfd     %f0, D_E9F8(%r2)
        lis     %r3, 0x8041
        lis     %r4, 0x8041
        lfs     %f31, S_E9A8(%r2)
        lfd     %f28, D_E9B0(%r2)
        lfd     %f27, D_E9B8(%r2)
        addi    %r29, %r3, -15776
        lfd     %f22, D_E9D8(%r2)
        addi    %r31, %r4, -15744
        stfd    %f0, 376(%r1)
        lfd     %f21, D_E9E8(%r2)
        lfs     %f30, S_E9F0(%r2)
        lfd     %f16, D_E9D0(%r2)
        lfs     %f24, S_E9AC(%r2)
        lfs     %f17, S_E9C4(%r2)
        b       loop_test
# Body dispatch through the type table.
        at      0x8039E1AC
body:
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 8
        bgt     extra_types
        slwi    %r0, %r0, 2
        lwzx    %r0, %r31, %r0
        mtctr   %r0
        bctr

# Ring, cone and cylinder body.
        at      0x8039E1CC
ring_body:
        lfs     %f0, 0x48(%r30)
        fcmpu   cr0, %f0, %f31
        bge     ring_drawn
        fneg    %f23, %f0
        lfs     %f26, S_E9AC(%r2)
        b       ring_rules
ring_drawn:
        call    TUL_Randf, 0x8039E1E8
        fmr     %f26, %f1
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 3
        beq     ring_root
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 4
        bne     ring_radius
ring_root:
        fcmpu   cr0, %f26, %f31
        ble     ring_radius
        sqrt_slot %f26, 104, %f28, %f27, %f0
        fmr     %f26, %f0
ring_radius:
        lfs     %f0, 0x48(%r30)
        fmuls   %f23, %f26, %f0
ring_rules:
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 7
        beq     cylinder
        cmplwi  %r0, 6
        beq     cone
        b       flat
cone:   lfs     %f0, 0x4C(%r30)
        fcmpu   cr0, %f0, %f31
        bge     cone_drawn
        stfs    %f23, 100(%r1)
        fadds   %f25, %f25, %f18
        lwz     %r0, 100(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 100(%r1)
        lfs     %f0, 100(%r1)
        fcmpu   cr0, %f0, %f17
        bge     cone_atan_a
        lfs     %f0, 0x68(%r30)
        fcmpu   cr0, %f0, %f31
        cror    2, 1, 2
        bne     1f
        lfs     %f0, 0x4C(%r30)
        fneg    %f29, %f0
        b       ring_position
1:      lfs     %f0, 0x4C(%r30)
        fsub    %f0, %f22, %f0
        frsp    %f29, %f0
        b       ring_position
cone_atan_a:
        lfs     %f1, 0x68(%r30)
        fmr     %f2, %f23
        call    atan2f, 0x8039E2E8
        fsub    %f1, %f21, %f1
        lfs     %f0, 0x4C(%r30)
        fsub    %f1, %f1, %f0
        frsp    %f29, %f1
        b       ring_position
cone_drawn:
        lfs     %f25, 0x60(%r30)
        call    TUL_Randf, 0x8039E304
        lfs     %f0, 0x64(%r30)
        stfs    %f23, 96(%r1)
        fsubs   %f0, %f0, %f25
        fmadds  %f25, %f0, %f1, %f25
        lwz     %r0, 96(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 96(%r1)
        lfs     %f0, 96(%r1)
        fcmpu   cr0, %f0, %f17
        bge     cone_atan_b
        lfs     %f0, 0x68(%r30)
        fcmpu   cr0, %f0, %f31
        cror    2, 1, 2
        bne     1f
        lfs     %f29, 0x4C(%r30)
        b       ring_position
1:      lfs     %f0, 0x4C(%r30)
        fadd    %f0, %f22, %f0
        frsp    %f29, %f0
        b       ring_position
cone_atan_b:
        lfs     %f1, 0x68(%r30)
        fmr     %f2, %f23
        call    atan2f, 0x8039E360
        fsub    %f1, %f21, %f1
        lfs     %f0, 0x4C(%r30)
        fadd    %f1, %f0, %f1
        frsp    %f29, %f1
        b       ring_position
cylinder:
        lfs     %f0, 0x4C(%r30)
        fcmpu   cr0, %f0, %f31
        bge     cylinder_drawn
        fsub    %f29, %f21, %f0
        fadds   %f25, %f25, %f18
        frsp    %f29, %f29
        b       ring_position
cylinder_drawn:
        lfs     %f25, 0x60(%r30)
        call    TUL_Randf, 0x8039E398
        lfs     %f0, 0x64(%r30)
        lfs     %f2, 0x4C(%r30)
        fsubs   %f0, %f0, %f25
        fadd    %f29, %f21, %f2
        fmadds  %f25, %f0, %f1, %f25
        frsp    %f29, %f29
        b       ring_position
flat:   lfs     %f0, 0x4C(%r30)
        fcmpu   cr0, %f0, %f31
        bge     flat_drawn
        fneg    %f0, %f0
        fadds   %f25, %f25, %f18
        fmuls   %f29, %f26, %f0
        b       ring_position
flat_drawn:
        lfs     %f25, 0x60(%r30)
        call    TUL_Randf, 0x8039E3D8
        lfs     %f0, 0x64(%r30)
        lfs     %f2, 0x4C(%r30)
        fsubs   %f0, %f0, %f25
        fmuls   %f29, %f26, %f2
        fmadds  %f25, %f0, %f1, %f25
ring_position:
        fmr     %f1, %f25
        call    cosf, 0x8039E3F4
        fmuls   %f0, %f23, %f1
        stfs    %f0, 344(%r1)
        fmr     %f1, %f25
        call    sinf, 0x8039E404
        fmuls   %f0, %f23, %f1
        stfs    %f0, 348(%r1)
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 6
        beq     ring_height
        cmplwi  %r0, 7
        bne     ring_flat
ring_height:
        call    TUL_Randf, 0x8039E428
        stfs    %f1, 352(%r1)
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 6
        bne     ring_scale_height
        .irp    k, 0, 4
        lfs     %f0, 352(%r1)
        fsubs   %f1, %f24, %f0
        lfs     %f0, 344+\k(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 344+\k(%r1)
        .endr
ring_scale_height:
        lfs     %f1, 352(%r1)
        lfs     %f0, 0x68(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 352(%r1)
        b       ring_velocity
ring_flat:
        stfs    %f31, 352(%r1)
ring_velocity:
        fmr     %f1, %f29
        call    sinf, 0x8039E484
        fmuls   %f23, %f20, %f1
        fmr     %f1, %f25
        call    cosf, 0x8039E490
        fmuls   %f0, %f23, %f1
        stfs    %f0, 320(%r1)
        fmr     %f1, %f25
        call    sinf, 0x8039E4A0
        fmuls   %f0, %f23, %f1
        stfs    %f0, 324(%r1)
        fmr     %f1, %f29
        call    cosf, 0x8039E4B0
        fmuls   %f0, %f20, %f1
        stfs    %f0, 328(%r1)
        lhz     %r0, 0x16(%r30)
        clrlwi  %r0, %r0, 28
        cmplwi  %r0, 3
        bne     ring_frame
        .irp    k, 0, 4, 8
        lfs     %f0, 320+\k(%r1)
        fmuls   %f0, %f0, %f26
        stfs    %f0, 320+\k(%r1)
        .endr
ring_frame:
        addi    %r3, %r1, 272
        addi    %r4, %r1, 344
        mr      %r5, %r4
        call    PSMTXMultVec, 0x8039E4FC
        add_position 344
        addi    %r3, %r1, 272
        addi    %r4, %r1, 320
        mr      %r5, %r4
        call    PSMTXMultVec, 0x8039E53C
        hand_off 0x8039E588

# Line body.
        at      0x8039E58C
line_body:
        call    TUL_Randf, 0x8039E590
        .irp    k, 0, 4, 8
        lfs     %f0, 0x60+\k(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 344+\k(%r1)
        .endr
        addi    %r3, %r1, 272
        addi    %r4, %r1, 344
        mr      %r5, %r4
        call    PSMTXMultVec, 0x8039E5C4
        add_position 344
        addi    %r3, %r1, 272
        addi    %r4, %r1, 360
        addi    %r5, %r1, 320
        call    PSMTXMultVec, 0x8039E604
        hand_off 0x8039E650

# Polar body.
        at      0x8039E654
polar_body:
        lfs     %f0, 0x48(%r30)
        fcmpu   cr0, %f0, %f31
        bge     polar_drawn
        lfs     %f23, S_E9AC(%r2)
        b       polar_azimuth
polar_drawn:
        call    TUL_Randf, 0x8039E66C
        fmr     %f23, %f1
polar_azimuth:
        lfs     %f0, 0x4C(%r30)
        fcmpu   cr0, %f0, %f31
        bge     polar_random
        fadds   %f25, %f25, %f18
        b       polar_hand_off
polar_random:
        call    TUL_Randf, 0x8039E688
        fmul    %f0, %f22, %f1
        fmul    %f25, %f16, %f0
        frsp    %f25, %f25
polar_hand_off:
        stfs    %f20, 0x60(%r30)
        fmr     %f4, %f25
        fmr     %f5, %f23
        mr      %r10, %r30
        stfs    %f14, 8(%r1)
        fmr     %f8, %f15
        lfs     %f1, S_E9A8(%r2)
        lwz     %r0, 0x04(%r30)
        li      %r9, 0
        fmr     %f2, %f1
        fmr     %f3, %f1
        lbz     %r3, 0x19(%r30)
        fmr     %f6, %f1
        lbz     %r4, 0x18(%r30)
        lbz     %r6, 0x1A(%r30)
        lwz     %r7, 0x20(%r30)
        ori     %r5, %r0, 4
        lhz     %r8, 0x1E(%r30)
        lfs     %f7, 0x44(%r30)
        call    tul_80398F0C, 0x8039E6E4
        b       decrement

# Box body.
        at      0x8039E6E8
box_body:
        call    TUL_Randf, 0x8039E6EC
        stfs    %f1, 344(%r1)
        call    TUL_Randf, 0x8039E6F4
        stfs    %f1, 348(%r1)
        call    TUL_Randf, 0x8039E6FC
        stfs    %f1, 352(%r1)
        lhz     %r0, 0x90(%r30)
        cmplwi  %r0, 7
        bgt     box_tail
        slwi    %r0, %r0, 2
        lwzx    %r0, %r29, %r0
        mtctr   %r0
        bctr
        at      0x8039E71C
        snap    344, lfs %f0, S_E9AC(%r2)
        b       box_tail
        at      0x8039E73C
        snap    348, lfs %f0, S_E9AC(%r2)
        b       box_tail
        at      0x8039E75C
        two_faces 0x60, 0x64, 344, 348, 0x8039E760
        at      0x8039E7B8
        snap    352, lfs %f0, S_E9AC(%r2)
        b       box_tail
        at      0x8039E7D8
        two_faces 0x60, 0x68, 344, 352, 0x8039E7DC
        at      0x8039E834
        two_faces 0x64, 0x68, 348, 352, 0x8039E838
        at      0x8039E890
        call    TUL_Randf, 0x8039E894
        lfs     %f5, 0x68(%r30)
        lfs     %f2, 0x64(%r30)
        lfs     %f0, 0x60(%r30)
        fadds   %f4, %f2, %f5
        fmuls   %f3, %f2, %f5
        fmuls   %f2, %f0, %f2
        fmadds  %f3, %f0, %f4, %f3
        fdivs   %f3, %f24, %f3
        fmuls   %f2, %f3, %f2
        fcmpu   cr0, %f1, %f2
        bge     3f
        snap    352, fmr %f0, %f24
        b       box_tail
3:      fmuls   %f0, %f0, %f5
        fnmsubs %f0, %f3, %f0, %f24
        fcmpu   cr0, %f1, %f0
        ble     4f
        snap    348, fmr %f0, %f24
        b       box_tail
4:      snap    344, fmr %f0, %f24
        at      0x8039E92C
box_tail:
        lfs     %f4, 344(%r1)
        fsubs   %f4, %f4, %f30
        stfs    %f4, 344(%r1)
        lfs     %f5, 348(%r1)
        fsubs   %f5, %f5, %f30
        stfs    %f5, 348(%r1)
        lfs     %f6, 352(%r1)
        fsubs   %f6, %f6, %f30
        stfs    %f6, 352(%r1)
        .irp    k, 0, 4, 8
        lfs     %f0, 0x78+\k(%r30)
        fmuls   %f0, %f0, %f5
        lfs     %f1, 0x6C+\k(%r30)
        fmadds  %f0, %f1, %f4, %f0
        lfs     %f1, 0x84+\k(%r30)
        fmadds  %f0, %f1, %f6, %f0
        stfs    %f0, 332+\k(%r1)
        .endr
        addi    %r3, %r1, 272
        addi    %r4, %r1, 332
        addi    %r5, %r1, 344
        call    PSMTXMultVec, 0x8039E9C0
        add_position 344
        lfs     %f0, 0x84(%r30)
        fmuls   %f2, %f0, %f0
        lfs     %f0, 0x88(%r30)
        fmuls   %f1, %f0, %f0
        lfs     %f0, 0x8C(%r30)
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f2, %f1
        fadds   %f0, %f0, %f1
        fcmpu   cr0, %f0, %f31
        ble     box_velocity
        sqrt_slot %f0, 92, %f28, %f27, %f0
box_velocity:
        fdivs   %f0, %f20, %f0
        .irp    k, 0, 4, 8
        lfs     %f1, 0x84+\k(%r30)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 320+\k(%r1)
        .endr
        addi    %r3, %r1, 272
        addi    %r4, %r1, 320
        mr      %r5, %r4
        call    PSMTXMultVec, 0x8039EA94
        hand_off 0x8039EAE0

# Sphere body.
        at      0x8039EAE4
sphere_body:
        lfs     %f0, 0x68(%r30)
        fcmpu   cr0, %f31, %f0
        beq     both_caps
        fsub    %f0, %f0, %f22
        fabs    %f1, %f0
        lfd     %f0, 376(%r1)
        fcmpu   cr0, %f1, %f0
        bge     one_cap
both_caps:
        call    TUL_Randf, 0x8039EB08
        fcmpu   cr0, %f1, %f31
        ble     1f
        sqrt_slot %f1, 88, %f28, %f27, %f1
1:      fmul    %f0, %f21, %f1
        frsp    %f26, %f0
        call    TUL_Randf, 0x8039EB60
        fcmpu   cr0, %f1, %f30
        bge     sphere_azimuth
        fsub    %f0, %f22, %f26
        frsp    %f26, %f0
        b       sphere_azimuth
one_cap:
        call    TUL_Randf, 0x8039EB78
        fcmpu   cr0, %f1, %f31
        ble     1f
        sqrt_slot %f1, 84, %f28, %f27, %f1
1:      lfs     %f0, 0x68(%r30)
        fmuls   %f26, %f0, %f1
sphere_azimuth:
        call    TUL_Randf, 0x8039EBD0
        fmul    %f0, %f22, %f1
        lfs     %f23, 0x48(%r30)
        fcmpu   cr0, %f23, %f31
        fmul    %f29, %f16, %f0
        frsp    %f29, %f29
        bge     sphere_distance
        fneg    %f23, %f23
        b       sphere_direction
sphere_distance:
        call    TUL_Randf, 0x8039EBF4
        fcmpu   cr0, %f1, %f31
        ble     1f
        sqrt_slot %f1, 80, %f28, %f27, %f1
1:      fmuls   %f23, %f23, %f1
sphere_direction:
        fmr     %f1, %f29
        call    cosf, 0x8039EC4C
        fmr     %f19, %f1
        fmr     %f1, %f26
        call    sinf, 0x8039EC58
        fmuls   %f0, %f1, %f19
        stfs    %f0, 320(%r1)
        fmr     %f1, %f29
        call    sinf, 0x8039EC68
        fmr     %f29, %f1
        fmr     %f1, %f26
        call    sinf, 0x8039EC74
        fmuls   %f0, %f1, %f29
        stfs    %f0, 324(%r1)
        fmr     %f1, %f26
        call    cosf, 0x8039EC84
        stfs    %f1, 328(%r1)
        addi    %r3, %r1, 272
        addi    %r4, %r1, 320
        addi    %r5, %r1, 344
        call    PSMTXMultVec, 0x8039EC98
        lfs     %f0, 344(%r1)
        lfs     %f1, 0x60(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 320(%r1)
        lfs     %f1, 348(%r1)
        lfs     %f2, 0x60(%r30)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 324(%r1)
        lfs     %f1, 352(%r1)
        lfs     %f2, 0x60(%r30)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 328(%r1)
        lfs     %f2, 0x48(%r30)
        fcmpu   cr0, %f2, %f31
        cror    2, 1, 2
        bne     sphere_position
        lfs     %f1, 0x60(%r30)
        fcmpu   cr0, %f1, %f31
        bge     sphere_position
        fdivs   %f1, %f23, %f2
        .irp    k, 0, 4, 8
        lfs     %f3, 320+\k(%r1)
        fmuls   %f3, %f3, %f1
        stfs    %f3, 320+\k(%r1)
        .endr
sphere_position:
        lfs     %f1, 0x24(%r30)
        fmadds  %f1, %f23, %f0, %f1
        stfs    %f1, 344(%r1)
        lfs     %f0, 348(%r1)
        lfs     %f1, 0x28(%r30)
        fmadds  %f0, %f23, %f0, %f1
        stfs    %f0, 348(%r1)
        lfs     %f0, 352(%r1)
        lfs     %f1, 0x2C(%r30)
        fmadds  %f0, %f23, %f0, %f1
        stfs    %f0, 352(%r1)
        hand_off 0x8039ED84

# Shape types above 8: the installable callback.
        at      0x8039ED88
extra_types:
        lwz     %r12, shape_hook(%r13)
        cmplwi  %r12, 0
        beq     decrement
        mtlr    %r12
        mr      %r3, %r30
        addi    %r4, %r1, 272
        blrl
# Decrement and loop test.
        at      0x8039EDA4
decrement:
        lfs     %f0, 0x0C(%r30)
        fsubs   %f0, %f0, %f24
        stfs    %f0, 0x0C(%r30)
loop_test:
        lfs     %f1, 0x0C(%r30)
        fcmpu   cr0, %f1, %f24
        cror    2, 1, 2
        beq     body
# Epilogue.
        at      0x8039EDC0
epilogue:
        lwz     %r0, 564(%r1)
        .irp    n, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14
        lfd     %f\n, 416+8*(\n-14)(%r1)
        .endr
        lwz     %r31, 412(%r1)
        lwz     %r30, 408(%r1)
        lwz     %r29, 404(%r1)
        addi    %r1, %r1, 560
        mtlr    %r0
        blr
        at      0x8039EE24
