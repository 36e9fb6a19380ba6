# vi0501's stage and fighter set-up, written from its steps at its guest
# address: the stage, the main fighter, and the three copiers, each posed,
# its joint's translation copied into the frame's vector, scaled there by the
# saved ground height over 0.7 and copied to its entry of the position table.
        .text
        .set    SDA, 0x804DB6A0
        # Singles from r2; the test puts them.
        .set    K07, -0x200
        .set    K1, -0x1FC
        .set    K140, -0x1F8
        .set    K0, -0x1F4
        .set    KINV, -0x1F0            # 1 / 0.7 as a single
        .macro  addr reg, value
        lis     \reg, \value@ha
        addi    \reg, \reg, \value@l
        .endm

        .org    0x8031D9F8 - 0x8031D9F8
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stmw    %r26, 96(%r1)
        mr      %r28, %r3               # kind
        mr      %r29, %r4               # costume
        mr      %r30, %r5               # the copiers' costume
        mr      %r31, %r6               # their ability bytes
        li      %r3, 6
        bl      Camera_Init
        bl      lb_8000FCDC
        bl      mpColl_80041C78
        li      %r3, 64
        bl      Ground_801C0378
        li      %r3, 17
        li      %r4, 0
        bl      Stage_802251E8
        bl      Item_80266FA8
        bl      Item_80266FCC
        bl      Ground_801C0498
        stfs    %f1, (0x804D6F80 - SDA)(%r13)
        lfs     %f1, K07(%r2)
        bl      Ground_SetParamY
        bl      Stage_8022524C
        li      %r3, 17
        li      %r4, 0
        bl      Stage_8022532C
        bl      ftDemo_ObjAllocInit
        bl      Player_InitAllPlayers
        mr      %r3, %r28
        lwz     %r4, (0x804D6F78 - SDA)(%r13)
        li      %r5, 3
        bl      Player_80036E20
        li      %r3, 0
        mr      %r4, %r28
        bl      Player_SetPlayerCharacter
        li      %r3, 0
        mr      %r4, %r29
        bl      Player_SetCostumeId
        li      %r3, 0
        li      %r4, 0
        bl      Player_SetPadPort
        li      %r3, 0
        li      %r4, 2
        bl      Player_SetSlottype
        li      %r3, 0
        lfs     %f1, K1(%r2)
        bl      Player_SetFacingDirection
        li      %r3, 0
        addr    %r4, 0x804000A8
        bl      Player_80032768
        li      %r3, 0
        li      %r4, 8
        bl      Player_80036F34
        bl      grLib_801C9A10
        mr      %r27, %r3               # the position table
        li      %r26, 1
1:      li      %r3, 4
        lwz     %r4, (0x804D6F74 - SDA)(%r13)
        li      %r5, 6
        bl      Player_80036E20
        add     %r5, %r31, %r26
        lbz     %r3, -1(%r5)
        mr      %r4, %r30
        bl      Player_80031DA8
        mr      %r3, %r26
        bl      Player_SetFlagsBit1
        mr      %r3, %r26
        li      %r4, 4
        bl      Player_SetPlayerCharacter
        mr      %r3, %r26
        mr      %r4, %r30
        bl      Player_SetCostumeId
        mr      %r3, %r26
        li      %r4, 0
        bl      Player_SetPadPort
        mr      %r3, %r26
        li      %r4, 2
        bl      Player_SetSlottype
        mr      %r3, %r26
        lfs     %f1, K1(%r2)
        bl      Player_SetFacingDirection
        mr      %r3, %r26
        addr    %r4, 0x804000A8
        bl      Player_80032768
        add     %r5, %r31, %r26
        lbz     %r4, -1(%r5)
        mr      %r3, %r26
        bl      Player_SetUnk4D
        mr      %r3, %r26
        addi    %r4, %r26, 10
        bl      Player_80036F34
        mr      %r3, %r26
        bl      Player_GetEntity
        addr    %r5, 0x804A2E98 - 4
        slwi    %r0, %r26, 2
        stwx    %r3, %r5, %r0
        lwzx    %r3, %r5, %r0
        lwz     %r28, 40(%r3)           # the copier's joint
        mr      %r3, %r28
        lfs     %f1, K140(%r2)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r28
        bl      TUL_JObjAnimAll
        cmplwi  %r28, 0
        bne     2f
        addr    %r3, 0x804D5AD8
        li      %r4, 979
        addr    %r5, 0x804D5AE0
        bl      __assert
        # The second check, of the frame vector's address, cannot fire.
2:      lwz     %r3, 0x38(%r28)
        lwz     %r0, 0x3C(%r28)
        stw     %r3, 0x30(%r1)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 0x40(%r28)
        stw     %r0, 0x38(%r1)
        lfs     %f0, (0x804D6F80 - SDA)(%r13)
        lfs     %f2, KINV(%r2)
        fmuls   %f2, %f0, %f2
        lfs     %f0, 0x30(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x30(%r1)
        lfs     %f0, 0x34(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0x38(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x38(%r1)
        mulli   %r0, %r26, 12
        add     %r5, %r27, %r0
        lwz     %r3, 0x30(%r1)
        lwz     %r0, 0x34(%r1)
        stw     %r3, 0(%r5)
        stw     %r0, 4(%r5)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 8(%r5)
        mr      %r3, %r28
        lfs     %f1, K0(%r2)
        bl      TUL_JObjReqAnimAll
        addi    %r26, %r26, 1
        cmpwi   %r26, 4
        blt     1b
        li      %r3, 28
        bl      lbAudioAx_80026F2C
        li      %r3, 12
        li      %r5, 0x800
        li      %r6, 0x4000
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        bl      lbAudioAx_80027648
        lmw     %r26, 96(%r1)
        lwz     %r0, 124(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr
