# The damage reaction entry at its guest address, written from its steps,
# with its constants below r2 and the common data behind r13.
        .globl  ftCo_8008EC90
        .text
        .set    BASE, 0x8008EC90
        .set    K0, -0x750C
        .set    BIAS, -0x7500
        .set    CD, -0x514C
        .include "ft_damage_hit_guest.inc"

        # the no-knockback reaction of gobj r31, record r29
        .macro  no_knockback
        mr      %r3, %r31
        bl      ftCo_800C8D00
        lwz     %r0, 0x10(%r29)
        cmplwi  %r0, 224
        beq     71f
        cmplwi  %r0, 225
        bne     72f
71:      mr      %r3, %r31
        bl      ftCo_800DC284
72:      lwz     %r0, 0x10(%r29)
        cmplwi  %r0, 227
        beq     73f
        cmplwi  %r0, 228
        bne     74f
73:      mr      %r3, %r31
        bl      ftCo_800DC3A4
74:      lwz     %r3, CD(%r13)
        lfs     %f1, 0x1850(%r29)
        lfs     %f0, 0x154(%r3)
        fmuls   %f1, %f1, %f0
        lfs     %f0, 0x158(%r3)
        fcmpu   %cr0, %f1, %f0
        li      %r5, 0
        blt     75f
        lfs     %f0, 0x15C(%r3)
        fcmpu   %cr0, %f1, %f0
        li      %r5, 1
        blt     75f
        lfs     %f0, 0x160(%r3)
        fcmpu   %cr0, %f1, %f0
        li      %r5, 2
        blt     75f
        li      %r5, 3
75:      mr      %r3, %r31
        lwz     %r4, 0x1860(%r29)
        bl      ftCo_8008DA4C
        cmpwi   %r3, 0
        beq     76f
        mr      %r3, %r31
        bl      ftCo_800C0408
76:      mr      %r3, %r29
        bl      ftCommon_800804FC
        .endm

        # the knockback reaction of gobj r31 with the facing value in f31
        .macro  knockback
        lwz     %r4, 0x2C(%r31)
        lbz     %r0, 0x221D(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        beq     81f
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x498(%r3)
        stw     %r0, 0x2064(%r4)
81:      lwz     %r5, 0x1860(%r4)
        cmpwi   %r5, 6
        beq     82f
        cmpwi   %r5, 7
        bne     84f
82:      lbz     %r3, 0x2228(%r4)
        rlwinm. %r3, %r3, 0, 26, 26
        bne     84f
        subi    %r4, %r5, 6
        mr      %r3, %r31
        bl      ftCo_800C318C
        b       85f
84:      mr      %r3, %r31
        li      %r4, -1
        fmr     %f1, %f31
        bl      ftCo_8008DCE0
85:
        .endm

        # to \yes when the record in \r absorbs its knockback
        .macro  absorbs r, yes
        lfs     %f1, 0x1850(\r)
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     \yes
        lbz     %r0, 0x221A(\r)
        rlwinm. %r3, %r0, 0, 26, 26
        beq     61f
        rlwinm. %r0, %r0, 0, 27, 27
        beq     61f
        lwz     %r3, CD(%r13)
        lfs     %f2, 0x18A8(\r)
        lfs     %f0, 0x140(%r3)
        fadds   %f0, %f2, %f0
        fcmpu   %cr0, %f1, %f0
        blt     \yes
61:
        .endm

        # to \yes when the grab holds for the held record in \r
        .macro  holds r, yes
        lbz     %r0, 0x221C(\r)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     \yes
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x3C0(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x8C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x88(%r1)
        lfd     %f1, 0x88(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0x1838(\r)
        fcmpu   %cr0, %f1, %f0
        blt     \yes
        .endm

        # to \yes when the knockback of the record in \r equals K0
        .macro  unhit r, yes
        lfs     %f1, 0x1850(\r)
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     \yes
        .endm

start:
ftCo_8008EC90:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB0(%r1)
        stfd    %f31, 0xA8(%r1)
        stmw    %r27, 0x94(%r1)
        mr      %r31, %r3
        li      %r30, 0
        lfs     %f31, K0(%r2)
        lwz     %r29, 0x2C(%r3)
        lbz     %r0, 0x2220(%r29)
        rlwinm. %r3, %r0, 0, 27, 27
        bne     1f
        rlwinm. %r0, %r0, 0, 28, 28
        bne     1f
        unhit   %r29, 1f
        b       attr10
1:      no_knockback
        b       exit
attr10:
        lwz     %r0, 0x1860(%r29)
        cmpwi   %r0, 10
        bne     bind
        mr      %r3, %r31
        bl      ftCo_800C3538
        cmpwi   %r3, 0
        bne     exit
        lfs     %f31, 0x2C(%r29)
        li      %r30, 1
bind:   mr      %r3, %r31
        bl      ftCo_800C44CC
        cmpwi   %r3, 0
        bne     exit
        mr      %r3, %r31
        bl      ftCo_800D2FA4
        cmpwi   %r3, 0
        bne     exit
        lwz     %r28, 0x1A58(%r29)
        cmplwi  %r28, 0
        beq     solo
        lbz     %r0, 0x221B(%r29)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     holding
        # held by the partner
        lwz     %r27, 0x2C(%r28)
        cmpwi   %r30, 0
        bne     held_breaks
        holds   %r29, held_holds
        b       held_breaks
held_holds:
        unhit   %r27, 1f
        b       held_partner_hit
1:      lwz     %r3, 0x183C(%r29)
        cmpwi   %r3, 0
        beq     3f
        lwz     %r4, 0x10(%r27)
        lfs     %f1, 0x1960(%r27)
        bl      ftCommon_CalcHitlag
        stfs    %f1, 0x195C(%r27)
        lbz     %r0, 0x221A(%r27)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x221A(%r27)
        lbz     %r0, 0x2219(%r27)
        rlwinm. %r0, %r0, 0, 29, 29
        bne     3f
        lwz     %r0, 0x21D4(%r27)
        cmplwi  %r0, 0
        beq     2f
        rlwinm  %r0, %r0, 0, 0, 29
        mtlr    %r0
        mr      %r3, %r31
        blrl
2:      lbz     %r0, 0x2219(%r27)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x2219(%r27)
3:      li      %r0, 0
        stw     %r0, 0x66C(%r29)
        stw     %r0, 0x668(%r29)
        no_knockback
        b       exit
held_partner_hit:
        # its knockback is not K0 here, so the absorb test is the flag test
        absorbs %r27, 1f
        b       both_react
1:      no_knockback
        lwz     %r0, 0x183C(%r27)
        stw     %r0, 0x183C(%r29)
        lfs     %f0, 0x1960(%r27)
        stfs    %f0, 0x1960(%r29)
        li      %r0, 3
        stw     %r0, 0x1828(%r27)
        b       exit
both_react:
        mr      %r3, %r31
        bl      ftCo_800DE854
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DCE34
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        knockback
        li      %r0, 1
        stw     %r0, 0x1828(%r27)
        b       exit
held_breaks:
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DCE34
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        knockback
        unhit   %r27, 1f
        li      %r0, 1
        stw     %r0, 0x1828(%r27)
        b       exit
1:      mr      %r3, %r28
        bl      ftCommon_8007DB58
        mr      %r3, %r28
        bl      ftCo_800DE2F0
        b       exit
holding:
        lwz     %r27, 0x2C(%r28)
        absorbs %r29, 1f
        b       hold_reacts
1:      unhit   %r27, 3f
        b       4f
3:      absorbs %r29, 1f
1:      mr      %r3, %r31
        bl      ftCo_8008E9D0
        b       exit
4:      holds   %r27, 1f
        b       2f
1:      lwz     %r0, 0x183C(%r29)
        stw     %r0, 0x183C(%r27)
        lfs     %f0, 0x1960(%r29)
        stfs    %f0, 0x1960(%r27)
        absorbs %r29, 1f
1:      mr      %r3, %r31
        bl      ftCo_8008E9D0
        li      %r0, 2
        stw     %r0, 0x1828(%r27)
        b       exit
2:      mr      %r3, %r31
        mr      %r4, %r28
        bl      ftCo_800DCE34
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        knockback
        li      %r0, 1
        stw     %r0, 0x1828(%r27)
        b       exit
hold_reacts:
        unhit   %r27, 1f
        b       2f
1:      mr      %r3, %r28
        bl      ftCommon_8007DB58
        lwz     %r3, 0x1A58(%r29)
        bl      ftCo_800DCFD4
        mr      %r3, %r31
        lwz     %r4, 0x1A58(%r29)
        bl      ftCo_800DCE34
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        knockback
        b       exit
2:      holds   %r27, 1f
        b       2f
1:      mr      %r3, %r28
        bl      ftCo_800DE854
2:      mr      %r3, %r31
        lwz     %r4, 0x1A58(%r29)
        bl      ftCo_800DCE34
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        knockback
        li      %r0, 1
        stw     %r0, 0x1828(%r27)
        b       exit
solo:   lwz     %r3, 0x1974(%r29)
        cmplwi  %r3, 0
        beq     lying
        bl      it_8026B2D8
        cmpwi   %r3, 0
        beq     lying
        lbz     %r0, 0x2222(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     lying
        mr      %r3, %r31
        bl      ftGu_MS_349_800E06D8
        b       exit
lying:  mr      %r3, %r31
        bl      ftCo_8009F0F0
        cmpwi   %r3, 0
        bne     exit
        mr      %r3, %r31
        bl      ftCo_800C0CB8
        cmpwi   %r3, 0
        bne     exit
        lwz     %r0, 0x10(%r29)
        cmplwi  %r0, 325
        bne     capture
        mr      %r3, %r31
        li      %r4, 325
        lfs     %f1, 0x2C(%r29)
        bl      ftCo_8008DCE0
        mr      %r3, %r31
        bl      ftCo_DamageIce_HitWhileFrozen
        b       exit
capture:
        mr      %r3, %r31
        bl      ftCo_800C74F4
        cmpwi   %r3, 0
        bne     exit
        mr      %r3, %r31
        bl      ftCommon_8007DB58
        knockback
exit:   cmpwi   %r30, 0
        beq     1f
        mr      %r3, %r31
        bl      ftCo_800C3598
1:      lmw     %r27, 0x94(%r1)
        lwz     %r0, 0xB4(%r1)
        lfd     %f31, 0xA8(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xB0
        blr
        pad_to  0x8008F744
