# Effect-library functions written from their steps at their guest
# addresses: the particle GObjs' render callback and procs (block for block,
# so that the return addresses of their calls are the guest's) and behaviour
# callbacks whose floating-point steps the lockstep tests compare.
# Gaps between the functions hold blr.

        .set    BASE, 0x8005C900          # 8-aligned for the constants' doubles
        .macro  gap_to addr
        .rept   ((\addr) - BASE - (. - start)) / 4
        blr
        .endr
        .endm

# The callees' addresses come from the link (sub38.guest.cmake).

        .text
start:
        gap_to  0x8005C904

# r3 = the GObj, r4 = the render pass.
        .globl  efLib_render_callback
efLib_render_callback:
        cmpwi   %r4, 1
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        beq     .Lpass1                 # 0x8005C920
        bgt     .Lpass2or3              # 0x8005C924
        cmpwi   %r4, 0                  # 0x8005C928
        bge     .Lpass0
        b       .Lrender_out            # 0x8005C930
.Lpass2or3:
        cmpwi   %r4, 3                  # 0x8005C934
        bge     .Lrender_out
        b       .Lpass2                 # 0x8005C93C
.Lpass0:
        li      %r31, 0                 # 0x8005C940
        b       .Ldraw
.Lpass1:
        li      %r31, 1                 # 0x8005C948
        b       .Ldraw
.Lpass2:
        li      %r31, 2                 # 0x8005C950
        b       .Ldraw
        blr                             # 0x8005C958: no block
.Ldraw:
        li      %r3, 1                  # 0x8005C95C
        bl      TUL_StateSetColorUpdate
        lbz     %r0, 3(%r30)            # 0x8005C964
        cmplwi  %r0, 7
        bne     .Laux
        li      %r3, 5                  # 0x8005C970
        mr      %r4, %r31
        bl      psDispParticles
        b       .Lrender_out            # 0x8005C97C
.Laux:
        li      %r3, 2                  # 0x8005C980
        mr      %r4, %r31
        bl      psDispParticles
.Lrender_out:
        lwz     %r0, 28(%r1)            # 0x8005C98C
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .macro  particles_proc mask
        mflr    %r0
        lis     %r3, \mask
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      tul_8039CEAC
        lis     %r3, \mask
        bl      tul_8039EE24
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        gap_to  0x8005C9A4
        .globl  efLib_particles_proc_main
efLib_particles_proc_main:
        particles_proc 6
        .globl  efLib_particles_proc_aux
efLib_particles_proc_aux:
        particles_proc 1

# The joint setter's tail: mark the matrix of the joint in r31 dirty unless
# its flags say not to or it counts as marked already. The callee (a stand-in
# in these tests) leaves the registers alone.
        .macro  mark_dirty
        lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0200
        bne     9f
        lwz     %r4, 0x14(%r31)
        andis.  %r0, %r4, 0x0080
        bne     8f
        andi.   %r0, %r4, 0x40
        bne     9f
8:      mr      %r30, %r3
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
        mr      %r3, %r30
9:
        .endm

        .macro  enter frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stw     %r31, \frame - 4(%r1)
        stw     %r30, \frame - 8(%r1)
        .endm

# The attach joint's world position (r3 = the Effect) into the vector at
# r1+20, with the Effect kept in r30.
        .macro  attach_position
        mr      %r30, %r3
        lwz     %r3, 0x0C(%r3)
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        mr      %r3, %r30
        .endm

# The vector at r1+20 copied to the translation of the joint in r31.
        .macro  translation_from_vector
        lwz     %r4, 20(%r1)
        lwz     %r0, 24(%r1)
        stw     %r4, 0x38(%r31)
        stw     %r0, 0x3C(%r31)
        lwz     %r0, 28(%r1)
        stw     %r0, 0x40(%r31)
        .endm

# The translation of the joint in r31 into f5, f6, f7; param_vec y of the
# Effect in r3 less the single constant at offset `fall` of the constants.
        .macro  translation_and_fall
        lfs     %f5, 0x38(%r31)
        lfs     %f6, 0x3C(%r31)
        lfs     %f7, 0x40(%r31)
        .endm
        .macro  fall_by fall
        lis     %r5, .Lconstants@ha
        addi    %r5, %r5, .Lconstants@l
        lfs     %f1, 0x1C(%r3)
        lfs     %f2, \fall(%r5)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x1C(%r3)
        .endm

        .macro  leave frame
        lwz     %r0, \frame + 4(%r1)
        lwz     %r31, \frame - 4(%r1)
        lwz     %r30, \frame - 8(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

# r3 = the Effect: the attach joint's world position raised by param_vec y.
        gap_to  0x8005DDB8
        .globl  efLib_Cb_SetOffsetY_FromParamY
efLib_Cb_SetOffsetY_FromParamY:
        enter   40
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)         # J
        attach_position
        lfs     %f1, 24(%r1)
        lfs     %f2, 0x1C(%r3)
        fadds   %f1, %f1, %f2
        stfs    %f1, 24(%r1)
        translation_from_vector
        mark_dirty
        leave   40

# r3 = the Effect: every scale axis times param_vec x.
        gap_to  0x8005DE94
        .globl  efLib_Cb_SetScale_FromParamX
efLib_Cb_SetScale_FromParamX:
        enter   64
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)
        .irp    axis, 0x2C, 0x30, 0x34
        lfs     %f1, \axis(%r31)
        lfs     %f2, 0x18(%r3)
        fmuls   %f1, %f2, %f1
        stfs    %f1, \axis(%r31)
        mark_dirty
        .endr
        leave   64

# r3 = the Effect: the rotation about y by the owner fighter's facing.
        gap_to  0x8005E2B4
        .globl  efLib_Cb_SetRotY_FromFighterDir
efLib_Cb_SetRotY_FromFighterDir:
        enter   56
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)         # J
        lwz     %r4, 8(%r3)
        lwz     %r4, 0x2C(%r4)          # F
        lis     %r5, .Lconstants@ha
        addi    %r5, %r5, .Lconstants@l
        lfs     %f1, 0x2C(%r4)          # facing
        lfd     %f2, 0(%r5)             # pi
        lfd     %f3, 8(%r5)             # 2.0
        fdiv    %f0, %f2, %f3
        lfs     %f4, 16(%r5)            # 0.0
        fcmpo   %cr0, %f1, %f4
        bnl     1f
        fneg    %f0, %f0
1:      frsp    %f0, %f0
        stfs    %f0, 0x20(%r31)
        mark_dirty
        leave   56

# r3 = the Effect: turned about y by a single right angle and about z by
# the right angle less the fighter's angle.
        gap_to  0x8005E3A0
        .globl  efLib_Cb_SetRotYZ_FromFighter
efLib_Cb_SetRotYZ_FromFighter:
        enter   56
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)
        lwz     %r4, 8(%r3)
        lwz     %r4, 0x2C(%r4)          # F
        lis     %r5, .Lconstants@ha
        addi    %r5, %r5, .Lconstants@l
        lfs     %f2, 24(%r5)            # single pi
        lfs     %f3, 28(%r5)            # 2.0
        fdivs   %f2, %f2, %f3
        lfs     %f3, 0x2344(%r4)
        fsubs   %f5, %f2, %f3
        lfs     %f1, 0x2C(%r4)
        lfs     %f4, 16(%r5)            # 0.0
        fcmpo   %cr0, %f1, %f4
        bnl     1f
        fneg    %f0, %f2
        stfs    %f0, 0x20(%r31)
        mark_dirty
        stfs    %f5, 0x24(%r31)
        mark_dirty
        leave   56
1:      stfs    %f2, 0x20(%r31)
        mark_dirty
        fneg    %f0, %f5
        stfs    %f0, 0x24(%r31)
        mark_dirty
        leave   56

# r3 = the Effect: moves along its y angle, falls by param_vec y and turns
# about x.
        gap_to  0x8005E648
        .globl  efLib_Cb_Fall_FromParamY
efLib_Cb_Fall_FromParamY:
        enter   112
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)
        translation_and_fall
        lfs     %f8, 0x1C(%r31)
        lfs     %f9, 0x20(%r31)
        fall_by 32                      # 0.2
        mr      %r30, %r3
        fmr     %f1, %f9
        bl      sinf
        mr      %r3, %r30
        fadds   %f1, %f5, %f1
        stfs    %f1, 0x38(%r31)
        mark_dirty
        lfs     %f1, 0x1C(%r3)
        fadds   %f1, %f6, %f1
        stfs    %f1, 0x3C(%r31)
        mark_dirty
        mr      %r30, %r3
        fmr     %f1, %f9
        bl      cosf
        mr      %r3, %r30
        fadds   %f1, %f7, %f1
        stfs    %f1, 0x40(%r31)
        mark_dirty
        lis     %r5, .Lconstants@ha
        addi    %r5, %r5, .Lconstants@l
        lfs     %f2, 36(%r5)            # 0.5
        fadds   %f1, %f2, %f8
        stfs    %f1, 0x1C(%r31)
        mark_dirty
        leave   112

# r3 = the Effect: the joint's translation moves by param_vec, whose y
# falls by a tenth first.
        gap_to  0x8005E950
        .globl  efLib_Cb_SetOffset_FromParams
efLib_Cb_SetOffset_FromParams:
        enter   80
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)         # J
        translation_and_fall
        fall_by 20                      # 0.1
        lfs     %f2, 0x18(%r3)
        fadds   %f2, %f5, %f2
        stfs    %f2, 0x38(%r31)
        mark_dirty
        lfs     %f1, 0x1C(%r3)
        fadds   %f1, %f6, %f1
        stfs    %f1, 0x3C(%r31)
        mark_dirty
        lfs     %f2, 0x20(%r3)
        fadds   %f2, %f7, %f2
        stfs    %f2, 0x40(%r31)
        mark_dirty
        leave   80

# r3 = the Effect: the attach joint's world position plus param_vec.
        gap_to  0x8005FBE4
        .globl  efLib_Cb_AccumOffset_FromParams
efLib_Cb_AccumOffset_FromParams:
        enter   40
        attach_position
        .irp    k, 0, 4, 8
        lfs     %f1, 20+\k(%r1)
        lfs     %f2, 0x18+\k(%r3)
        fadds   %f1, %f1, %f2
        stfs    %f1, 20+\k(%r1)
        .endr
        lwz     %r4, 4(%r3)
        lwz     %r31, 0x28(%r4)
        translation_from_vector
        mark_dirty
        leave   40

        .align  3
.Lconstants:
        .double 3.141592653589793       # 0
        .double 2.0                     # 8
        .float  0.0                     # 16
        .float  0.1                     # 20
        .float  3.1415927               # 24
        .float  2.0                     # 28
        .float  0.2                     # 32
        .float  0.5                     # 36
