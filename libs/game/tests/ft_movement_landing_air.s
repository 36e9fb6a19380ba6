# The aerial landing's choice at its guest address, written from its steps:
# the landing state and lag of the current aerial attack, the lag divided and
# truncated (0 becoming 1) through the frame's conversion words at r1+40 and
# r1+48 when the input came within the window, then the lagged or the normal
# landing.
        .text
        .globl  ftCo_LandingAir_EnterWithLag
ftCo_LandingAir_EnterWithLag:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        li      %r4, -1
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     6f
        lwz     %r7, 0x10(%r31)
        subi    %r5, %r7, 65
        cmplwi  %r5, 4
        bgt     6f
        addi    %r4, %r5, 70
        slwi    %r6, %r5, 2
        addi    %r6, %r6, 0x1F8
        lfsx    %f1, %r31, %r6
        lwz     %r3, -0x514C(%r13)
        lbz     %r0, 0x67F(%r31)
        lwz     %r5, 0xE4(%r3)
        cmpw    %r0, %r5
        bge     6f
        lfs     %f0, 0xE8(%r3)
        fdivs   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 40(%r1)
        stfd    %f0, 48(%r1)
        lwz     %r0, 44(%r1)
        cmpwi   %r0, 0
        bne     1f
        li      %r0, 1
        b       2f
1:      lwz     %r0, 52(%r1)
2:      xoris   %r0, %r0, 0x8000
        stw     %r0, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lfd     %f0, 40(%r1)
        lfd     %f2, -0x7528(%r2)
        fsubs   %f1, %f0, %f2
6:      cmpwi   %r4, -1
        mr      %r3, %r30
        beq     7f
        bl      ftCo_LandingAir_EnterWithMsidLag
        b       8f
7:      bl      ftCo_Landing_Enter_Basic
8:      lwz     %r0, 60(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
