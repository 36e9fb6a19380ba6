# The approach mode's OnLoad, the challenger prizes and the milestone prizes
# at their guest addresses, written from their steps, for the return
# address of each call: a callee called on several branches has a site per
# branch, in the order of the steps.
        .globl  gm_Mode_ChallengerApproach_OnLoad, fn_80173834, gm_80173EEC
        .text
        .set    BASE, 0x801737E8
        .include "sub24d_guest.inc"

start:
gm_Mode_ChallengerApproach_OnLoad:
        enter   8
        bl      gm_GetPreviousGameMode
        lis     %r4, 0x8047
        addi    %r4, %r4, -0x2428
        stb     %r3, 6(%r4)
        lbz     %r0, 0(%r4)
        cmplwi  %r0, 33
        bne     1f
        li      %r3, 2
        bl      gm_SetGameModeStateId
        b       2f
1:      li      %r3, 0
        bl      gm_SetGameModeStateId
2:      leave   8

        pad_to  0x80173834
# win the prize of (r3, m) and unblock it first when forced
        .macro  challenger_prize
        mr      %r4, %r30
        bl      gm_80160474
        mr      %r28, %r3
        cmpwi   %r29, 0
        beq     100f
        bl      gmMainLib_8015DA68
100:    mr      %r3, %r28
        bl      fn_80172C78
        .endm
fn_80173834:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        clrlwi  %r31, %r3, 24
        clrlwi  %r30, %r4, 24
        mr      %r29, %r5
        mr      %r3, %r31
        challenger_prize
        cmplwi  %r31, 19
        bne     1f
        li      %r3, 18
        challenger_prize
        b       9f
1:      cmplwi  %r31, 18
        bne     9f
        li      %r3, 19
        challenger_prize
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        leave   32

        pad_to  0x80173EEC
# the count of fighter r31 (at r29 + 0x18) against \limit: the prizes of its
# character for mode \m, shared by the linked characters
        .macro  milestone limit, m
        lhz     %r0, 0x18(%r29)
        cmplwi  %r0, \limit
        blt     102f
        mr      %r3, %r31
        bl      gm_SelKindToCKind
        clrlwi  %r28, %r3, 24
        mr      %r3, %r28
        li      %r4, \m
        bl      gm_80160474
        bl      fn_80172C78
        cmplwi  %r28, 19
        bne     101f
        li      %r3, 18
        li      %r4, \m
        bl      gm_80160474
        bl      fn_80172C78
        b       102f
101:    cmplwi  %r28, 18
        bne     102f
        li      %r3, 19
        li      %r4, \m
        bl      gm_80160474
        bl      fn_80172C78
102:
        .endm
# win \prize when the query \fn answers nonzero
        .macro  query fn, prize
        bl      \fn
        cmpwi   %r3, 0
        beq     103f
        li      %r3, \prize
        bl      fn_80172C78
103:
        .endm
gm_80173EEC:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        stw     %r28, 8(%r1)
        bl      gmMainLib_8015EDBC
        mr      %r30, %r3
        li      %r31, 0
1:      slwi    %r29, %r31, 1
        add     %r29, %r30, %r29
        milestone 100, 3
        milestone 200, 4
        milestone 300, 5
        addi    %r31, %r31, 1
        cmpwi   %r31, 25
        blt     1b
        query   fn_80164B48, 160
        query   gm_80164ABC, 159
        query   gmMainLib_8015EE90, 220
        lwz     %r0, 0x14(%r30)
        cmplwi  %r0, 9999
        ble     2f
        li      %r3, 268
        bl      fn_80172C78
2:      li      %r3, 26
        query   gmMainLib_8015D94C, 150
        query   un_803045A0, 278
        query   un_80304690, 175
        query   un_80304780, 256
        li      %r31, 0
3:      .irp    skip, 9, 41, 66, 67, 185, 201, 202
        cmpwi   %r31, \skip
        beq     4f
        .endr
        mr      %r3, %r31
        bl      gmMainLib_8015DADC
        cmpwi   %r3, 0
        beq     5f
4:      addi    %r31, %r31, 1
        cmpwi   %r31, 256
        blt     3b
        li      %r3, 291
        bl      fn_80172C78
5:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        lwz     %r28, 8(%r1)
        leave   24
        pad_to  0x80174180
