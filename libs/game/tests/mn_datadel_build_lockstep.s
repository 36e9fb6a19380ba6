# The data deletion screen's build, at its guest address, written from its
# steps: the screen model, the state record, the eight screen joints, the
# opening proc, the six option panels (each at its number as a frame through
# a signed stack doubleword, hung from its anchor, put in its look) and the
# description of the highlighted option.
        .globl  mnDataDel_8024FE4C
        .text
        .set    BASE, 0x8024FE4C
        .include "sub24d_guest.inc"

        .set    SIGNED_BIAS, -512
        .set    ZERO, -504
        .set    ONE, -500
        .set    BOX, -496               # five singles
        .set    SCALE, -476

        .macro  joint1_call fn
        lwz     %r3, 32(%r1)
        bl      \fn
        .endm

start:
mnDataDel_8024FE4C:
        enter   104
        stmw    %r26, 80(%r1)
        stfd    %f31, 72(%r1)
        clrlwi  %r31, %r3, 24
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0x80
        bl      GObj_Create
        mr      %r30, %r3
        lis     %r29, 0x804D
        stw     %r3, 0x6C68(%r29)
        lis     %r28, 0x804A
        lwz     %r3, 0x0918(%r28)
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        mr      %r5, %r3
        mr      %r3, %r30
        lbz     %r4, 0x7849(%r29)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, 0x8039
        addi    %r4, %r4, 0x1070
        li      %r5, 4
        li      %r6, 0x80
        bl      GObj_SetupGXLink
        mr      %r3, %r27
        lwz     %r4, 0x091C(%r28)
        lwz     %r5, 0x0920(%r28)
        lwz     %r6, 0x0924(%r28)
        bl      TUL_JObjAddAnimAll
        lfs     %f1, ZERO(%r2)
        mr      %r3, %r27
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        li      %r3, 48
        bl      TUL_MemAlloc
        mr.     %r26, %r3
        bne     1f
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x0720       # 0x803EF8E0
        crclr   6
        bl      OSReport
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x0708       # 0x803EF8F8
        li      %r4, 1026
        addi    %r5, %r3, 12
        bl      __assert
        b       99f
1:      stb     %r31, 0(%r26)
        li      %r0, 0
        stb     %r0, 1(%r26)
        stb     %r0, 2(%r26)
        stb     %r0, 3(%r26)
        stb     %r0, 4(%r26)
        stb     %r0, 5(%r26)
        stb     %r0, 6(%r26)
        stb     %r0, 7(%r26)
        stb     %r0, 8(%r26)
        stw     %r0, 0x0C(%r26)
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 0x8038
        addi    %r5, %r5, -0x0E50       # TUL_Free
        mr      %r6, %r26
        bl      GObj_InitUserData
        li      %r28, 0
2:      mr      %r3, %r27
        slwi    %r4, %r28, 2
        addi    %r4, %r4, 0x10
        add     %r4, %r26, %r4
        mr      %r5, %r28
        li      %r6, -1
        bl      lb_80011E24
        addi    %r28, %r28, 1
        cmplwi  %r28, 8
        blt     2b
        mr      %r3, %r30
        lis     %r4, 0x8025
        addi    %r4, %r4, -0x02C0       # fn_8024FD40
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lbz     %r0, 0x0D(%r3)
        lbz     %r4, 0x783F(%r29)
        rlwimi  %r0, %r4, 4, 26, 27
        stb     %r0, 0x0D(%r3)
        li      %r28, 0
3:      lis     %r3, 0x804A
        lwz     %r3, 0x0928(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        lis     %r6, 0x804A
        lwz     %r4, 0x092C(%r6)
        lwz     %r5, 0x0930(%r6)
        lwz     %r6, 0x0934(%r6)
        bl      TUL_JObjAddAnimAll
        xoris   %r0, %r28, 0x8000
        stw     %r0, 68(%r1)
        lis     %r0, 0x4330
        stw     %r0, 64(%r1)
        lfd     %f1, 64(%r1)
        lfd     %f0, SIGNED_BIAS(%r2)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r27
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        lis     %r3, 0x803F
        addi    %r3, %r3, -0x0754       # 0x803EF8AC
        slwi    %r4, %r28, 2
        lwzx    %r4, %r3, %r4
        slwi    %r4, %r4, 2
        add     %r4, %r26, %r4
        lwz     %r3, 0x10(%r4)
        mr      %r4, %r27
        bl      TUL_JObjAddChild
        lbz     %r0, 0(%r26)
        li      %r5, 0
        cmplw   %r28, %r0
        bne     4f
        li      %r5, 1
4:      mr      %r3, %r27
        mr      %r4, %r28
        li      %r6, 1
        bl      mnDataDel_8024EBC8
        mr      %r3, %r27
        addi    %r4, %r1, 32
        li      %r5, 1
        li      %r6, -1
        bl      lb_80011E24
        joint1_call mn_8022F298
        fmr     %f31, %f1
        add     %r4, %r26, %r28
        lbz     %r0, 3(%r4)
        lfs     %f1, ZERO(%r2)
        cmplwi  %r0, 0
        beq     5f
        lfs     %f1, ONE(%r2)
5:      joint1_call TUL_JObjReqAnimAll
        lwz     %r3, 32(%r1)
        li      %r4, 0xFF
        li      %r5, 0x80
        bl      mn_8022F3D8
        joint1_call TUL_JObjAnimAll
        fmr     %f1, %f31
        joint1_call TUL_JObjReqAnimAll
        lwz     %r3, 32(%r1)
        li      %r4, 0xFF
        li      %r5, 0x480
        bl      mn_8022F3D8
        joint1_call TUL_JObjAnimAll
        addi    %r28, %r28, 1
        cmplwi  %r28, 6
        blt     3b
        lwz     %r27, 0x2C(%r30)
        lwz     %r3, 0x0C(%r27)
        cmplwi  %r3, 0
        beq     6f
        bl      TUL_SisLib_803A5CC4
6:      lbz     %r4, 0(%r27)
        slwi    %r4, %r4, 1
        lis     %r5, 0x803F
        addi    %r5, %r5, -0x0738       # 0x803EF8C8
        lhzx    %r28, %r5, %r4
        lfs     %f1, BOX(%r2)
        lfs     %f2, BOX + 4(%r2)
        lfs     %f3, BOX + 8(%r2)
        lfs     %f4, BOX + 12(%r2)
        lfs     %f5, BOX + 16(%r2)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x0C(%r27)
        lfs     %f0, SCALE(%r2)
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        mr      %r4, %r28
        bl      TUL_SisLib_803A6368
99:     lfd     %f31, 72(%r1)
        lmw     %r26, 80(%r1)
        leave   104
        pad_to  0x80250170
