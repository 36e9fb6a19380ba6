# The trophy pedestal scene's entry, written from its steps at its guest
# address: the four records, the data file by language, the light set, the
# pedestal with its translate and dirty step, the level and the start
# chance on the two displays. Its callees are stand-ins of the test.
        .text
        .globl  tyFigupon_Scene_OnEnter

        # Integer \r to single \f, through the frame and the bias in f13.
        .macro  to_single f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 52(%r1)
        lis     %r0, 0x4330
        stw     %r0, 48(%r1)
        lfd     \f, 48(%r1)
        fsubs   \f, \f, %f13
        .endm

        # r28 holds 0x804D0000 for these two.
        .macro  alloc size, word
        li      %r3, \size
        bl      TUL_MemAlloc
        stw     %r3, \word(%r28)
        .endm

        .macro  zero size, word
        lwz     %r3, \word(%r28)
        li      %r4, \size
        bl      memzero
        .endm

tyFigupon_Scene_OnEnter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r26, 56(%r1)
        lis     %r31, 0x803F
        ori     %r31, %r31, 0xEA10
        lis     %r28, 0x804D
        alloc   52, 0x6EF0
        alloc   96, 0x6EF4
        alloc   24, 0x6EF8
        alloc   228, 0x6ED4
        zero    52, 0x6EF0
        zero    96, 0x6EF4
        zero    24, 0x6EF8
        zero    228, 0x6ED4
        lwz     %r30, 0x6EF0(%r28)
        li      %r0, 0
        stw     %r0, 0x6EC8(%r28)
        lwz     %r29, 0x6EF4(%r28)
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
        beq     1f
        addi    %r3, %r31, 0x38
        b       2f
1:      addi    %r3, %r31, 0x48
2:      addi    %r4, %r1, 32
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
        bne     3f
        addi    %r3, %r31, 0x194
        crclr   6
        bl      OSReport
        addi    %r3, %r31, 0x120
        li      %r4, 1575
        addi    %r5, %r28, 0x5AA4
        crclr   6
        bl      OSVozaz
3:      lwz     %r3, 0x50(%r29)
        addi    %r4, %r31, 0x4A8
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r28, %r3
        beq     4f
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
        ori     %r4, %r4, 0x1044
        li      %r5, 52
        li      %r6, 0
        bl      GObj_SetupGXLink
4:      lis     %r28, 0x804D
        zero    228, 0x6ED4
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
        mr      %r3, %r27
        lis     %r4, 0x804E
        lfs     %f1, -0x2160(%r4)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        cmpwi   %r27, 0
        bne     5f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5A90
        li      %r4, 1126
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5A98
        bl      __assert
5:      lfs     %f1, 0x40(%r27)
        lis     %r4, 0x804E
        lfs     %f0, -0x20F8(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r27)
        lwz     %r0, 0x14(%r27)
        andis.  %r3, %r0, 0x0200
        bne     7f
        andis.  %r3, %r0, 0x0080
        li      %r3, 0
        bne     8f
        andi.   %r3, %r0, 0x40
8:      cmpwi   %r3, 0
        bne     7f
        mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
7:      li      %r3, 88
        bl      TUL_MemAlloc
        mr.     %r6, %r3
        beq     9f
        lwz     %r3, 8(%r30)
        li      %r4, 0
        lis     %r5, 0x8030
        ori     %r5, %r5, 0x6CF4
        bl      GObj_InitUserData
9:      lwz     %r3, 8(%r30)
        lis     %r4, 0x8039
        ori     %r4, %r4, 0x1070
        li      %r5, 61
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        bl      gm_801623D8
        li      %r0, 10
        divwu   %r0, %r3, %r0
        cmpwi   %r0, 0
        li      %r0, 0
        beq     10f
        li      %r0, 1
10:     stb     %r0, 0x5E(%r29)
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
        li      %r30, 0
11:     cmpwi   %r30, 1
        ble     12f
        cmpwi   %r30, 8
        beq     12f
        mr      %r3, %r30
        bl      Toy_80304B0C
        cmpwi   %r3, 0
        beq     12f
        mr      %r3, %r30
        bl      Toy_80304B94
        add     %r27, %r27, %r3
12:     addi    %r30, %r30, 1
        cmpwi   %r30, 8
        ble     11b
        subf    %r0, %r28, %r27
        sth     %r0, 0x54(%r29)
        extsh   %r26, %r0
        lbz     %r0, 0x5E(%r29)
        extsb   %r28, %r0
        bl      _tyFigupon_80314B54
        lis     %r4, 0x804E
        lfd     %f13, -0x2158(%r4)
        add     %r3, %r26, %r3
        to_single %f2, %r3
        cmpwi   %r28, 0
        beq     13f
        addi    %r28, %r28, -1
13:     cmpwi   %r26, 0
        bne     14f
        lis     %r3, 0x804E
        lfs     %f1, -0x2160(%r3)
        b       15f
14:     to_single %f1, %r26
        fdivs   %f1, %f1, %f2
        mulli   %r3, %r28, 5
        to_single %f3, %r3
        lis     %r3, 0x804E
        lfs     %f0, -0x2130(%r3)
        fdivs   %f3, %f3, %f0
        fadds   %f1, %f1, %f3
15:     lis     %r3, 0x804E
        lfs     %f0, -0x2150(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     16f
        lfs     %f1, -0x212C(%r3)
        b       17f
16:     lfs     %f0, -0x2128(%r3)
        fmuls   %f1, %f1, %f0
17:     fctiwz  %f0, %f1
        stfd    %f0, 40(%r1)
        lwz     %r3, 44(%r1)
        li      %r4, 9
        li      %r5, 3
        li      %r6, 2
        li      %r7, 0
        bl      _tyFigupon_803153EC
        bl      TUL_PadRenewStatus
        lmw     %r26, 56(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
