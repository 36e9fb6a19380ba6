# The pedestal scene's entry at its guest address, written from its steps:
# the four records, the trophy tables and mode, the data file by language,
# the camera set-up, the stop without a data file, the light set, the main
# model, the pedestal with its animations, lift and user data, and the start
# values of both displays from the game's constants.
        .text
        .globl  tyFigupon_Scene_OnEnter

        # r3 as a signed integer into \freg: the word pair at \slot(r1)
        # less the bias in f3, a single subtraction.
        .macro  convert freg, slot
        xoris   %r0, %r3, 0x8000
        stw     %r0, \slot+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     %f0, \slot(%r1)
        fsubs   \freg, %f0, %f3
        .endm

        .macro  allocate size, global
        li      %r3, \size
        bl      TUL_MemAlloc
        lis     %r4, 0x804D
        stw     %r3, \global(%r4)
        .endm

        .macro  clear size, global
        lis     %r3, 0x804D
        lwz     %r3, \global(%r3)
        li      %r4, \size
        bl      memzero
        .endm

tyFigupon_Scene_OnEnter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        lis     %r31, 0x8040
        addi    %r31, %r31, -0x15F0
        allocate 52, 0x6EF0
        allocate 96, 0x6EF4
        allocate 24, 0x6EF8
        allocate 228, 0x6ED4
        clear   52, 0x6EF0
        clear   96, 0x6EF4
        clear   24, 0x6EF8
        clear   228, 0x6ED4
        lis     %r3, 0x804D
        lwz     %r30, 0x6EF0(%r3)
        li      %r0, 0
        stw     %r0, 0x6EC8(%r3)
        lwz     %r29, 0x6EF4(%r3)
        bl      Toy_8031263C
        li      %r3, 3
        li      %r4, 0
        li      %r5, 1
        bl      Toy_80305918
        lis     %r3, 0x804A
        li      %r0, 1
        stb     %r0, 0x284C(%r3)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        addi    %r3, %r31, 0x48
        beq     1f
        addi    %r3, %r31, 0x38
1:      addi    %r4, %r1, 32
        mr      %r5, %r31
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, 0x50(%r29)
        li      %r0, 0
        sth     %r0, 0x58(%r29)
        bl      _tyFigupon_80317A60
        lwz     %r0, 0x50(%r29)
        cmpwi   %r0, 0
        bne     1f
        addi    %r3, %r31, 0x194
        crclr   6
        bl      OSReport
        addi    %r3, %r31, 0x120
        li      %r4, 1575
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5AA4
        crclr   6
        bl      OSVozaz
1:      lwz     %r3, 0x50(%r29)
        addi    %r4, %r31, 0x4A8
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r28, %r3
        beq     2f
        li      %r3, 2
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        lis     %r4, 0x804D
        lwz     %r4, 0x6ED4(%r4)
        stw     %r3, 0(%r4)
        mr      %r27, %r3
        mr      %r3, %r28
        li      %r4, 0
        bl      Toy_LoadLObjList
        mr      %r5, %r3
        lis     %r4, 0x804D
        lbz     %r4, 0x784A(%r4)
        mr      %r3, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r27
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1044
        li      %r5, 52
        li      %r6, 0
        bl      GObj_SetupGXLink
2:      clear   228, 0x6ED4
        li      %r3, 0
        bl      Toy_80306D70
        bl      _tyFigupon_8031753C
        lwz     %r3, 0x50(%r29)
        addi    %r4, %r31, 0x558
        bl      TUL_ArchiveGetPublicAddress
        mr      %r28, %r3
        li      %r3, 10
        li      %r4, 10
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 8(%r30)
        mr      %r3, %r28
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        lwz     %r3, 8(%r30)
        lis     %r4, 0x804D
        lbz     %r4, 0x7849(%r4)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r27
        addi    %r4, %r31, 0x574
        addi    %r5, %r31, 0x594
        addi    %r6, %r31, 0x5B8
        bl      _tyFigupon_80314AA8
        lis     %r3, 0x804E
        lfs     %f1, -0x2160(%r3)
        mr      %r3, %r27
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        cmpwi   %r27, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, 1126
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A98
        bl      __assert
1:      lfs     %f0, 0x40(%r27)
        lis     %r3, 0x804E
        lfs     %f1, -0x20F8(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x40(%r27)
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0200
        bne     9f
        lwz     %r0, 0x14(%r27)
        andis.  %r0, %r0, 0x0080
        bne     8f
        lwz     %r0, 0x14(%r27)
        andi.   %r0, %r0, 0x40
        bne     9f
8:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
9:      li      %r3, 88
        bl      TUL_MemAlloc
        mr.     %r6, %r3
        beq     2f
        lwz     %r3, 8(%r30)
        li      %r4, 0
        lis     %r5, 0x8030
        ori     %r5, %r5, 0x6CF4
        bl      GObj_InitUserData
2:      lwz     %r3, 8(%r30)
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070
        li      %r5, 61
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        bl      gm_801623D8
        li      %r0, 10
        divwu   %r3, %r3, %r0
        li      %r0, 0
        cmpwi   %r3, 0
        beq     1f
        li      %r0, 1
1:      stb     %r0, 0x5E(%r29)
        lbz     %r0, 0x5E(%r29)
        extsb   %r3, %r0
        li      %r4, 6
        li      %r5, 2
        li      %r6, 0
        li      %r7, 0
        bl      _tyFigupon_803153EC
        bl      _tyFigupon_80314B54
        mr      %r28, %r3
        li      %r27, 0
        li      %r30, 2
3:      mr      %r3, %r30
        bl      Toy_80304B0C
        cmpwi   %r3, 0
        beq     4f
        mr      %r3, %r30
        bl      Toy_80304B94
        add     %r27, %r27, %r3
4:      addi    %r30, %r30, 1
        cmpwi   %r30, 7
        ble     3b
        subf    %r0, %r28, %r27
        sth     %r0, 0x54(%r29)
        lbz     %r0, 0x5E(%r29)
        extsb   %r27, %r0
        bl      _tyFigupon_80314B54
        lha     %r0, 0x54(%r29)
        add     %r3, %r0, %r3
        lis     %r4, 0x804E
        lfd     %f3, -0x2158(%r4)
        convert %f2, 40
        cmpwi   %r27, 0
        beq     5f
        addi    %r27, %r27, -1
5:      lha     %r0, 0x54(%r29)
        cmpwi   %r0, 0
        bne     6f
        lis     %r3, 0x804E
        lfs     %f1, -0x2160(%r3)
        b       7f
6:      lha     %r3, 0x54(%r29)
        convert %f4, 48
        fdivs   %f4, %f4, %f2
        mulli   %r3, %r27, 5
        convert %f5, 48
        lis     %r3, 0x804E
        lfs     %f0, -0x2130(%r3)
        fdivs   %f5, %f5, %f0
        fadds   %f1, %f4, %f5
7:      lis     %r3, 0x804E
        lfs     %f0, -0x2150(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     8f
        lfs     %f1, -0x212C(%r3)
        b       9f
8:      lfs     %f0, -0x2128(%r3)
        fmuls   %f1, %f1, %f0
9:      fctiwz  %f0, %f1
        stfd    %f0, 40(%r1)
        lwz     %r3, 44(%r1)
        li      %r4, 9
        li      %r5, 3
        li      %r6, 2
        li      %r7, 0
        bl      _tyFigupon_803153EC
        bl      TUL_PadRenewStatus
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
