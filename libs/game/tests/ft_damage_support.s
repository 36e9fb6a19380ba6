# The knockback, launch-angle and launch-speed functions and the colour
# refreshers of the damage unit at their guest addresses, written from their
# steps, with the unit's constants below r2.
        .globl  ftCo_Damage_CalcAngle
        .globl  ftCo_Damage_CalcKnockback
        .globl  ftCo_8008DA4C
        .globl  ftCo_8008E9D0
        .globl  ftCo_8008EB58
        .globl  ftCo_Damage_SetMv8FromKbThreshold
        .text
        .set    BASE, 0x8008D7F0
        .set    K0, -0x750C
        .set    ONE, -0x7508
        .set    BIAS, -0x7500
        .set    DEG, -0x7518
        .set    CD, -0x514C
        .set    YSCALE, -0x517C
        .include "ft_damage_hit_guest.inc"

        # r5 = the damage level of the knockback of the Fighter at \fp
        .macro  level fp
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x1850(\fp)
        lfs     %f0, 0x154(%r3)
        fmuls   %f1, %f1, %f0
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x158(%r3)
        li      %r5, 0
        fcmpo   %cr0, %f1, %f0
        blt     101f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x15C(%r3)
        li      %r5, 1
        fcmpo   %cr0, %f1, %f0
        blt     101f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x160(%r3)
        li      %r5, 2
        fcmpo   %cr0, %f1, %f0
        blt     101f
        li      %r5, 3
101:
        .endm

        # the colour animation of element r4 and level r5 for the Fighter in r3
        .macro  colour
        colour_choice %r4, %r5
        bl      ftCo_800BFFD0
        .endm

        # the calls for action states 224/225 and 227/228 of gobj r29|r30, fp \fp
        .macro  grab_calls gobj, fp
        lwz     %r0, 0x10(\fp)
        cmpwi   %r0, 224
        beq     107f
        cmpwi   %r0, 225
        bne     108f
107:    mr      %r3, \gobj
        bl      ftCo_800DC284
108:    lwz     %r0, 0x10(\fp)
        cmpwi   %r0, 227
        beq     109f
        cmpwi   %r0, 228
        bne     110f
109:    mr      %r3, \gobj
        bl      ftCo_800DC3A4
110:
        .endm

start:
ftCo_Damage_CalcAngle:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r0, 0x1848(%r31)
        cmpwi   %r0, 361
        bne     3f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x144(%r3)
        b       9f
1:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x14C(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f1, K0(%r2)
        b       9f
2:      lwz     %r3, CD(%r13)
        lfs     %f2, 0x14C(%r3)
        fsubs   %f1, %f1, %f2
        lfs     %f0, 0x150(%r3)
        fsubs   %f0, %f0, %f2
        fdivs   %f1, %f1, %f0
        lfs     %f0, 0x148(%r3)
        lfs     %f2, ONE(%r2)
        fmadds  %f1, %f0, %f1, %f2
        lfs     %f2, DEG(%r2)
        fmuls   %f1, %f2, %f1
        lfs     %f0, 0x148(%r3)
        fmuls   %f0, %f2, %f0
        fcmpo   %cr0, %f1, %f0
        ble     9f
        fmr     %f1, %f0
        b       9f
3:      mr      %r3, %r0
        bl      ftColl_8007AC68
        cmpwi   %r3, 0
        beq     4f
        li      %r0, 1
        stb     %r0, 0x235A(%r31)
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x7F0(%r3)
        stb     %r0, 0x235B(%r31)
4:      lwz     %r0, 0x1848(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f1, 0x10(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, DEG(%r2)
        fmuls   %f1, %f0, %f1
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8008D930
ftCo_Damage_CalcKnockback:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lfs     %f1, 0x1850(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     9f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 39
        beq     1f
        cmpwi   %r0, 40
        bne     2f
1:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x124(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x1850(%r31)
2:      lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 325
        bne     3f
        lfs     %f1, 0x1850(%r31)
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x718(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x1850(%r31)
3:      lwz     %r0, 0x2114(%r31)
        cmpwi   %r0, 2
        bne     4f
        lfs     %f1, 0x1850(%r31)
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x7C4(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x1850(%r31)
4:      lfs     %f2, 0x38(%r31)
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f2, %f0
        beq     5f
        lfs     %f1, 0x1850(%r31)
        lwz     %r3, YSCALE(%r13)
        lfs     %f3, 0(%r3)
        bl      ftCo_CalcYScaledKnockback
        stfs    %f1, 0x1850(%r31)
5:      lfs     %f1, 0x18B0(%r31)
        lfs     %f0, 0x18B4(%r31)
        fcmpo   %cr0, %f1, %f0
        bgt     6f
        fmr     %f1, %f0
6:      lbz     %r0, 0x2223(%r31)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     7f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x6F0(%r3)
        fadds   %f1, %f1, %f0
7:      lfs     %f0, 0x1850(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1850(%r31)
        lfs     %f1, 0x1850(%r31)
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x104(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     9f
        stfs    %f0, 0x1850(%r31)
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8008DA4C
ftCo_8008DA4C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x1838(%r3)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     1f
        colour
        mr      %r0, %r3
1:      mr      %r3, %r0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        pad_to  0x8008E9D0
ftCo_8008E9D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        bl      ftCo_800C8D00
        grab_calls %r29, %r30
        level   %r30
        lwz     %r3, 0x2C(%r29)
        lfs     %f1, 0x1838(%r3)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     1f
        lwz     %r4, 0x1860(%r3)
        colour
        mr      %r31, %r3
1:      cmpwi   %r31, 0
        beq     2f
        mr      %r3, %r29
        bl      ftCo_800C0408
2:      mr      %r3, %r30
        bl      ftCommon_800804FC
        lwz     %r0, 52(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r29, 0x24(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        pad_to  0x8008EB58
ftCo_8008EB58:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x1850(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     1f
        lbz     %r0, 0x221A(%r31)
        rlwinm. %r3, %r0, 0, 26, 26
        beq     3f
        rlwinm. %r0, %r0, 0, 27, 27
        beq     3f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x18A8(%r31)
        lfs     %f2, 0x140(%r3)
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bge     3f
1:      mr      %r3, %r30
        bl      ftCo_800C8D00
        grab_calls %r30, %r31
        level   %r31
        mr      %r3, %r30
        lwz     %r4, 0x1860(%r31)
        bl      ftCo_8008DA4C
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        bl      ftCo_800C0408
2:      mr      %r3, %r31
        bl      ftCommon_800804FC
3:      lwz     %r0, 52(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        pad_to  0x8008FCB8
ftCo_Damage_SetMv8FromKbThreshold:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f1, 0x8C(%r31)
        lfs     %f0, 0x90(%r31)
        lfs     %f2, 0x94(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f1, %f0
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f2, %f1
        bl      sqrtf__Ff
        b       2f
1:      lfs     %f1, 0xF0(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      lwz     %r3, CD(%r13)
        lfs     %f0, 0x568(%r3)
        li      %r0, 0
        fcmpo   %cr0, %f1, %f0
        blt     8f
        lfs     %f0, 0x56C(%r3)
        lwz     %r0, 0x57C(%r3)
        fcmpo   %cr0, %f1, %f0
        blt     8f
        lfs     %f0, 0x570(%r3)
        fcmpo   %cr0, %f1, %f0
        blt     8f
        lfs     %f0, 0x574(%r3)
        lwz     %r0, 0x580(%r3)
        fcmpo   %cr0, %f1, %f0
        blt     8f
        lfs     %f0, 0x578(%r3)
        lwz     %r0, 0x584(%r3)
        fcmpo   %cr0, %f1, %f0
        blt     8f
        lwz     %r0, 0x588(%r3)
8:      stw     %r0, 0x2348(%r31)
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x8008FD98
