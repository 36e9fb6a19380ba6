# Zorvik's down special at its guest addresses, written from its steps: the
# thunder item's services, the strike test, the bolt spawn, the entries,
# the situation changes, the start, waiting, struck and end states. Callees
# are host stand-ins; the constants lie in the small data where the tests
# put them.
        .globl  ftZv_SpecialLw_CheckProperty, ftZv_SpecialLw_80127608, ftZv_SpecialLw_SetState_Unk0
        .globl  ftZv_SpecialLw_8012765C, ftZv_SpecialLw_SetState_Unk1, ftZv_SpecialLw_SpawnEffect
        .globl  ftZv_SpecialLw_Enter, ftZv_SpecialAirLw_Enter, ftZv_SpecialLw_ChangeMotion_Unk00
        .globl  ftZv_SpecialLw_ChangeMotion_Unk01, ftZv_SpecialLw_ChangeMotion_Unk02, ftZv_SpecialLw_ChangeMotion_Unk03
        .globl  ftZv_SpecialLw_ChangeMotion_Unk04, ftZv_SpecialLw_ChangeMotion_Unk05, ftZv_SpecialLw_ChangeMotion_Unk06
        .globl  ftZv_SpecialLw_ChangeMotion_Unk07, ftZv_SpecialLwStart_Anim, ftZv_SpecialAirLwStart_Anim
        .globl  ftZv_SpecialLwLoop0_Anim, ftZv_SpecialAirLwLoop0_Anim, ftZv_SpecialLwLoop1_Anim
        .globl  ftZv_SpecialAirLwLoop1_Anim, ftZv_SpecialLwEnd_Anim, ftZv_SpecialAirLwEnd_Anim
        .globl  ftZv_SpecialLwStart_Phys, ftZv_SpecialAirLwStart_Phys, ftZv_SpecialLwLoop0_Phys
        .globl  ftZv_SpecialAirLwLoop0_Phys, ftZv_SpecialLwLoop1_Phys, ftZv_SpecialAirLwLoop1_Phys
        .globl  ftZv_SpecialLwEnd_Phys, ftZv_SpecialAirLwEnd_Phys, ftZv_SpecialLwStart_Coll
        .globl  ftZv_SpecialAirLwStart_Coll, ftZv_SpecialLwLoop0_Coll, ftZv_SpecialAirLwLoop0_Coll
        .globl  ftZv_SpecialLwLoop1_Coll, ftZv_SpecialAirLwLoop1_Coll, ftZv_SpecialLwEnd_Coll, ftZv_SpecialAirLwEnd_Coll
        .text
        .set    BASE, 0x801275CC
        .set    ZERO, -0x6000
        .set    ONE, -0x5FFC
        .include "sub24d_guest.inc"

        .macro  hook off, hi, lo, base
        lis     %r0, \hi
        ori     %r0, %r0, \lo
        stw     %r0, \off(\base)
        .endm

        # r3 = GObj: Fighter_ChangeMotionState(\state, \flags, 0.0, 1.0, 0.0)
        .macro  fresh state, flags
        li      %r4, \state
        li      %r5, \flags
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        .macro  phase value
        lwz     %r4, 0x2C(%r3)
        li      %r0, \value
        stw     %r0, 0x2344(%r4)
        blr
        .endm

        .macro  lw_enter state
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2200(%r5)
        stw     %r0, 0x2210(%r5)
        li      %r4, 1
        stw     %r4, 0x2344(%r5)
        stw     %r0, 0x2340(%r5)
        fresh   \state, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        # the other situation at the current frame; \hooks: the waiting
        # loop's two slots; \clamp: the air drift clamp
        .macro  situation move, state, lo, hooks, clamp
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      \move
        mr      %r3, %r31
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, \lo
        li      %r6, 0
        lwz     %r7, 0x2C(%r31)
        lfs     %f1, 0x894(%r7)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .if     \hooks
        lwz     %r4, 0x2C(%r31)
        hook    0x21DC, 0x8012, 0x779C, %r4
        hook    0x21BC, 0x8012, 0x77AC, %r4
        .endif
        .if     \clamp
        lwz     %r3, 0x2C(%r31)
        bl      ftCommon_ClampAirDrift
        .endif
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  start_anim state
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        fresh   \state, 0x800
        lwz     %r4, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x2210(%r4)
        hook    0x21DC, 0x8012, 0x779C, %r4
        hook    0x21BC, 0x8012, 0x77AC, %r4
1:      lwz     %r31, 36(%r1)
        leave   40
        .endm

        .macro  loop0 finish, struck, air, size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .if     \air
        stw     %r29, \size - 12(%r1)
        lwz     %r29, 0x2D4(%r31)
        .endif
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 3
        beq     1f
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     2f
1:      li      %r0, 0
        stw     %r0, 0x21DC(%r31)
        mr      %r3, %r30
        fresh   \finish, 0
        b       3f
2:      mr      %r3, %r30
        bl      ftZv_SpecialLw_8012765C
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r30
        fresh   \struck, 0
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x21DC(%r31)
        .if     \air
        lfs     %f0, 0xB4(%r29)
        stfs    %f0, 0x84(%r31)
        .endif
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 0
        li      %r6, 1216
        lwz     %r7, 0x5E8(%r31)
        lwz     %r7, 0(%r7)
        crclr   6
        bl      efAsync_Spawn
3:      .if     \air
        lwz     %r29, \size - 12(%r1)
        .endif
        lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        .macro  loop1 finish
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x21DC(%r4)
        fresh   \finish, 0
1:      leave   8
        .endm

        .macro  at_end callee
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \callee
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  only callee
        enter   8
        bl      \callee
        leave   8
        .endm

        # a collision driver with the situation change as its callback
        .macro  coll driver, hi, lo
        enter   8
        lis     %r4, \hi
        ori     %r4, %r4, \lo
        bl      \driver
        leave   8
        .endm

start:
ftZv_SpecialLw_CheckProperty:
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2071(%r4)
        srwi    %r0, %r0, 4
        cmpwi   %r0, 0
        beq     1f
        cmpwi   %r0, 3
        beq     1f
        cmpwi   %r0, 14
        bge     1f
        li      %r3, 1
        blr
1:      li      %r3, 0
        blr

        pad_to  0x80127608
ftZv_SpecialLw_80127608:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r3, 2
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 11
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8012764C
ftZv_SpecialLw_SetState_Unk0:
        phase   3

        pad_to  0x8012765C
ftZv_SpecialLw_8012765C:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r3, 0
        beq     8f
        cmpwi   %r0, 0
        beq     8f
        addi    %r4, %r1, 0x14
        bl      it_802B1FE8
        lfs     %f1, 0xB0(%r31)
        lfs     %f0, 0x14(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f2, 0xC4(%r30)
        fcmpo   %cr0, %f2, %f0
        bge     2f
        fneg    %f2, %f2
2:      fcmpo   %cr0, %f1, %f2
        bge     8f
        lfs     %f2, 0xBC(%r30)
        fcmpo   %cr0, %f2, %f0
        bge     3f
        fneg    %f2, %f2
3:      lfs     %f1, 0xB4(%r31)
        fadds   %f1, %f1, %f2
        lfs     %f3, 0x18(%r1)
        fsubs   %f1, %f1, %f3
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      lfs     %f2, 0xC8(%r30)
        fcmpo   %cr0, %f1, %f2
        bge     8f
        lwz     %r3, 0x2340(%r31)
        cmplwi  %r3, 0
        beq     8f
        bl      it_802B1DEC
        cmpwi   %r3, 0
        bne     8f
        lwz     %r3, 0x2340(%r31)
        bl      it_802B1FC8
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x8012779C
ftZv_SpecialLw_SetState_Unk1:
        phase   0

        pad_to  0x801277AC
ftZv_SpecialLw_SpawnEffect:
        enter   80
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lbz     %r0, 0x2210(%r31)
        andi.   %r3, %r0, 0x80
        beq     9f
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x2210(%r31)
        lwz     %r0, 0x2340(%r31)
        cmplwi  %r0, 0
        bne     9f
        lwz     %r3, 0xB0(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r3, 0x2C(%r1)
        stw     %r0, 0x30(%r1)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 0x34(%r1)
        lfs     %f1, 0x30(%r1)
        lfs     %f0, 0xD0(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x30(%r1)
        lwz     %r3, 0x2C(%r1)
        lwz     %r0, 0x30(%r1)
        stw     %r3, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x28(%r1)
        lfs     %f1, 0x24(%r1)
        lfs     %f0, 0xCC(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x24(%r1)
        li      %r3, 1219
        mr      %r4, %r29
        addi    %r5, %r1, 0x20
        crclr   6
        bl      efSync_Spawn
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0xC0(%r30)
        stfs    %f0, 0x18(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x2C
        addi    %r5, %r1, 0x14
        lwz     %r6, 0xD4(%r30)
        lwz     %r7, 0xD8(%r30)
        lwz     %r8, 0xDC(%r30)
        bl      it_802B1DF8
        stw     %r3, 0x2340(%r31)
9:      lwz     %r29, 68(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r31, 76(%r1)
        leave   80

        pad_to  0x801278BC
ftZv_SpecialLw_Enter:
        lw_enter 359
        pad_to  0x80127924
ftZv_SpecialAirLw_Enter:
        lw_enter 363
        pad_to  0x8012798C
ftZv_SpecialLw_ChangeMotion_Unk00:
        situation ftCommon_8007D7FC, 359, 0x5086, 0, 0
        pad_to  0x801279EC
ftZv_SpecialLw_ChangeMotion_Unk01:
        situation ftCommon_8007D5D4, 363, 0x5086, 0, 1
        pad_to  0x80127A54
ftZv_SpecialLw_ChangeMotion_Unk02:
        situation ftCommon_8007D7FC, 360, 0x588E, 1, 0
        pad_to  0x80127ACC
ftZv_SpecialLw_ChangeMotion_Unk03:
        situation ftCommon_8007D5D4, 364, 0x588E, 1, 1
        pad_to  0x80127B4C
ftZv_SpecialLw_ChangeMotion_Unk04:
        situation ftCommon_8007D7FC, 361, 0x508E, 0, 0
        pad_to  0x80127BAC
ftZv_SpecialLw_ChangeMotion_Unk05:
        situation ftCommon_8007D5D4, 365, 0x508E, 0, 1
        pad_to  0x80127C14
ftZv_SpecialLw_ChangeMotion_Unk06:
        situation ftCommon_8007D7FC, 362, 0x5086, 0, 0
        pad_to  0x80127C74
ftZv_SpecialLw_ChangeMotion_Unk07:
        situation ftCommon_8007D5D4, 366, 0x5086, 0, 1
        pad_to  0x80127CDC
ftZv_SpecialLwStart_Anim:
        start_anim 360
        pad_to  0x80127D60
ftZv_SpecialAirLwStart_Anim:
        start_anim 364
        pad_to  0x80127DE4
ftZv_SpecialLwLoop0_Anim:
        loop0   362, 361, 0, 40
        pad_to  0x80127EC0
ftZv_SpecialAirLwLoop0_Anim:
        loop0   366, 365, 1, 64
        pad_to  0x80127FB0
ftZv_SpecialLwLoop1_Anim:
        loop1   362
        pad_to  0x80128000
ftZv_SpecialAirLwLoop1_Anim:
        loop1   366
        pad_to  0x80128050
ftZv_SpecialLwEnd_Anim:
        at_end  ft_8008A2BC
        pad_to  0x8012808C
ftZv_SpecialAirLwEnd_Anim:
        at_end  ftCo_Fall_Enter
        pad_to  0x801280C8
ftZv_SpecialLwStart_Phys:
        only    ft_80084F3C
ftZv_SpecialAirLwStart_Phys:
        only    ft_80084EEC
ftZv_SpecialLwLoop0_Phys:
        only    ft_80084F3C
ftZv_SpecialAirLwLoop0_Phys:
        only    ft_80084EEC
ftZv_SpecialLwLoop1_Phys:
        only    ft_80084F3C
ftZv_SpecialAirLwLoop1_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        mr      %r3, %r31
        lfs     %f1, 0xB8(%r4)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_DeaccelQuickAir
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801281AC
ftZv_SpecialLwEnd_Phys:
        only    ft_80084F3C
ftZv_SpecialAirLwEnd_Phys:
        only    ft_80084EEC
ftZv_SpecialLwStart_Coll:
        coll    ft_8008403C, 0x8012, 0x79EC
ftZv_SpecialAirLwStart_Coll:
        coll    ft_80082C74, 0x8012, 0x798C
ftZv_SpecialLwLoop0_Coll:
        coll    ft_8008403C, 0x8012, 0x7ACC
ftZv_SpecialAirLwLoop0_Coll:
        coll    ft_80082C74, 0x8012, 0x7A54
ftZv_SpecialLwLoop1_Coll:
        coll    ft_8008403C, 0x8012, 0x7BAC
ftZv_SpecialAirLwLoop1_Coll:
        coll    ft_80082C74, 0x8012, 0x7B4C
ftZv_SpecialLwEnd_Coll:
        coll    ft_8008403C, 0x8012, 0x7C74
ftZv_SpecialAirLwEnd_Coll:
        coll    ft_80082C74, 0x8012, 0x7C14
        pad_to  0x8012832C
