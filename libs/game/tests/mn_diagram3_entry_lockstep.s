# Records screen 3's record filler, creation and entry at their guest
# addresses, written from their steps; callees are host stand-ins.
        .globl  mnDiagram3_InitUserData, mnDiagram3_Create, mnDiagram3_Init
        .text
        .set    BASE, 0x80246F2C
        .include "sub24d_guest.inc"

        .set    MENU, 0x804A04F0
        .set    SCREEN, 0x804D6C20
        .set    MCON, 0x804A0844
        .set    MCUR, 0x804A0854
        .set    JOBJ_KIND, 0x804D7849
        .set    JOBJ_CALLBACK, 0x80391070
        .set    RUN_PHASE, 0x804D783C
        .set    REPORT, 0x803EECAC
        .set    RFILE, 0x803EECC4
        .set    REXPR, 0x803EECD4
        .set    FREE_USER_DATA, 0x80246F0C
        .set    THINK, 0x80246E64
        .set    HANDLE_INPUT, 0x802461BC
        .set    OFFSETS, 0x803EEC28
        .set    LABEL_IDS, 0x803EEC4C
        .set    LABEL_X, 0x804DBFF8
        .set    LABEL_H, 0x804DBFFC
        .set    SIGNED_BIAS, 0x804DC000
        .set    START_VALUE, 0x804DC00C
        .set    JFILE, 0x804D4FD8
        .set    JEXPR, 0x804D4FE0

        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0

        .macro  need reg, line
        cmplwi  \reg, 0
        bne     need\@
        addi    %r3, %r13, JFILE - SDA
        li      %r4, \line
        addi    %r5, %r13, JEXPR - SDA
        bl      __assert
need\@:
        .endm

        # the cursor joint in r29 marked dirty unless it opts out
        .macro  mark
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     mark\@
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirty
mark\@:
        .endm

start:
mnDiagram3_InitUserData:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        lbz     %r0, 0(%r4)
        stb     %r0, 0(%r31)
        lhz     %r0, 2(%r4)
        stb     %r0, 1(%r31)
        li      %r0, 1
        stb     %r0, 5(%r31)
        li      %r0, 0
        stb     %r0, 4(%r31)
        bl      gmMainLib_GetGameRules
        lbz     %r0, 13(%r3)
        stb     %r0, 6(%r31)
        li      %r0, 0
        .irp    off, 0x30, 0x34, 0x38, 0x3C, 0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x74
        stw     %r0, \off(%r31)
        .endr
        .irp    off, 0x58, 0x5C, 0x60, 0x64, 0x68, 0x6C, 0x70
        stw     %r0, \off(%r31)
        .endr
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x80247008
mnDiagram3_Create:
        enter   40
        stmw    %r27, 20(%r1)
        mr      %r27, %r3
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        mr      %r31, %r3
        stw     %r3, SCREEN - SDA(%r13)
        lis     %r3, MCON@ha
        lwz     %r3, MCON@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        mr      %r3, %r31
        lbz     %r4, JOBJ_KIND - SDA(%r13)
        mr      %r5, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        lis     %r4, JOBJ_CALLBACK@ha
        addi    %r4, %r4, JOBJ_CALLBACK@l
        li      %r5, 6
        li      %r6, 128
        bl      GObj_SetupGXLink
        lis     %r7, MCON@ha
        mr      %r3, %r30
        lwz     %r4, (MCON + 4)@l(%r7)
        lwz     %r5, (MCON + 8)@l(%r7)
        lwz     %r6, (MCON + 12)@l(%r7)
        bl      TUL_JObjAddAnimAll
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfs     %f1, 8(%r1)
        mr      %r3, %r30
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
        li      %r3, 120
        bl      TUL_MemAlloc
        mr.     %r29, %r3
        bne     1f
        lis     %r28, REPORT@ha
        addi    %r3, %r28, REPORT@l
        crclr   6
        bl      OSReport
        addi    %r3, %r28, RFILE@l
        li      %r4, 1020
        addi    %r5, %r28, REXPR@l
        bl      __assert
1:      mr      %r3, %r29
        mr      %r4, %r27
        bl      mnDiagram3_InitUserData
        mr      %r3, %r31
        li      %r4, 0
        lis     %r5, FREE_USER_DATA@ha
        addi    %r5, %r5, FREE_USER_DATA@l
        mr      %r6, %r29
        bl      GObj_InitUserData
        li      %r28, 0
2:      mr      %r3, %r30
        slwi    %r4, %r28, 2
        addi    %r4, %r4, 8
        add     %r4, %r29, %r4
        mr      %r5, %r28
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        addi    %r28, %r28, 1
        cmplwi  %r28, 10
        blt     2b
        mr      %r3, %r31
        lis     %r4, THINK@ha
        addi    %r4, %r4, THINK@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lmw     %r27, 20(%r1)
        leave   40

        pad_to  0x8024714C
mnDiagram3_Init:
        enter   152
        stfd    %f31, 144(%r1)
        stfd    %f30, 136(%r1)
        stfd    %f29, 128(%r1)
        stmw    %r26, 104(%r1)
        mr      %r26, %r3
        lis     %r5, MENU@ha
        addi    %r5, %r5, MENU@l
        li      %r0, 2
        stb     %r0, 0x10(%r5)
        li      %r0, 0
        sth     %r0, 2(%r5)
        mr      %r3, %r26
        bl      mnDiagram3_Create
        lwz     %r3, SCREEN - SDA(%r13)
        lwz     %r31, 0x2C(%r3)
        li      %r3, 6
        li      %r4, 7
        li      %r5, 128
        bl      GObj_Create
        mr      %r30, %r3
        stw     %r3, 0x74(%r31)
        lis     %r3, MCUR@ha
        lwz     %r3, MCUR@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        mr      %r3, %r30
        lbz     %r4, JOBJ_KIND - SDA(%r13)
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, JOBJ_CALLBACK@ha
        addi    %r4, %r4, JOBJ_CALLBACK@l
        li      %r5, 4
        li      %r6, 128
        bl      GObj_SetupGXLink
        lis     %r7, MCUR@ha
        mr      %r3, %r29
        lwz     %r4, (MCUR + 4)@l(%r7)
        lwz     %r5, (MCUR + 8)@l(%r7)
        lwz     %r6, (MCUR + 12)@l(%r7)
        bl      TUL_JObjAddAnimAll
        lfs     %f1, START_VALUE - SDA2(%r2)
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll

        # the cursor at the start value
        lwz     %r3, SCREEN - SDA(%r13)
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x28(%r31)
        need    %r28, 1006
        lfs     %f30, 0x3C(%r28)
        lwz     %r28, 0x2C(%r31)
        need    %r28, 1006
        lfs     %f0, 0x3C(%r28)
        fsubs   %f31, %f0, %f30
        lwz     %r28, 0x28(%r31)
        need    %r28, 993
        lfs     %f29, 0x38(%r28)
        need    %r29, 932
        stfs    %f29, 0x38(%r29)
        mark
        lwz     %r28, 0x28(%r31)
        need    %r28, 1006
        lfs     %f0, 0x3C(%r28)
        lfs     %f1, START_VALUE - SDA2(%r2)
        fmadds  %f29, %f31, %f1, %f0
        need    %r29, 947
        stfs    %f29, 0x3C(%r29)
        mark
        lwz     %r28, 0x28(%r31)
        need    %r28, 1019
        lfs     %f29, 0x40(%r28)
        need    %r29, 962
        stfs    %f29, 0x40(%r29)
        mark

        # the ten row labels
        lwz     %r3, SCREEN - SDA(%r13)
        lwz     %r31, 0x2C(%r3)
        lwz     %r26, 0x28(%r31)
        need    %r26, 1006
        lwz     %r27, 0x2C(%r31)
        lfs     %f30, 0x3C(%r26)
        need    %r27, 1006
        lfs     %f0, 0x3C(%r27)
        fsubs   %f31, %f0, %f30
        fneg    %f29, %f31
        lwz     %r3, 0x28(%r31)
        lis     %r4, OFFSETS@ha
        addi    %r4, %r4, OFFSETS@l
        addi    %r5, %r1, 72
        bl      lb_8000B1CC
        li      %r27, 0
3:      xoris   %r0, %r27, 0x8000
        stw     %r0, 100(%r1)
        lis     %r0, 0x4330
        stw     %r0, 96(%r1)
        lfd     %f0, 96(%r1)
        lfd     %f2, SIGNED_BIAS - SDA2(%r2)
        fsubs   %f3, %f0, %f2
        lfs     %f0, 76(%r1)
        fneg    %f0, %f0
        fmadds  %f2, %f29, %f3, %f0
        lfs     %f4, LABEL_X - SDA2(%r2)
        lfs     %f1, 72(%r1)
        fsubs   %f1, %f1, %f4
        lfs     %f3, 80(%r1)
        lfs     %f5, LABEL_H - SDA2(%r2)
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        slwi    %r4, %r27, 2
        addi    %r4, %r4, 0x30
        stwx    %r3, %r31, %r4
        lbz     %r4, 4(%r31)
        add     %r4, %r4, %r27
        lbz     %r0, 6(%r31)
        li      %r5, 21
        cmplwi  %r0, 0
        beq     4f
        li      %r5, 24
4:      cmpw    %r4, %r5
        blt     5f
        subf    %r4, %r5, %r4
5:      rlwinm  %r4, %r4, 1, 23, 30
        lis     %r5, LABEL_IDS@ha
        addi    %r5, %r5, LABEL_IDS@l
        lhzx    %r4, %r5, %r4
        bl      TUL_SisLib_803A6368
        addi    %r27, %r27, 1
        cmplwi  %r27, 10
        blt     3b

        lwz     %r3, SCREEN - SDA(%r13)
        bl      mnDiagram3_PopulateRankings
        li      %r3, 0
        li      %r4, 1
        li      %r5, 128
        bl      GObj_Create
        lis     %r4, HANDLE_INPUT@ha
        addi    %r4, %r4, HANDLE_INPUT@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r0, RUN_PHASE - SDA(%r13)
        slwi    %r0, %r0, 4
        andi.   %r0, %r0, 0x30
        lbz     %r4, 13(%r3)
        andi.   %r4, %r4, 0xCF
        or      %r4, %r4, %r0
        stb     %r4, 13(%r3)
        lmw     %r26, 104(%r1)
        lfd     %f29, 128(%r1)
        lfd     %f30, 136(%r1)
        lfd     %f31, 144(%r1)
        leave   152
        pad_to  0x802474C4
