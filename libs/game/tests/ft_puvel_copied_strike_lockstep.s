# The copier's copied strike at its guest addresses, written from its steps:
# the entries, the ends, the aim, the effect toggle of both physics
# callbacks, the air movement modes and the switches; callees are host
# stand-ins.
        .globl  ftPv_SpecialNRv_800F99BC, ftPv_SpecialNRv_800F9A54, ftPv_RvSpecialN_Anim
        .globl  ftPv_RvSpecialAirN_Anim, ftPv_RvSpecialN_IASA, ftPv_RvSpecialAirN_IASA, ftPv_RvSpecialN_Phys
        .globl  ftPv_RvSpecialAirN_Phys, ftPv_RvSpecialN_Coll, ftPv_RvSpecialAirN_Coll
        .text
        .set    BASE, 0x800F99BC
        .set    K0, -0x6000
        .set    K1, -0x5FFC
        .set    KDEG, -0x5FF8
        .include "sub24d_guest.inc"

        .macro  open size, three=0
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        .if     \three
        stw     %r29, \size - 12(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size, three=0
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        .if     \three
        lwz     %r29, \size - 12(%r1)
        .endif
        leave   \size
        .endm

        # r4 = \kind2 when the copied kind is 2, else \other
        .macro  pick kind2, other
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 2
        bne     1f
        li      %r4, \kind2
        b       2f
1:      li      %r4, \other
2:
        .endm

        .macro  change hi, lo, kept
        mr      %r3, %r30
        .if     \hi
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        .else
        li      %r5, \lo
        .endif
        .if     \kept
        lfs     %f1, 0x894(%r31)
        .else
        lfs     %f1, K0(%r2)
        .endif
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        .macro  efpause
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0x21D8(%r31)
        .endm

        .macro  entry kind2, other
        open    40
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lwz     %r31, 0x2C(%r30)
        pick    \kind2, \other
        change  0, 0, 0
        efpause
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   40
        .endm

        # the effect toggle on the script's bit 1 of +0x2210
        .macro  effect_step
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     19f
        lbz     %r0, 0x2210(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0x2210(%r31)
        lbz     %r0, 0x2219(%r31)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     11f
        mr      %r3, %r30
        bl      ftCommon_8007DB24
        b       19f
11:     lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 25
        beq     25f
        bge     18f
        cmpwi   %r0, 2
        beq     12f
        b       18f
12:     li      %r3, 1195
        b       13f
25:     li      %r3, 1203
13:     lwz     %r4, 0x5E8(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r4, 0x5E8(%r31)
        lwz     %r6, 704(%r4)
        mr      %r4, %r30
        crclr   6
        bl      efSync_Spawn
18:     lbz     %r0, 0x2219(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x2219(%r31)
19:
        .endm

start:
ftPv_SpecialNRv_800F99BC:
        entry   433, 528
        pad_to  0x800F9A54
ftPv_SpecialNRv_800F9A54:
        entry   434, 529
        pad_to  0x800F9AEC

ftPv_RvSpecialN_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ft_8008A2BC
1:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x800F9B28
ftPv_RvSpecialAirN_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
1:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x800F9B64
ftPv_RvSpecialN_IASA:
        blr

ftPv_RvSpecialAirN_IASA:
        enter   56
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lwz     %r30, 0x2D4(%r31)
        lfs     %f0, 0x1FC(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lfs     %f1, 0x1FC(%r30)
2:      lfs     %f0, 0x1F8(%r30)
        fsubs   %f2, %f1, %f0
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f0, %f2
        ble     3f
        fmr     %f2, %f0
3:      lfs     %f0, 0x624(%r31)
        lfs     %f1, K0(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        fneg    %f2, %f2
4:      lfs     %f0, 0x200(%r30)
        fmuls   %f2, %f2, %f0
        lfs     %f1, 0x1FC(%r30)
        lfs     %f0, 0x1F8(%r30)
        fsubs   %f0, %f1, %f0
        fdivs   %f1, %f2, %f0
        lfs     %f0, KDEG(%r2)
        fmuls   %f31, %f0, %f1
        frsp    %f1, %f31
        bl      sinf
        lfs     %f0, 0x204(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r31)
        fmr     %f1, %f31
        bl      cosf
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f0, %f1
        lfs     %f0, 0x204(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
9:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        pad_to  0x800F9C58

ftPv_RvSpecialN_Phys:
        open    32
        effect_step
        mr      %r3, %r30
        bl      ft_80084FA8
        close   32
        pad_to  0x800F9D40

ftPv_RvSpecialAirN_Phys:
        open    48, 1
        lwz     %r29, 0x2D4(%r31)
        effect_step
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        beq     1f
        bge     5f
        cmpwi   %r0, 0
        bge     4f
        b       9f
5:      cmpwi   %r0, 3
        bge     9f
        mr      %r3, %r30
        bl      ft_80084DB0
        b       9f
4:      mr      %r3, %r30
        bl      ft_80084EEC
        b       9f
1:      lfs     %f1, 0x84(%r31)
        lfs     %f0, 0x208(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x84(%r31)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x208(%r29)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r31)
9:      close   48, 1
        pad_to  0x800F9E8C

ftPv_RvSpecialN_Coll:
        open    40
        bl      ft_800827A0
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        lwz     %r31, 0x2C(%r30)
        pick    434, 529
        change  0x0C4C, 0x5882, 1
        efpause
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
9:      close   40
        pad_to  0x800F9F34

ftPv_RvSpecialAirN_Coll:
        open    40
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lwz     %r31, 0x2C(%r30)
        pick    433, 528
        change  0x0C4C, 0x5882, 1
        efpause
9:      close   40
        pad_to  0x800F9FD4
