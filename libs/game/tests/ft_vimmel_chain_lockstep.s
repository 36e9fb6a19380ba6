# Vimmel's chain hitboxes and the chain's creation at their guest addresses,
# written from their steps: the clearing of the hitbox positions, the
# per-frame hitbox control from the chain points' speed (its loops over the
# four hitboxes as loops, one call site each), the start states' creation
# check and the two start Anim callbacks around it. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftVm_SpecialS_ZeroHitboxPositions, ftVm_SpecialS_80110BCC, ftVm_SpecialS_CheckInitChain
        .globl  ftVm_SpecialSStart_Anim, ftVm_SpecialAirSStart_Anim
        .text
        .set    BASE, 0x80110A80
        .set    ZERO, -0x6000
        .set    KONST, -25528
        .set    BIAS, -25496
        .include "sub24d_guest.inc"

        # the four hitboxes' state words off and already-hit tables cleared,
        # then their positions; r31 = fighter, r30 = GObj, r26/r27 scratch
        .macro  clear_hitboxes
        addi    %r27, %r31, 0x914
        li      %r26, 0
1:      mr      %r3, %r27
        bl      lbColl_80008440
        mr      %r3, %r27
        bl      lbColl_80008428
        addi    %r27, %r27, 0x138
        addi    %r26, %r26, 1
        cmpwi   %r26, 4
        blt     1b
        mr      %r3, %r30
        bl      ftVm_SpecialS_ZeroHitboxPositions
        .endm

        # f1 = the s32 chain frame at fp+0x2340 as a single, through the
        # conversion image at r1+64
        .macro  frame_single
        lwz     %r0, 0x2340(%r31)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r3, 64(%r1)
        stw     %r0, 68(%r1)
        lfd     %f1, 64(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        .endm

        .macro  start_anim next
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftVm_SpecialS_CheckInitChain
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      \next
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

start:
ftVm_SpecialS_ZeroHitboxPositions:
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        .irp    i, 0, 1, 2, 3
        stfs    %f0, 0x914 + 0x138 * \i + 0x58(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x5C(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x60(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x4C(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x50(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x54(%r3)
        .endr
        blr

        pad_to  0x80110BCC
ftVm_SpecialS_80110BCC:
        enter   88
        stmw    %r25, 0x3C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r25, 0x2D4(%r31)
        lwz     %r3, 0x2234(%r31)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xC4(%r3)
        lwz     %r29, 4(%r3)
        # the displacements of the four points, and the points kept
        mr      %r6, %r31
        addi    %r7, %r1, 0x24
        li      %r0, 4
        mtctr   %r0
2:      lfs     %f2, 0x2238(%r6)
        lfs     %f3, 0x2268(%r6)
        lfs     %f4, 0x223C(%r6)
        lfs     %f5, 0x226C(%r6)
        fsubs   %f2, %f2, %f3
        fsubs   %f4, %f4, %f5
        fmuls   %f2, %f2, %f2
        fmuls   %f4, %f4, %f4
        fadds   %f2, %f2, %f4
        stfs    %f2, 0(%r7)
        lfs     %f0, 0x2238(%r6)
        stfs    %f0, 0x2268(%r6)
        lfs     %f0, 0x223C(%r6)
        stfs    %f0, 0x226C(%r6)
        addi    %r6, %r6, 12
        addi    %r7, %r7, 4
        bdnz    2b
        # the on timer
        lwz     %r3, 0x235C(%r31)
        cmpwi   %r3, 0
        ble     3f
        addi    %r0, %r3, -1
        stw     %r0, 0x235C(%r31)
        lwz     %r0, 0x235C(%r31)
        cmpwi   %r0, 0
        bne     3f
        clear_hitboxes
3:      lfs     %f0, 0x4C(%r29)
        fmuls   %f1, %f0, %f0
        lfs     %f0, 0x24(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        lfs     %f0, 0x28(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        lfs     %f0, 0x2C(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        lfs     %f0, 0x30(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        # slow
        lwz     %r3, 0x2360(%r31)
        cmpwi   %r3, 0
        bgt     5f
        li      %r0, 0
        stw     %r0, 0x235C(%r31)
        clear_hitboxes
        b       9f
5:      addi    %r0, %r3, -1
        stw     %r0, 0x2360(%r31)
        b       9f
        # fast
4:      lwz     %r0, 0x235C(%r31)
        cmpwi   %r0, 0
        bgt     9f
        lfs     %f0, 0x18(%r25)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x235C(%r31)
        addi    %r27, %r31, 0x914
        li      %r26, 0
6:      mr      %r3, %r27
        bl      lbColl_80008434
        addi    %r27, %r27, 0x138
        addi    %r26, %r26, 1
        cmpwi   %r26, 4
        blt     6b
        mr      %r3, %r30
        bl      ftVm_SpecialS_ZeroHitboxPositions
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x2219(%r31)
9:      lmw     %r25, 0x3C(%r1)
        leave   88

        pad_to  0x801110E8
ftVm_SpecialS_CheckInitChain:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        frame_single
        lfs     %f0, 0x1C(%r30)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        # the chain created at the hand
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x1A0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 28
        bl      lb_8000B1CC
        mr      %r3, %r29
        addi    %r4, %r1, 28
        lfs     %f1, 0x2C(%r31)
        bl      itVimmelChain_Spawn
        stw     %r3, 0x2234(%r31)
        lwz     %r0, 0x2234(%r31)
        stw     %r0, 0x1984(%r31)
        cmplwi  %r0, 0
        beq     1f
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x198
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
1:      lis     %r3, 0x8011
        addi    %r0, %r3, 0x0EE8
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, 0x0F18
        stw     %r0, 0x21D8(%r31)
        lfs     %f0, 0x18(%r30)
        fctiwz  %f0, %f0
        stfd    %f0, 64(%r1)
        lwz     %r0, 68(%r1)
        stw     %r0, 0x235C(%r31)
        lwz     %r0, 0x2234(%r31)
        cmplwi  %r0, 0
        bne     4f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     2f
        mr      %r3, %r29
        bl      ftCo_Fall_Enter
        b       4f
2:      mr      %r3, %r29
        bl      ft_8008A2BC
        # the chain handed its vector
4:      lfs     %f2, KONST(%r2)
        lfs     %f0, 0x1C(%r30)
        fadds   %f2, %f2, %f0
        frame_single
        fcmpu   %cr0, %f1, %f2
        bne     5f
        lis     %r3, 0x803B
        addi    %r4, %r3, 0x7588
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 44(%r1)
        stw     %r0, 48(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 52(%r1)
        lwz     %r3, 0x2234(%r31)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x50(%r5)
        stfs    %f0, 44(%r1)
        lfs     %f1, 44(%r1)
        lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 44(%r1)
        addi    %r4, %r1, 44
        bl      it_802BCFC4
        # the whip's turn
5:      frame_single
        lfs     %f0, 0x20(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        li      %r3, 1
        b       7f
6:      li      %r3, 0
7:      lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        pad_to  0x801112CC
ftVm_SpecialSStart_Anim:
        start_anim ftVm_SpecialS_80111830
        pad_to  0x80111308
ftVm_SpecialAirSStart_Anim:
        start_anim ftVm_SpecialS_80111988
