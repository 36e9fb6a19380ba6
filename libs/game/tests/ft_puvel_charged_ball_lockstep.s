# The copier's charged ball at its guest addresses, written from its steps:
# the two clean-up hooks, the fire, the charging sounds, the ground loop
# animation and the four button callbacks; callees are host stand-ins.
        .globl  ftPv_SpecialNSx_8010709C, ftPv_SpecialNSx_80107130, ftPv_SpecialNSx_801071FC
        .globl  ftPv_SpecialNSx_80107410, ftPv_SxSpecialNLoop_Anim, ftPv_SxSpecialNLoop_IASA
        .globl  ftPv_SxSpecialNLoopFull_IASA, ftPv_SxSpecialAirNLoop_IASA, ftPv_SxSpecialAirNLoopFull_IASA
        .text
        .set    BASE, 0x8010709C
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
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        stw     %r29, \size - 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        lwz     %r29, \size - 12(%r1)
        leave   \size
        .endm

        .macro  hooks
        lis     %r3, 0x800F
        addi    %r0, %r3, -0x18B4
        stw     %r0, 0x21E4(%r31)
        addi    %r0, %r3, -0x1848
        stw     %r0, 0x21DC(%r31)
        .endm

        # the ball item removed and the effects torn down
        .macro  discard
        cmplwi  %r30, 0
        beq     101f
        lwz     %r0, 0x22C4(%r31)
        cmplwi  %r0, 0
        beq     102f
        lwz     %r3, 0x22C4(%r31)
        bl      it_802C573C
        li      %r0, 0
        stw     %r0, 0x22C4(%r31)
102:
        mr      %r3, %r30
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0x22CC(%r31)
101:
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

        # \fr = the charge as a single (signed), through the slot at \slot
        .macro  charge_single fr, slot
        lwz     %r0, 0x22C8(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \fr, \slot(%r1)
        lfd     %f13, KSIGNED(%r2)
        fsubs   \fr, \fr, %f13
        .endm

        # the button tests: \roll, release \end, cancel \cancel, \delay tested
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
        bgt     11f
        change  \end
        hooks
        b       9f
11:     rlwinm. %r3, %r0, 0, 22, 22
        beq     12f
        lwz     %r3, 0x234C(%r31)
        cmpwi   %r3, 0
        bgt     9f
        change  \end
        hooks
        b       9f
        .else
        andi.   %r3, %r0, 0x300
        beq     12f
        change  \end
        hooks
        b       9f
        .endif
12:     rlwinm. %r3, %r0, 0, 0, 0
        beq     9f
        change  \cancel
        discard
        hooks
9:      close   \size
        .endm

start:
ftPv_SpecialNSx_8010709C:
        cmplwi  %r3, 0
        beqlr
        open    48
        discard
        li      %r0, 0
        stw     %r0, 0x22C8(%r31)
        mr      %r3, %r31
        bl      ftCo_800BFFAC
        mr      %r3, %r30
        bl      efLib_DestroyAll
        close   48

        pad_to  0x80107130
ftPv_SpecialNSx_80107130:
        cmplwi  %r3, 0
        beqlr
        open    64
        discard
        charge_single %f0, 0x10
        lfs     %f1, 0x384(%r29)
        fcmpu   %cr0, %f0, %f1
        beq     9f
        li      %r0, 0
        stw     %r0, 0x22C8(%r31)
        mr      %r3, %r31
        bl      ftCo_800BFFAC
        mr      %r3, %r30
        bl      efLib_DestroyAll
9:      close   64

        pad_to  0x801071FC
ftPv_SpecialNSx_801071FC:
        open    120
        stw     %r28, 104(%r1)
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     9f
        lwz     %r0, 0x22C4(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r0, 2
        stw     %r0, 0x2204(%r31)
        lfs     %f0, KTWO(%r2)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x30(%r1)
        stfs    %f0, 0x2C(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x270(%r3)
        addi    %r4, %r1, 0x2C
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
21:     lwz     %r0, 0x22C8(%r31)
        stw     %r0, 0x4C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x48(%r1)
        lfd     %f2, 0x48(%r1)
        lfd     %f0, KUNSIGNED(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f3, 0x384(%r29)
        lwz     %r3, 0x22C4(%r31)
        addi    %r4, %r1, 0x38
        bl      it_802C53F0
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 509
        beq     30f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     31f
30:     charge_single %f0, 0x50
        lfs     %f1, 0x38C(%r29)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
31:     lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 504
        beq     32f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     33f
32:     charge_single %f0, 0x58
        lfs     %f1, 0x388(%r29)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r31)
33:     li      %r0, 0
        stw     %r0, 0x22C8(%r31)
        cmplwi  %r30, 0
        beq     34f
        lwz     %r0, 0x22C4(%r31)
        cmplwi  %r0, 0
        beq     35f
        li      %r0, 0
        stw     %r0, 0x22C4(%r31)
35:     mr      %r3, %r30
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0x22CC(%r31)
34:     stw     %r28, 0x1974(%r31)
        charge_single %f0, 0x60
        lfs     %f1, 0x384(%r29)
        lis     %r4, 3
        fcmpu   %cr0, %f1, %f0
        addi    %r4, %r4, 0x0DB3
        bne     36f
        addi    %r4, %r4, 3
36:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      lwz     %r28, 104(%r1)
        close   120

        pad_to  0x80107410
ftPv_SpecialNSx_80107410:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 0x22C8(%r31)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, K0(%r2)
        b       2f
1:      charge_single %f0, 0x10
        lfs     %f2, 0x384(%r5)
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
        fcmpu   %cr0, %f3, %f4
        bgt     31f
        stfs    %f1, 0x2350(%r31)
        lwz     %r4, -0x47CC(%r3)
        b       6f
31:     lfs     %f4, KQ2(%r2)
        fcmpu   %cr0, %f1, %f4
        ble     32f
        bun     32f
        fcmpu   %cr0, %f3, %f4
        bgt     32f
        stfs    %f1, 0x2350(%r31)
        lwz     %r4, -0x47D0(%r3)
        b       6f
32:     lfs     %f4, KQ1(%r2)
        fcmpu   %cr0, %f1, %f4
        ble     9f
        bun     9f
        fcmpu   %cr0, %f3, %f4
        bgt     9f
        stfs    %f1, 0x2350(%r31)
        lwz     %r4, -0x47D4(%r3)
        b       6f
5:      lfs     %f0, KEPS(%r2)
        stfs    %f0, 0x2350(%r31)
        lwz     %r4, -0x47D8(%r3)
6:      mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80107884
ftPv_SxSpecialNLoop_Anim:
        open    112
        lis     %r3, 0x803B
        addi    %r3, %r3, 0x7570
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, 0x34(%r1)
        stw     %r5, 0x38(%r1)
        stw     %r6, 0x3C(%r1)
        lwz     %r3, 0x234C(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        bgt     9f
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 1
        bne     20f
        lwz     %r0, 0x22C4(%r31)
        cmplwi  %r0, 0
        bne     20f
        lfs     %f0, KTWO(%r2)
        stfs    %f0, 0x30(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x2C(%r1)
        stfs    %f0, 0x28(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x270(%r3)
        addi    %r4, %r1, 0x28
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x24(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x1C
        li      %r5, 39
        li      %r6, 9
        lfs     %f1, 0x2C(%r31)
        bl      it_802C5000
        stw     %r3, 0x22C4(%r31)
        cmplwi  %r3, 0
        beq     21f
        hooks
        b       20f
21:     li      %r0, 0
        stw     %r0, 0x22C4(%r31)
20:     mr      %r3, %r30
        bl      ftPv_SpecialNSx_80107410
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r3, 0x2344(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2344(%r31)
        lwz     %r3, 0x2344(%r31)
        lwz     %r0, 0x390(%r29)
        cmpw    %r3, %r0
        ble     9f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        lwz     %r3, 0x22C8(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x22C8(%r31)
        charge_single %f0, 0x50
        lfs     %f1, 0x384(%r29)
        fcmpu   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     9f
        mr      %r3, %r30
        li      %r4, 502
        lis     %r5, 0xC
        addi    %r5, %r5, 0x4280
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lfs     %f0, 0x384(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 0x58(%r1)
        lwz     %r0, 0x5C(%r1)
        stw     %r0, 0x22C8(%r31)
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
        li      %r4, 93
        li      %r5, 0
        bl      ftCo_800BFFD0
9:      close   112

        pad_to  0x80108044
ftPv_SxSpecialNLoop_IASA:
        buttons 80, 1, 504, 503, 1

        pad_to  0x801081F8
ftPv_SxSpecialNLoopFull_IASA:
        buttons 80, 1, 504, 503, 0

        pad_to  0x801083A0
ftPv_SxSpecialAirNLoop_IASA:
        buttons 64, 0, 509, 508, 1

        pad_to  0x80108504
ftPv_SxSpecialAirNLoopFull_IASA:
        buttons 64, 0, 509, 508, 0
