# The copier's down special at its guest addresses, written from its steps:
# the stone's routines (look, slope, history, slide), its entries and the
# callbacks of its six states; callees are host stand-ins.
        .globl  ftPv_SpecialHi_800F331C, ftPv_SpecialHi_800F346C, ftPv_SpecialHi_800F3570
        .globl  ftPv_SpecialHi_800F36DC, ftPv_SpecialHi_800F37EC, ftPv_SpecialHi_800F3B28
        .globl  ftPv_SpecialLw_Enter, ftPv_SpecialAirLw_Enter, ftPv_SpecialLw1_Anim, ftPv_SpecialLw_Anim
        .globl  ftPv_SpecialLwEnd_Anim, ftPv_SpecialAirLwStart_Anim, ftPv_SpecialAirLw_Anim
        .globl  ftPv_SpecialAirLwEnd_Anim, ftPv_SpecialLw1_IASA, ftPv_SpecialLw_IASA, ftPv_SpecialLwEnd_IASA
        .globl  ftPv_SpecialAirLwStart_IASA, ftPv_SpecialAirLw_IASA, ftPv_SpecialAirLwEnd_IASA
        .globl  ftPv_SpecialLw1_Phys, ftPv_SpecialLw_Phys, ftPv_SpecialLwEnd_Phys, ftPv_SpecialAirLwStart_Phys
        .globl  ftPv_SpecialAirLw_Phys, ftPv_SpecialAirLwEnd_Phys, ftPv_SpecialLw1_Coll, ftPv_SpecialLw_Coll
        .globl  ftPv_SpecialLwEnd_Coll, ftPv_SpecialAirLwStart_Coll, ftPv_SpecialAirLw_Coll
        .globl  ftPv_SpecialAirLwEnd_Coll, ftPv_SpecialAirLw_800F5318
        .text
        .set    BASE, 0x800F331C
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KM1, -0x6FF0
        .set    KCVT, -0x6FE8
        .set    K025, -0x6FE0
        .set    K09, -0x6FDC
        .set    KDEG, -0x6FD8
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        leave   \size
        .endm

        .macro  if_ended
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        .endm

        .macro  bit_on off, mask
        lbz     %r0, \off(%r31)
        ori     %r0, %r0, \mask
        stb     %r0, \off(%r31)
        .endm

        # clears the bit \mb of the byte (big-endian bit numbers of the word)
        .macro  bit_off off, mb
        lbz     %r0, \off(%r31)
        rlwinm  %r0, %r0, 0, \mb + 1, \mb - 1
        stb     %r0, \off(%r31)
        .endm

        # the state change with the absorption bit kept as it was read
        .macro  change state, hi, lo, frame, rate
        lbz     %r0, 0x221C(%r31)
        rlwinm  %r0, %r0, 29, 31, 31
        stw     %r0, 0x10(%r1)
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        .if     \frame
        lfs     %f1, 0x894(%r31)
        .else
        lfs     %f1, K0(%r2)
        .endif
        .if     \rate
        lfs     %f2, K1(%r2)
        .else
        lfs     %f2, K0(%r2)
        .endif
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r0, 0x10(%r1)
        lbz     %r3, 0x221C(%r31)
        rlwimi  %r3, %r0, 3, 28, 28
        stb     %r3, 0x221C(%r31)
        .endm

        .macro  hooks
        lis     %r3, 0x800F
        addi    %r0, %r3, -0x1848
        stw     %r0, 0x21DC(%r31)
        addi    %r0, %r3, -0x18B4
        stw     %r0, 0x21E4(%r31)
        .endm

        .macro  upright
        lfs     %f1, K0(%r2)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        .endm

        .macro  frozen
        mr      %r3, %r30
        lfs     %f1, K0(%r2)
        bl      ftAnim_SetAnimRate
        .endm

        .macro  call_one callee
        enter   8
        bl      \callee
        leave   8
        .endm

        .macro  looks
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F346C
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F331C
        .endm

        .macro  stone_enter state
        enter   64
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r29, 0x30(%r3)
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0xEC(%r4)
        sth     %r0, 0x2340(%r31)
        lwz     %r0, 0xF0(%r4)
        sth     %r0, 0x2342(%r31)
        li      %r0, 0
        sth     %r0, 0x2344(%r31)
        sth     %r0, 0x2346(%r31)
        stw     %r0, 0x2348(%r31)
        stw     %r0, 0x234C(%r31)
        li      %r0, -1
        stw     %r0, 0x2350(%r31)
        stw     %r0, 0x2354(%r31)
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F36DC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1834(%r31)
        bit_off 0x221C, 28
        change  \state, 0, 0, 0, 1
        hooks
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        li      %r3, 1179
        mr      %r4, %r30
        mr      %r5, %r29
        crclr   6
        bl      efSync_Spawn
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r29, 0x34(%r1)
        leave   64
        .endm

        .macro  start_anim state
        open    32
        bit_off 0x221C, 28
        looks
        if_ended
        change  \state, 0x0444, 0x0012, 0, 0
        frozen
9:      close   32
        .endm

        .macro  release_anim
        open    40
        bit_off 0x221C, 28
        looks
        if_ended
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1834(%r31)
        bit_off 0x221C, 28
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x114(%r3)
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
        .endm

        .macro  hold_input state, ground
        open    56
        stw     %r29, 0x2C(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r29, 0x30(%r3)
        lha     %r5, 0x2340(%r31)
        cmpwi   %r5, 0
        ble     2f
        lwz     %r3, 0x2D4(%r31)
        lwz     %r6, 0xEC(%r3)
        lwz     %r7, 0xF0(%r3)
        subf    %r6, %r7, %r6
        cmpw    %r6, %r5
        blt     1f
        lwz     %r0, 0x668(%r31)
        andi.   %r0, %r0, 0x200
        bne     2f
1:      addi    %r0, %r5, -1
        sth     %r0, 0x2340(%r31)
        b       9f
2:
        .if     \ground
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        change  \state, 0x0444, 0x0012, 0, 1
        hooks
        li      %r3, 1180
        mr      %r4, %r30
        mr      %r5, %r29
        crclr   6
        bl      efSync_Spawn
9:      lwz     %r29, 0x2C(%r1)
        close   56
        .endm

        .macro  ground_coll state, hi, lo, kept
        open    56
        mr      %r3, %r30
        bl      ft_80082708
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F3570
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F37EC
        b       9f
1:
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4AFC
        lfs     %f0, K0(%r2)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2364(%r31)
        stw     %r6, 0x2368(%r31)
        stw     %r7, 0x236C(%r31)
        stw     %r5, 0x2394(%r31)
        stw     %r6, 0x2398(%r31)
        stw     %r7, 0x239C(%r31)
        stfs    %f0, 0x23C8(%r31)
        stfs    %f0, 0x23D8(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2370(%r31)
        stw     %r6, 0x2374(%r31)
        stw     %r7, 0x2378(%r31)
        stw     %r5, 0x23A0(%r31)
        stw     %r6, 0x23A4(%r31)
        stw     %r7, 0x23A8(%r31)
        stfs    %f0, 0x23CC(%r31)
        stfs    %f0, 0x23DC(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x237C(%r31)
        stw     %r6, 0x2380(%r31)
        stw     %r7, 0x2384(%r31)
        stw     %r5, 0x23AC(%r31)
        stw     %r6, 0x23B0(%r31)
        stw     %r7, 0x23B4(%r31)
        stfs    %f0, 0x23D0(%r31)
        stfs    %f0, 0x23E0(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2388(%r31)
        stw     %r6, 0x238C(%r31)
        stw     %r7, 0x2390(%r31)
        stw     %r5, 0x23B8(%r31)
        stw     %r6, 0x23BC(%r31)
        stw     %r7, 0x23C0(%r31)
        stfs    %f0, 0x23D4(%r31)
        stfs    %f0, 0x23E4(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2358(%r31)
        stw     %r6, 0x235C(%r31)
        stw     %r7, 0x2360(%r31)
        stfs    %f0, 0x23C4(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x80(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .if     \kept
        change  \state, \hi, \lo, 1, 1
        .else
        change  \state, \hi, \lo, 0, 0
        frozen
        .endif
        hooks
        upright
9:      close   56
        .endm

        .macro  release_coll
        open    48
        mr      %r3, %r30
        bl      ft_80081D0C
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4AFC
        lfs     %f0, K0(%r2)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2364(%r31)
        stw     %r6, 0x2368(%r31)
        stw     %r7, 0x236C(%r31)
        stw     %r5, 0x2394(%r31)
        stw     %r6, 0x2398(%r31)
        stw     %r7, 0x239C(%r31)
        stfs    %f0, 0x23C8(%r31)
        stfs    %f0, 0x23D8(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2370(%r31)
        stw     %r6, 0x2374(%r31)
        stw     %r7, 0x2378(%r31)
        stw     %r5, 0x23A0(%r31)
        stw     %r6, 0x23A4(%r31)
        stw     %r7, 0x23A8(%r31)
        stfs    %f0, 0x23CC(%r31)
        stfs    %f0, 0x23DC(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x237C(%r31)
        stw     %r6, 0x2380(%r31)
        stw     %r7, 0x2384(%r31)
        stw     %r5, 0x23AC(%r31)
        stw     %r6, 0x23B0(%r31)
        stw     %r7, 0x23B4(%r31)
        stfs    %f0, 0x23D0(%r31)
        stfs    %f0, 0x23E0(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2388(%r31)
        stw     %r6, 0x238C(%r31)
        stw     %r7, 0x2390(%r31)
        stw     %r5, 0x23B8(%r31)
        stw     %r6, 0x23BC(%r31)
        stw     %r7, 0x23C0(%r31)
        stfs    %f0, 0x23D4(%r31)
        stfs    %f0, 0x23E4(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2358(%r31)
        stw     %r6, 0x235C(%r31)
        stw     %r7, 0x2360(%r31)
        stfs    %f0, 0x23C4(%r31)
        upright
        close   48
        .endm

        .macro  air_coll state, kept
        open    64
        stw     %r29, 0x2C(%r1)
        lwz     %r29, 0x2D4(%r31)
        mr      %r3, %r30
        bl      ft_80081D0C
        cmpwi   %r3, 1
        bne     1f
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F3570
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F37EC
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        .if     \kept
        change  \state, 0x0C4C, 0x5092, 1, 1
        .else
        change  \state, 0x0C4C, 0x5092, 0, 0
        frozen
        .endif
        hooks
        mr      %r3, %r31
        lis     %r4, 2
        addi    %r4, %r4, 0x22E7
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        li      %r3, 4
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 14
        li      %r5, 20
        bl      ftCommon_8007EBAC
        lfs     %f0, 0x23C4(%r31)
        lfs     %f1, 0x2358(%r31)
        lfs     %f2, 0x235C(%r31)
        lfs     %f3, 0x2360(%r31)
        stfs    %f1, 0x2364(%r31)
        stfs    %f1, 0x2394(%r31)
        stfs    %f2, 0x2368(%r31)
        stfs    %f2, 0x2398(%r31)
        stfs    %f3, 0x236C(%r31)
        stfs    %f3, 0x239C(%r31)
        stfs    %f0, 0x23C8(%r31)
        stfs    %f0, 0x23D8(%r31)
        stfs    %f1, 0x2370(%r31)
        stfs    %f1, 0x23A0(%r31)
        stfs    %f2, 0x2374(%r31)
        stfs    %f2, 0x23A4(%r31)
        stfs    %f3, 0x2378(%r31)
        stfs    %f3, 0x23A8(%r31)
        stfs    %f0, 0x23CC(%r31)
        stfs    %f0, 0x23DC(%r31)
        stfs    %f1, 0x237C(%r31)
        stfs    %f1, 0x23AC(%r31)
        stfs    %f2, 0x2380(%r31)
        stfs    %f2, 0x23B0(%r31)
        stfs    %f3, 0x2384(%r31)
        stfs    %f3, 0x23B4(%r31)
        stfs    %f0, 0x23D0(%r31)
        stfs    %f0, 0x23E0(%r31)
        stfs    %f1, 0x2388(%r31)
        stfs    %f1, 0x23B8(%r31)
        stfs    %f2, 0x238C(%r31)
        stfs    %f2, 0x23BC(%r31)
        stfs    %f3, 0x2390(%r31)
        stfs    %f3, 0x23C0(%r31)
        stfs    %f0, 0x23D4(%r31)
        stfs    %f0, 0x23E4(%r31)
        stfs    %f1, 0x2358(%r31)
        stfs    %f2, 0x235C(%r31)
        stfs    %f3, 0x2360(%r31)
        stfs    %f0, 0x23C4(%r31)
        fabs    %f4, %f0
        lfs     %f5, 0xF4(%r29)
        fcmpo   %cr0, %f4, %f5
        cror    2, 1, 2
        bne     9f
        lfs     %f6, 0x100(%r29)
        fmuls   %f6, %f1, %f6
        stfs    %f6, 0xEC(%r31)
        b       9f
1:
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4AFC
        lfs     %f0, K0(%r2)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2364(%r31)
        stw     %r6, 0x2368(%r31)
        stw     %r7, 0x236C(%r31)
        stw     %r5, 0x2394(%r31)
        stw     %r6, 0x2398(%r31)
        stw     %r7, 0x239C(%r31)
        stfs    %f0, 0x23C8(%r31)
        stfs    %f0, 0x23D8(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2370(%r31)
        stw     %r6, 0x2374(%r31)
        stw     %r7, 0x2378(%r31)
        stw     %r5, 0x23A0(%r31)
        stw     %r6, 0x23A4(%r31)
        stw     %r7, 0x23A8(%r31)
        stfs    %f0, 0x23CC(%r31)
        stfs    %f0, 0x23DC(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x237C(%r31)
        stw     %r6, 0x2380(%r31)
        stw     %r7, 0x2384(%r31)
        stw     %r5, 0x23AC(%r31)
        stw     %r6, 0x23B0(%r31)
        stw     %r7, 0x23B4(%r31)
        stfs    %f0, 0x23D0(%r31)
        stfs    %f0, 0x23E0(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2388(%r31)
        stw     %r6, 0x238C(%r31)
        stw     %r7, 0x2390(%r31)
        stw     %r5, 0x23B8(%r31)
        stw     %r6, 0x23BC(%r31)
        stw     %r7, 0x23C0(%r31)
        stfs    %f0, 0x23D4(%r31)
        stfs    %f0, 0x23E4(%r31)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2358(%r31)
        stw     %r6, 0x235C(%r31)
        stw     %r7, 0x2360(%r31)
        stfs    %f0, 0x23C4(%r31)
        upright
9:      lwz     %r29, 0x2C(%r1)
        close   64
        .endm

start:
ftPv_SpecialHi_800F331C:
        open    24
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 2
        bne     1f
        lwz     %r3, 0x2354(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x2354(%r31)
        b       2f
1:      cmpwi   %r0, 1
        bne     2f
        lwz     %r3, 0x2354(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2354(%r31)
2:      lwz     %r3, 0x2354(%r31)
        cmpwi   %r3, 0
        blt     3f
        cmpwi   %r3, 21
        ble     4f
3:      li      %r0, 0
        stw     %r0, 0x2348(%r31)
        b       9f
4:      slwi    %r0, %r3, 2
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4B70
        lwzx    %r0, %r4, %r0
        cmpwi   %r0, 0
        beq     5f
        lwz     %r0, 0x2350(%r31)
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4B14
        slwi    %r0, %r0, 2
        lwzx    %r5, %r4, %r0
        mr      %r3, %r30
        li      %r4, 0
        bl      ftParts_80074B0C
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, -1
        bl      ftParts_80074B0C
        mr      %r3, %r30
        li      %r4, 0
        bl      ftCommon_8007F5CC
        bit_off 0x221E, 28
        bit_off 0x2225, 26
        b       9f
5:      mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074B0C
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftParts_80074B0C
        mr      %r3, %r30
        li      %r4, 1
        bl      ftCommon_8007F5CC
        bit_on  0x221E, 0x08
        bit_on  0x2225, 0x20
9:      close   24

        pad_to  0x800F346C
ftPv_SpecialHi_800F346C:
        open    40
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 2
        bne     1f
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 1
        bne     8f
        lwz     %r0, 0x2200(%r31)
        stw     %r0, 0x2348(%r31)
        li      %r0, 22
        stw     %r0, 0x2354(%r31)
        b       8f
1:      cmpwi   %r0, 1
        bne     8f
        lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r0, 0x2200(%r31)
        stw     %r0, 0x2348(%r31)
        lwz     %r3, 0x2D4(%r31)
        lwz     %r0, 0x108(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f1, KCVT(%r2)
        lfd     %f0, 0x18(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1834(%r31)
        li      %r3, 4
        bl      TUL_Randi
        lwz     %r0, 0x2230(%r31)
        add     %r0, %r3, %r0
        li      %r4, 5
        divw    %r3, %r0, %r4
        mullw   %r3, %r3, %r4
        subf    %r3, %r3, %r0
        addi    %r0, %r3, 1
        stw     %r0, 0x2350(%r31)
        stw     %r0, 0x2230(%r31)
        li      %r3, 0
        stw     %r3, 0x2354(%r31)
        li      %r3, 1
        stw     %r3, 0x234C(%r31)
8:      li      %r0, 0
        stw     %r0, 0x2200(%r31)
        close   40

        pad_to  0x800F3570
ftPv_SpecialHi_800F3570:
        open    80
        lwz     %r3, 0x844(%r31)
        lwz     %r0, 0x848(%r31)
        stw     %r3, 0x2358(%r31)
        stw     %r0, 0x235C(%r31)
        lwz     %r0, 0x84C(%r31)
        stw     %r0, 0x2360(%r31)
        lfs     %f1, 0x2358(%r31)
        lfs     %f2, 0x235C(%r31)
        bl      atan2f
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x23C4(%r31)
        lfs     %f1, 0x2358(%r31)
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        lwz     %r3, 0x2D4(%r31)
        lfs     %f5, 0xB4(%r31)
        lfs     %f6, 0x100(%r3)
        lfs     %f7, 0xB0(%r31)
        fcmpo   %cr0, %f1, %f0
        lfs     %f8, K1(%r2)
        bgt     1f
        lfs     %f8, KM1(%r2)
1:      lfs     %f9, 0x235C(%r31)
        fmuls   %f3, %f9, %f6
        fmadds  %f3, %f3, %f8, %f7
        fadds   %f2, %f5, %f6
        fsubs   %f4, %f5, %f6
        fmr     %f1, %f7
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        addi    %r6, %r1, 0x14
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckAllRemap
        cmpwi   %r3, 0
        bne     2f
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4AFC
        lwz     %r0, 0(%r4)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x1C(%r1)
2:      lfs     %f1, 0x2358(%r31)
        lfs     %f0, K0(%r2)
        lfs     %f2, 0x14(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        fcmpo   %cr0, %f2, %f0
        blt     4f
        b       9f
3:      fcmpo   %cr0, %f2, %f0
        ble     9f
4:      lis     %r4, 0x803D
        addi    %r4, %r4, -0x4AFC
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2358(%r31)
        stw     %r6, 0x235C(%r31)
        stw     %r7, 0x2360(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x23C4(%r31)
        stfs    %f0, 0xE4(%r31)
        stfs    %f0, 0xEC(%r31)
9:      close   80

        pad_to  0x800F36DC
ftPv_SpecialHi_800F36DC:
        lwz     %r3, 0x2C(%r3)
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x4AFC
        lfs     %f0, K0(%r2)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2364(%r3)
        stw     %r6, 0x2368(%r3)
        stw     %r7, 0x236C(%r3)
        stw     %r5, 0x2394(%r3)
        stw     %r6, 0x2398(%r3)
        stw     %r7, 0x239C(%r3)
        stfs    %f0, 0x23C8(%r3)
        stfs    %f0, 0x23D8(%r3)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2370(%r3)
        stw     %r6, 0x2374(%r3)
        stw     %r7, 0x2378(%r3)
        stw     %r5, 0x23A0(%r3)
        stw     %r6, 0x23A4(%r3)
        stw     %r7, 0x23A8(%r3)
        stfs    %f0, 0x23CC(%r3)
        stfs    %f0, 0x23DC(%r3)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x237C(%r3)
        stw     %r6, 0x2380(%r3)
        stw     %r7, 0x2384(%r3)
        stw     %r5, 0x23AC(%r3)
        stw     %r6, 0x23B0(%r3)
        stw     %r7, 0x23B4(%r3)
        stfs    %f0, 0x23D0(%r3)
        stfs    %f0, 0x23E0(%r3)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2388(%r3)
        stw     %r6, 0x238C(%r3)
        stw     %r7, 0x2390(%r3)
        stw     %r5, 0x23B8(%r3)
        stw     %r6, 0x23BC(%r3)
        stw     %r7, 0x23C0(%r3)
        stfs    %f0, 0x23D4(%r3)
        stfs    %f0, 0x23E4(%r3)
        lwz     %r5, 0(%r4)
        lwz     %r6, 4(%r4)
        lwz     %r7, 8(%r4)
        stw     %r5, 0x2358(%r3)
        stw     %r6, 0x235C(%r3)
        stw     %r7, 0x2360(%r3)
        stfs    %f0, 0x23C4(%r3)
        blr

        pad_to  0x800F37EC
ftPv_SpecialHi_800F37EC:
        open    40
        lwz     %r5, 0x237C(%r31)
        lwz     %r6, 0x2380(%r31)
        lwz     %r7, 0x2384(%r31)
        stw     %r5, 0x2388(%r31)
        stw     %r6, 0x238C(%r31)
        stw     %r7, 0x2390(%r31)
        lwz     %r5, 0x23AC(%r31)
        lwz     %r6, 0x23B0(%r31)
        lwz     %r7, 0x23B4(%r31)
        stw     %r5, 0x23B8(%r31)
        stw     %r6, 0x23BC(%r31)
        stw     %r7, 0x23C0(%r31)
        lfs     %f0, 0x23D0(%r31)
        stfs    %f0, 0x23D4(%r31)
        lfs     %f0, 0x23E0(%r31)
        stfs    %f0, 0x23E4(%r31)
        lwz     %r5, 0x2370(%r31)
        lwz     %r6, 0x2374(%r31)
        lwz     %r7, 0x2378(%r31)
        stw     %r5, 0x237C(%r31)
        stw     %r6, 0x2380(%r31)
        stw     %r7, 0x2384(%r31)
        lwz     %r5, 0x23A0(%r31)
        lwz     %r6, 0x23A4(%r31)
        lwz     %r7, 0x23A8(%r31)
        stw     %r5, 0x23AC(%r31)
        stw     %r6, 0x23B0(%r31)
        stw     %r7, 0x23B4(%r31)
        lfs     %f0, 0x23CC(%r31)
        stfs    %f0, 0x23D0(%r31)
        lfs     %f0, 0x23DC(%r31)
        stfs    %f0, 0x23E0(%r31)
        lwz     %r5, 0x2364(%r31)
        lwz     %r6, 0x2368(%r31)
        lwz     %r7, 0x236C(%r31)
        stw     %r5, 0x2370(%r31)
        stw     %r6, 0x2374(%r31)
        stw     %r7, 0x2378(%r31)
        lwz     %r5, 0x2394(%r31)
        lwz     %r6, 0x2398(%r31)
        lwz     %r7, 0x239C(%r31)
        stw     %r5, 0x23A0(%r31)
        stw     %r6, 0x23A4(%r31)
        stw     %r7, 0x23A8(%r31)
        lfs     %f0, 0x23C8(%r31)
        stfs    %f0, 0x23CC(%r31)
        lfs     %f0, 0x23D8(%r31)
        stfs    %f0, 0x23DC(%r31)
        lwz     %r5, 0x2358(%r31)
        lwz     %r6, 0x235C(%r31)
        lwz     %r7, 0x2360(%r31)
        stw     %r5, 0x2364(%r31)
        stw     %r6, 0x2368(%r31)
        stw     %r7, 0x236C(%r31)
        lfs     %f0, 0x23C4(%r31)
        stfs    %f0, 0x23C8(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x239C(%r31)
        stfs    %f0, 0x2398(%r31)
        stfs    %f0, 0x2394(%r31)
        stfs    %f0, 0x23D8(%r31)
        lfs     %f1, 0x2394(%r31)
        lfs     %f2, 0x2364(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2394(%r31)
        lfs     %f1, 0x2398(%r31)
        lfs     %f2, 0x2368(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2398(%r31)
        lfs     %f1, 0x239C(%r31)
        lfs     %f2, 0x236C(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x239C(%r31)
        lfs     %f1, 0x23D8(%r31)
        lfs     %f2, 0x23C8(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x23D8(%r31)
        lfs     %f1, 0x2394(%r31)
        lfs     %f2, 0x2370(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2394(%r31)
        lfs     %f1, 0x2398(%r31)
        lfs     %f2, 0x2374(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2398(%r31)
        lfs     %f1, 0x239C(%r31)
        lfs     %f2, 0x2378(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x239C(%r31)
        lfs     %f1, 0x23D8(%r31)
        lfs     %f2, 0x23CC(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x23D8(%r31)
        lfs     %f1, 0x2394(%r31)
        lfs     %f2, 0x237C(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2394(%r31)
        lfs     %f1, 0x2398(%r31)
        lfs     %f2, 0x2380(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2398(%r31)
        lfs     %f1, 0x239C(%r31)
        lfs     %f2, 0x2384(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x239C(%r31)
        lfs     %f1, 0x23D8(%r31)
        lfs     %f2, 0x23D0(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x23D8(%r31)
        lfs     %f1, 0x2394(%r31)
        lfs     %f2, 0x2388(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2394(%r31)
        lfs     %f1, 0x2398(%r31)
        lfs     %f2, 0x238C(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x2398(%r31)
        lfs     %f1, 0x239C(%r31)
        lfs     %f2, 0x2390(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x239C(%r31)
        lfs     %f1, 0x23D8(%r31)
        lfs     %f2, 0x23D4(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x23D8(%r31)
        addi    %r3, %r31, 0x2394
        bl      lbVector_Normalize
        lfs     %f0, 0x23D8(%r31)
        lfs     %f1, K025(%r2)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x23D8(%r31)
        lfs     %f0, K1(%r2)
        stfs    %f0, 0x23E8(%r31)
        lwz     %r3, 0x2D4(%r31)
        li      %r5, 3
1:      slwi    %r6, %r5, 2
        add     %r6, %r6, %r31
        lfs     %f1, 0x23C8(%r6)
        fabs    %f3, %f1
        lfs     %f2, 0xF4(%r3)
        fcmpo   %cr0, %f3, %f2
        ble     7f
        mr      %r7, %r5
2:      slwi    %r8, %r7, 2
        add     %r8, %r8, %r31
        lfs     %f4, 0x23C8(%r8)
        fabs    %f5, %f4
        lfs     %f2, 0xF4(%r3)
        fcmpo   %cr0, %f2, %f5
        cror    2, 1, 2
        bne     3f
        lfs     %f0, K09(%r2)
        stfs    %f0, 0x23E8(%r31)
        b       9f
3:      lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     4f
        fcmpo   %cr0, %f4, %f0
        ble     6f
        b       5f
4:      fcmpo   %cr0, %f4, %f0
        bge     6f
5:      lfs     %f6, 0x23E8(%r31)
        lfs     %f7, K025(%r2)
        fsubs   %f6, %f6, %f7
        stfs    %f6, 0x23E8(%r31)
        fcmpo   %cr0, %f6, %f0
        bge     6f
        stfs    %f0, 0x23E8(%r31)
6:      addi    %r7, %r7, -1
        cmpwi   %r7, 0
        bge     2b
7:      addi    %r5, %r5, -1
        cmpwi   %r5, 1
        bge     1b
9:      close   40

        pad_to  0x800F3B28
ftPv_SpecialHi_800F3B28:
        open    40
        lfs     %f1, 0x23D8(%r31)
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        mr      %r3, %r31
        bl      ft_GetGroundFrictionMultiplier
        lwz     %r3, 0x2D4(%r31)
        lfs     %f2, 0x23D8(%r31)
        fabs    %f3, %f2
        lfs     %f4, 0xF4(%r3)
        fcmpo   %cr0, %f3, %f4
        bge     1f
        lfs     %f2, K0(%r2)
1:      lfs     %f4, 0xF8(%r3)
        fcmpo   %cr0, %f2, %f4
        ble     2f
        fmr     %f2, %f4
2:      fneg    %f5, %f4
        fcmpo   %cr0, %f2, %f5
        bge     3f
        fmr     %f2, %f5
3:      fabs    %f3, %f2
        lfs     %f4, KDEG(%r2)
        fcmpo   %cr0, %f3, %f4
        bge     20f
        lfs     %f6, 0xEC(%r31)
        lfs     %f7, 0x2398(%r31)
        lfs     %f8, 0x128(%r31)
        fmuls   %f7, %f7, %f8
        fmuls   %f7, %f1, %f7
        fabs    %f8, %f6
        fabs    %f9, %f7
        fcmpo   %cr0, %f8, %f9
        bge     4f
        fneg    %f10, %f6
        b       6f
4:      lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f6, %f0
        ble     5f
        fneg    %f10, %f7
        b       6f
5:      fmr     %f10, %f7
6:      lfs     %f11, K0(%r2)
        b       7f
20:     lfs     %f6, K1(%r2)
        fsubs   %f7, %f6, %f1
        fadds   %f7, %f6, %f7
        lfs     %f8, 0x2394(%r31)
        lfs     %f9, 0xFC(%r3)
        fmuls   %f8, %f8, %f9
        fmuls   %f11, %f7, %f8
        lfs     %f10, K0(%r2)
7:      lfs     %f0, 0x23E8(%r31)
        fadds   %f12, %f11, %f10
        fmuls   %f12, %f0, %f12
        stfs    %f12, 0xE4(%r31)
        lfs     %f6, 0xEC(%r31)
        fmuls   %f6, %f6, %f0
        stfs    %f6, 0xEC(%r31)
        lfs     %f4, 0x100(%r3)
        fneg    %f5, %f4
        lfs     %f6, 0xEC(%r31)
        fcmpo   %cr0, %f6, %f5
        bge     8f
        stfs    %f5, 0xEC(%r31)
        b       9f
8:      fcmpo   %cr0, %f6, %f4
        ble     9f
        stfs    %f4, 0xEC(%r31)
9:      lfs     %f6, 0xEC(%r31)
        lfs     %f7, 0xE4(%r31)
        fadds   %f8, %f6, %f7
        fcmpo   %cr0, %f8, %f5
        bge     10f
        fsubs   %f9, %f5, %f6
        stfs    %f9, 0xE4(%r31)
        b       11f
10:     fadds   %f8, %f6, %f7
        fcmpo   %cr0, %f8, %f4
        ble     11f
        fsubs   %f9, %f4, %f6
        stfs    %f9, 0xE4(%r31)
11:     lfs     %f6, 0x2394(%r31)
        lfs     %f7, 0x2398(%r31)
        lfs     %f8, 0xE4(%r31)
        lfs     %f9, 0xEC(%r31)
        fmuls   %f10, %f7, %f8
        stfs    %f10, 0x74(%r31)
        fneg    %f11, %f6
        fmuls   %f10, %f11, %f8
        stfs    %f10, 0x78(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x7C(%r31)
        fmuls   %f10, %f7, %f9
        stfs    %f10, 0x80(%r31)
        fmuls   %f10, %f11, %f9
        stfs    %f10, 0x84(%r31)
        stfs    %f0, 0x88(%r31)
        close   40

        pad_to  0x800F3D50
ftPv_SpecialLw_Enter:
        stone_enter 393
        pad_to  0x800F3E68
ftPv_SpecialAirLw_Enter:
        stone_enter 396
        pad_to  0x800F3F80
ftPv_SpecialLw1_Anim:
        start_anim 394
        pad_to  0x800F402C
ftPv_SpecialLw_Anim:
        enter   32
        stw     %r30, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221C(%r4)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x221C(%r4)
        looks
        lwz     %r30, 0x1C(%r1)
        leave   32
        pad_to  0x800F4074
ftPv_SpecialLwEnd_Anim:
        release_anim
        pad_to  0x800F412C
ftPv_SpecialAirLwStart_Anim:
        start_anim 397
        pad_to  0x800F41D8
ftPv_SpecialAirLw_Anim:
        enter   32
        stw     %r30, 0x1C(%r1)
        mr      %r30, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221C(%r4)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x221C(%r4)
        looks
        lwz     %r30, 0x1C(%r1)
        leave   32
        pad_to  0x800F4220
ftPv_SpecialAirLwEnd_Anim:
        release_anim
        pad_to  0x800F42D8
ftPv_SpecialLw1_IASA:
        blr
ftPv_SpecialLw_IASA:
        hold_input 395, 1
        pad_to  0x800F43FC
ftPv_SpecialLwEnd_IASA:
        blr
ftPv_SpecialAirLwStart_IASA:
        blr
ftPv_SpecialAirLw_IASA:
        hold_input 398, 0
        pad_to  0x800F4518
ftPv_SpecialAirLwEnd_IASA:
        blr
ftPv_SpecialLw1_Phys:
        call_one ft_80084FA8
        pad_to  0x800F453C
ftPv_SpecialLw_Phys:
        enter   24
        stw     %r30, 0x14(%r1)
        mr      %r30, %r3
        bl      ft_80084FA8
        lwz     %r3, 0x2C(%r30)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x84(%r3)
        mr      %r3, %r30
        bl      ftPv_SpecialHi_800F3B28
        lwz     %r30, 0x14(%r1)
        leave   24
        pad_to  0x800F4584
ftPv_SpecialLwEnd_Phys:
        call_one ft_80085134
        pad_to  0x800F45A4
ftPv_SpecialAirLwStart_Phys:
        call_one ft_80085134
        pad_to  0x800F45C4
ftPv_SpecialAirLw_Phys:
        enter   32
        stw     %r30, 0x1C(%r1)
        mr      %r30, %r3
        bl      ft_80085134
        lwz     %r3, 0x2C(%r30)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f0, 0x104(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x84(%r3)
        lwz     %r30, 0x1C(%r1)
        leave   32
        pad_to  0x800F4608
ftPv_SpecialAirLwEnd_Phys:
        call_one ft_80085134
        pad_to  0x800F4628
ftPv_SpecialLw1_Coll:
        ground_coll 396, 0x0C4C, 0x5092, 1
        pad_to  0x800F4800
ftPv_SpecialLw_Coll:
        ground_coll 397, 0x0C4C, 0x1092, 0
        pad_to  0x800F49E4
ftPv_SpecialLwEnd_Coll:
        release_coll
        pad_to  0x800F4B3C
ftPv_SpecialAirLwStart_Coll:
        air_coll 393, 1
        pad_to  0x800F4E78
ftPv_SpecialAirLw_Coll:
        air_coll 394, 0
        pad_to  0x800F51C0
ftPv_SpecialAirLwEnd_Coll:
        release_coll
        pad_to  0x800F5318
ftPv_SpecialAirLw_800F5318:
        open    24
        li      %r4, 1
        bl      ftCommon_8007F5CC
        bit_on  0x221E, 0x08
        bit_on  0x2225, 0x20
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x1834(%r31)
        bit_off 0x221C, 28
        upright
        mr      %r3, %r30
        bl      efLib_DestroyAll
        close   24
