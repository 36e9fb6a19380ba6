# Zorvik's kind hooks and neutral special at their guest addresses, written
# from their steps: the loaders' copies and item kinds, the part resets, the
# held-item hooks on model-part group 0, the refresh that scales the six
# collision sizes, the knockback pair, and the neutral states with their
# projectile, sounds, ends and ground/air switches. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftZv_Init_OnLoadForZoffi, ftZv_Init_OnLoad, ftZv_Init_OnDeath, ftZv_Init_OnItemPickup
        .globl  ftZv_Init_OnItemInvisible, ftZv_Init_OnItemVisible, ftZv_Init_OnItemDrop
        .globl  ftZv_Init_UnkMotionStates1, ftZv_Init_UnkMotionStates2, ftZv_Init_LoadSpecialAttrs
        .globl  ftZv_Init_OnKnockbackEnter, ftZv_Init_OnKnockbackExit
        .globl  ftZv_SpecialN_Enter, ftZv_SpecialAirN_Enter, ftZv_SpecialN_Anim, ftZv_SpecialAirN_Anim
        .globl  ftZv_SpecialN_IASA, ftZv_SpecialAirN_IASA, ftZv_SpecialN_Phys, ftZv_SpecialAirN_Phys
        .globl  ftZv_SpecialN_Coll, ftZv_SpecialAirN_Coll
        .text
        .set    BASE, 0x801243AC
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .set    THREE, -0x5FF8
        .include "sub24d_guest.inc"

        # copies 0xF8 bytes from r4 to r5
        .macro  copy_block
        li      %r0, 62
        mtctr   %r0
        addi    %r4, %r4, -4
        addi    %r6, %r5, -4
1:      lwzu    %r7, 4(%r4)
        stwu    %r7, 4(%r6)
        bdnz    1b
        .endm

        # \callee(GObj, \r4a, \r5a) then \callee2(GObj, \r4b, \r5b)
        .macro  two_calls callee, r4a, r5a, callee2, r4b, r5b
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        li      %r4, \r4a
        li      %r5, \r5a
        bl      \callee
        mr      %r3, %r31
        li      %r4, \r4b
        li      %r5, \r5b
        bl      \callee2
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        # unless itIsHeavy(held item): \callee(GObj, 0)
        .macro  light callee
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      \callee
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        # ftAnim_800704F0(GObj, 1, \value) then (GObj, 0, \value)
        .macro  blend value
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

        # a fresh start of state \state, the command variables cleared
        .macro  neutral_enter state
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, \state
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x220C(%r4)
        stw     %r0, 0x2208(%r4)
        stw     %r0, 0x2204(%r4)
        stw     %r0, 0x2200(%r4)
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # the throw: r30 = GObj, r31 = fp, r29 = attr; spawn offsets at
        # attr+\fwd and attr+\up; the vector at sp+0x14
        .macro  throw fwd, up
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 1
        bne     10f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r0, 0x2204(%r31)
        cmplwi  %r0, 0
        bne     10f
        li      %r0, 1
        stw     %r0, 0x2204(%r31)
        lfs     %f0, \fwd(%r29)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x38(%r31)
        lfs     %f3, 0xB0(%r31)
        fmadds  %f0, %f2, %f0, %f3
        stfs    %f0, 0x14(%r1)
        lfs     %f0, \up(%r29)
        lfs     %f2, 0x38(%r31)
        lfs     %f3, 0xB4(%r31)
        fmadds  %f0, %f0, %f2, %f3
        stfs    %f0, 0x18(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        lwz     %r5, 0x14(%r29)
        lfs     %f1, 0x2C(%r31)
        bl      itZorvikThunderJolt_Spawn
        mr      %r3, %r30
        bl      ftLib_GetKind
        cmpwi   %r3, 23
        bne     11f
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0x82B3
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        b       10f
11:     cmpwi   %r3, 12
        bne     10f
        mr      %r3, %r31
        lis     %r4, 3
        ori     %r4, %r4, 0xA9CC
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
10:     mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        .endm

        # the twin of the other situation at the current frame
        .macro  switch_to state
        mr      %r3, %r31
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5082
        li      %r6, 0
        lwz     %r7, 0x2C(%r31)
        lfs     %f1, 0x894(%r7)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        .macro  only callee
        enter   8
        bl      \callee
        leave   8
        .endm

start:
ftZv_Init_OnLoadForZoffi:
        lwz     %r6, 0x10C(%r3)
        lwz     %r5, 0x2D8(%r3)
        lwz     %r4, 4(%r6)
        copy_block
        stw     %r5, 0x2D4(%r3)
        blr

        pad_to  0x801243E4
ftZv_Init_OnLoad:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x10C(%r31)
        lwz     %r30, 0x48(%r3)
        lwz     %r5, 0x2D8(%r31)
        lwz     %r4, 4(%r3)
        copy_block
        stw     %r5, 0x2D4(%r31)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0(%r30)
        lwz     %r4, 0xDC(%r29)
        bl      it_8026B3F8
        lwz     %r3, 4(%r30)
        lwz     %r4, 0x14(%r29)
        bl      it_8026B3F8
        lwz     %r3, 8(%r30)
        lwz     %r4, 0x18(%r29)
        bl      it_8026B3F8
        lwz     %r29, 20(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80124474
ftZv_Init_OnDeath:
        two_calls ftParts_80074A4C, 0, 0, ftParts_80074A4C, 1, 0

        pad_to  0x801244B8
ftZv_Init_OnItemPickup:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        lwz     %r29, 0x2C(%r3)
        lwz     %r3, 0x1974(%r29)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x1974(%r29)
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
        li      %r4, 0
        li      %r5, 1
        bl      ftAnim_80070FB4
        b       5f
2:      mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        bl      ftAnim_80070FB4
        b       5f
3:      mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      ftAnim_80070FB4
        b       5f
4:      mr      %r3, %r30
        li      %r4, 0
        li      %r5, 3
        bl      ftAnim_80070FB4
5:      cmpwi   %r31, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 0
        bl      ftAnim_80070C48
9:      lwz     %r29, 28(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x80124598
ftZv_Init_OnItemInvisible:
        light   ftAnim_80070CC4

        pad_to  0x801245E0
ftZv_Init_OnItemVisible:
        light   ftAnim_80070C48

        pad_to  0x80124628
ftZv_Init_OnItemDrop:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r4, 0
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmpwi   %r30, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftAnim_80070CC4
1:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8012467C
ftZv_Init_UnkMotionStates1:
        two_calls ftParts_80074A4C, 1, -1, ftParts_80074B0C, 1, 0

        pad_to  0x801246C0
ftZv_Init_UnkMotionStates2:
        two_calls ftParts_80074A4C, 1, 0, ftParts_80074B0C, 1, 0

        pad_to  0x80124704
ftZv_Init_LoadSpecialAttrs:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10C(%r3)
        lwz     %r5, 0x2D4(%r3)
        lwz     %r4, 4(%r4)
        copy_block
        lfs     %f0, 0x38(%r3)
        lfs     %f1, ONE(%r2)
        fcmpu   %cr0, %f0, %f1
        beqlr
        .irp    at, 0xE0, 0xE4, 0xE8, 0xEC, 0xF0, 0xF4
        lfs     %f1, \at(%r5)
        lfs     %f0, 0x38(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, \at(%r5)
        .endr
        blr

        pad_to  0x801247A8
ftZv_Init_OnKnockbackEnter:
        blend   THREE

        pad_to  0x801247EC
ftZv_Init_OnKnockbackExit:
        blend   ZERO

        pad_to  0x80124830
ftZv_SpecialN_Enter:
        neutral_enter 341

        pad_to  0x8012489C
ftZv_SpecialAirN_Enter:
        neutral_enter 342

        pad_to  0x80124908
ftZv_SpecialN_Anim:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        throw   0x00, 0x04
        bne     1f
        mr      %r3, %r30
        bl      ft_8008A2BC
1:      lwz     %r29, 12(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x80124A20
ftZv_SpecialAirN_Anim:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        throw   0x08, 0x0C
        bne     1f
        lfs     %f1, 0x10(%r29)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
        b       1f
2:      mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        lfs     %f1, ONE(%r2)
        lfs     %f2, 0x10(%r29)
        bl      ftCo_80096900
1:      lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x80124B6C
ftZv_SpecialN_IASA:
        blr
ftZv_SpecialAirN_IASA:
        blr
ftZv_SpecialN_Phys:
        only    ft_80084F3C
ftZv_SpecialAirN_Phys:
        only    ft_80084DB0

        pad_to  0x80124BB4
ftZv_SpecialN_Coll:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 0x2C(%r31)
        bl      ftCommon_8007D5D4
        switch_to 342
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80124C20
ftZv_SpecialAirN_Coll:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80081D0C
        cmpwi   %r3, 1
        bne     1f
        lwz     %r3, 0x2C(%r31)
        bl      ftCommon_8007D7FC
        lwz     %r4, 0x2C(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r4)
        switch_to 341
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80124C90
