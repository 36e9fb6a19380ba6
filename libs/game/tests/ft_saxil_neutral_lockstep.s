# Saxil's neutral special at its guest addresses, written from its steps:
# the two clean-ups, the release, the charge sounds, the start and loop
# animations and the four input callbacks, and the forward-throw shot;
# callees are host stand-ins.
        .globl  ftSx_SpecialN_OnTakeDamage, ftSx_SpecialN_OnDeath, ftSx_SpecialN_ReleaseShadowBall
        .globl  ftSx_SpecialN_PlayChargeSFX, ftSx_SpecialNStart_Anim, ftSx_SpecialNLoop_Anim
        .globl  ftSx_SpecialAirNStart_Anim, ftSx_SpecialNLoop_IASA, ftSx_SpecialNLoopFull_IASA
        .globl  ftSx_SpecialAirNLoop_IASA, ftSx_SpecialAirNLoopFull_IASA, ftSx_SpecialN_Shoot
        .globl  ftSx_SpecialN_GetChargeLevel, ftSx_SpecialN_CheckShadowBallRemove
        .globl  ftSx_SpecialN_CheckShadowBallCancel, ftSx_SpecialN_SetNULL, ftSx_SpecialN_Enter
        .globl  ftSx_SpecialAirN_Enter, ftSx_SpecialNLoopFull_Anim, ftSx_SpecialNCancel_Anim, ftSx_SpecialNEnd_Anim
        .globl  ftSx_SpecialAirNLoop_Anim, ftSx_SpecialAirNLoopFull_Anim, ftSx_SpecialAirNCancel_Anim
        .globl  ftSx_SpecialAirNEnd_Anim, ftSx_SpecialNStart_Coll, ftSx_SpecialNLoop_Coll
        .globl  ftSx_SpecialNLoopFull_Coll, ftSx_SpecialNCancel_Coll, ftSx_SpecialNEnd_Coll
        .globl  ftSx_SpecialAirNStart_Coll, ftSx_SpecialAirNLoop_Coll, ftSx_SpecialAirNLoopFull_Coll
        .globl  ftSx_SpecialAirNCancel_Coll, ftSx_SpecialAirNEnd_Coll
        .globl  ftSx_SpecialNStart_Phys, ftSx_SpecialNLoop_Phys, ftSx_SpecialNLoopFull_Phys, ftSx_SpecialNCancel_Phys, ftSx_SpecialNEnd_Phys, ftSx_SpecialAirNStart_Phys, ftSx_SpecialAirNLoop_Phys, ftSx_SpecialAirNLoopFull_Phys, ftSx_SpecialAirNCancel_Phys, ftSx_SpecialAirNEnd_Phys
        .text
        .set    BASE, 0x80146CCC
        .set    KHALF, -0x6FCC
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KTWO, -0x6FF8
        .set    KPI, -0x6FF4
        .set    KEPS, -0x6FF0
        .set    KQ1, -0x6FEC
        .set    KQ2, -0x6FE8
        .set    KQ3, -0x6FE4
        .set    KSIGNED, -0x6FE0
        .set    KUNSIGNED, -0x6FD8
        .set    KSEVEN, -0x6FD0
        .set    BALL, 0x2230
        .set    CHARGE, 0x2234
        .set    GLOW, 0x2238
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stmw    %r29, \size - 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        .endm

        .macro  close size
        lmw     %r29, \size - 12(%r1)
        leave   \size
        .endm

        # the KO and interrupt callbacks, the KO one in both slots
        .macro  hooks
        lis     %r3, 0x8014
        addi    %r4, %r3, 0x4EE4
        stw     %r4, 0x21E4(%r31)
        addi    %r0, %r3, 0x4F18
        stw     %r0, 0x21DC(%r31)
        stw     %r4, 0x21E8(%r31)
        .endm

        # the charge effect ended when there is one
        .macro  unglow
        lwz     %r0, GLOW(%r31)
        cmpwi   %r0, 0
        beq     103f
        mr      %r3, %r30
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, GLOW(%r31)
103:
        .endm

        # the held ball removed, then the charge effect
        .macro  discard
        cmplwi  %r30, 0
        beq     101f
        lwz     %r0, BALL(%r31)
        cmplwi  %r0, 0
        beq     102f
        lwz     %r3, BALL(%r31)
        bl      it_802C573C
        li      %r0, 0
        stw     %r0, BALL(%r31)
102:
        unglow
101:
        .endm

        # the held ball made at the hand, offset at \o, position at \p
        .macro  spawn o, p
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 1
        bne     110f
        lwz     %r0, BALL(%r31)
        cmplwi  %r0, 0
        bne     110f
        lfs     %f0, KTWO(%r2)
        stfs    %f0, \o + 8(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, \o + 4(%r1)
        stfs    %f0, \o(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x230(%r3)
        addi    %r4, %r1, \o
        addi    %r5, %r1, \p
        bl      lb_8000B1CC
        lfs     %f0, K0(%r2)
        stfs    %f0, \p + 8(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, \p
        li      %r5, 35
        li      %r6, 112
        lfs     %f1, 0x2C(%r31)
        bl      it_802C5000
        stw     %r3, BALL(%r31)
        cmplwi  %r3, 0
        beq     111f
        hooks
        b       110f
111:    li      %r0, 0
        stw     %r0, BALL(%r31)
110:
        .endm

        .macro  change state
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # \fr = the charge counter as a single (signed), through \slot
        .macro  charge_single fr, slot
        lwz     %r0, CHARGE(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \fr, \slot(%r1)
        lfd     %f13, KSIGNED(%r2)
        fsubs   \fr, \fr, %f13
        .endm

        # the input tests: \roll checked, shot \end, cancel \cancel, \delay tested
        .macro  buttons size, roll, end, cancel, delay
        open    \size
        .if     \roll
        mr      %r3, %r30
        bl      ftCo_8009917C
        cmpwi   %r3, 0
        beq     10f
        discard
        b       9f
        .endif
10:     lwz     %r0, 0x668(%r31)
        .if     \delay
        rlwinm. %r3, %r0, 0, 23, 23
        beq     11f
        lwz     %r3, 0x234C(%r31)
        cmpwi   %r3, 0
        ble     13f
11:     rlwinm. %r3, %r0, 0, 22, 22
        beq     12f
        lwz     %r3, 0x234C(%r31)
        cmpwi   %r3, 0
        bgt     9f
        b       13f
        .else
        rlwinm. %r3, %r0, 0, 23, 23
        bne     13f
        rlwinm. %r3, %r0, 0, 22, 22
        bne     13f
        .endif
12:     rlwinm. %r3, %r0, 0, 0, 0
        beq     9f
        change  \cancel
        discard
        hooks
        b       9f
13:     change  \end
        hooks
9:      close   \size
        .endm

        # the start animation: \air clears the release-at-start request; the
        # counter is converted below the saved words
        .macro  start_anim air, loop, end
        open    80
        spawn   0x2C, 0x20
        .if     \air
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        .endif
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        beq     20f
        charge_single %f0, 0x38
        lfs     %f1, 0(%r29)
        fcmpu   %cr0, %f0, %f1
        bne     21f
20:     change  \end
        b       22f
21:     change  \loop
        li      %r0, 0
        stw     %r0, 0x2348(%r31)
22:     hooks
9:      close   80
        .endm

        .macro  loop_anim full
        open    112
        lfs     %f0, K0(%r2)
        stfs    %f0, 8(%r1)
        lfs     %f1, KSEVEN(%r2)
        stfs    %f1, 12(%r1)
        stfs    %f0, 16(%r1)
        lwz     %r3, 8(%r1)
        lwz     %r4, 12(%r1)
        lwz     %r5, 16(%r1)
        stw     %r3, 0x34(%r1)
        stw     %r4, 0x38(%r1)
        stw     %r5, 0x3C(%r1)
        lwz     %r3, 0x234C(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        bgt     199f
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        spawn   0x28, 0x1C
        mr      %r3, %r30
        bl      ftSx_SpecialN_PlayChargeSFX
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     199f
        lwz     %r3, 0x2344(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2344(%r31)
        lwz     %r0, 0x0C(%r29)
        cmpw    %r3, %r0
        ble     199f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        lwz     %r3, CHARGE(%r31)
        addi    %r0, %r3, 1
        stw     %r0, CHARGE(%r31)
        charge_single %f0, 0x50
        lfs     %f1, 0(%r29)
        fcmpu   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     199f
        mr      %r3, %r30
        li      %r4, \full
        lis     %r5, 0xC
        addi    %r5, %r5, 0x4280
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lfs     %f0, 0(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 0x58(%r1)
        lwz     %r0, 0x5C(%r1)
        stw     %r0, CHARGE(%r31)
        li      %r0, 1
        stw     %r0, 0x2348(%r31)
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        addi    %r4, %r1, 0x34
        addi    %r5, %r1, 0x40
        bl      lb_8000B1CC
        li      %r3, 27
        mr      %r4, %r30
        addi    %r5, %r1, 0x40
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 92
        li      %r5, 0
        bl      ftCo_800BFFD0
199:    close   112

        .endm

        .macro  entry air, state
        open    40
        change  \state
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        .if     \air == 0
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r31)
        .endif
        hooks
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        stw     %r0, 0x2344(%r31)
        lwz     %r0, CHARGE(%r31)
        cmpwi   %r0, 0
        li      %r0, 0
        bne     1f
        lwz     %r0, 0x10(%r29)
1:      stw     %r0, 0x234C(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x2350(%r31)
        .if     \air
        lfs     %f0, 0x84(%r31)
        lfs     %f1, KHALF(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        .endif
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   40
        .endm

        .macro  full_anim flag
        stwu    %r1, -32(%r1)
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        li      %r0, \flag
        stw     %r0, 0x2348(%r3)
        lfs     %f0, 0(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, CHARGE(%r3)
        addi    %r1, %r1, 32
        blr
        .endm

        .macro  cancel_anim next
        open    48
        discard
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      \next
9:      close   48
        .endm

        # the collision twin: \air lands into \twin, else leaves the ground
        .macro  coll air, twin, flags_lo
        open    32
        mr      %r3, %r30
        .if     \air
        bl      ft_80081D0C
        cmpwi   %r3, 1
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        .else
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        mr      %r3, %r30
        li      %r4, \twin
        lis     %r5, 0x0C4C
        addi    %r5, %r5, \flags_lo
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hooks
9:      close   32
        .endm

start:
ftSx_SpecialN_GetChargeLevel:
        stwu    %r1, -40(%r1)
        cmplwi  %r3, 0
        bne     1f
        li      %r3, -1
        b       9f
1:      lwz     %r6, 0x2C(%r3)
        lwz     %r7, 0x2D4(%r6)
        lwz     %r0, BALL(%r6)
        cmplwi  %r0, 0
        bne     2f
        li      %r3, -1
        b       9f
2:      lwz     %r0, CHARGE(%r6)
        stw     %r0, 0(%r4)
        lfs     %f0, 0(%r7)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0(%r5)
        li      %r3, 0
9:      addi    %r1, %r1, 40
        blr

        pad_to  0x80146D24
ftSx_SpecialN_CheckShadowBallRemove:
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 1
        blr
1:      lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x10(%r4)
        subi    %r0, %r5, 341
        cmplwi  %r0, 9
        ble     2f
        li      %r3, 1
        blr
2:      lbz     %r0, 0x2071(%r4)
        rlwinm  %r3, %r0, 31, 31, 31
        blr

        pad_to  0x80146D74
ftSx_SpecialN_CheckShadowBallCancel:
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 1
        blr
1:      lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x10(%r4)
        subi    %r0, %r5, 341
        cmplwi  %r0, 9
        ble     2f
        li      %r3, 1
        blr
2:      li      %r3, 0
        cmpwi   %r0, 3
        beq     3f
        cmpwi   %r0, 8
        bnelr
3:      li      %r3, 1
        blr

        pad_to  0x80146DC8
ftSx_SpecialN_SetNULL:
        cmplwi  %r3, 0
        beqlr
        open    32
        lwz     %r0, BALL(%r31)
        cmplwi  %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, BALL(%r31)
1:      unglow
        close   32

        pad_to  0x80146E30
ftSx_SpecialN_OnTakeDamage:
        cmplwi  %r3, 0
        beqlr
        open    48
        discard
        li      %r0, 0
        stw     %r0, CHARGE(%r31)
        mr      %r3, %r31
        bl      ftCo_800BFFAC
        mr      %r3, %r30
        bl      efLib_DestroyAll
        close   48

        pad_to  0x80146ED0
ftSx_SpecialN_OnDeath:
        cmplwi  %r3, 0
        beqlr
        open    64
        discard
        charge_single %f0, 0x10
        lfs     %f1, 0(%r29)
        fcmpu   %cr0, %f0, %f1
        beq     9f
        li      %r0, 0
        stw     %r0, CHARGE(%r31)
        mr      %r3, %r31
        bl      ftCo_800BFFAC
        mr      %r3, %r30
        bl      efLib_DestroyAll
9:      close   64

        pad_to  0x80146FA8
ftSx_SpecialN_ReleaseShadowBall:
        open    120
        stw     %r28, 104(%r1)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     9f
        lwz     %r0, BALL(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r0, 2
        stw     %r0, 0x2204(%r31)
        lfs     %f0, KTWO(%r2)
        stfs    %f0, 16(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 12(%r1)
        stfs    %f0, 8(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x230(%r3)
        addi    %r4, %r1, 8
        addi    %r5, %r1, 0x38
        bl      lb_8000B1CC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x40(%r1)
        lwz     %r28, 0x1974(%r31)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, K1(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     20f
        lfs     %f1, K0(%r2)
        b       21f
20:     lfs     %f1, KPI(%r2)
21:     lwz     %r0, CHARGE(%r31)
        stw     %r0, 0x4C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x48(%r1)
        lfd     %f2, 0x48(%r1)
        lfd     %f0, KUNSIGNED(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f3, 0(%r29)
        lwz     %r3, BALL(%r31)
        addi    %r4, %r1, 0x38
        bl      it_802C53F0
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 350
        beq     30f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     31f
30:     charge_single %f0, 0x50
        lfs     %f1, 8(%r29)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
31:     lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 345
        beq     32f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     33f
32:     charge_single %f0, 0x58
        lfs     %f1, 4(%r29)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
33:     li      %r0, 0
        stw     %r0, CHARGE(%r31)
        lwz     %r0, BALL(%r31)
        cmplwi  %r0, 0
        beq     35f
        li      %r0, 0
        stw     %r0, BALL(%r31)
35:     unglow
        stw     %r28, 0x1974(%r31)
        charge_single %f0, 0x60
        lfs     %f1, 0(%r29)
        lis     %r4, 3
        fcmpu   %cr0, %f0, %f1
        addi    %r4, %r4, 0x0DB3
        bne     36f
        addi    %r4, %r4, 3
36:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      lwz     %r28, 104(%r1)
        close   120

        pad_to  0x801471C8
ftSx_SpecialN_PlayChargeSFX:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, CHARGE(%r31)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, K0(%r2)
        b       2f
1:      charge_single %f0, 0x10
        lfs     %f2, 0(%r5)
        fdivs   %f1, %f0, %f2
2:      lfs     %f3, 0x2350(%r31)
        lfs     %f0, K0(%r2)
        lis     %r3, 0x803D
        fcmpu   %cr0, %f3, %f0
        ble     5f
        bun     5f
        lfs     %f4, KQ3(%r2)
        fcmpu   %cr0, %f1, %f4
        ble     31f
        bun     31f
        lfs     %f3, 0x2350(%r31)
        fcmpu   %cr0, %f3, %f4
        bgt     31f
        stfs    %f1, 0x2350(%r31)
        lwz     %r4, 0x0F9C(%r3)
        b       6f
31:     lfs     %f4, KQ2(%r2)
        fcmpu   %cr0, %f1, %f4
        ble     32f
        bun     32f
        lfs     %f3, 0x2350(%r31)
        fcmpu   %cr0, %f3, %f4
        bgt     32f
        stfs    %f1, 0x2350(%r31)
        lwz     %r4, 0x0F98(%r3)
        b       6f
32:     lfs     %f4, KQ1(%r2)
        fcmpu   %cr0, %f1, %f4
        ble     9f
        bun     9f
        lfs     %f3, 0x2350(%r31)
        fcmpu   %cr0, %f3, %f4
        bgt     9f
        stfs    %f1, 0x2350(%r31)
        lwz     %r4, 0x0F94(%r3)
        b       6f
5:      lfs     %f0, KEPS(%r2)
        stfs    %f0, 0x2350(%r31)
        lwz     %r4, 0x0F90(%r3)
6:      mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80147320
ftSx_SpecialN_Enter:
        entry   0, 341

        pad_to  0x801473F4
ftSx_SpecialAirN_Enter:
        entry   1, 346

        pad_to  0x801474C0
ftSx_SpecialNStart_Anim:
        start_anim 0, 342, 345

        pad_to  0x8014764C
ftSx_SpecialNLoop_Anim:
        loop_anim 343

        pad_to  0x80147850
ftSx_SpecialNLoopFull_Anim:
        full_anim 1

        pad_to  0x80147880
ftSx_SpecialNCancel_Anim:
        cancel_anim ft_8008A2BC

        pad_to  0x80147910
ftSx_SpecialNEnd_Anim:
        enter   48
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        bl      ftSx_SpecialN_ReleaseShadowBall
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ft_8008A2BC
9:      lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x80147954
ftSx_SpecialAirNStart_Anim:
        start_anim 1, 347, 350

        pad_to  0x80147AEC
ftSx_SpecialAirNLoop_Anim:
        loop_anim 348

        pad_to  0x80147CF0
ftSx_SpecialAirNLoopFull_Anim:
        full_anim 0

        pad_to  0x80147D20
ftSx_SpecialAirNCancel_Anim:
        cancel_anim ftCo_Fall_Enter

        pad_to  0x80147DB0
ftSx_SpecialAirNEnd_Anim:
        open    40
        bl      ftSx_SpecialN_ReleaseShadowBall
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lfs     %f2, 0x14(%r29)
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f2, %f0
        bne     1f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       9f
1:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, K1(%r2)
        bl      ftCo_80096900
9:      close   40

        pad_to  0x80147E30

        pad_to  0x80147E34
ftSx_SpecialNLoop_IASA:
        buttons 80, 1, 345, 344, 1

        pad_to  0x8014800C
ftSx_SpecialNLoopFull_IASA:
        buttons 80, 1, 345, 344, 0

        pad_to  0x801481CC

        pad_to  0x801481D8
ftSx_SpecialAirNLoop_IASA:
        buttons 64, 0, 350, 349, 1

        pad_to  0x80148354
ftSx_SpecialAirNLoopFull_IASA:
        buttons 64, 0, 350, 349, 0

        pad_to  0x801484C0
ftSx_SpecialNStart_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x801484E0
ftSx_SpecialNLoop_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x80148500
ftSx_SpecialNLoopFull_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x80148520
ftSx_SpecialNCancel_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x80148540
ftSx_SpecialNEnd_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x80148560
ftSx_SpecialAirNStart_Phys:
        enter   8
        bl      ft_80084EEC
        leave   8

        pad_to  0x80148580
ftSx_SpecialAirNLoop_Phys:
        enter   8
        bl      ft_80084EEC
        leave   8

        pad_to  0x801485A0
ftSx_SpecialAirNLoopFull_Phys:
        enter   8
        bl      ft_80084EEC
        leave   8

        pad_to  0x801485C0
ftSx_SpecialAirNCancel_Phys:
        enter   8
        bl      ft_80084EEC
        leave   8

        pad_to  0x801485E0
ftSx_SpecialAirNEnd_Phys:
        enter   8
        bl      ft_80084EEC
        leave   8

        pad_to  0x80148600
ftSx_SpecialNStart_Coll:
        coll    0, 346, 0x5080
        pad_to  0x8014868C
ftSx_SpecialNLoop_Coll:
        coll    0, 347, 0x5280
        pad_to  0x80148718
ftSx_SpecialNLoopFull_Coll:
        coll    0, 348, 0x5280
        pad_to  0x801487A4
ftSx_SpecialNCancel_Coll:
        coll    0, 349, 0x5080
        pad_to  0x80148830
ftSx_SpecialNEnd_Coll:
        coll    0, 350, 0x5080
        pad_to  0x801488BC
ftSx_SpecialAirNStart_Coll:
        coll    1, 341, 0x5080
        pad_to  0x80148948
ftSx_SpecialAirNLoop_Coll:
        coll    1, 342, 0x5280
        pad_to  0x801489D4
ftSx_SpecialAirNLoopFull_Coll:
        coll    1, 343, 0x5280
        pad_to  0x80148A60
ftSx_SpecialAirNCancel_Coll:
        coll    1, 344, 0x5080
        pad_to  0x80148AEC
ftSx_SpecialAirNEnd_Coll:
        coll    1, 345, 0x5080

        pad_to  0x80148B78
ftSx_SpecialN_Shoot:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 16
        bne     9f
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 1
        bne     9f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x230(%r3)
        li      %r4, 0
        addi    %r5, %r1, 8
        bl      lb_8000B1CC
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x200(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x10(%r1)
        lfs     %f1, 12(%r1)
        lfs     %f0, 0x18(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 8(%r1)
        lfs     %f0, 0x14(%r1)
        fsubs   %f2, %f2, %f0
        bl      atan2f
        frsp    %f1, %f1
        lfs     %f0, 0(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 0x40(%r1)
        lwz     %r6, 0x44(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 8
        li      %r5, 112
        lfs     %f2, 0x2C(%r31)
        bl      it_802C519C
        mr      %r3, %r31
        lis     %r4, 3
        addi    %r4, %r4, 0x0DB3
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        leave   88
