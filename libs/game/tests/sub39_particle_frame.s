# One frame of a particle as the guest's interpreter does it, for the paths
# the lockstep tests take: the standing-still test, the seven timed
# transitions, the wait count, a command phase of plain waits and transform
# bakes, the lifetime, tornado or plain motion, and the return of the next
# particle. Other paths (other commands and wait bytes, death, the driven
# joint, the per-particle function) stop at a trap.
# r3 particle, r4 predecessor; r3 = the particle's next.
        .text

# Interpolation of the float at VALUE toward TARGET over the u16 steps STEPS.
        .macro  interpolate steps, value, target
        lhz     %r0, \steps(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, \value(%r31)
        lfs     %f2, \target(%r31)
        fsubs   %f2, %f2, %f1
        lis     %r5, 0x4330
        stw     %r5, 8(%r1)
        stw     %r0, 12(%r1)
        lfd     %f3, 8(%r1)
        li      %r6, 0
        stw     %r5, 16(%r1)
        stw     %r6, 20(%r1)
        lfd     %f4, 16(%r1)
        fsub    %f3, %f3, %f4           # steps as a double
        fdivs   %f2, %f2, %f3
        fadds   %f1, %f1, %f2
        stfs    %f1, \value(%r31)
        lhz     %r5, \steps(%r31)
        addi    %r5, %r5, -1
        sth     %r5, \steps(%r31)
1:
        .endm

# A fade: the timer counts down; at 0 the length is cleared and the target
# bytes are copied over the current ones.
        .macro  fade len, timer, target, current, bytes
        lhz     %r0, \len(%r31)
        cmpwi   %r0, 0
        beq     2f
        lhz     %r5, \timer(%r31)
        addi    %r5, %r5, -1
        sth     %r5, \timer(%r31)
        lhz     %r5, \timer(%r31)
        cmpwi   %r5, 0
        bne     2f
        li      %r0, 0
        sth     %r0, \len(%r31)
        .set    i, 0
        .rept   \bytes
        lbz     %r0, \target+i(%r31)
        stb     %r0, \current+i(%r31)
        .set    i, i+1
        .endr
2:
        .endm

        .globl  tul_8039930C
tul_8039930C:
        stwu    %r1, -1080(%r1)
        mflr    %r0
        stw     %r0, 1084(%r1)
        stw     %r31, 1076(%r1)
        stw     %r30, 1072(%r1)
        stw     %r29, 1068(%r1)
        stw     %r28, 1064(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r0, 4(%r31)
        andi.   %r0, %r0, 0x800
        beq     .Ltimed
        lwz     %r3, 0(%r31)
        b       .Lreturn
.Ltimed:
        interpolate 0x0C, 0x4C, 0x60
        fade    0x0E, 0x68, 0x6C, 0x12, 4
        fade    0x10, 0x6A, 0x70, 0x16, 4
        fade    0x5A, 0x74, 0x80, 0x7C, 2
        fade    0x5C, 0x76, 0x82, 0x7E, 2
        fade    0x54, 0x78, 0x7A, 0x57, 2
        interpolate 0x5E, 0x50, 0x64
        lhz     %r0, 0x1A(%r31)
        cmpwi   %r0, 0
        beq     .Llife
        mr      %r5, %r0
        addi    %r5, %r5, -1
        sth     %r5, 0x1A(%r31)
        lhz     %r0, 0x1A(%r31)
        cmpwi   %r0, 0
        bne     .Llife
        lwz     %r5, 0x20(%r31)
        lhz     %r0, 0x24(%r31)
        add     %r5, %r5, %r0
        stw     %r5, 0x14(%r1)          # the cursor
        li      %r28, 0                 # the phase's wait count
.Lread:
        lwz     %r5, 0x14(%r1)
        addi    %r6, %r5, 1
        stw     %r6, 0x14(%r1)
        lbz     %r0, 0(%r5)
        cmplwi  %r0, 0x80
        bge     .Lcommand
        andi.   %r6, %r0, 0x60
        beq     7f
        trap                            # wait bytes with extensions
7:      andi.   %r28, %r0, 0x1F
        beq     .Lread
        b       .Lend_phase
.Lcommand:
        li      %r28, 0
        cmplwi  %r0, 0xB2
        beq     .Lbake
        trap                            # other commands
.Lbake:
        lwz     %r5, 0x8C(%r31)
        cmpwi   %r5, 0
        beq     .Lread
        lbz     %r0, 0xA2(%r5)
        cmpwi   %r0, 0
        bne     .Lread
        lwz     %r3, 4(%r5)
        bl      tul_803983A4
        lwz     %r5, 0x8C(%r31)
        addi    %r3, %r5, 0x34
        addi    %r4, %r5, 0x24
        addi    %r6, %r5, 0x08
        addi    %r5, %r5, 0x14
        li      %r7, 0
        bl      TUL_MtxSRT
        lwz     %r5, 0x8C(%r31)
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x38(%r5)          # m01
        fmuls   %f4, %f4, %f2
        lfs     %f5, 0x34(%r5)          # m00
        fmadds  %f4, %f5, %f1, %f4
        lfs     %f5, 0x3C(%r5)          # m02
        fmadds  %f4, %f5, %f3, %f4
        lfs     %f5, 0x40(%r5)          # m03
        fadds   %f4, %f5, %f4
        stfs    %f4, 0x40(%r31)
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x48(%r5)          # m11
        fmuls   %f4, %f4, %f2
        lfs     %f5, 0x44(%r5)          # m10
        fmadds  %f4, %f5, %f1, %f4
        lfs     %f5, 0x4C(%r5)          # m12
        fmadds  %f4, %f5, %f3, %f4
        lfs     %f5, 0x50(%r5)          # m13
        fadds   %f4, %f5, %f4
        stfs    %f4, 0x44(%r31)
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x58(%r5)          # m21
        fmuls   %f4, %f4, %f2
        lfs     %f5, 0x54(%r5)          # m20
        fmadds  %f4, %f5, %f1, %f4
        lfs     %f5, 0x5C(%r5)          # m22
        fmadds  %f4, %f5, %f3, %f4
        lfs     %f5, 0x60(%r5)          # m23
        fadds   %f4, %f5, %f4
        stfs    %f4, 0x48(%r31)
        mr      %r3, %r31
        bl      psRemoveParticleAppSRT
        b       .Lread
.Lend_phase:
        lwz     %r5, 0x14(%r1)
        lwz     %r6, 0x20(%r31)
        subf    %r5, %r6, %r5
        sth     %r5, 0x24(%r31)
        sth     %r28, 0x1A(%r31)
.Llife:
        lhz     %r5, 0x2A(%r31)
        addi    %r5, %r5, -1
        sth     %r5, 0x2A(%r31)
        lhz     %r0, 0x2A(%r31)
        cmpwi   %r0, 0
        bne     .Lmotion
        trap                            # death, which leaves its transform here:
        mr      %r3, %r31
        bl      psRemoveParticleAppSRT
.Lmotion:
        lwz     %r0, 4(%r31)
        andi.   %r0, %r0, 4
        beq     .Lplain
        lwz     %r29, 0x88(%r31)        # the generator
        lfs     %f1, 0x38(%r31)
        bl      sinf
        stfd    %f1, 24(%r1)            # s1
        lfs     %f1, 0x3C(%r31)
        bl      sinf
        stfd    %f1, 32(%r1)            # s2
        lfs     %f1, 0x38(%r31)
        bl      cosf
        stfd    %f1, 40(%r1)            # c1
        lfs     %f1, 0x3C(%r31)
        bl      cosf
        stfd    %f1, 48(%r1)            # c2
        lfs     %f1, 0x34(%r31)
        lfs     %f2, 0x60(%r29)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x34(%r31)
        li      %r0, 0
        stw     %r0, 56(%r1)
        lfs     %f0, 56(%r1)            # 0.0
        lfs     %f2, 0x48(%r29)
        fcmpo   %cr0, %f2, %f0
        bge     3f
        fneg    %f2, %f2
3:      stfd    %f2, 64(%r1)            # A
        lfs     %f1, 0x4C(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      bl      tanf
        lfs     %f2, 0x34(%r31)
        lfd     %f3, 64(%r1)
        fmadds  %f4, %f2, %f1, %f3      # radius at this height
        lfs     %f5, 0x30(%r31)
        fmuls   %f4, %f4, %f5
        stfd    %f4, 72(%r1)            # rs
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, 0x3C(%r29)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2C(%r31)
        lfs     %f1, 0x2C(%r31)
        bl      cosf
        lfd     %f4, 72(%r1)
        fmuls   %f5, %f4, %f1
        stfd    %f5, 80(%r1)            # u
        lfs     %f1, 0x2C(%r31)
        bl      sinf
        lfd     %f4, 72(%r1)
        fmuls   %f6, %f4, %f1           # v
        lfd     %f5, 80(%r1)
        lfs     %f7, 0x34(%r31)         # z
        lfd     %f8, 24(%r1)
        lfd     %f9, 32(%r1)
        lfd     %f10, 40(%r1)
        lfd     %f11, 48(%r1)
        fmuls   %f12, %f7, %f9
        fmadds  %f12, %f5, %f11, %f12
        lfs     %f13, 0x24(%r29)
        fadds   %f12, %f13, %f12
        stfs    %f12, 0x40(%r31)
        fneg    %f0, %f5
        fmuls   %f12, %f6, %f10
        fmuls   %f13, %f0, %f8
        fmadds  %f12, %f9, %f13, %f12
        fmuls   %f13, %f7, %f8
        fmadds  %f12, %f11, %f13, %f12
        lfs     %f13, 0x28(%r29)
        fadds   %f12, %f13, %f12
        stfs    %f12, 0x44(%r31)
        fmuls   %f12, %f6, %f8
        fmuls   %f13, %f0, %f10
        fmsubs  %f12, %f9, %f13, %f12
        fmuls   %f13, %f7, %f10
        fmadds  %f12, %f11, %f13, %f12
        lfs     %f13, 0x2C(%r29)
        fadds   %f12, %f13, %f12
        stfs    %f12, 0x48(%r31)
        b       .Ljoint
.Lplain:
        lwz     %r0, 4(%r31)
        andi.   %r0, %r0, 1
        beq     5f
        lfs     %f1, 0x30(%r31)
        lfs     %f2, 0x38(%r31)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0x30(%r31)
5:      lwz     %r0, 4(%r31)
        andi.   %r0, %r0, 2
        beq     6f
        lfs     %f1, 0x2C(%r31)
        lfs     %f2, 0x3C(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x2C(%r31)
        lfs     %f1, 0x30(%r31)
        lfs     %f2, 0x3C(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x30(%r31)
        lfs     %f1, 0x34(%r31)
        lfs     %f2, 0x3C(%r31)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x34(%r31)
6:      lfs     %f1, 0x40(%r31)
        lfs     %f2, 0x2C(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x30(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x44(%r31)
        lfs     %f1, 0x48(%r31)
        lfs     %f2, 0x34(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x48(%r31)
.Ljoint:
        lwz     %r0, 4(%r31)
        andi.   %r0, %r0, 0x8000
        beq     .Lcallback
        trap                            # the driven joint
.Lcallback:
        lwz     %r0, 0x94(%r31)
        cmpwi   %r0, 0
        beq     .Lnext
        trap                            # the per-particle function
.Lnext:
        lwz     %r3, 0(%r31)
.Lreturn:
        lwz     %r0, 1084(%r1)
        mtlr    %r0
        lwz     %r31, 1076(%r1)
        lwz     %r30, 1072(%r1)
        lwz     %r29, 1068(%r1)
        lwz     %r28, 1064(%r1)
        addi    %r1, %r1, 1080
        blr
