# The trophy scene's animation helpers, model proc, light chain, panel and
# background builds, base transitions, base choice, model slot and joint
# pose at their guest addresses, written from their steps. The light chain
# keeps each block at its own address.
        .macro  at addr
        .org    \addr - 0x80306A48
        .endm
        .text

# Toy_80306A48: give a joint tree named animations, set their frame, advance.
        .globl  Toy_80306A48
Toy_80306A48:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r26, 56(%r1)
        mr      %r26, %r3
        mr      %r27, %r6
        mr      %r28, %r7
        mr      %r29, %r8
        mr      %r30, %r5
        li      %r31, 0
        cmplwi  %r4, 0
        beq     1f
        mr      %r3, %r28
        bl      TUL_ArchiveGetPublicAddress
        mr      %r31, %r3
1:      cmplwi  %r30, 0
        beq     2f
        mr      %r3, %r28
        mr      %r4, %r30
        bl      TUL_ArchiveGetPublicAddress
        mr      %r30, %r3
2:      li      %r6, 0
        cmplwi  %r27, 0
        beq     3f
        mr      %r3, %r28
        mr      %r4, %r27
        bl      TUL_ArchiveGetPublicAddress
        mr      %r6, %r3
3:      mr      %r3, %r26
        mr      %r4, %r31
        mr      %r5, %r30
        bl      TUL_JObjAddAnimAll
        xoris   %r0, %r29, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 52(%r1)
        stw     %r3, 48(%r1)
        lfd     %f1, 48(%r1)
        lfd     %f0, -7440(%r2)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r26
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r26
        bl      TUL_JObjAnimAll
        lmw     %r26, 56(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

# Toy_80306BB8: a scene model's per-frame proc, looping or timed.
        at      0x80306BB8
        .globl  Toy_80306BB8
Toy_80306BB8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stmw    %r29, 12(%r1)
        lwz     %r29, 40(%r3)
        lwz     %r30, 44(%r3)
        cmplwi  %r30, 0
        bne     2f
        mr      %r3, %r29
        bl      lb_8000B09C
        cmpwi   %r3, 0
        bne     1f
        stw     %r30, 8(%r1)
        lfs     %f1, 8(%r1)
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
1:      mr      %r3, %r29
        bl      TUL_JObjAnimAll
        b       9f
2:      lwz     %r3, 8(%r30)
        subi    %r4, %r3, 1
        stw     %r4, 8(%r30)
        cmpwi   %r3, 0
        beq     3f
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        b       9f
3:      stw     %r3, 8(%r30)
        lwz     %r0, 4(%r30)
        cmplwi  %r0, 0
        beq     4f
        mr      %r3, %r29
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
4:      lwz     %r3, -15976(%r13)
        bl      TUL_GObjProc_RemoveProc
9:      lmw     %r29, 12(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# Toy_LoadLObjList: the light chain of a light list.
        at      0x80306EEC
        .globl  Toy_LoadLObjList
Toy_LoadLObjList:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r22, 24(%r1)
        mr      %r26, %r3
        mr.     %r27, %r4
        li      %r30, 0
        li      %r28, 0
        lwz     %r31, -18380(%r13)
        beq     L_80306F1C
        at      0x80306F14
        li      %r0, 0
        stw     %r0, 0(%r27)
        at      0x80306F1C
L_80306F1C:
        mulli   %r0, %r28, 12
        add     %r25, %r0, %r31
        b       L_80306FF4
        at      0x80306F28
L_80306F28:
        lwz     %r3, 0(%r3)
        bl      TUL_LObjLoadDesc
        at      0x80306F30
        mr.     %r23, %r3
        beq     L_80306FC4
        at      0x80306F38
        lwz     %r3, 0(%r26)
        add     %r24, %r28, %r31
        addi    %r24, %r24, 220
        lwz     %r22, 4(%r3)
        li      %r0, 0
        cmplwi  %r22, 0
        stb     %r0, 0(%r24)
        beq     L_80306FA4
        at      0x80306F58
        lwz     %r0, 0(%r22)
        cmpwi   %r0, 0
        beq     L_80306FA4
        at      0x80306F64
        cmpwi   %r27, 0
        beq     L_80306F74
        at      0x80306F6C
        li      %r0, 1
        stw     %r0, 0(%r27)
        at      0x80306F74
L_80306F74:
        mr      %r3, %r23
        lwz     %r4, 0(%r22)
        bl      TUL_LObjAddAnimAll
        at      0x80306F80
        mr      %r3, %r23
        lfs     %f1, -7432(%r2)
        bl      TUL_LObjReqAnimAll
        at      0x80306F8C
        lwz     %r3, 0(%r22)
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 0
        beq     L_80306FA4
        at      0x80306F9C
        li      %r0, 1
        stb     %r0, 0(%r24)
        at      0x80306FA4
L_80306FA4:
        mr      %r3, %r23
        addi    %r4, %r25, 28
        bl      TUL_LObjGetPosition
        at      0x80306FB0
        mr      %r3, %r23
        addi    %r4, %r25, 124
        bl      TUL_LObjGetInterest
        at      0x80306FBC
        addi    %r25, %r25, 12
        addi    %r28, %r28, 1
        at      0x80306FC4
L_80306FC4:
        cmpwi   %r30, 0
        beq     L_80306FE8
        at      0x80306FCC
        bne     L_80306FE0
        at      0x80306FD0
        addi    %r3, %r13, -23628
        li      %r4, 310
        addi    %r5, %r13, -23620
        bl      __assert
        at      0x80306FE0
L_80306FE0:
        stw     %r23, 12(%r30)
        b       L_80306FEC
        at      0x80306FE8
L_80306FE8:
        mr      %r29, %r23
        at      0x80306FEC
L_80306FEC:
        mr      %r30, %r23
        addi    %r26, %r26, 4
        at      0x80306FF4
L_80306FF4:
        lwz     %r3, 0(%r26)
        cmpwi   %r3, 0
        bne     L_80306F28
        at      0x80307000
        mr      %r3, %r29
        lmw     %r22, 24(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

# Toy_80307470: the panel model.
        at      0x80307470
        .globl  Toy_80307470
Toy_80307470:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r27, 44(%r1)
        lis     %r30, 0x8040
        subi    %r30, %r30, 0x2160
        slwi    %r0, %r3, 2
        lwzx    %r29, %r30, %r0
        mulli   %r28, %r3, 12
        lwz     %r31, -18376(%r13)
        lwz     %r0, 0x50(%r31)
        cmplwi  %r0, 0
        bne     1f
        addi    %r3, %r30, 0x518
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2481
        addi    %r5, %r13, -23632
        bl      __assert
1:      lwz     %r3, 0(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 0(%r31)
2:      mr      %r4, %r29
        lwz     %r3, 0x50(%r31)
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r27, %r3
        bne     3f
        mr      %r4, %r29
        addi    %r3, %r30, 0x56C
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2534
        addi    %r5, %r13, -23632
        bl      __assert
        b       9f
3:      li      %r3, 9
        li      %r4, 9
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r31)
        mr      %r3, %r27
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        add     %r28, %r28, %r30
        addi    %r28, %r28, 0x9C
        lwz     %r3, 0x50(%r31)
        lwz     %r4, 0(%r28)
        bl      TUL_ArchiveGetPublicAddress
        stw     %r3, 12(%r1)
        lwz     %r3, 0x50(%r31)
        lwz     %r4, 4(%r28)
        bl      TUL_ArchiveGetPublicAddress
        stw     %r3, 16(%r1)
        lwz     %r3, 0x50(%r31)
        lwz     %r4, 8(%r28)
        bl      TUL_ArchiveGetPublicAddress
        mr      %r6, %r3
        mr      %r3, %r29
        lwz     %r4, 12(%r1)
        lwz     %r5, 16(%r1)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r29
        li      %r0, 0
        stw     %r0, 20(%r1)
        lfs     %f1, 20(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0(%r31)
        lbz     %r4, -15959(%r13)
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 0(%r31)
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070
        li      %r5, 60
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r29
        addi    %r4, %r31, 0x10
        addi    %r5, %r30, 0x558
        li      %r6, 9
        bl      lb_8001204C
        lwz     %r3, 0x30(%r31)
        li      %r4, 999
        bl      Toy_803083D8
9:      lmw     %r27, 44(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

# _Toy_803075E8: the background of index r3.
        at      0x803075E8
        .globl  _Toy_803075E8
_Toy_803075E8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stmw    %r26, 104(%r1)
        mr      %r28, %r3
        lwz     %r31, -18376(%r13)
        lwz     %r0, 0x50(%r31)
        cmplwi  %r0, 0
        bne     1f
        lis     %r3, 0x8040
        subi    %r3, %r3, 0x1C48
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2625
        addi    %r5, %r13, -23632
        bl      __assert
1:      lwz     %r3, 4(%r31)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_GObjProc_RemoveAllProcs
        lwz     %r3, 4(%r31)
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, 4(%r31)
2:      lwz     %r0, 0x54(%r31)
        cmplwi  %r0, 0
        beq     3f
        li      %r0, 9
        lwz     %r3, 8(%r31)
        lwz     %r3, 40(%r3)
        stw     %r0, 0x40(%r3)
        lwz     %r3, 8(%r31)
        lwz     %r3, 40(%r3)
        lwz     %r3, 4(%r3)
        stw     %r0, 0x40(%r3)
        lwz     %r3, 8(%r31)
        lwz     %r3, 40(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        stw     %r0, 0x40(%r3)
        lwz     %r3, 8(%r31)
        lwz     %r3, 40(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        stw     %r0, 0x40(%r3)
3:      lis     %r30, 0x8040
        subi    %r30, %r30, 0x2144
        slwi    %r0, %r28, 2
        lwzx    %r29, %r30, %r0
        cmplwi  %r29, 0
        beq     7f
        lwz     %r3, 0x50(%r31)
        mr      %r4, %r29
        bl      TUL_ArchiveGetPublicAddress
        mr.     %r27, %r3
        bne     4f
        lis     %r3, 0x8040
        subi    %r3, %r3, 0x1BD0
        mr      %r4, %r29
        crclr   6
        bl      OSReport
        addi    %r3, %r13, -23640
        li      %r4, 2677
        addi    %r5, %r13, -23632
        bl      __assert
        b       9f
4:      li      %r3, 4
        li      %r4, 7
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 4(%r31)
        mr      %r3, %r27
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        lwz     %r3, 4(%r31)
        lbz     %r4, -15959(%r13)
        mr      %r5, %r27
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 4(%r31)
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070
        li      %r5, 51
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r28, 12
        addi    %r30, %r30, 0xEC
        add     %r30, %r30, %r0
        lwz     %r3, 0x50(%r31)
        lwz     %r4, 0(%r30)
        bl      TUL_ArchiveGetPublicAddress
        mr      %r29, %r3
        lwz     %r3, 0x50(%r31)
        lwz     %r4, 4(%r30)
        bl      TUL_ArchiveGetPublicAddress
        mr      %r26, %r3
        lwz     %r3, 0x50(%r31)
        lwz     %r4, 8(%r30)
        bl      TUL_ArchiveGetPublicAddress
        mr      %r6, %r3
        or      %r0, %r29, %r26
        or.     %r0, %r0, %r6
        beq     9f
        mr      %r3, %r27
        mr      %r4, %r29
        mr      %r5, %r26
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r27
        li      %r0, 0
        stw     %r0, 8(%r1)
        lfs     %f1, 8(%r1)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        lwz     %r3, 4(%r31)
        lis     %r4, 0x8030
        ori     %r4, %r4, 0x6BB8
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r3, 4(%r31)
        bl      TUL_GObj_80390CD4
        b       9f
7:      lwz     %r0, 0x54(%r31)
        cmplwi  %r0, 0
        beq     9f
        li      %r0, 8
        lwz     %r3, 8(%r31)
        lwz     %r3, 40(%r3)
        cmpwi   %r28, 4
        bne     71f
        lwz     %r3, 4(%r3)
        b       72f
71:     cmpwi   %r28, 5
        bne     72f
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
72:     stw     %r0, 0x40(%r3)
9:      lmw     %r26, 104(%r1)
        lwz     %r0, 132(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr

# Toy_80307E84: the base transition's per-frame proc.
        at      0x80307E84
        .globl  Toy_80307E84
Toy_80307E84:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r27, 12(%r1)
        mr      %r29, %r3
        lis     %r31, 0x804A
        addi    %r31, %r31, 10920
        lbz     %r0, 14(%r31)
        extsb   %r0, %r0
        slwi    %r0, %r0, 2
        add     %r3, %r31, %r0
        lwz     %r27, 4(%r3)
        xori    %r0, %r0, 4
        add     %r3, %r31, %r0
        lwz     %r28, 4(%r3)
        lbz     %r4, 15(%r31)
        extsb   %r4, %r4
        cmpwi   %r4, 1
        blt     2f
        subi    %r4, %r4, 1
        stb     %r4, 15(%r31)
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        mr      %r3, %r28
        bl      TUL_JObjAnimAll
        b       9f
2:      lbz     %r0, 16(%r31)
        cmplwi  %r0, 1
        bne     3f
        mr      %r3, %r27
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r28
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
3:      li      %r0, 0
        stb     %r0, 16(%r31)
        mr      %r3, %r27
        bl      TUL_JObjRemoveAnimAll
        mr      %r3, %r28
        bl      TUL_JObjRemoveAnimAll
        mr      %r3, %r29
        bl      TUL_GObjProc_RemoveAllProcs
9:      lmw     %r27, 12(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# _Toy_80307F64: start, or finish at once, a base transition.
        at      0x80307F64
        .globl  _Toy_80307F64
_Toy_80307F64:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r25, 12(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lis     %r31, 0x804A
        addi    %r31, %r31, 10920
        lbz     %r0, 14(%r31)
        extsb   %r0, %r0
        slwi    %r0, %r0, 2
        add     %r3, %r31, %r0
        lwz     %r27, 4(%r3)
        xori    %r0, %r0, 4
        add     %r3, %r31, %r0
        lwz     %r28, 4(%r3)
        lwz     %r26, -18392(%r13)
        lis     %r25, 0x8040
        subi    %r25, %r25, 0x1E20
        cmpwi   %r29, 1
        bne     1f
        subi    %r25, %r25, 0x90
1:      lbz     %r0, 15(%r31)
        extsb.  %r0, %r0
        bne     9f
        cmpwi   %r30, 0
        beq     5f
        lbz     %r0, 17(%r31)
        extsb   %r0, %r0
        cmpw    %r29, %r0
        beq     9f
        mr      %r3, %r27
        bl      TUL_JObjRemoveAnimAll
        mr      %r3, %r28
        bl      TUL_JObjRemoveAnimAll
        stb     %r29, 17(%r31)
        stb     %r29, 16(%r31)
        mr      %r3, %r27
        li      %r4, 0
        mr      %r5, %r25
        li      %r6, 0
        mr      %r7, %r26
        li      %r8, 0
        bl      Toy_80306A48
        mr      %r3, %r28
        li      %r4, 0
        mr      %r5, %r25
        li      %r6, 0
        mr      %r7, %r26
        li      %r8, 0
        bl      Toy_80306A48
        li      %r0, 10
        stb     %r0, 15(%r31)
        lwz     %r3, 0(%r31)
        lis     %r4, 0x8030
        ori     %r4, %r4, 0x7E84
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lwz     %r3, 0(%r31)
        bl      TUL_GObj_80390CD4
        b       9f
5:      mr      %r3, %r27
        li      %r4, 0
        mr      %r5, %r25
        li      %r6, 0
        mr      %r7, %r26
        li      %r8, 10
        bl      Toy_80306A48
        mr      %r3, %r28
        li      %r4, 0
        mr      %r5, %r25
        li      %r6, 0
        mr      %r7, %r26
        li      %r8, 10
        bl      Toy_80306A48
        mr      %r3, %r27
        bl      TUL_JObjRemoveAnimAll
        mr      %r3, %r28
        bl      TUL_JObjRemoveAnimAll
        li      %r0, 0
        stb     %r0, 15(%r31)
9:      lmw     %r25, 12(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# Toy_80308250: point a model slot at a trophy.
        at      0x80308250
        .globl  Toy_80308250
Toy_80308250:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        extsh   %r3, %r4
        bl      Toy_8030813C
        mr      %r31, %r3
        lwz     %r3, 0x14(%r28)
        cmplwi  %r3, 0
        beq     1f
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 0x14(%r28)
1:      addi    %r0, %r31, 4
        stw     %r0, 8(%r28)
        addi    %r0, %r31, 36
        stw     %r0, 12(%r28)
        sth     %r29, 16(%r28)
        cmpwi   %r30, 0
        beq     9f
        lwz     %r3, 8(%r28)
        addi    %r4, %r1, 0x14
        lwz     %r5, 12(%r28)
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, 0x14(%r28)
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# Toy_803083D8: show, hide or pose a joint for a trophy.
        at      0x803083D8
        .globl  Toy_803083D8
Toy_803083D8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        cmpwi   %r4, 998
        bne     1f
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        b       9f
1:      cmpwi   %r4, 999
        bne     2f
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        b       9f
2:      mr      %r3, %r4
        li      %r4, 8
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 16(%r1)
        lwz     %r31, 20(%r1)
        cmpwi   %r31, 0
        bne     3f
        mr      %r3, %r30
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        b       9f
3:      mr      %r3, %r30
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        cmpwi   %r31, 1
        bne     4f
        lfs     %f1, -7432(%r2)
        b       5f
4:      lfs     %f1, -7424(%r2)
5:      mr      %r3, %r30
        bl      TUL_JObjReqAnim
        mr      %r3, %r30
        bl      TUL_JObjAnim
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# _Toy_80308DC8: the base look and joint from the camera, every frame.
        at      0x80308DC8
        .globl  _Toy_80308DC8
_Toy_80308DC8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r28, %r3
        lwz     %r31, -18488(%r13)
        addi    %r4, %r1, 0x18
        bl      TUL_CObjGetInterest
        mr      %r3, %r28
        addi    %r4, %r1, 0x0C
        bl      TUL_CObjGetEyePosition
        lis     %r30, base_limits@ha
        addi    %r30, %r30, base_limits@l
        lfs     %f1, 0x18(%r31)
        lfs     %f0, 0(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     1f
        lfs     %f0, 4(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        addi    %r3, %r1, 0x0C
        li      %r4, 0
        bl      _Toy_80309338
        lfs     %f0, 8(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
1:      li      %r3, 1
        li      %r4, 1
        bl      _Toy_80307F64
        b       9f
2:      li      %r3, 2
        li      %r4, 1
        bl      _Toy_80307F64
        lfs     %f1, 0x18(%r31)
        lfs     %f0, 12(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lfs     %f1, 0x10(%r1)
        lfs     %f0, 16(%r30)
        fcmpo   %cr0, %f1, %f0
        blt     3f
        lis     %r29, 0x804A
        addi    %r29, %r29, 10920
        li      %r0, 0
        stb     %r0, 14(%r29)
        lwz     %r3, 4(%r29)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 8(%r29)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        b       9f
3:      lis     %r29, 0x804A
        addi    %r29, %r29, 10920
        li      %r0, 1
        stb     %r0, 14(%r29)
        lwz     %r3, 8(%r29)
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 4(%r29)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
9:      lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        # The thresholds, inside the function's own bytes.
        at      0x80308EF0
base_limits:
        .float  25.0, -3.0, 15.0, 10.0, 0.0
