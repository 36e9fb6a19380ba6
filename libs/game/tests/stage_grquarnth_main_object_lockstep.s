# The quarnth stage's main object update at its guest address, written from
# its steps: the swing reaction, the decoration countdown, the element
# machinery, the four-state cycle with its spin steps, the anchor and edge
# refresh, the floor line from the active elements with its conversions and
# slope limit, and the generator. Callees are host stand-ins.
        .text
        .set    K088, -0x4958
        .set    K098, -0x4948
        .set    K09C, -0x4944
        .set    K0B0, -0x4930
        .set    K0B4, -0x492C
        .set    D0A0, -0x4940
        .set    D0A8, -0x4938
        .set    D0B8, -0x4928
        .set    D0C0, -0x4920
        .set    D0C8, -0x4918

        .macro  params
        lwz     %r3, -0x4D10(%r13)
        .endm
        # \freg truncated to an integer in \reg (through +152)
        .macro  trunc reg, freg
        fctiwz  %f0, \freg
        stfd    %f0, 152(%r1)
        lwz     \reg, 156(%r1)
        .endm
        # random in [P+\lo, P+\hi] into f1
        .macro  random lo, hi
        bl      TUL_Randf
        params
        lfs     %f2, \lo(%r3)
        lfs     %f3, \hi(%r3)
        fsubs   %f3, %f3, %f2
        fmadds  %f1, %f3, %f1, %f2
        .endm
        .macro  anim4 fn, obj, joint, num
        mr      %r3, \obj
        li      %r4, \joint
        li      %r5, 1
        li      %r6, \num
        lfs     %f1, K088(%r2)
        lfs     %f2, K098(%r2)
        bl      \fn
        .endm
        .macro  anim2 fn, obj, joint
        mr      %r3, \obj
        li      %r4, \joint
        li      %r5, 1
        bl      \fn
        .endm
        # f2 = int to float of \reg (through +144)
        .macro  tofloat reg
        xoris   %r0, \reg, 0x8000
        stw     %r0, 148(%r1)
        lis     %r0, 0x4330
        stw     %r0, 144(%r1)
        lfd     %f2, 144(%r1)
        lfd     %f3, D0C8(%r2)
        fsubs   %f2, %f2, %f3
        .endm
        # mark cell \reg with the top in f6 (x0 in f7, w in f31)
        .macro  mark reg
        cmpwi   \reg, 5
        ble     1f
        li      \reg, 5
        b       2f
1:      cmpwi   \reg, 0
        bge     2f
        li      \reg, 0
2:      tofloat \reg
        fmadds  %f2, %f2, %f31, %f7
        slwi    %r0, \reg, 2
        addi    %r4, %r1, 52
        stfsx   %f2, %r4, %r0
        addi    %r4, %r1, 76
        lfsx    %f3, %r4, %r0
        fcmpo   %cr0, %f6, %f3
        ble     3f
        stfsx   %f6, %r4, %r0
3:
        .endm
        # forward step Fi and back step Bi of the slope limit
        .macro  fwd i
        lfs     %f1, 76+4*\i(%r1)
        fsubs   %f1, %f1, %f31
        lfs     %f2, 80+4*\i(%r1)
        fcmpo   %cr0, %f2, %f1
        bge     4f
        stfs    %f1, 80+4*\i(%r1)
4:
        .endm
        .macro  back i
        lfs     %f1, 80+4*\i(%r1)
        fsubs   %f1, %f1, %f31
        lfs     %f2, 76+4*\i(%r1)
        fcmpo   %cr0, %f2, %f1
        bge     5f
        stfs    %f1, 76+4*\i(%r1)
5:
        .endm

        .globl  grQuarnth_801D881C
grQuarnth_801D881C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -200(%r1)
        stfd    %f31, 192(%r1)
        stmw    %r24, 160(%r1)
        mr      %r25, %r3
        lwz     %r27, 44(%r3)
        lwz     %r26, 0xF0(%r27)
        lis     %r29, 0x804A
        addi    %r29, %r29, -0x0EC0
        lis     %r30, 0x803B
        addi    %r30, %r30, 0x7FF0
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x1A10
        # swing part
        mr      %r3, %r25
        addi    %r4, %r27, 0xC8
        li      %r5, 1
        li      %r6, 2
        bl      grQuarnth_801DA528
        lwz     %r0, 0xEC(%r27)
        cmplw   %r3, %r0
        beq     10f
        stw     %r3, 0xEC(%r27)
        cmpwi   %r3, 1
        bne     1f
        mr      %r3, %r25
        li      %r4, 21
        li      %r5, 1
        li      %r6, 1
        lfs     %f1, K09C(%r2)
        lfs     %f2, K098(%r2)
        bl      grAnime_801C7FF8
        anim2   grAnime_801C78FC, %r25, 21
        b       10f
1:      cmpwi   %r3, 3
        bne     10f
        mr      %r3, %r25
        li      %r4, 21
        li      %r5, 1
        li      %r6, 2
        lfs     %f1, K088(%r2)
        lfs     %f2, K098(%r2)
        bl      grAnime_801C7FF8
        anim2   grAnime_801C78FC, %r25, 21
        # decoration
10:     lha     %r24, 0xF8(%r27)
        addi    %r0, %r24, -1
        sth     %r0, 0xF8(%r27)
        cmpwi   %r24, 0
        bge     11f
        bl      grQuarnth_801DAA08
        random  8, 12
        trunc   %r0, %f1
        sth     %r0, 0xF8(%r27)
        # element machinery
11:     mr      %r3, %r25
        bl      grQuarnth_801DB3CC
        mr      %r28, %r3
        bl      grQuarnth_801DC260
        lwz     %r3, 0x100(%r27)
        bl      grQuarnth_801DBB60
        mr      %r3, %r25
        bl      grQuarnth_801DC408
        # cycle
        lha     %r0, 0xC4(%r27)
        cmpwi   %r0, 0
        beq     20f
        cmpwi   %r0, 1
        beq     21f
        cmpwi   %r0, 2
        beq     22f
        cmpwi   %r0, 3
        beq     23f
        b       60f
20:     cmpwi   %r28, 0
        beq     60f
        li      %r0, 1
        sth     %r0, 0xC4(%r27)
        anim4   grAnime_801C8098, %r25, 14, 3
        anim2   grAnime_801C7980, %r25, 14
        anim4   grAnime_801C8098, %r26, 1, 3
        anim2   grAnime_801C7980, %r26, 1
        b       60f
21:     anim2   grAnime_801C83D0, %r25, 14
        cmpwi   %r3, 0
        beq     60f
        li      %r0, 2
        sth     %r0, 0xC4(%r27)
        random  0, 4
        trunc   %r0, %f1
        sth     %r0, 0xC6(%r27)
        b       60f
22:     lha     %r3, 0xC6(%r27)
        addi    %r3, %r3, -1
        sth     %r3, 0xC6(%r27)
        lha     %r3, 0xC6(%r27)
        cmpwi   %r3, 0
        bge     60f
        li      %r0, 3
        sth     %r0, 0xC4(%r27)
        anim4   grAnime_801C8098, %r25, 14, 4
        anim2   grAnime_801C7980, %r25, 14
        anim4   grAnime_801C8098, %r26, 1, 4
        anim2   grAnime_801C7980, %r26, 1
        li      %r0, 0
        sth     %r0, 0xF6(%r27)
        stw     %r0, -0x4D0C(%r13)
        b       60f
        # spin step
23:     lha     %r3, 0xF6(%r27)
        addi    %r3, %r3, 1
        sth     %r3, 0xF6(%r27)
        lha     %r3, 0xF6(%r27)
        lwz     %r4, -0x4D10(%r13)
        lwz     %r4, 0x10(%r4)
        divw    %r5, %r3, %r4
        mullw   %r0, %r5, %r4
        subf.   %r0, %r0, %r3
        bne     28f
        mr      %r28, %r5
        subfic  %r24, %r5, 6
        cmpw    %r28, %r24
        bge     24f
        random  0x58, 0x5C
        fmr     %f3, %f1
        mulli   %r0, %r28, 36
        add     %r4, %r29, %r0
        lfs     %f1, 20(%r4)
        lfs     %f2, 24(%r4)
        mr      %r3, %r28
        li      %r4, 4
        bl      grQuarnth_801DAE70
24:     cmpw    %r24, %r28
        blt     28f
        bl      TUL_Randf
        lfd     %f2, D0A8(%r2)
        lfd     %f3, D0A0(%r2)
        fmadd   %f3, %f2, %f1, %f3
        frsp    %f3, %f3
        mulli   %r0, %r24, 36
        add     %r4, %r29, %r0
        lfs     %f1, 92(%r4)
        lfs     %f2, 96(%r4)
        mr      %r3, %r24
        li      %r4, 4
        bl      grQuarnth_801DAE70
28:     anim2   grAnime_801C83D0, %r25, 14
        cmpwi   %r3, 0
        beq     60f
        li      %r0, 0
        sth     %r0, 0xC4(%r27)
        addi    %r4, %r29, 48
        li      %r5, 20
29:     lbz     %r0, 0(%r4)
        cmplwi  %r0, 4
        bne     30f
        li      %r0, 1
        stb     %r0, 0(%r4)
30:     addi    %r4, %r4, 36
        addic.  %r5, %r5, -1
        bne     29b
        # anchor and edge
60:     lwz     %r0, 12(%r30)
        stw     %r0, 128(%r1)
        lwz     %r0, 16(%r30)
        stw     %r0, 132(%r1)
        lwz     %r0, 20(%r30)
        stw     %r0, 136(%r1)
        lwz     %r0, 24(%r30)
        stw     %r0, 116(%r1)
        lwz     %r0, 28(%r30)
        stw     %r0, 120(%r1)
        lwz     %r0, 32(%r30)
        stw     %r0, 124(%r1)
        mr      %r3, %r25
        li      %r4, 14
        bl      Ground_801C3FA4
        mr.     %r24, %r3
        beq     61f
        addi    %r4, %r1, 128
        addi    %r5, %r29, 24
        bl      lb_8000B1CC
        mr      %r3, %r24
        addi    %r4, %r1, 116
        mr      %r5, %r29
        bl      lb_8000B1CC
        # floor
61:     lha     %r0, 0xC4(%r27)
        cmpwi   %r0, 0
        bne     79f
        li      %r3, 0
        bl      mpJointListAdd
        li      %r3, 0
        bl      mpLib_80057424
        lfs     %f7, 0(%r29)
        lfs     %f1, 12(%r29)
        fsubs   %f1, %f1, %f7
        lfs     %f2, K0B0(%r2)
        fdivs   %f31, %f1, %f2
        lfs     %f0, K0B4(%r2)
        .irp    k, 0, 1, 2, 3, 4, 5
        stfs    %f0, 76+4*\k(%r1)
        .endr
        li      %r28, 0
        addi    %r24, %r29, 48
62:     lbz     %r0, 0(%r24)
        cmplwi  %r0, 1
        bne     69f
        lfs     %f7, 0(%r29)
        lfs     %f1, 8(%r24)
        fsubs   %f1, %f1, %f7
        lfd     %f2, D0C0(%r2)
        lfs     %f3, 24(%r24)
        lfs     %f4, 12(%r24)
        fmadd   %f6, %f2, %f3, %f4
        frsp    %f6, %f6
        lfd     %f2, D0B8(%r2)
        fsub    %f8, %f1, %f2
        frsp    %f8, %f8
        fadd    %f9, %f2, %f1
        frsp    %f9, %f9
        fdivs   %f1, %f8, %f31
        lfd     %f2, D0A8(%r2)
        fadd    %f1, %f2, %f1
        trunc   %r5, %f1
        mark    %r5
        fdivs   %f1, %f9, %f31
        lfd     %f2, D0A8(%r2)
        fadd    %f1, %f2, %f1
        trunc   %r5, %f1
        mark    %r5
69:     addi    %r24, %r24, 36
        addi    %r28, %r28, 1
        cmpwi   %r28, 20
        blt     62b
        lwz     %r0, 36(%r30)
        stw     %r0, 40(%r1)
        lwz     %r0, 40(%r30)
        stw     %r0, 44(%r1)
        lwz     %r0, 44(%r30)
        stw     %r0, 48(%r1)
        lwz     %r0, 48(%r30)
        stw     %r0, 28(%r1)
        lwz     %r0, 52(%r30)
        stw     %r0, 32(%r1)
        lwz     %r0, 56(%r30)
        stw     %r0, 36(%r1)
        mr      %r3, %r25
        li      %r4, 14
        bl      Ground_801C3FA4
        mr.     %r24, %r3
        bne     70f
        addi    %r3, %r31, 372
        li      %r4, 659
        addi    %r5, %r31, 720
        bl      __assert
70:     mr      %r3, %r24
        addi    %r4, %r1, 40
        addi    %r5, %r1, 40
        bl      lb_8000B1CC
        lfs     %f0, 40(%r1)
        stfs    %f0, 52(%r1)
        lfs     %f0, 44(%r1)
        stfs    %f0, 76(%r1)
        mr      %r3, %r26
        li      %r4, 1
        bl      Ground_801C3FA4
        mr.     %r24, %r3
        bne     71f
        addi    %r3, %r31, 372
        li      %r4, 665
        addi    %r5, %r31, 720
        bl      __assert
71:     mr      %r3, %r24
        addi    %r4, %r1, 28
        addi    %r5, %r1, 28
        bl      lb_8000B1CC
        lfs     %f0, 28(%r1)
        stfs    %f0, 72(%r1)
        lfs     %f0, 32(%r1)
        stfs    %f0, 96(%r1)
        fwd     0
        back    1
        fwd     1
        back    2
        fwd     2
        back    3
        fwd     3
        back    4
        fwd     4
        li      %r28, 0
72:     mr      %r3, %r28
        slwi    %r0, %r28, 2
        addi    %r4, %r1, 52
        lfsx    %f1, %r4, %r0
        addi    %r4, %r1, 76
        lfsx    %f2, %r4, %r0
        bl      mpVtxSetPos
        addi    %r28, %r28, 1
        cmpwi   %r28, 6
        blt     72b
        li      %r3, 0
        bl      mpLib_80055E24
        b       80f
79:     li      %r3, 0
        bl      mpLib_80057BC0
        # level and generator
80:     addi    %r3, %r1, 24
        addi    %r4, %r1, 20
        bl      Ground_801C4368
        mr      %r3, %r25
        li      %r4, 14
        bl      Ground_801C3FA4
        mr      %r4, %r3
        lwz     %r3, 0xFC(%r27)
        lfs     %f1, 24(%r1)
        bl      grYelkGenerator_801CA43C
        mr      %r3, %r25
        bl      Ground_UpdateMapColl
        bl      lb_800115F4
        lmw     %r24, 160(%r1)
        lfd     %f31, 192(%r1)
        lwz     %r0, 204(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr
