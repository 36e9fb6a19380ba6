# The copier's cooking move (the copy of the cooking kind) at its guest
# addresses, written from their steps: the throw and pan callbacks, the pan's
# slots and release, the state test, the entries, the two states' callbacks,
# the ground/air switches and the repeats; callees are host stand-ins.
        .globl  fn_8010CE5C, fn_8010CFB0, ftPv_SpecialNLt_8010D074, ftPv_SpecialNLt_8010D0A8
        .globl  fn_8010D100, ftPv_SpecialNLt_8010D130, ftPv_SpecialNLt_8010D160
        .globl  ftPv_SpecialNLt_8010D188, ftPv_SpecialNLt_8010D204, ftPv_LtSpecialN_Anim
        .globl  ftPv_LtSpecialAirN_Anim, ftPv_LtSpecialN_IASA, ftPv_LtSpecialAirN_IASA
        .globl  ftPv_LtSpecialN_Phys, ftPv_LtSpecialAirN_Phys, ftPv_LtSpecialN_Coll
        .globl  ftPv_LtSpecialAirN_Coll, ftPv_SpecialNLt_8010D580, ftPv_SpecialNLt_8010D5F0
        .globl  ftPv_SpecialNLt_8010D660, ftPv_SpecialNLt_8010D6D0
        .text
        .set    BASE, 0x8010CE5C
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KCVT, -0x6FF8
        .set    K25, -0x6FF0
        .set    K65, -0x6FEC
        .include "sub24d_guest.inc"

        # cr0 from the limit at \sa+0x3E8 against the single of the s32 in
        # \count (scratch r0, f0, f1; the idiom's words at r1+0x10)
        .macro  below_limit sa, count
        xoris   %r0, \count, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f1, KCVT(%r2)
        lfd     %f0, 0x10(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x3E8(\sa)
        fcmpo   %cr0, %f1, %f0
        .endm

start:
fn_8010CE5C:
        enter   104
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        stw     %r29, 92(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x2D4(%r31)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     99f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        lwz     %r3, 0x2344(%r31)
        below_limit %r4, %r3
        bng     10f
        addi    %r3, %r3, 1
        stw     %r3, 0x2344(%r31)
        lfs     %f0, K25(%r2)
        stfs    %f0, 0x38(%r1)
        lfs     %f0, K65(%r2)
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x40(%r1)
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        addi    %r4, %r1, 0x38
        addi    %r5, %r1, 0x44
        bl      lb_8000B1CC
        lwz     %r31, 0x2C(%r30)
        li      %r5, 0
        li      %r6, 0
        addi    %r7, %r1, 0x1C
1:      lwz     %r0, 0x2300(%r31)
        cmpw    %r5, %r0
        beq     2f
        lwz     %r0, 0x2304(%r31)
        cmpw    %r5, %r0
        beq     2f
        slwi    %r0, %r6, 2
        stwx    %r5, %r7, %r0
        addi    %r6, %r6, 1
2:      addi    %r5, %r5, 1
        cmpwi   %r5, 5
        blt     1b
        mr      %r3, %r6
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addi    %r7, %r1, 0x1C
        lwzx    %r29, %r7, %r0
        lwz     %r0, 0x2300(%r31)
        stw     %r0, 0x2304(%r31)
        stw     %r29, 0x2300(%r31)
        mr      %r3, %r30
        addi    %r4, %r1, 0x44
        li      %r5, 155
        mr      %r6, %r29
        lfs     %f1, 0x2C(%r31)
        bl      it_802C837C
10:     li      %r0, 0
        stw     %r0, 0x21BC(%r31)
99:     lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        lwz     %r29, 92(%r1)
        leave   104

        pad_to  0x8010CFB0
fn_8010CFB0:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        mr      %r5, %r3
        mr      %r3, %r30
        addi    %r4, %r1, 0x10
        lfs     %f1, 0x2C(%r31)
        bl      it_802C74D8
        stw     %r3, 0x2308(%r31)
        lwz     %r0, 0x2308(%r31)
        cmplwi  %r0, 0
        beq     1f
        lis     %r3, 0x800E
        ori     %r3, %r3, 0xE74C
        stw     %r3, 0x21E4(%r31)
        lis     %r3, 0x800E
        ori     %r3, %r3, 0xE7B8
        stw     %r3, 0x21DC(%r31)
1:      lis     %r3, 0x8011
        addi    %r0, %r3, -0x2F00
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, -0x2ED0
        stw     %r0, 0x21D8(%r31)
        addi    %r0, %r3, -0x31A4
        stw     %r0, 0x21BC(%r31)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40

        pad_to  0x8010D074
ftPv_SpecialNLt_8010D074:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftPv_SpecialNLt_8010D130
        li      %r0, 0
        stw     %r0, 0x2308(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8010D0A8
ftPv_SpecialNLt_8010D0A8:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2308(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      it_802C760C
        mr      %r3, %r30
        bl      ftPv_SpecialNLt_8010D130
        lwz     %r3, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x2308(%r3)
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32

        .macro  pan_slot routine
        enter   8
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2308(%r3)
        cmplwi  %r3, 0
        beq     1f
        bl      \routine
1:      leave   8
        .endm

        pad_to  0x8010D100
fn_8010D100:
        pan_slot it_802C7658
        pad_to  0x8010D130
ftPv_SpecialNLt_8010D130:
        pan_slot it_802C7678
        pad_to  0x8010D160
ftPv_SpecialNLt_8010D160:
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0x10(%r3)
        addi    %r0, %r4, -510
        cmplwi  %r0, 1
        li      %r3, 0
        blelr
        li      %r3, 1
        blr

        .macro  entry state
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, K0(%r2)
        stfs    %f1, 0x84(%r4)
        li      %r4, \state
        li      %r5, 0
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x2200(%r3)
        stw     %r0, 0x2204(%r3)
        stw     %r0, 0x2208(%r3)
        stw     %r0, 0x2340(%r3)
        stw     %r0, 0x2344(%r3)
        lis     %r4, 0x8011
        addi    %r4, %r4, -0x3050
        stw     %r4, 0x21BC(%r3)
        lwz     %r31, 28(%r1)
        leave   32
        .endm

        pad_to  0x8010D188
ftPv_SpecialNLt_8010D188:
        entry   510
        pad_to  0x8010D204
ftPv_SpecialNLt_8010D204:
        entry   511

        # the ground form tests the count first, the air form the released
        # flag first
        .macro  anim air, repeat, ended
        enter   64
        stw     %r31, 60(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x2208(%r5)
        cmpwi   %r0, 0
        beq     8f
        li      %r0, 0
        stw     %r0, 0x2208(%r5)
        lwz     %r4, 0x2D4(%r5)
        .if     \air
        lwz     %r0, 0x2340(%r5)
        cmpwi   %r0, 0
        bne     8f
        lwz     %r3, 0x2344(%r5)
        below_limit %r4, %r3
        bng     8f
        .else
        lwz     %r3, 0x2344(%r5)
        below_limit %r4, %r3
        bng     8f
        lwz     %r0, 0x2340(%r5)
        cmpwi   %r0, 0
        bne     8f
        .endif
        lfs     %f1, 0x3E4(%r4)
        mr      %r3, %r31
        bl      \repeat
8:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \ended
9:      lwz     %r31, 60(%r1)
        leave   64
        .endm

        pad_to  0x8010D280
ftPv_LtSpecialN_Anim:
        anim    0, ftPv_SpecialNLt_8010D660, ft_8008A2BC
        pad_to  0x8010D320
ftPv_LtSpecialAirN_Anim:
        anim    1, ftPv_SpecialNLt_8010D6D0, ftCo_Fall_Enter

        .macro  iasa repeat
        enter   32
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x65C(%r5)
        rlwinm. %r0, %r0, 0, 22, 22
        bne     1f
        li      %r0, 1
        stw     %r0, 0x2340(%r5)
1:      lwz     %r0, 0x2204(%r5)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, 0x668(%r5)
        rlwinm. %r0, %r0, 0, 22, 22
        beq     9f
        lwz     %r4, 0x2D4(%r5)
        lwz     %r6, 0x2344(%r5)
        below_limit %r4, %r6
        bng     9f
        lfs     %f1, 0x3E4(%r4)
        bl      \repeat
9:      leave   32
        .endm

        pad_to  0x8010D3C0
ftPv_LtSpecialN_IASA:
        iasa    ftPv_SpecialNLt_8010D660
        pad_to  0x8010D444
ftPv_LtSpecialAirN_IASA:
        iasa    ftPv_SpecialNLt_8010D6D0

        .macro  forward callee
        enter   8
        bl      \callee
        leave   8
        .endm
        .macro  coll test, branch, swap
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      \test
        cmpwi   %r3, 0
        \branch 9f
        mr      %r3, %r31
        bl      \swap
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x8010D4C8
ftPv_LtSpecialN_Phys:
        forward ft_80084F3C
        pad_to  0x8010D4E8
ftPv_LtSpecialAirN_Phys:
        forward ft_80084EEC
        pad_to  0x8010D508
ftPv_LtSpecialN_Coll:
        coll    ft_800827A0, bne, ftPv_SpecialNLt_8010D580
        pad_to  0x8010D544
ftPv_LtSpecialAirN_Coll:
        coll    ft_80081D0C, beq, ftPv_SpecialNLt_8010D5F0

        .macro  switch situation, state
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      \situation
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x508C
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r3, 0x2C(%r30)
        lis     %r4, 0x8011
        addi    %r4, %r4, -0x31A4
        stw     %r4, 0x21BC(%r3)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32
        .endm

        pad_to  0x8010D580
ftPv_SpecialNLt_8010D580:
        switch  ftCommon_8007D5D4, 511
        pad_to  0x8010D5F0
ftPv_SpecialNLt_8010D5F0:
        switch  ftCommon_8007D7FC, 510

        .macro  repeat state
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lfs     %f2, K1(%r2)
        fsubs   %f1, %f1, %f2
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x508C
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r3, 0x2C(%r31)
        li      %r0, 0
        stw     %r0, 0x2204(%r3)
        stw     %r0, 0x2208(%r3)
        stw     %r0, 0x2340(%r3)
        lis     %r4, 0x8011
        addi    %r4, %r4, -0x31A4
        stw     %r4, 0x21BC(%r3)
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        pad_to  0x8010D660
ftPv_SpecialNLt_8010D660:
        repeat  510
        pad_to  0x8010D6D0
ftPv_SpecialNLt_8010D6D0:
        repeat  511
