# The tornado position of the particle drawing as guest code at its guest
# address, written from its steps, for the lockstep test of its port. The
# sine, cosine and tangent are linked by address.

        .section .t_tornado, "ax"
        .globl  calcTornadoLastPos
calcTornadoLastPos:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stfd    %f30, 104(%r1)
        stfd    %f29, 96(%r1)
        stfd    %f28, 88(%r1)
        stfd    %f27, 80(%r1)
        stfd    %f26, 72(%r1)
        stfd    %f25, 64(%r1)
        stfd    %f24, 56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        mr      %r30, %r6
        lfs     %f1, 56(%r31)
        bl      sinf
        fmr     %f31, %f1               # sa
        lfs     %f1, 60(%r31)
        bl      sinf
        fmr     %f30, %f1               # sb
        lfs     %f1, 56(%r31)
        bl      cosf
        fmr     %f29, %f1               # ca
        lfs     %f1, 60(%r31)
        bl      cosf
        fmr     %f28, %f1               # cb
        lwz     %r3, 136(%r31)          # the generator
        lfs     %f0, 52(%r31)
        lfs     %f2, 0x60(%r3)
        fsubs   %f27, %f0, %f2          # h
        lfs     %f0, 44(%r31)
        lfs     %f2, 0x3C(%r3)
        fsubs   %f26, %f0, %f2          # ang
        lis     %r4, zero@ha
        lfs     %f0, zero@l(%r4)
        lfs     %f25, 0x48(%r3)         # |base radius|
        fcmpu   %cr0, %f25, %f0
        bge     1f
        fneg    %f25, %f25
1:      lfs     %f1, 0x4C(%r3)          # |cone angle|
        fcmpu   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      bl      tanf
        fmadds  %f25, %f27, %f1, %f25   # h * tan + radius
        lfs     %f0, 48(%r31)
        fmuls   %f25, %f25, %f0         # rad
        fmr     %f1, %f26
        bl      cosf
        fmuls   %f24, %f25, %f1         # u
        fmr     %f1, %f26
        bl      sinf
        fmuls   %f25, %f25, %f1         # v
        lwz     %r3, 136(%r31)
        fmuls   %f0, %f27, %f30
        fmadds  %f0, %f24, %f28, %f0
        lfs     %f2, 0x24(%r3)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0(%r28)
        fneg    %f3, %f24               # -u
        fmuls   %f4, %f3, %f31
        fmuls   %f5, %f25, %f29
        fmadds  %f4, %f30, %f4, %f5
        fmuls   %f5, %f27, %f31
        fmadds  %f4, %f28, %f5, %f4
        lfs     %f2, 0x28(%r3)
        fadds   %f4, %f2, %f4
        stfs    %f4, 0(%r29)
        fmuls   %f4, %f3, %f29
        fmuls   %f5, %f25, %f31
        fmsubs  %f4, %f30, %f4, %f5
        fmuls   %f5, %f27, %f29
        fmadds  %f4, %f28, %f5, %f4
        lfs     %f2, 0x2C(%r3)
        fadds   %f4, %f2, %f4
        stfs    %f4, 0(%r30)
        lmw     %r28, 40(%r1)
        lfd     %f24, 56(%r1)
        lfd     %f25, 64(%r1)
        lfd     %f26, 72(%r1)
        lfd     %f27, 80(%r1)
        lfd     %f28, 88(%r1)
        lfd     %f29, 96(%r1)
        lfd     %f30, 104(%r1)
        lfd     %f31, 112(%r1)
        lwz     %r0, 124(%r1)
        addi    %r1, %r1, 120
        mtlr    %r0
        blr
zero:   .float  0.0
