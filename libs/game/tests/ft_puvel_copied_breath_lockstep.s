# The copier's copied breath at its guest addresses, written from its
# steps: the flame spawn, the gauge refill and maxima, the entries, the
# start and loop animations, the breath control and the six collisions;
# callees are host stand-ins.
        .globl  start, ftPv_SpecialNDz_800FA588, ftPv_SpecialNDz_800FA7D4, ftPv_SpecialNDz_800FA83C
        .globl  ftPv_SpecialNDz_800FA878, ftPv_SpecialNDz_800FA8B4, ftPv_SpecialNDz_800FA958
        .globl  ftPv_DzSpecialNStart_Anim, ftPv_DzSpecialN_Anim, ftPv_DzSpecialAirNStart_Anim
        .globl  ftPv_DzSpecialAirN_Anim, ftPv_DzSpecialN_IASA, ftPv_DzSpecialAirN_IASA
        .globl  ftPv_DzSpecialNStart_Coll, ftPv_DzSpecialN_Coll, ftPv_DzSpecialNEnd_Coll
        .globl  ftPv_DzSpecialAirNStart_Coll, ftPv_DzSpecialAirN_Coll, ftPv_DzSpecialAirNEnd_Coll
        .text
        .set    BASE, 0x800FA588
        .set    C0, -0x6540
        .set    CHALF, -0x653C
        .set    C3, -0x6538
        .set    CONE, -0x6534
        .set    CLOW, -0x6530
        .set    CHIGH, -0x652C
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

        # r4 = \other, or \k31 for copy kind 31 of the fighter at \reg
        .macro  state_id reg, other, k31
        lwz     %r0, 0x2238(\reg)
        li      %r4, \other
        cmpwi   %r0, 31
        bne     200f
        li      %r4, \k31
200:
        .endm

        # Fighter_ChangeMotionState(r30, r4, \flags, \frame, 1.0, 0.0, 0)
        .macro  change flags_hi, flags_lo
        mr      %r3, %r30
        lis     %r5, \flags_hi
        addi    %r5, %r5, \flags_lo
        lfs     %f2, CONE(%r2)
        lfs     %f3, C0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

start:
ftPv_SpecialNDz_800FA588:
        enter   96
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lfs     %f0, C0(%r2)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, CHALF(%r2)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, C3(%r2)
        stfs    %f0, 0x28(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0xC0(%r3)
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x2C
        bl      lb_8000B1CC
        lfs     %f1, 0x138(%r29)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x38(%r31)
        lfs     %f2, 0x2C(%r1)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x2C(%r1)
        lfs     %f0, 0x13C(%r29)
        lfs     %f1, 0x38(%r31)
        lfs     %f2, 0x30(%r1)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x30(%r1)
        lwz     %r3, 0x2C(%r30)
        lwz     %r0, 0x2348(%r3)
        li      %r3, 32
        # One draw site per draw of the steps, in their order; the table
        # addresses go through r12 so that no argument register changes.
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 2
        bne     4f
1:      bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r12, 0x803D
        addi    %r12, %r12, -0x4A40
        lwzx    %r28, %r12, %r0
        b       3f
4:      bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r12, 0x803D
        addi    %r12, %r12, -0x4AC0
        lwzx    %r28, %r12, %r0
        li      %r3, 32
        cmpwi   %r28, 0
        beq     2f
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r12, 0x803D
        addi    %r12, %r12, -0x49C0
        lwzx    %r28, %r12, %r0
        b       3f
2:      bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r12, 0x803D
        addi    %r12, %r12, -0x4A40
        lwzx    %r28, %r12, %r0
3:      stw     %r28, 0x2348(%r31)
        mr      %r3, %r30
        addi    %r4, %r1, 0x2C
        lfs     %f1, 0x2C(%r31)
        lwz     %r5, 0x2344(%r31)
        mr      %r6, %r28
        lfs     %f0, 0x22B0(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x38(%r1)
        lwz     %r7, 0x3C(%r1)
        lfs     %f0, 0x22B4(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 0x40(%r1)
        lwz     %r8, 0x44(%r1)
        li      %r9, 154
        bl      itDrazenFlame_Spawn
        lwz     %r0, 0x2354(%r31)
        cmpwi   %r0, 0
        bne     4f
        bl      Item_8026AE60
        stw     %r3, 0x2344(%r31)
        mr      %r3, %r30
        bl      ft_80089824
        mr      %r3, %r30
        bl      ft_800892A0
4:      lwz     %r3, 0x2354(%r31)
        li      %r4, 3
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf.   %r0, %r0, %r3
        bne     7f
        lfs     %f1, 0x22B4(%r31)
        lfs     %f0, 0x130(%r29)
        lfs     %f2, 0x12C(%r29)
        fsubs   %f1, %f1, %f0
        fsubs   %f0, %f2, %f0
        fdivs   %f1, %f1, %f0
        lfs     %f0, CLOW(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        lis     %r4, 2
        addi    %r4, %r4, 0x4A2B
        b       6f
5:      lfs     %f0, CHIGH(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        lis     %r4, 2
        addi    %r4, %r4, 0x4A28
        b       6f
8:      lis     %r4, 2
        addi    %r4, %r4, 0x4A25
6:      mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
7:      lwz     %r3, 0x2354(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2354(%r31)
        lwz     %r3, 0x2354(%r31)
        li      %r4, 12
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf    %r0, %r0, %r3
        stw     %r0, 0x2354(%r31)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        leave   96

        pad_to  0x800FA7D4
ftPv_SpecialNDz_800FA7D4:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0x2D4(%r4)
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 448
        bgt     1f
        cmpwi   %r0, 442
        bgtlr
1:      lfs     %f1, 0x22B0(%r4)
        lfs     %f0, 0x11C(%r5)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x22B0(%r4)
        lfs     %f1, 0x22B0(%r4)
        lfs     %f0, 0x124(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        stfs    %f0, 0x22B0(%r4)
2:      lfs     %f1, 0x22B4(%r4)
        lfs     %f0, 0x120(%r5)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x22B4(%r4)
        lfs     %f1, 0x22B4(%r4)
        lfs     %f0, 0x12C(%r5)
        fcmpo   %cr0, %f1, %f0
        blelr
        stfs    %f0, 0x22B4(%r4)
        blr

        # the maxima: \default without a fighter, else the attribute truncated
        .macro  maximum default, offset
        stwu    %r1, -32(%r1)
        cmplwi  %r3, 0
        li      %r0, \default
        beq     1f
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     1f
        lwz     %r4, 0x2D4(%r4)
        lfs     %f0, \offset(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
1:      mr      %r3, %r0
        addi    %r1, %r1, 32
        blr
        .endm

        pad_to  0x800FA83C
ftPv_SpecialNDz_800FA83C:
        maximum 1, 0x124
        pad_to  0x800FA878
ftPv_SpecialNDz_800FA878:
        maximum 2, 0x12C

        .macro  enter_move other, k31
        open    40
        state_id %r31, \other, \k31
        lfs     %f1, C0(%r2)
        change  0, 0
        lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        bl      Item_8026AE60
        stw     %r3, 0x2344(%r31)
        li      %r0, -1
        stw     %r0, 0x2348(%r31)
        li      %r0, 1
        stw     %r0, 0x2350(%r31)
        li      %r0, 0
        stw     %r0, 0x2354(%r31)
        stw     %r0, 0x2358(%r31)
        stw     %r0, 0x234C(%r31)
        close   40
        .endm

        pad_to  0x800FA8B4
ftPv_SpecialNDz_800FA8B4:
        enter_move 443, 538
        pad_to  0x800FA958
ftPv_SpecialNDz_800FA958:
        enter_move 446, 541

        .macro  start_anim other, k31
        open    40
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        state_id %r31, \other, \k31
        lfs     %f1, C0(%r2)
        change  0, 0
9:      close   40
        .endm

        .macro  loop_anim
        open    40
        lfs     %f1, 0x894(%r31)
        lfs     %f0, C0(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lwz     %r3, 0x2350(%r31)
        addi    %r0, %r3, -1
        stw     %r0, 0x2350(%r31)
        lwz     %r0, 0x2350(%r31)
        cmpwi   %r0, 1
        bge     1f
        li      %r0, 0
        stw     %r0, 0x2350(%r31)
1:      lwz     %r0, 0x2358(%r31)
        cmpwi   %r0, 0
        bne     2f
        li      %r3, 2
        addi    %r4, %r31, 0xB0
        bl      Camera_RequestQuake
2:      lwz     %r3, 0x2358(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2358(%r31)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r3, 0x2358(%r31)
        lwz     %r4, 0x134(%r4)
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf    %r0, %r0, %r3
        stw     %r0, 0x2358(%r31)
        close   40
        .endm

        pad_to  0x800FA9FC
ftPv_DzSpecialNStart_Anim:
        start_anim 444, 539
        pad_to  0x800FAA74
ftPv_DzSpecialN_Anim:
        loop_anim
        pad_to  0x800FAB54
ftPv_DzSpecialAirNStart_Anim:
        start_anim 447, 542
        pad_to  0x800FABCC
ftPv_DzSpecialAirN_Anim:
        loop_anim

        # the breath control: on while below the minimum, the button held or
        # a restart to wait for, else to the end \other / \k31
        .macro  breath other, k31
        open    48
        stw     %r29, 36(%r1)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0x234C(%r31)
        lwz     %r0, 0x118(%r29)
        cmpw    %r3, %r0
        blt     1f
        lwz     %r0, 0x65C(%r31)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     1f
        lwz     %r0, 0x2350(%r31)
        cmpwi   %r0, 0
        bne     1f
        state_id %r31, \other, \k31
        lfs     %f1, C0(%r2)
        change  0, 0
        b       2f
1:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     2f
        mr      %r3, %r30
        bl      ftPv_SpecialNDz_800FA588
2:      lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 3
        blt     3f
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
3:      lfs     %f1, 0x22B0(%r31)
        lfs     %f0, CONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x22B0(%r31)
        lfs     %f1, 0x22B0(%r31)
        lfs     %f0, 0x128(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     4f
        stfs    %f0, 0x22B0(%r31)
4:      lfs     %f1, 0x22B4(%r31)
        lfs     %f0, CONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x22B4(%r31)
        lfs     %f1, 0x22B4(%r31)
        lfs     %f0, 0x130(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     5f
        stfs    %f0, 0x22B4(%r31)
5:      lwz     %r3, 0x234C(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x234C(%r31)
        lwz     %r3, 0x234C(%r31)
        lwz     %r0, 0x118(%r29)
        cmpw    %r0, %r3
        bge     6f
        stw     %r0, 0x234C(%r31)
6:      lwz     %r29, 36(%r1)
        close   48
        .endm

        pad_to  0x800FACB0
ftPv_DzSpecialN_IASA:
        breath  445, 540
        pad_to  0x800FAE14
ftPv_DzSpecialAirN_IASA:
        breath  448, 543

        # the ground/air switch at the frame kept: \step, the test \taken on
        # r3, \mark, then the state \other / \k31 with flags \hi:\lo
        .macro  coll step, taken, mark, other, k31, hi, lo
        open    32
        mr      %r3, %r30
        bl      \step
        cmpwi   %r3, 0
        \taken  9f
        mr      %r3, %r31
        bl      \mark
        lfs     %f1, 0x894(%r31)
        lwz     %r31, 0x2C(%r30)
        state_id %r31, \other, \k31
        change  \hi, \lo
9:      close   32
        .endm

        pad_to  0x800FB034
ftPv_DzSpecialNStart_Coll:
        coll    ft_80082708, bne, ftCommon_8007D5D4, 446, 541, 0x0C4C, 0x5080
        pad_to  0x800FB0C4
ftPv_DzSpecialN_Coll:
        coll    ft_80082708, bne, ftCommon_8007D5D4, 447, 542, 0x0C4C, 0x5880
        pad_to  0x800FB154
ftPv_DzSpecialNEnd_Coll:
        coll    ft_80082708, bne, ftCommon_8007D5D4, 448, 543, 0x0C4C, 0x5080
        pad_to  0x800FB1E4
ftPv_DzSpecialAirNStart_Coll:
        coll    ft_80081D0C, beq, ftCommon_8007D7FC, 444, 539, 0x0C4C, 0x5080
        pad_to  0x800FB274
ftPv_DzSpecialAirN_Coll:
        coll    ft_80081D0C, beq, ftCommon_8007D7FC, 444, 539, 0x0C4C, 0x5880
        pad_to  0x800FB304
ftPv_DzSpecialAirNEnd_Coll:
        coll    ft_80081D0C, beq, ftCommon_8007D7FC, 445, 540, 0x0C4C, 0x5080
