# The multi-man save with its unlock checks and the first mode's match exit,
# at their guest addresses, written from their steps: the SaveBlock pointer
# held in r31 from before the first call, the in-match flag asked at three
# sites and the current mode at four, the exit's two branches of the record.
        .globl  gm_801B688C
        .globl  gm_801B6F44
        .text
        .set    BASE, 0x801B688C
        .include "sub24d_guest.inc"

start:
gm_801B688C:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lis     %r3, 0x804D
        lwz     %r31, 0x3EE0(%r3)
        bl      lbCardNew_AllocWorkArea
        li      %r3, 0
        bl      lbCardGame_LoadArchive
        bl      lbCardGame_SaveChanges
        bl      gm_80181A14
        cmpwi   %r3, 0
        beq     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 36
        bne     1f
        bl      gm_80173498
        clrlwi  %r30, %r3, 16
        cmplwi  %r30, 328
        beq     1f
        mr      %r3, %r30
        bl      gm_80164504
1:      bl      gm_80181A14
        mr      %r30, %r3
        bl      gm_80181A34
        mr      %r29, %r3
        bl      gm_80181A24
        mr      %r4, %r3
        lbz     %r3, 0x14F8(%r31)
        extsb   %r3, %r3
        mr      %r5, %r29
        mr      %r6, %r30
        bl      gm_80173C70
        bl      gm_80173EEC
        li      %r3, 32
        bl      gm_80172898
        bl      gm_80181A14
        cmpwi   %r3, 0
        beq     2f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 34
        bne     2f
        lbz     %r3, 0x14F8(%r31)
        extsb   %r3, %r3
        bl      gm_80173460
        clrlwi  %r30, %r3, 24
        cmplwi  %r30, 33
        beq     2f
        bl      gm_GetCurrentGameMode
        clrlwi  %r8, %r3, 24
        lbz     %r3, 0x14F8(%r31)
        lbz     %r4, 0x14FB(%r31)
        lis     %r5, 0x804D
        lbz     %r5, 0x68F0(%r5)
        lbz     %r6, 0x1502(%r31)
        mr      %r7, %r30
        bl      gm_InitChallengerData
        li      %r3, 20
        bl      gm_ChangeGameModeAfterCurrentScene
        li      %r3, 1
        b       9f
2:      bl      gm_GetCurrentGameMode
        clrlwi  %r3, %r3, 24
        lis     %r4, 0x804D
        lbz     %r4, 0x68F0(%r4)
        bl      gm_80173754
        cmpwi   %r3, 0
        beq     3f
        li      %r3, 1
        b       9f
3:      li      %r3, 0
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40

        pad_to  0x801B6F44
gm_801B6F44:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lis     %r4, 0x804D
        lwz     %r31, 0x3EE0(%r4)
        bl      gm_GetGameModeStateExitData
        mr      %r30, %r3
        lbz     %r0, 16(%r30)
        cmplwi  %r0, 8
        bne     1f
        li      %r3, 1
        bl      gm_SetNextGameModeStateId
        b       9f
1:      lwz     %r0, 20(%r30)
        li      %r3, 60
        divwu   %r3, %r0, %r3
        bl      gm_80162968
        lhz     %r3, 114(%r30)
        bl      gm_8016247C
        bl      gm_80182578
        lbz     %r3, 0x14F8(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        bl      gmMainLib_8015D6A4
        mr      %r29, %r3
        lbz     %r3, 0x14F8(%r31)
        extsb   %r3, %r3
        li      %r4, 33
        bl      gm_80182DF0
        mr      %r30, %r3
        lbz     %r0, 0(%r30)
        rlwinm. %r0, %r0, 25, 31, 31
        beq     2f
        lbz     %r3, 0x14F8(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        li      %r4, 1
        bl      gmMainLib_8015D6D8
        lwz     %r0, 4(%r30)
        b       3f
2:      lbz     %r3, 0x14F8(%r31)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        li      %r4, 0
        bl      gmMainLib_8015D6D8
        lhz     %r0, 2(%r30)
3:      stw     %r0, 0(%r29)
        bl      gm_801B688C
        cmpwi   %r3, 0
        bne     9f
        li      %r3, 0
        bl      gm_SetNextGameModeStateId
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40
