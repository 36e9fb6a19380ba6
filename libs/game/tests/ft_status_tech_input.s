# The tech-input test, the tech in place and the tech roll with their
# entries at their guest addresses, written from their steps. The tests
# place the byte conversion bias, 0.0 and 1.0 at the r2 offsets below.
        .globl  ftCo_800986B0
        .globl  ftCo_8009872C
        .globl  ftCo_800987D0
        .globl  ftCo_80098928
        .globl  ftCo_800989D4
        .text
        .set    BASE, 0x800986B0
        .set    cd, -0x514C
        .set    ubias, 0x1020
        .set    zero, 0x1018
        .set    one, 0x1028
        .include "sub24d_guest.inc"
        .include "ft_status_macros.inc"

        # grounded when airborne, the state \id (register or value) entered,
        # the kind's sound and sound 3 played; r31 the fighter, r30 the gobj
        .macro  tech_entry id
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     116f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
116:    mr      %r3, %r30
        \id
        state_change
        entry_sounds
        .endm

        # the tech effect at the root joint
        .macro  tech_effect
        lwz     %r3, 0x5E8(%r31)
        lwz     %r7, 0(%r3)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 1
        li      %r6, 1053
        crclr   6
        bl      efAsync_Spawn
        .endm

        # r3 = 1 when the tech input is given, else 0 (to 9f either way);
        # r31 the fighter, r3 the gobj
        .macro  tech_input
        bl      ftCo_800C5240
        cmpwi   %r3, 0
        li      %r3, 0
        bne     9f
        lbz     %r0, 0x680(%r31)
        lis     %r4, 0x4330
        stw     %r0, 20(%r1)
        stw     %r4, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f0, ubias(%r2)
        lwz     %r4, cd(%r13)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x250(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     9f
        lwz     %r4, cd(%r13)
        lbz     %r0, 0x684(%r31)
        lwz     %r4, 0x1C(%r4)
        cmpw    %r0, %r4
        blt     9f
        li      %r3, 1
        .endm

start:
ftCo_800986B0:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        tech_input
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x8009872C
ftCo_8009872C:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        tech_input
        mr      %r3, %r30
        bl      ftCo_800987D0
        li      %r3, 1
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40

        pad_to  0x800987D0
ftCo_800987D0:
        open    32
        tech_entry "li %r4, 199"
        mr      %r3, %r31
        bl      ftCommon_SetGroundedKnockbackIfLanded
        tech_effect
        mr      %r3, %r31
        li      %r4, 120
        li      %r5, 0
        bl      ftCo_800BFFD0
9:      close   32

        pad_to  0x80098928
ftCo_80098928:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftCo_800986B0
        cmpwi   %r3, 0
        beq     9f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lwz     %r3, cd(%r13)
        lfs     %f0, 0x254(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r3, 0
        bne     9f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f0, zero(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r4, 200
        beq     2f
        li      %r4, 201
2:      mr      %r3, %r30
        bl      ftCo_800989D4
        li      %r3, 1
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

        pad_to  0x800989D4
ftCo_800989D4:
        open    40
        stw     %r29, 28(%r1)
        mr      %r29, %r4
        tech_entry "mr %r4, %r29"
        tech_effect
        lwz     %r29, 28(%r1)
9:      close   40
