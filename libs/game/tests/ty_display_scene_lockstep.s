# The trophy display scene's lights and fog, entry and frame, written from
# their steps at their guest addresses, for the scene lockstep test: the
# light and fog objects (the first light recoloured in the debug view); the
# records, the display mode from the held buttons, the debug view, the grid
# growth, the files, the camera object and its proc, and the arrangement
# by mode; the leave byte watched each frame.
        .set    SDA2, 0x804DF9E0
        .set    SDA, 0x804DB6A0
        .set    TABLE, 0x804D6F10 - SDA
        .set    LAYOUT, 0x804D6F14 - SDA
        .set    STATE, 0x804D6F18 - SDA
        .set    SCENE, 0x804D6F1C - SDA
        .set    DEBUG, 0x804D6F20 - SDA
        .set    TEXT, 0x804D6F24 - SDA
        .set    FULL, 0x804D6F2C - SDA
        .set    SHOW, 0x804D6ED4 - SDA
        .set    DBLEVEL, 0x804D4A08 - SDA
        .set    PASS, 0x804D783C - SDA
        .set    FOGKIND, 0x804D7848 - SDA
        .set    LIGHTKIND, 0x804D784A - SDA
        .set    CAMKIND, 0x804D784B - SDA
        .set    EMPTY, 0x804D5AC0 - SDA
        .set    GREY, 0x804DE018 - SDA2
        .set    LOWBOUND, 0x804DDF90 - SDA2
        .set    HIGHBOUND, 0x804DDF94 - SDA2

        .text
        .globl  _tyDisplay_8031B328
_tyDisplay_8031B328:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r27, 44(%r1)
        lwz     %r31, SCENE(%r13)
        lwz     %r30, SHOW(%r13)
        lis     %r29, 0x8040
        addi    %r29, %r29, -4112
        lwz     %r0, 0x4C(%r31)
        cmpwi   %r0, 0
        bne     1f
        addi    %r3, %r29, 200
        crclr   6
        bl      OSReport
        addi    %r3, %r29, 120
        li      %r4, 1113
        addi    %r5, %r13, EMPTY
        crclr   6
        bl      OSVozaz
1:      lwz     %r3, 0x4C(%r31)
        addi    %r4, %r29, 272
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r28, %r3
        beq     3f
        li      %r3, 2
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r30)
        mr      %r3, %r28
        li      %r4, 0
        bl      Toy_LoadLObjList
        mr      %r27, %r3
        lwz     %r3, 0(%r30)
        lbz     %r4, LIGHTKIND(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 0(%r30)
        lis     %r4, 0x80391044@ha
        addi    %r4, %r4, 0x80391044@l
        li      %r5, 52
        li      %r6, 0
        bl      GObj_SetupGXLink
        lwz     %r0, DEBUG(%r13)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r0, GREY(%r2)
        stw     %r0, 8(%r1)
        mr      %r3, %r27
        addi    %r4, %r1, 8
        bl      TUL_LObjSetColor
3:      lwz     %r3, 0x4C(%r31)
        addi    %r4, %r29, 68
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r28, %r3
        beq     4f
        li      %r3, 3
        li      %r4, 4
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 8(%r30)
        mr      %r3, %r28
        bl      TUL_FogLoadDesc
        mr      %r5, %r3
        lwz     %r3, 8(%r30)
        lbz     %r4, FOGKIND(%r13)
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 8(%r30)
        lis     %r4, 0x80306930@ha
        addi    %r4, %r4, 0x80306930@l
        li      %r5, 53
        li      %r6, 0
        bl      GObj_SetupGXLink
4:      lmw     %r27, 44(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x8031B460 - 0x8031B328
        .globl  tyDisplay_Scene_OnEnter
tyDisplay_Scene_OnEnter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r26, 32(%r1)
        lis     %r31, 0x803FEFF0@ha
        addi    %r31, %r31, 0x803FEFF0@l
        li      %r3, 1200
        bl      TUL_MemAlloc
        stw     %r3, TABLE(%r13)
        li      %r3, 4836
        bl      TUL_MemAlloc
        stw     %r3, LAYOUT(%r13)
        li      %r3, 128
        bl      TUL_MemAlloc
        stw     %r3, STATE(%r13)
        li      %r3, 264
        bl      TUL_MemAlloc
        stw     %r3, SCENE(%r13)
        li      %r3, 228
        bl      TUL_MemAlloc
        stw     %r3, SHOW(%r13)
        lwz     %r30, STATE(%r13)
        lwz     %r29, SCENE(%r13)
        lwz     %r28, LAYOUT(%r13)
        # The display mode from the held buttons.
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0040
        li      %r0, 2
        bne     4f
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0020
        li      %r0, 1
        bne     4f
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0800
        li      %r0, 3
        bne     4f
        li      %r0, 0
4:      stw     %r0, 0(%r28)
        lwz     %r27, DBLEVEL(%r13)
        li      %r0, 0
        stw     %r0, DEBUG(%r13)
        stw     %r0, FULL(%r13)
        stw     %r0, TEXT(%r13)
        cmpwi   %r27, 3
        blt     5f
        bl      Toy_80305C44
        andi.   %r0, %r3, 0x0010
        beq     5f
        li      %r0, 1
        stw     %r0, DEBUG(%r13)
        li      %r0, 0
        stw     %r0, 0x7C(%r30)
5:      bl      Toy_8031263C
        lwz     %r3, SCENE(%r13)
        li      %r4, 264
        bl      memzero
        lwz     %r3, STATE(%r13)
        li      %r4, 128
        bl      memzero
        lwz     %r3, SHOW(%r13)
        li      %r4, 228
        bl      memzero
        bl      Toy_GetTrophyTotal
        stw     %r3, 8(%r30)
        lwz     %r0, DEBUG(%r13)
        cmpwi   %r0, 0
        beq     6f
        li      %r0, 1
        stw     %r0, 8(%r30)
        bl      _tyDisplay_8031C1D0
        # Grid sizes.
6:      lwz     %r0, 0(%r28)
        cmpwi   %r0, 0
        blt     20f
        cmpwi   %r0, 3
        bgt     20f
        li      %r0, 1
        stb     %r0, 0x75(%r30)
        stb     %r0, 0x76(%r30)
        li      %r26, 0
7:      lbz     %r7, 0x76(%r30)
        extsb   %r7, %r7
        lbz     %r8, 0x75(%r30)
        extsb   %r8, %r8
        mullw   %r7, %r7, %r8
        lwz     %r0, 8(%r30)
        cmpw    %r7, %r0
        bge     10f
        cmpwi   %r26, 1
        bne     8f
        lbz     %r7, 0x76(%r30)
        addi    %r7, %r7, 1
        stb     %r7, 0x76(%r30)
        b       9f
8:      lbz     %r7, 0x75(%r30)
        extsb   %r8, %r7
        cmpwi   %r8, 20
        bge     11f
        addi    %r7, %r7, 1
        stb     %r7, 0x75(%r30)
        b       9f
11:     lbz     %r7, 0x76(%r30)
        addi    %r7, %r7, 1
        stb     %r7, 0x76(%r30)
9:      xori    %r26, %r26, 1
        b       7b
10:     lwz     %r0, 0(%r28)
        cmpwi   %r0, 1
        bgt     20f
        lbz     %r7, 0x75(%r30)
        addi    %r7, %r7, 1
        stb     %r7, 0x75(%r30)
        lbz     %r7, 0x76(%r30)
        addi    %r7, %r7, 1
        stb     %r7, 0x76(%r30)
        # Files.
20:     bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        addi    %r3, %r31, 0xB8
        beq     21f
        addi    %r3, %r31, 0xA8
21:     addi    %r4, %r1, 24
        addi    %r5, %r31, 0x18
        li      %r6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     %r3, 0x4C(%r29)
        li      %r27, 0
        mr      %r26, %r29
22:     mr      %r3, %r27
        bl      _tyDisplay_8031BBF4
        li      %r4, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, 0x50(%r26)
        addi    %r27, %r27, 1
        addi    %r26, %r26, 4
        cmpwi   %r27, 43
        blt     22b
        li      %r0, 0
        sth     %r0, 0x104(%r29)
        # The camera object and its proc.
        lwz     %r3, 0x4C(%r29)
        addi    %r4, %r31, 0x18C
        bl      TUL_ArchiveGetPublicAddress
        bl      lb_80013B14
        mr      %r27, %r3
        li      %r3, 1
        li      %r4, 2
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r30)
        mr      %r26, %r3
        lbz     %r4, CAMKIND(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r26
        lis     %r4, 0x803068E0@ha
        addi    %r4, %r4, 0x803068E0@l
        li      %r5, 0
        bl      GObj_SetupGXLinkMax
        li      %r0, 0
        stw     %r0, 0x24(%r26)
        lis     %r0, 0x1230
        stw     %r0, 0x20(%r26)
        lwz     %r0, DEBUG(%r13)
        cmpwi   %r0, 0
        lis     %r4, 0x8031A4EC@ha
        addi    %r4, %r4, 0x8031A4EC@l
        beq     23f
        lis     %r4, 0x8031A94C@ha
        addi    %r4, %r4, 0x8031A94C@l
23:     mr      %r3, %r26
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lbz     %r0, 13(%r3)
        lwz     %r4, PASS(%r13)
        rlwimi  %r0, %r4, 4, 26, 27
        stb     %r0, 13(%r3)
        mr      %r3, %r26
        bl      TUL_GObj_80390CD4
        bl      _tyDisplay_8031B328
        bl      _tyDisplay_8031B1FC
        # The debug view's one trophy, or the arrangement of the mode.
        lwz     %r0, DEBUG(%r13)
        cmpwi   %r0, 0
        beq     26f
        lwz     %r3, LAYOUT(%r13)
        li      %r4, 4836
        bl      memzero
        lfs     %f0, LOWBOUND(%r2)
        stfs    %f0, 8(%r28)
        stfs    %f0, 4(%r28)
        lfs     %f0, HIGHBOUND(%r2)
        stfs    %f0, 0x10(%r28)
        stfs    %f0, 0xC(%r28)
        lwz     %r3, 0x7C(%r30)
        bl      _tyDisplay_8031BC54
        stw     %r3, 0x78(%r30)
        b       30f
26:     lwz     %r0, 0(%r28)
        cmpwi   %r0, 1
        bgt     27f
        cmpwi   %r0, 0
        blt     30f
        mr      %r3, %r0
        bl      _tyDisplay_80318CB4
        b       30f
27:     cmpwi   %r0, 2
        bne     28f
        li      %r3, 2
        bl      TUL_Randi
        bl      _tyDisplay_80319540
        b       30f
28:     cmpwi   %r0, 3
        bne     30f
        li      %r3, 2
        bl      TUL_Randi
        bl      _tyDisplay_80319994
30:     bl      _tyDisplay_80319EF0
        lmw     %r26, 32(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x8031B9A4 - 0x8031B328
        .globl  tyDisplay_Scene_OnFrame
tyDisplay_Scene_OnFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r3, 0x804A
        lbz     %r0, 0x2850(%r3)
        cmpwi   %r0, 0
        beq     1f
        bl      _tyDisplay_8031B850
        bl      gm_801A4B60
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
