# The item throw's release velocity at its guest address, written from its
# steps: the override word's speed percentage and angle (361 for the
# table's), the release table's entry of the running throw, and the cosine
# and sine of the angle; its constants where the unit keeps them below r2.
        .globl  ftCo_80095D5C
        .text
        .set    BASE, 0x80095D5C
        .set    HUNDREDTH, -0x7400
        .set    ONE, -0x73FC
        .set    DEGREE, -0x73F8
        .set    ZERO, -0x73F4
        .set    MAGIC_U, -0x73F0
        .set    MAGIC_S, -0x73E8
        .include "sub24d_guest.inc"

start:
ftCo_80095D5C:
        enter   56
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r5, 0x2200(%r30)
        cmplwi  %r5, 0
        beq     1f
        rlwinm  %r0, %r5, 20, 22, 31
        lis     %r3, 0x4330
        stw     %r0, 28(%r1)
        stw     %r3, 24(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f0, MAGIC_U(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, HUNDREDTH(%r2)
        fmuls   %f31, %f0, %f1
        b       2f
1:      lfs     %f31, ONE(%r2)
2:      lwz     %r4, -0x5150(%r13)
        lwz     %r0, 0x10(%r30)
        mulli   %r0, %r0, 12
        add     %r4, %r4, %r0
        lfs     %f1, 0x1C0(%r30)
        lfs     %f0, -1128(%r4)
        fmuls   %f0, %f1, %f0
        fmuls   %f31, %f31, %f0
        cmplwi  %r5, 0
        beq     3f
        rlwinm  %r0, %r5, 20, 0, 11
        srawi   %r0, %r0, 20
        cmpwi   %r0, 361
        bne     4f
        lfs     %f30, -1124(%r4)
        b       5f
4:      xoris   %r0, %r0, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 20(%r1)
        stw     %r3, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f0, MAGIC_S(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, DEGREE(%r2)
        fmuls   %f30, %f0, %f1
5:      li      %r0, 0
        stw     %r0, 0x2200(%r30)
        b       6f
3:      lfs     %f30, -1124(%r4)
6:      fmr     %f1, %f30
        bl      cosf
        lfs     %f0, 0x2340(%r30)
        fmuls   %f1, %f31, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0(%r31)
        fmr     %f1, %f30
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 8(%r31)
        lfd     %f31, 48(%r1)
        lfd     %f30, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   56
