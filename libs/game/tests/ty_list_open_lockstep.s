# The trophy list's entry point: clear the input record, make the cameras,
# clear the light record, stop when the scene archive is missing, make the
# light, the panel and, with trophies owned, the rows, then renew the pads.
        .globl  tyList_803147C4
        .text
        .set    INPUT, 0x804A2D6C
        .set    LIST, 0x804A2AC0
        .set    LIGHT, 0x804A2D84
        .set    STRINGS, 0x803FE880
        .set    MODELS_WORD, 0x804D6ED8
        .set    LIGHT_KIND, 0x804D784A
        .set    LOBJ_CALLBACK, 0x80391044
        .set    EMPTY_TEXT, 0x804D5A8C

tyList_803147C4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        lis     %r3, INPUT@ha
        addi    %r3, %r3, INPUT@l
        li      %r4, 24
        bl      memzero
        bl      _tyList_8031457C
        lis     %r29, LIGHT@ha
        addi    %r29, %r29, LIGHT@l
        mr      %r3, %r29
        li      %r4, 20
        bl      memzero
        lis     %r30, LIST@ha
        addi    %r30, %r30, LIST@l
        lis     %r31, STRINGS@ha
        addi    %r31, %r31, STRINGS@l
        lis     %r3, MODELS_WORD@ha
        lwz     %r28, MODELS_WORD@l(%r3)
        lwz     %r0, 0x50(%r28)
        cmplwi  %r0, 0
        bne     1f
        addi    %r3, %r31, 0x14C
        crclr   6
        bl      OSReport
        addi    %r3, %r31, 0x70
        li      %r4, 1590
        lis     %r5, EMPTY_TEXT@ha
        addi    %r5, %r5, EMPTY_TEXT@l
        crclr   6
        bl      OSVozaz
1:      lwz     %r3, 0x50(%r28)
        addi    %r4, %r31, 0x170
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r31, %r3
        beq     2f
        li      %r3, 2
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r29)
        mr      %r3, %r31
        li      %r4, 0
        bl      Toy_LoadLObjList
        mr      %r5, %r3
        lis     %r4, LIGHT_KIND@ha
        lbz     %r4, LIGHT_KIND@l(%r4)
        lwz     %r3, 0(%r29)
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 0(%r29)
        lis     %r4, LOBJ_CALLBACK@ha
        addi    %r4, %r4, LOBJ_CALLBACK@l
        li      %r5, 52
        li      %r6, 0
        bl      GObj_SetupGXLink
2:      li      %r3, 0
        bl      Toy_80307470
        bl      Toy_GetTrophyTotal
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r30
        li      %r4, 684
        bl      memzero
        bl      _tyList_80313774
3:      bl      TUL_PadRenewStatus
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
