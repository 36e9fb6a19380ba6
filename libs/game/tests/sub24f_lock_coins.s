# The fighter's coin spheres written from their steps at their guest
# addresses: their setup, their placement in coin mode and the coin
# collection, the lockstep oracle of their ports. 0.0 is the small-data
# single at 0x804D8254.

        .set    BASE, 0x8007C630
        .set    ZERO, 0x804D8254
        .set    lb_8000B1CC, 0x8000B1CC
        .set    gm_8016B0B4, 0x8016B0B4
        .set    gm_801A4BB8, 0x801A4BB8
        .set    ftColl_8007B868, 0x8007B868
        .set    ftLib_IsSamePlayer, 0x80086FD4
        .set    lbColl_80007B78, 0x80007B78
        .set    it_802E5EF4, 0x802E5EF4
        .set    Player_GetCoins, 0x80033D60
        .set    Player_SetCoins, 0x80033DD0
        .set    Player_GetTotalCoins, 0x80033E4C
        .set    Player_SetTotalCoins, 0x80033EBC
        .set    lbAudioAx_80023870, 0x80023870
        .set    efSync_Spawn, 0x8005FDDC
        .set    Item_8026A8EC, 0x8026A8EC

        .include "sub24f_lock.inc"

        # r29 = descriptor i (r30) of the kind data, r28 = coin sphere i
        .macro  sphere_i
        lwz     %r3, 0x10C(%r31)
        lwz     %r3, 0x38(%r3)
        mulli   %r0, %r30, 20
        add     %r29, %r3, %r0
        mulli   %r0, %r30, 0x2C
        add     %r28, %r31, %r0
        addi    %r28, %r28, 0x1614
        .endm

        .macro  sphere_place
        lwz     %r3, 4(%r28)
        addi    %r4, %r29, 4
        addi    %r5, %r28, 8
        call    lb_8000B1CC
        lfs2    %f0, ZERO
        stfs    %f0, 0x10(%r28)
        .endm

        .macro  sphere_keep
        copy3   %r28, 0x14, %r28, 8
        .endm


        .text
.Lstart:
        func    ft_8007C630, 0x8007C630
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
1:      sphere_i
        lwz     %r3, 0(%r29)
        lwz     %r4, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        lwzx    %r0, %r4, %r3
        stw     %r0, 4(%r28)
        lfs     %f0, 0x10(%r29)
        stfs    %f0, 0(%r28)
        sphere_place
        sphere_keep
        addi    %r30, %r30, 1
        cmpwi   %r30, 2
        blt     1b
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        func    ft_8007C6DC, 0x8007C6DC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r28, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        call    gm_8016B0B4
        cmpwi   %r3, 0
        beq     9f
        li      %r30, 0
1:      sphere_i
        sphere_keep
        sphere_place
        addi    %r30, %r30, 1
        cmpwi   %r30, 2
        blt     1b
9:      lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        func    ft_8007C77C, 0x8007C77C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r25, 52(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        call    gm_8016B0B4
        cmpwi   %r3, 0
        beq     .Lout
        call    gm_801A4BB8
        clrlwi  %r0, %r3, 31
        lbz     %r4, 0x0C(%r30)
        clrlwi  %r4, %r4, 31
        xor     %r0, %r0, %r4
        lbz     %r3, 0x2229(%r30)
        rlwimi  %r3, %r0, 3, 28, 28       # coin_skip_frame
        stb     %r3, 0x2229(%r30)
        lbz     %r0, 0x2229(%r30)
        rlwinm. %r0, %r0, 29, 31, 31
        bne     .Lout
        mr      %r3, %r31
        call    ftColl_8007B868
        cmpwi   %r3, 2
        beq     .Lout
        lwz     %r3, (0x804D782C - SDA_BASE)(%r13)
        lwz     %r29, 0x24(%r3)
.Litem:
        cmplwi  %r29, 0
        beq     .Lout
        lwz     %r28, 8(%r29)
        lwz     %r27, 0x2C(%r29)
        lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 158
        bne     .Lnext
        mr      %r3, %r31
        lwz     %r4, 0x518(%r27)
        call    ftLib_IsSamePlayer
        cmpwi   %r3, 0
        lbz     %r0, 0xDEC(%r27)
        beq     1f
        rlwinm. %r0, %r0, 26, 31, 31      # 0x40: the owner's player
        b       2f
1:      rlwinm. %r0, %r0, 25, 31, 31      # 0x80: other players
2:      beq     .Lnext
        li      %r26, 0
3:      addi    %r3, %r27, 0xDF0
        mulli   %r0, %r26, 0x2C
        add     %r4, %r30, %r0
        addi    %r4, %r4, 0x1614
        lfs     %f1, 0x38(%r27)
        lfs     %f2, 0x38(%r30)
        call    lbColl_80007B78
        cmpwi   %r3, 0
        bne     .Lcollect
        addi    %r26, %r26, 1
        cmpwi   %r26, 2
        blt     3b
        b       .Lnext
.Lcollect:
        lwz     %r3, 4(%r27)
        call    it_802E5EF4
        mr      %r25, %r3
        lbz     %r3, 0x0C(%r30)
        call    Player_GetCoins
        add     %r4, %r3, %r25
        lbz     %r3, 0x0C(%r30)
        call    Player_SetCoins
        lbz     %r3, 0x0C(%r30)
        call    Player_GetTotalCoins
        add     %r4, %r3, %r25
        lbz     %r3, 0x0C(%r30)
        call    Player_SetTotalCoins
        li      %r3, 147
        li      %r4, 127
        li      %r5, 64
        li      %r6, 26
        call    lbAudioAx_80023870
        lis     %r0, 0x3F80
        stw     %r0, 0x18(%r1)
        li      %r3, 1074
        li      %r4, 0
        addi    %r5, %r27, 0xE10
        addi    %r6, %r1, 0x18
        crclr   6
        call    efSync_Spawn
        lwz     %r3, 4(%r27)
        call    Item_8026A8EC
.Lnext:
        mr      %r29, %r28
        b       .Litem
.Lout:
        lmw     %r25, 52(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr
        traps_to 0x8007C930
