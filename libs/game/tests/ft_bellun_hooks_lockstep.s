# Bellun's kind hooks, neutral special and cape functions at their guest
# addresses, written from their steps: the spawn reset, the loaders, the
# held-item and knockback hooks, the menu fighter's hook, the variant draw,
# the neutral special's states and projectile spawn, and the cape's making,
# hitlag and removal. Callees are host stand-ins; the constants lie in the
# small data where the tests put them.
        .globl  ftBl_Init_OnDeath, ftBl_Init_OnLoadForFerrund, ftBl_Init_OnLoad, ftBl_Init_OnTakeDamage
        .globl  ftBl_Init_OnItemPickup, ftBl_Init_OnItemInvisible, ftBl_Init_OnItemVisible, ftBl_Init_OnItemDrop
        .globl  ftBl_Init_LoadSpecialAttrs, ftBl_Init_OnKnockbackEnter, ftBl_Init_OnKnockbackExit
        .globl  ftBl_Init_GetMotionFileString, ftBl_Init_UnkDemoCallbacks0, ftBl_SpecialN_VitaminRandom, ftBl_SpecialN_Enter, ftBl_SpecialN_Anim
        .globl  ftBl_SpecialN_IASA, ftBl_SpecialN_Phys, ftBl_SpecialN_Coll, ftBl_SpecialN_ItemFireSpawn
        .globl  ftBl_SpecialAirN_Enter, ftBl_SpecialAirN_Anim, ftBl_SpecialAirN_IASA, ftBl_SpecialAirN_Phys
        .globl  ftBl_SpecialAirN_Coll, ftBl_SpecialN_GroundToAir, ftBl_SpecialAirN_AirToGround
        .globl  ftBl_SpecialS_CreateCape, ftBl_SpecialS_Reset, ftBl_SpecialS_RemoveCape, ftBl_SpecialS_EnterHitlag
        .globl  ftBl_SpecialS_ExitHitlag, ftBl_SpecialS_CheckItemCapeRemove
        .text
        .set    BASE, 0x800E08CC
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    THREE, -0x5FF8
        .include "sub24d_guest.inc"

        .macro  store_addr off, hi, lo
        lis     %r0, \hi
        ori     %r0, %r0, \lo
        stw     %r0, \off(%r31)
        .endm

        # copies 0x84 bytes from r4 to r5
        .macro  copy_block
        li      %r0, 33
        mtctr   %r0
        addi    %r4, %r4, -4
        addi    %r6, %r5, -4
1:      lwzu    %r7, 4(%r4)
        stwu    %r7, 4(%r6)
        bdnz    1b
        .endm

        # the draw of a variant with the candidate list at sp+\list; r31 =
        # fighter; the variant in r3
        .macro  draw list
        li      %r6, 0
        li      %r5, 0
        addi    %r7, %r1, \list
1:      lwz     %r0, 0x222C(%r31)
        cmpw    %r6, %r0
        beq     2f
        lwz     %r0, 0x2230(%r31)
        cmpw    %r6, %r0
        beq     2f
        slwi    %r8, %r5, 2
        stwx    %r6, %r7, %r8
        addi    %r5, %r5, 1
2:      addi    %r6, %r6, 1
        cmpwi   %r6, 9
        blt     1b
        mr      %r3, %r5
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addi    %r4, %r1, \list
        lwzx    %r3, %r4, %r0
        lwz     %r0, 0x222C(%r31)
        stw     %r0, 0x2230(%r31)
        stw     %r3, 0x222C(%r31)
        .endm

        # r3 = GObj: Fighter_ChangeMotionState(r3, \state, \flags, f1, 1.0, 0.0, 0)
        .macro  change state, flags
        li      %r4, \state
        li      %r5, \flags
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # when \test(GObj) is \when zero, \then(GObj)
        .macro  when_zero test, then, size
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \then
1:      lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm
        .macro  when_nonzero test, then, size
        enter   \size
        stw     %r31, \size - 4(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      \then
1:      lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        .macro  forward to
        enter   8
        bl      \to
        leave   8
        .endm

        .macro  when_signalled to
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      \to
1:      leave   8
        .endm

        .macro  neutral_entry state
        enter   0x18
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2210(%r31)
        lfs     %f1, ZERO(%r2)
        change  \state, 0
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        store_addr 0x21BC, 0x800E, 0x0EE0
        lwz     %r30, 0x10(%r1)
        lwz     %r31, 0x14(%r1)
        leave   0x18
        .endm

        .macro  neutral_switch state, common
        enter   0x18
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \common
        mr      %r3, %r30
        lfs     %f1, 0x894(%r31)
        change  \state, 0x5000
        store_addr 0x21BC, 0x800E, 0x0EE0
        lwz     %r30, 0x10(%r1)
        lwz     %r31, 0x14(%r1)
        leave   0x18
        .endm

start:
ftBl_Init_OnDeath:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        li      %r0, 9
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x2230(%r31)
        li      %r0, 0
        stw     %r0, 0x2234(%r31)
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x223C(%r31)
        stw     %r0, 0x2240(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800E0920
ftBl_Init_OnLoadForFerrund:
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D8(%r3)
        copy_block
        lwz     %r5, 0x2D8(%r3)
        stw     %r5, 0x2D4(%r3)
        blr

        pad_to  0x800E0960
ftBl_Init_OnLoad:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x10C(%r31)
        lwz     %r30, 0x48(%r4)
        lbz     %r0, 0x2224(%r31)
        ori     %r0, %r0, 1
        stb     %r0, 0x2224(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D8(%r31)
        copy_block
        lwz     %r5, 0x2D8(%r31)
        stw     %r5, 0x2D4(%r31)
        lwz     %r3, 0(%r30)
        li      %r4, 48
        bl      it_8026B3F8
        lwz     %r3, 8(%r30)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r4, 0x14(%r4)
        bl      it_8026B3F8
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800E0A00
ftBl_Init_OnTakeDamage:
        forward ftBl_SpecialS_RemoveCape

        pad_to  0x800E0A20
ftBl_Init_OnItemPickup:
        enter   40
        stmw    %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1974(%r31)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x1974(%r31)
        bl      itGetHoldKind
        cmpwi   %r3, 1
        beq     1f
        cmpwi   %r3, 2
        beq     2f
        cmpwi   %r3, 3
        beq     3f
        cmpwi   %r3, 4
        beq     4f
        b       5f
1:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 1
        bl      ftAnim_80070FB4
        b       5f
2:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftAnim_80070FB4
        b       5f
3:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      ftAnim_80070FB4
        b       5f
4:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 3
        bl      ftAnim_80070FB4
5:      cmpwi   %r29, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070C48
9:      lmw     %r29, 28(%r1)
        leave   40

        .macro  light to
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      \to
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x800E0B00
ftBl_Init_OnItemInvisible:
        light   ftAnim_80070CC4

        pad_to  0x800E0B48
ftBl_Init_OnItemVisible:
        light   ftAnim_80070C48

        pad_to  0x800E0B90
ftBl_Init_OnItemDrop:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        li      %r4, 1
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmpwi   %r31, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lmw     %r30, 16(%r1)
        leave   24

        pad_to  0x800E0BE4
ftBl_Init_LoadSpecialAttrs:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r4, 4(%r4)
        lwz     %r5, 0x2D4(%r3)
        copy_block
        blr

        .macro  knockback value
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, 1
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, \value(%r2)
        bl      ftAnim_800704F0
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x800E0C24
ftBl_Init_OnKnockbackEnter:
        knockback THREE

        pad_to  0x800E0C68
ftBl_Init_OnKnockbackExit:
        knockback ZERO

        pad_to  0x800E0CAC
ftBl_Init_UnkDemoCallbacks0:
        cmpwi   %r3, 9
        bne     1f
        li      %r0, 14
        b       2f
1:      cmpwi   %r3, 10
        bnelr
        li      %r0, 15
2:      stw     %r0, 0(%r5)
        stw     %r0, 0(%r4)
        blr

        # the table's address as the guest code forms it (the tests put the
        # two file names' words there)
        pad_to  0x800E0CE0
ftBl_Init_GetMotionFileString:
        cmpwi   %r3, 9
        bne     1f
        li      %r0, 14
        b       2f
1:      li      %r0, 15
2:      lis     %r4, 0x8040
        addi    %r4, %r4, 0x1230
        slwi    %r0, %r0, 2
        add     %r4, %r4, %r0
        lwz     %r3, -0x38(%r4)
        blr

        pad_to  0x800E0D1C
ftBl_SpecialN_VitaminRandom:
        enter   0x40
        stw     %r31, 0x3C(%r1)
        lwz     %r31, 0x2C(%r3)
        draw    0x14
        lwz     %r31, 0x3C(%r1)
        leave   0x40

        pad_to  0x800E0DA8
ftBl_SpecialN_Enter:
        neutral_entry 343

        pad_to  0x800E0E18
ftBl_SpecialN_Anim:
        when_zero ftAnim_IsFramesRemaining, ft_8008A2BC, 0x18

        pad_to  0x800E0E54
ftBl_SpecialN_IASA:
        when_signalled ftCo_Wait_IASA

        pad_to  0x800E0E84
ftBl_SpecialN_Phys:
        forward ft_80084F3C

        pad_to  0x800E0EA4
ftBl_SpecialN_Coll:
        when_zero ft_80082708, ftBl_SpecialN_GroundToAir, 0x18

        pad_to  0x800E0EE0
ftBl_SpecialN_ItemFireSpawn:
        enter   0x60
        stmw    %r30, 0x58(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r4, %r0, 0, 24, 24
        beq     9f
        rlwinm  %r0, %r0, 0, 25, 23
        stb     %r0, 0x2210(%r31)
        mr      %r3, %r31
        li      %r4, 23
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 0
        beq     5f
        draw    0x18
        mr      %r5, %r3
        mr      %r3, %r30
        addi    %r4, %r1, 0x44
        li      %r6, 49
        lfs     %f1, 0x2C(%r31)
        bl      itFerrundPill_Spawn
        b       9f
5:      mr      %r3, %r30
        addi    %r4, %r1, 0x44
        li      %r5, 48
        lfs     %f1, 0x2C(%r31)
        bl      it_8029B6F8
        mr      %r3, %r31
        li      %r4, 23
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r5, %r4, %r0
        li      %r3, 1146
        mr      %r4, %r30
        addi    %r6, %r31, 0x2C
        crclr   6
        bl      efSync_Spawn
9:      lmw     %r30, 0x58(%r1)
        leave   0x60

        pad_to  0x800E1040
ftBl_SpecialAirN_Enter:
        neutral_entry 344

        pad_to  0x800E10B0
ftBl_SpecialAirN_Anim:
        when_zero ftAnim_IsFramesRemaining, ftCo_Fall_Enter, 0x18

        pad_to  0x800E10EC
ftBl_SpecialAirN_IASA:
        when_signalled ftCo_Fall_IASA_Inner

        pad_to  0x800E111C
ftBl_SpecialAirN_Phys:
        forward ft_80084DB0

        pad_to  0x800E113C
ftBl_SpecialAirN_Coll:
        when_nonzero ft_80081D0C, ftBl_SpecialAirN_AirToGround, 0x18

        pad_to  0x800E1178
ftBl_SpecialN_GroundToAir:
        neutral_switch 344, ftCommon_8007D5D4

        pad_to  0x800E11E0
ftBl_SpecialAirN_AirToGround:
        neutral_switch 343, ftCommon_8007D7FC

        # the cape's callbacks while the cape exists, and the hitlag pair
        .macro  install
        lwz     %r0, 0x223C(%r31)
        cmpwi   %r0, 0
        beq     1f
        store_addr 0x21E4, 0x800E, 0x0A00
        stw     %r0, 0x21DC(%r31)
1:      store_addr 0x21D4, 0x800E, 0x13C8
        store_addr 0x21D8, 0x800E, 0x13F8
        .endm

        pad_to  0x800E1248
ftBl_SpecialS_CreateCape:
        enter   48
        stmw    %r29, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        bne     9f
        li      %r0, 1
        stw     %r0, 0x2208(%r31)
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 49
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lwz     %r6, 0x14(%r29)
        lfs     %f1, 0x2C(%r31)
        bl      it_802B2560
        stw     %r3, 0x223C(%r31)
        lwz     %r0, 0x223C(%r31)
        stw     %r0, 0x1984(%r31)
        install
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
9:      lmw     %r29, 36(%r1)
        leave   48

        pad_to  0x800E132C
ftBl_SpecialS_Reset:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftBl_SpecialS_ExitHitlag
        li      %r0, 0
        stw     %r0, 0x223C(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800E1368
ftBl_SpecialS_RemoveCape:
        enter   32
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x223C(%r31)
        cmpwi   %r3, 0
        beq     1f
        bl      it_802B2674
        mr      %r3, %r30
        bl      ftBl_SpecialS_ExitHitlag
        li      %r0, 0
        stw     %r0, 0x223C(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
1:      lmw     %r30, 24(%r1)
        leave   32

        .macro  follow to
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x223C(%r4)
        cmpwi   %r3, 0
        beq     1f
        bl      \to
1:      leave   8
        .endm

        pad_to  0x800E13C8
ftBl_SpecialS_EnterHitlag:
        follow  it_802B26C0

        pad_to  0x800E13F8
ftBl_SpecialS_ExitHitlag:
        follow  it_802B26E0

        pad_to  0x800E1428
ftBl_SpecialS_CheckItemCapeRemove:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x10(%r4)
        addi    %r5, %r5, -345
        cmplwi  %r5, 1
        li      %r3, 0
        blelr
        li      %r3, 1
        blr
