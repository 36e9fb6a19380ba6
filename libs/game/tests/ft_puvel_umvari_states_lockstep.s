# The copier's egg move states at their guest addresses, written from their
# steps: the hat's reset, the entries, the catch callbacks, the situation
# switches, the start, hold and lay states' callbacks and the item's letting
# go; callees are host stand-ins.
        .globl  ftPv_SpecialNUv_801093B4, ftPv_SpecialNUv_8010941C, ftPv_SpecialNUv_801094FC
        .globl  fn_801095DC, fn_80109680, fn_80109714, fn_801097B8, fn_8010984C, fn_801098EC
        .globl  fn_8010998C, fn_80109A08, fn_80109A84, fn_80109B00, fn_80109B7C, fn_80109BF8
        .globl  fn_80109C74, fn_80109CF0, ftPv_UvSpecialN1_Anim, ftPv_UvSpecialAirNCapture2_Anim
        .globl  ftPv_UvSpecialAirNCapture1_Anim, ftPv_UvSpecialNCapture1_Anim
        .globl  ftPv_UvSpecialAirCapture2_Anim, ftPv_UvSpecialAirCapture1_Anim
        .globl  ftPv_UvSpecialNCapture2_0_Anim, ftPv_UvSpecialNCapture2_1_Anim
        .globl  ftPv_UvSpecialAirN2_1_Anim, ftPv_UvSpecialAirN2_0_Anim, ftPv_SpecialNUv_8010A8BC
        .text
        .set    BASE, 0x801093B4
        .set    K0, -0x7000
        .set    K1, -0x6FFC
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

        # the copier's clean-up callbacks, after each state change
        .macro  install
        lwz     %r3, 0x2C(%r30)
        lis     %r4, 0x800F
        addi    %r0, %r4, -0x18B4
        stw     %r0, 0x21E4(%r3)
        addi    %r0, %r4, -0x1848
        stw     %r0, 0x21DC(%r3)
        .endm

        # r\reg = 0x8011xxxx - \minus
        .macro  addr reg, minus
        lis     \reg, 0x8011
        addi    \reg, \reg, -\minus
        .endm

        .macro  hat_anim off
        lis     %r4, 0x8046
        lwz     %r4, -0x6440(%r4)
        lwz     %r4, \off(%r4)
        lwz     %r3, 0x223C(%r31)
        li      %r5, 0
        li      %r6, 0
        bl      TUL_JObjAddAnimAll
        lwz     %r3, 0x223C(%r31)
        lfs     %f1, K0(%r2)
        bl      TUL_JObjReqAnimAll
        .endm

        .macro  catch_kind fighter, item
        mr      %r3, %r31
        li      %r4, 4
        addr    %r5, \fighter
        addr    %r6, \item
        addr    %r7, 0x56D0
        bl      ftCommon_8007E2D0
        .endm

start:
ftPv_SpecialNUv_801093B4:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        hat_anim 0x10
        lwz     %r3, 0x223C(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 0x223C(%r31)
        lfs     %f1, K0(%r2)
        bl      lb_8000BA0C
        lwz     %r31, 20(%r1)
        leave   24

        .macro  entry state, fighter, item
        open    40
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        hat_anim 0x10
        lwz     %r3, 0x223C(%r31)
        bl      TUL_JObjAnimAll
        catch_kind \fighter, \item
        install
        close   40
        .endm

        pad_to  0x8010941C
ftPv_SpecialNUv_8010941C:
        entry   413, 0x6980, 0x6A24
        pad_to  0x801094FC
ftPv_SpecialNUv_801094FC:
        entry   418, 0x6848, 0x68EC

        .macro  caught item, state
        open    32
        .if     \item
        lwz     %r3, 0x1A60(%r31)
        mr      %r4, %r30
        bl      it_802F2D98
        .endif
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, 8
        ori     %r5, %r5, 0x1092
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lbz     %r0, 0x2222(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2222(%r31)
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        install
        close   32
        .endm

        pad_to  0x801095DC
fn_801095DC:
        caught  1, 415
        pad_to  0x80109680
fn_80109680:
        caught  0, 414
        pad_to  0x80109714
fn_80109714:
        caught  1, 420
        pad_to  0x801097B8
fn_801097B8:
        caught  0, 419

        .macro  switch situation, state, hi, lo
        open    32
        mr      %r3, %r31
        bl      \situation
        lfs     %f1, 0x894(%r31)
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, \hi
        ori     %r5, %r5, \lo
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        pad_to  0x8010984C
fn_8010984C:
        switch  ftCommon_8007D5D4, 418, 0x0C4C, 0x509A
        catch_kind 0x6848, 0x68EC
        install
        close   32
        pad_to  0x801098EC
fn_801098EC:
        switch  ftCommon_8007D7FC, 413, 0x0C4C, 0x509A
        catch_kind 0x6980, 0x6A24
        install
        close   32

        .macro  twin situation, state
        switch  \situation, \state, 0x0C4C, 0x5092
        install
        close   32
        .endm

        pad_to  0x8010998C
fn_8010998C:
        twin    ftCommon_8007D5D4, 420
        pad_to  0x80109A08
fn_80109A08:
        twin    ftCommon_8007D5D4, 419
        pad_to  0x80109A84
fn_80109A84:
        twin    ftCommon_8007D7FC, 415
        pad_to  0x80109B00
fn_80109B00:
        twin    ftCommon_8007D7FC, 414
        pad_to  0x80109B7C
fn_80109B7C:
        twin    ftCommon_8007D5D4, 422
        pad_to  0x80109BF8
fn_80109BF8:
        twin    ftCommon_8007D5D4, 421
        pad_to  0x80109C74
fn_80109C74:
        twin    ftCommon_8007D7FC, 417
        pad_to  0x80109CF0
fn_80109CF0:
        twin    ftCommon_8007D7FC, 416

        .macro  start_anim ended
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x223C(%r3)
        bl      TUL_JObjAnimAll
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \ended
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        pad_to  0x80109D6C
ftPv_UvSpecialN1_Anim:
        start_anim ft_8008A2BC
        pad_to  0x80109DB8
ftPv_UvSpecialAirNCapture2_Anim:
        start_anim ftCo_Fall_Enter

        .macro  hold hat, tested, next, hat_off
        open    48
        .if     \hat
        lwz     %r3, 0x223C(%r31)
        bl      TUL_JObjAnimAll
        .endif
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r0, \tested(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r30
        li      %r4, \next
        lis     %r5, 8
        ori     %r5, %r5, 0x0012
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        hat_anim \hat_off
        install
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
9:      close   48
        .endm

        pad_to  0x80109E04
ftPv_UvSpecialAirNCapture1_Anim:
        hold    0, 0x1A60, 417, 0x14
        pad_to  0x80109EE8
ftPv_UvSpecialNCapture1_Anim:
        hold    1, 0x1A58, 416, 0x14
        pad_to  0x80109FD4
ftPv_UvSpecialAirCapture2_Anim:
        hold    0, 0x1A60, 422, 0x1C
        pad_to  0x8010A0B8
ftPv_UvSpecialAirCapture1_Anim:
        hold    1, 0x1A58, 421, 0x1C

        .macro  ending ended
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        bl      \ended
        .endm

        .macro  lay_item ended
        open    200
        lwz     %r3, 0x223C(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0x1A60(%r31)
        cmplwi  %r3, 0
        beq     1f
        li      %r4, 0
        bl      it_802F2E7C
        li      %r0, 0
        stw     %r0, 0x1A64(%r31)
        stw     %r0, 0x1A60(%r31)
        stw     %r0, 0x2204(%r31)
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        lwz     %r31, 0x2C(%r30)
        mr      %r3, %r31
        li      %r4, 52
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r3, %r4, %r0
        li      %r4, 0
        addi    %r5, %r1, 0x80
        bl      lb_8000B1CC
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x3AC(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x8C(%r1)
        lfs     %f0, 0x3B0(%r4)
        stfs    %f0, 0x90(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x94(%r1)
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x9C(%r1)
        lfs     %f0, 0x3C0(%r4)
        stfs    %f0, 0x98(%r1)
        lfs     %f0, 0x3B4(%r4)
        stfs    %f0, 0xA4(%r1)
        lis     %r5, 0x8046
        lwz     %r5, -0x6738(%r5)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x3E0(%r5)
        lfs     %f1, 0x3B4(%r5)
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xA0(%r1)
        li      %r0, 157
        stw     %r0, 0xA8(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x80
        bl      it_802F2F34
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
2:      ending  \ended
9:      close   200
        .endm

        .macro  lay_fighter ended
        open    40
        stw     %r29, 28(%r1)
        lwz     %r3, 0x223C(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0x1A58(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      ftPv_SpecialNUv_8010AA2C
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
1:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r29, 0x1A58(%r31)
        cmplwi  %r29, 0
        beq     2f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftCo_800DE2CC
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftPv_SpecialNUv_8010AC78
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
2:      ending  \ended
9:      lwz     %r29, 28(%r1)
        close   40
        .endm

        pad_to  0x8010A1A4
ftPv_UvSpecialNCapture2_0_Anim:
        lay_item ft_8008A2BC
        pad_to  0x8010A304
ftPv_UvSpecialNCapture2_1_Anim:
        lay_fighter ft_8008A2BC
        pad_to  0x8010A3C8
ftPv_UvSpecialAirN2_1_Anim:
        lay_item ftCo_Fall_Enter
        pad_to  0x8010A528
ftPv_UvSpecialAirN2_0_Anim:
        lay_fighter ftCo_Fall_Enter

        .macro  forward callee
        enter   8
        bl      \callee
        leave   8
        .endm
        .macro  coll callee, minus
        enter   8
        addr    %r4, \minus
        bl      \callee
        leave   8
        .endm

        pad_to  0x8010A5EC
        forward ft_80084F3C
        pad_to  0x8010A60C
        forward ft_80084EEC
        pad_to  0x8010A62C
        forward ft_80084F3C
        pad_to  0x8010A64C
        forward ft_80084F3C
        pad_to  0x8010A66C
        forward ft_80084EEC
        pad_to  0x8010A68C
        forward ft_80084EEC
        pad_to  0x8010A6AC
        forward ft_80084F3C
        pad_to  0x8010A6CC
        forward ft_80084F3C
        pad_to  0x8010A6EC
        forward ft_80084EEC
        pad_to  0x8010A70C
        forward ft_80084EEC
        pad_to  0x8010A72C
        coll    ft_8008403C, 0x67B4
        pad_to  0x8010A754
        coll    ft_80082C74, 0x6714
        pad_to  0x8010A77C
        coll    ft_8008403C, 0x6674
        pad_to  0x8010A7A4
        coll    ft_8008403C, 0x65F8
        pad_to  0x8010A7CC
        coll    ft_80082C74, 0x657C
        pad_to  0x8010A7F4
        coll    ft_80082C74, 0x6500
        pad_to  0x8010A81C
        coll    ft_8008403C, 0x6484
        pad_to  0x8010A844
        coll    ft_8008403C, 0x6408
        pad_to  0x8010A86C
        coll    ft_80082C74, 0x638C
        pad_to  0x8010A894
        coll    ft_80082C74, 0x6310

        pad_to  0x8010A8BC
ftPv_SpecialNUv_8010A8BC:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x1A60(%r31)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r0, 0x10(%r31)
        li      %r4, 1
        cmpwi   %r0, 415
        beq     1f
        cmpwi   %r0, 417
        beq     1f
        cmpwi   %r0, 420
        beq     1f
        cmpwi   %r0, 422
        beq     1f
        li      %r4, 0
1:      bl      it_802F2E7C
        li      %r0, 0
        stw     %r0, 0x1A64(%r31)
        stw     %r0, 0x1A60(%r31)
9:      lwz     %r31, 20(%r1)
        leave   24
