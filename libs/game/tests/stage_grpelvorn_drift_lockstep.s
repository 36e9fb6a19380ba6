# The mother ship's drift at its guest address: a new interval and two new
# accelerations drawn when the timer has run out, the velocity clamped to its
# limit, the offset moved and an offset beyond its limit turning the
# acceleration back, and the root joint placed at base plus offset with the
# joint header's dirty marking. The single constants come from a pool the
# test writes below r2.
        .set    PARAM, -0x4D00
        .set    KHALF, -0x40
        .set    K2, -0x40 + 4
        .set    K0, -0x40 + 8

# The acceleration field \field := p+8 * 2 (r - 0.5) for a fresh draw r.
        .macro  acceleration field
        bl      TUL_Randf
        lfs     %f0, KHALF(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, K2(%r2)
        fmuls   %f1, %f0, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 8(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \field(%r31)
        .endm

# The velocity field clamped to plus or minus p+0x0C.
        .macro  clamp field
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x0C(%r3)
        lfs     %f0, \field(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        stfs    %f1, \field(%r31)
        b       2f
1:      fneg    %f2, %f1
        fcmpo   %cr0, %f0, %f2
        bge     2f
        stfs    %f2, \field(%r31)
2:
        .endm

# An offset beyond its limit at \limit turns the acceleration \accel back.
        .macro  push_back offset, limit, accel
        lwz     %r3, PARAM(%r13)
        lfs     %f0, \offset(%r31)
        lfs     %f1, \limit(%r3)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        lfs     %f2, 8(%r3)
        fneg    %f2, %f2
        stfs    %f2, \accel(%r31)
        b       4f
3:      fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        bge     4f
        lfs     %f2, 8(%r3)
        stfs    %f2, \accel(%r31)
4:
        .endm

        .macro  sum into, a, b
        lfs     %f0, \a(%r31)
        lfs     %f1, \b(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, \into(%r31)
        .endm

        .text
        .globl  grPelvorn_801E1970
grPelvorn_801E1970:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lwz     %r0, 0x104(%r31)
        cmpwi   %r0, 1
        bge     .Lcount
        bl      TUL_Randf
        lwz     %r3, PARAM(%r13)
        lfs     %f2, 4(%r3)
        lfs     %f0, 0(%r3)
        fsubs   %f2, %f2, %f0
        fmadds  %f0, %f2, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 32(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x104(%r31)
        acceleration 0xF4
        acceleration 0xF8
.Lcount:
        lwz     %r3, 0x104(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x104(%r31)
        sum     0xEC, 0xEC, 0xF4
        sum     0xF0, 0xF0, 0xF8
        clamp   0xEC
        clamp   0xF0
        lfs     %f0, 0xDC(%r31)
        stfs    %f0, 0xE4(%r31)
        lfs     %f0, 0xE0(%r31)
        stfs    %f0, 0xE8(%r31)
        sum     0xDC, 0xDC, 0xEC
        sum     0xE0, 0xE0, 0xF0
        push_back 0xDC, 0x10, 0xF4
        push_back 0xE0, 0x14, 0xF8
        lfs     %f0, 0xD4(%r31)
        lfs     %f1, 0xDC(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 16(%r1)
        lfs     %f0, 0xD8(%r31)
        lfs     %f1, 0xE0(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 20(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 24(%r1)
        lwz     %r5, 16(%r1)
        lwz     %r6, 20(%r1)
        lwz     %r7, 24(%r1)
        stw     %r5, 0x38(%r30)
        stw     %r6, 0x3C(%r30)
        stw     %r7, 0x40(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     .Lout
        lwz     %r0, 0x14(%r30)
        andis.  %r4, %r0, 0x0080
        bne     .Ldirty
        andi.   %r0, %r0, 0x40
        bne     .Lout
.Ldirty:
        mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
.Lout:
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
