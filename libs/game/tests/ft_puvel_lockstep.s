# The copying kind's full-charge flash and the held fighter's scaled values
# at their guest addresses, written from their steps; the colour animation is
# the test's stand-in.
        .text
        .globl  ftPv_Init_UnkMotionStates4, ftPv_SpecialN_800F5820
        .set    BASE, 0x800EE818
        .set    K_BIAS, -0x7000         # f64 2^52 + 2^31

        # f0 = the s32 at \off(r3) as a single, through 24(r1).
        .macro  to_single off
        lwz     %r0, \off(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f0, 24(%r1)
        lfd     %f13, K_BIAS(%r2)
        fsubs   %f0, %f0, %f13
        .endm

        # The colour animation \id on the fighter (r3).
        .macro  flash id
        li      %r4, \id
        li      %r5, 0
        bl      ftCo_800BFFD0
        b       9f
        .endm

ftPv_Init_UnkMotionStates4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r6, 0x2D4(%r3)
        lwz     %r0, 0x2238(%r3)
        cmpwi   %r0, 3
        beq     3f
        cmpwi   %r0, 7
        beq     7f
        cmpwi   %r0, 13
        beq     13f
        cmpwi   %r0, 16
        beq     16f
        b       9f
3:      lwz     %r4, 0x22E8(%r3)
        lwz     %r0, 0x190(%r6)
        cmplw   %r4, %r0
        bne     9f
        flash   58
7:      lwz     %r0, 0x22E0(%r3)
        cmplwi  %r0, 6
        bne     9f
        flash   87
13:     to_single 0x22D4
        lfs     %f1, 0x168(%r6)
        fcmpu   %cr0, %f0, %f1
        bne     9f
        flash   54
16:     to_single 0x22C8
        lfs     %f1, 0x384(%r6)
        fcmpu   %cr0, %f0, %f1
        bne     9f
        flash   93
9:      lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x800F5820 - BASE
ftPv_SpecialN_800F5820:
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r3)
        .irp    i, 0, 1, 2, 3, 4, 5
        lfs     %f0, 0xB4+4*\i(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 4*\i(%r4)
        .endr
        blr
