# The trophy display's two model builders, written from their steps at their
# guest addresses, for the model builders lockstep test: the group's joint
# tree from the symbol tables copied into the frame (the index -1 taken as
# 0), its material animation, the entry's position with the joint checks and
# marking, the common tree, the debug line and the full model; then the full
# model's file released, loaded, shown, scaled and shifted; the trophy data
# load with the registers as they came, and the group archive words cleared.
        .set    SDA2, 0x804DF9E0
        .set    SDA, 0x804DB6A0
        .set    SCENE, 0x804D6F1C - SDA
        .set    TEXT, 0x804D6F24 - SDA
        .set    FULL, 0x804D6F2C - SDA
        .set    JOBJKIND, 0x804D7849 - SDA
        .set    FILE, 0x804D5AAC - SDA
        .set    EXPR, 0x804D5AB4 - SDA
        .set    SCALE, 0x804DE01C - SDA2
        .set    OFFSET, 0x804DE020 - SDA2

# \j = 0 stops with the joint checks' strings and line \line.
        .macro  JOINT_CHECK j, line
        cmplwi  \j, 0
        bne     1f
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, EXPR
        bl      __assert
1:
        .endm

# The joint \j just moved: marked unless it keeps its matrix or is marked.
        .macro  MARK j
        lwz     %r0, 0x14(\j)
        andis.  %r3, %r0, 0x0200
        bne     2f
        andis.  %r3, %r0, 0x0080
        bne     1f
        andi.   %r3, %r0, 0x40
        bne     2f
1:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# The 43 words at \table copied to r1 + \to: 21 passes of two, then one.
        .macro  COPY_TABLE table, to
        lis     %r7, \table@ha
        addi    %r7, %r7, \table@l
        addi    %r6, %r1, \to
        li      %r0, 21
        mtctr   %r0
1:      lwz     %r9, 0(%r7)
        lwz     %r10, 4(%r7)
        addi    %r7, %r7, 8
        stw     %r9, 0(%r6)
        stw     %r10, 4(%r6)
        addi    %r6, %r6, 8
        bdnz    1b
        lwz     %r9, 0(%r7)
        stw     %r9, 0(%r6)
        .endm

# r11 = the group index k (unsigned), r12 = 4 s with s its signed byte, -1 as 0.
        .macro  GROUP
        lbz     %r11, 4(%r31)
        extsb   %r12, %r11
        cmpwi   %r12, -1
        bne     1f
        li      %r12, 0
1:      slwi    %r12, %r12, 2
        .endm

        .text
        .globl  _tyDisplay_8031BC54
_tyDisplay_8031BC54:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -432(%r1)
        stfd    %f31, 424(%r1)
        stmw    %r26, 400(%r1)
        mr      %r29, %r3
        lwz     %r28, SCENE(%r13)
        bl      tyDisplay_8031B9DC
        mr      %r31, %r3
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0
        bl      GObj_Create
        mr      %r30, %r3
        bl      TUL_JObjAlloc
        mr      %r27, %r3
        mr      %r3, %r30
        lbz     %r4, JOBJKIND(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, 0x80391070@ha
        addi    %r4, %r4, 0x80391070@l
        li      %r5, 60
        li      %r6, 0
        bl      GObj_SetupGXLink
        GROUP
        COPY_TABLE 0x803B8988, 184
        slwi    %r11, %r11, 2
        add     %r11, %r28, %r11
        lwz     %r3, 0x50(%r11)
        addi    %r12, %r12, 184
        lwzx    %r4, %r1, %r12
        bl      TUL_ArchiveGetPublicAddress
        bl      TUL_JObjLoadJoint
        mr      %r26, %r3
        mr      %r3, %r27
        mr      %r4, %r26
        bl      TUL_JObjAddChild
        GROUP
        COPY_TABLE 0x803B8A34, 12
        slwi    %r11, %r11, 2
        add     %r11, %r28, %r11
        lwz     %r7, 0x50(%r11)
        addi    %r12, %r12, 12
        lwzx    %r5, %r1, %r12
        mr      %r3, %r26
        li      %r4, 0
        li      %r6, 0
        lbz     %r8, 5(%r31)
        bl      Toy_80306A48
        mr      %r3, %r26
        bl      TUL_JObjRemoveAnimAll
        lfs     %f31, 8(%r31)
        JOINT_CHECK %r26, 932
        stfs    %f31, 0x38(%r26)
        MARK    %r26
        lfs     %f31, 12(%r31)
        JOINT_CHECK %r26, 962
        stfs    %f31, 0x40(%r26)
        MARK    %r26
        lwz     %r3, 0xF4(%r28)
        lis     %r4, 0x803FF01C@ha
        addi    %r4, %r4, 0x803FF01C@l
        bl      TUL_ArchiveGetPublicAddress
        bl      TUL_JObjLoadJoint
        mr      %r4, %r3
        mr      %r3, %r27
        bl      TUL_JObjAddChild
        lwz     %r3, TEXT(%r13)
        cmpwi   %r3, 0
        beq     3f
        bl      DevText_Erase
        lwz     %r3, TEXT(%r13)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        addi    %r3, %r1, 356
        lis     %r4, 0x803FF19C@ha
        addi    %r4, %r4, 0x803FF19C@l
        lfs     %f1, 8(%r31)
        lfs     %f2, 12(%r31)
        crset   6
        bl      sprintf
        lwz     %r3, TEXT(%r13)
        addi    %r4, %r1, 356
        bl      DevText_Print
        mr      %r3, %r29
        bl      _tyDisplay_8031BF34
3:      mr      %r3, %r30
        lmw     %r26, 400(%r1)
        lwz     %r0, 436(%r1)
        lfd     %f31, 424(%r1)
        addi    %r1, %r1, 432
        mtlr    %r0
        blr

        .org    0x8031BF34 - 0x8031BC54
        .globl  _tyDisplay_8031BF34
_tyDisplay_8031BF34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 24(%r1)
        lis     %r31, 0x804A2AA8@ha
        addi    %r31, %r31, 0x804A2AA8@l
        lis     %r30, 0x804A2D98@ha
        addi    %r30, %r30, 0x804A2D98@l
        mr      %r28, %r3
        lwz     %r0, FULL(%r13)
        cmpwi   %r0, 0
        beq     4f
        lwz     %r3, 0x4C(%r30)
        cmpwi   %r3, 0
        beq     4f
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 0x4C(%r30)
4:      addi    %r3, %r30, 0x38
        extsh   %r4, %r28
        li      %r5, 0
        bl      Toy_80308250
        addi    %r3, %r30, 0x38
        bl      Toy_803087F4
        stw     %r3, FULL(%r13)
        lwz     %r3, 4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 8(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, FULL(%r13)
        lwz     %r29, 0x28(%r3)
        JOINT_CHECK %r29, 776
        lfs     %f0, SCALE(%r2)
        stfs    %f0, 0x2C(%r29)
        MARK    %r29
        JOINT_CHECK %r29, 791
        lfs     %f0, SCALE(%r2)
        stfs    %f0, 0x30(%r29)
        MARK    %r29
        JOINT_CHECK %r29, 806
        lfs     %f0, SCALE(%r2)
        stfs    %f0, 0x34(%r29)
        MARK    %r29
        JOINT_CHECK %r29, 1102
        lfs     %f1, 0x38(%r29)
        lfs     %f0, OFFSET(%r2)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x38(%r29)
        MARK    %r29
        lmw     %r28, 24(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x8031C2CC - 0x8031BC54
        .globl  tyDisplay_8031C2CC
tyDisplay_8031C2CC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Toy_803124BC
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x8031C8B8 - 0x8031BC54
        .globl  tyDisplay_8031C8B8
tyDisplay_8031C8B8:
        lis     %r3, 0x804A2DE8@ha
        addi    %r3, %r3, 0x804A2DE8@l
        li      %r0, 0
        li      %r4, 43
        mtctr   %r4
1:      stw     %r0, 0(%r3)
        addi    %r3, %r3, 4
        bdnz    1b
        blr
