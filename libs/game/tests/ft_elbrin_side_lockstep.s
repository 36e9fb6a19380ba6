# Elbrin's side special at its guest addresses, written from its steps: the
# two entries, the four callbacks of each stage, the ground/air switches with
# their state mappings, the stage advances and the state-change callback.
# Callees are host stand-ins; the constants lie in the small data where the
# tests put them.
        .globl  ftEb_SpecialS_Enter, ftEb_SpecialAirS_Enter, ftEb_SpecialAirS1_Anim, ftEb_SpecialAirS1_IASA
        .globl  ftEb_SpecialAirS1_Phys, ftEb_SpecialAirS1_Coll, ftEb_SpecialS_801376E8, ftEb_SpecialS_80137748
        .globl  ftEb_SpecialS2_Anim, ftEb_SpecialS2_IASA, ftEb_SpecialS2_Phys, ftEb_SpecialS2_Coll
        .globl  ftEb_SpecialS_80137940, ftEb_SpecialS_801379D0, ftEb_SpecialS_80137A68, ftEb_SpecialS_80137A9C
        .globl  ftEb_SpecialS3_Anim, ftEb_SpecialS3_IASA, ftEb_SpecialS3_Phys, ftEb_SpecialS3_Coll
        .globl  ftEb_SpecialS_80137CBC, ftEb_SpecialS_80137D60, ftEb_SpecialS_80137E0C, ftEb_SpecialS4_Anim
        .globl  ftEb_SpecialS4_IASA, ftEb_SpecialS4_Phys, ftEb_SpecialS4_Coll, ftEb_SpecialS_80137FF8
        .globl  ftEb_SpecialS_8013809C, ftEb_SpecialS_80138148
        .text
        .set    BASE, 0x8013741C
        .set    ZERO, -0x7000
        .set    ONE, -0x6FFC
        .set    MAP_ONE, -24228
        .set    MAP_ZERO, -24232
        .set    COMMON_DATA, 0x804D6554 - 0x804DB6A0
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

        # Fighter_ChangeMotionState(\gobj, r4 as set, \hi:\lo, 0, frame +0x894, 1.0, 0.0)
        .macro  keep_frame hi, lo, one=ONE, zero=ZERO, gobj=%r30
        mr      %r3, \gobj
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, \one(%r2)
        lfs     %f3, \zero(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        .macro  anim
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        lwz     %r4, 0x2C(%r31)
        mr      %r3, %r31
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     2f
        bl      ftCo_Fall_Enter
        b       1f
2:
        bl      ft_8008A2BC
1:
        lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  iasa next
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r0, 0x2204(%r4)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x300
        beq     1f
        bl      \next
        b       1f
2:
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x300
        beq     1f
        li      %r0, 1
        stw     %r0, 0x2204(%r4)
1:
        leave   8
        .endm

        # \ground is the grounded step of gobj; airborne: fall, then \air
        .macro  phys air, ground, decel
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r3)
        lwz     %r0, 0xE0(%r3)
        cmplwi  %r0, 0
        beq     2f
        lfs     %f1, 0x20(%r4)
        lfs     %f2, 0x24(%r4)
        bl      ftCommon_Fall
        .if     \decel
        lwz     %r3, 0x2C(%r31)
        lwz     %r4, 0x2D4(%r3)
        lfs     %f1, 0x18(%r4)
        .else
        mr      %r3, %r31
        .endif
        bl      \air
        b       1f
2:
        mr      %r3, %r31
        bl      \ground
1:
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        .macro  coll to_air, to_ground
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmplwi  %r0, 0
        beq     2f
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      \to_ground
        b       1f
2:
        bl      ft_800827A0
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      \to_air
1:
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        # The mapping switch: \first.. to \first+\n-1 become \to.. ; other
        # states leave r30 (the id register) as the caller had it.
        .macro  mapped to_ground, first, n, to
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        .if     \to_ground
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        .else
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        .endif
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, \first
        bne     3f
        li      %r30, \to
        b       9f
3:
        cmpwi   %r0, \first + 1
        bne     4f
        li      %r30, \to + 1
        b       9f
4:
        .if     \n == 3
        cmpwi   %r0, \first + 2
        bne     9f
        li      %r30, \to + 2
        .endif
9:
        mr      %r4, %r30
        keep_frame 0x0C4E, 0x508C, MAP_ONE, MAP_ZERO, %r29
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        leave   32
        .endm

        # fresh state \base (+1 down, +2 default when \three; +1 default
        # otherwise), airborne ids 9 above
        .macro  advance up, def, down, three
        enter   8
        lwz     %r7, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2204(%r7)
        stw     %r0, 0x2200(%r7)
        lis     %r0, 0x8013
        ori     %r0, %r0, 0x7A68
        stw     %r0, 0x21EC(%r7)
        lfs     %f1, 0x624(%r7)
        lwz     %r5, COMMON_DATA(%r13)
        lfs     %f0, 0x21C(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        li      %r4, \up
        b       5f
2:
        .if     \three
        lfs     %f1, 0x624(%r7)
        lwz     %r5, COMMON_DATA(%r13)
        lfs     %f0, 0x21C(%r5)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     3f
        li      %r4, \down
        b       5f
3:
        .endif
        li      %r4, \def
5:
        lwz     %r0, 0xE0(%r7)
        cmplwi  %r0, 0
        beq     6f
        addi    %r4, %r4, 9
6:
        lis     %r5, 0x200
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        leave   8
        .endm

start:
ftEb_SpecialS_Enter:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x84(%r4)
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2204(%r4)
        stw     %r0, 0x2200(%r4)
        stw     %r0, 0x2340(%r4)
        lwz     %r0, 0xE0(%r4)
        li      %r4, 349
        cmplwi  %r0, 0
        beq     1f
        li      %r4, 358
1:
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x801374A0
ftEb_SpecialAirS_Enter:
        open    32
        lwz     %r5, 0x2D4(%r31)
        lfs     %f0, 0x80(%r31)
        lfs     %f1, 0x14(%r5)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r31)
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        bne     1f
        li      %r0, 1
        stw     %r0, 0x222C(%r31)
        lfs     %f0, 0x1C(%r5)
        b       2f
1:
        lfs     %f0, ZERO(%r2)
2:
        stfs    %f0, 0x84(%r31)
        lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0xE0(%r31)
        li      %r4, 349
        cmplwi  %r0, 0
        beq     3f
        li      %r4, 358
3:
        mr      %r3, %r30
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        close   32

        pad_to  0x80137558
ftEb_SpecialAirS1_Anim:
        anim
        pad_to  0x801375B8
ftEb_SpecialAirS1_IASA:
        iasa    ftEb_SpecialS_80137A9C
        pad_to  0x80137618
ftEb_SpecialAirS1_Phys:
        phys    ftCommon_CalcSelfAccel_Deaccel, ft_80084F3C, 1
        pad_to  0x8013767C
ftEb_SpecialAirS1_Coll:
        coll    ftEb_SpecialS_801376E8, ftEb_SpecialS_80137748
        pad_to  0x801376E8
ftEb_SpecialS_801376E8:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        li      %r4, 358
        keep_frame 0x0C4E, 0x508C
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        pad_to  0x80137748
ftEb_SpecialS_80137748:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        li      %r4, 349
        keep_frame 0x0C4E, 0x508C
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24
        pad_to  0x801377B0
ftEb_SpecialS2_Anim:
        anim
        pad_to  0x80137810
ftEb_SpecialS2_IASA:
        iasa    ftEb_SpecialS_80137E0C
        pad_to  0x80137870
ftEb_SpecialS2_Phys:
        phys    ftCommon_CalcSelfAccel_Deaccel, ft_80084F3C, 1
        pad_to  0x801378D4
ftEb_SpecialS2_Coll:
        coll    ftEb_SpecialS_80137940, ftEb_SpecialS_801379D0
        pad_to  0x80137940
ftEb_SpecialS_80137940:
        mapped  0, 350, 2, 359
        pad_to  0x801379D0
ftEb_SpecialS_801379D0:
        mapped  1, 359, 2, 350
        pad_to  0x80137A68
ftEb_SpecialS_80137A68:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_80089824
        mr      %r3, %r31
        bl      ft_800892A0
        lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x80137A9C
ftEb_SpecialS_80137A9C:
        advance 350, 351, 0, 0
        pad_to  0x80137B34
ftEb_SpecialS3_Anim:
        anim
        pad_to  0x80137B94
ftEb_SpecialS3_IASA:
        iasa    ftEb_SpecialS_80138148
        pad_to  0x80137BF4
ftEb_SpecialS3_Phys:
        phys    ft_80085204, ft_80084FA8, 0
        pad_to  0x80137C50
ftEb_SpecialS3_Coll:
        coll    ftEb_SpecialS_80137CBC, ftEb_SpecialS_80137D60
        pad_to  0x80137CBC
ftEb_SpecialS_80137CBC:
        mapped  0, 352, 3, 361
        pad_to  0x80137D60
ftEb_SpecialS_80137D60:
        mapped  1, 361, 3, 352
        pad_to  0x80137E0C
ftEb_SpecialS_80137E0C:
        advance 352, 353, 354, 1
        pad_to  0x80137ECC
ftEb_SpecialS4_Anim:
        anim
        pad_to  0x80137F2C
ftEb_SpecialS4_IASA:
        blr
ftEb_SpecialS4_Phys:
        phys    ft_80085204, ft_80084FA8, 0
        pad_to  0x80137F8C
ftEb_SpecialS4_Coll:
        coll    ftEb_SpecialS_80137FF8, ftEb_SpecialS_8013809C
        pad_to  0x80137FF8
ftEb_SpecialS_80137FF8:
        mapped  0, 355, 3, 364
        pad_to  0x8013809C
ftEb_SpecialS_8013809C:
        mapped  1, 364, 3, 355
        pad_to  0x80138148
ftEb_SpecialS_80138148:
        advance 355, 356, 357, 1
        pad_to  0x80138208
