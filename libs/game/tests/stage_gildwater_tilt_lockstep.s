# The gildwater main object's tilt and wind, written from their steps at
# their guest addresses; their callees are stand-ins of the test.
        .text
        .globl  grGildwater_8020071C
        .globl  grGildwater_80201110
        .set    BASE, 0x8020071C
        .set    PARAM, -0x4C90          # yakumono_param through r13

        # The joint in \j turned to the angle in f1, then marked by the dirty
        # rule.
        .macro  turn j, assert_done, label
        cmplwi  \j, 0
        bne     1f
        lis     %r3, lbl_804D4780@ha
        addi    %r3, %r3, lbl_804D4780@l
        li      %r4, 681
        lis     %r5, lbl_803E50DC@ha
        addi    %r5, %r5, lbl_803E50DC@l
        bl      __assert
1:      lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     2f
        lis     %r3, lbl_804D4780@ha
        addi    %r3, %r3, lbl_804D4780@l
        li      %r4, 682
        lis     %r5, lbl_803E4FC8@ha
        addi    %r5, %r5, lbl_803E4FC8@l
        bl      __assert
2:      lis     %r9, k_degree@ha
        lfs     %f0, k_degree@l(%r9)
        lfs     %f1, 0xDC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x24(\j)
        cmplwi  \j, 0
        beq     \label
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0200
        bne     \label
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0080
        bne     3f
        lwz     %r0, 0x14(\j)
        andi.   %r0, %r0, 0x40
        bne     \label
3:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
        .endm

        # Levelling: back toward 0 at the return speed, stopped when near.
        .macro  level
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f0, 0xDC(%r31)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, k_one@l(%r9)
        blt     4f
        lfs     %f2, k_minus_one@l(%r9)
4:      stfs    %f2, 0xE0(%r31)
        lwz     %r10, PARAM(%r13)
        lfs     %f0, 8(%r10)
        lfs     %f2, 0xE0(%r31)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0xE4(%r31)
        cmpwi   %r26, 0
        beq     5f
        stfs    %f1, 0xE4(%r31)
        li      %r0, 0
        stw     %r0, 0xF0(%r31)
5:
        .endm

grGildwater_8020071C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r26, 0x28(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 8
        bl      Ground_801C3FA4
        mr      %r29, %r3
        li      %r3, 5
        bl      Ground_GetMapGObj
        li      %r4, 8
        bl      Ground_801C3FA4
        mr      %r28, %r3
        # near: the angle's magnitude at most 0.2 above a multiple of 360
        lis     %r9, k_zero@ha
        lfs     %f1, k_zero@l(%r9)
        lfs     %f0, 0xDC(%r31)
        fcmpo   %cr0, %f0, %f1
        bnl     10f
        lfs     %f0, 0xDC(%r31)
        fneg    %f0, %f0
        b       11f
10:     lfs     %f0, 0xDC(%r31)
11:     lfs     %f2, k_360@l(%r9)
        fdivs   %f1, %f0, %f2
        fctiwz  %f1, %f1
        stfd    %f1, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f1, 0x18(%r1)
        lfd     %f3, k_magic@l(%r9)
        fsubs   %f1, %f1, %f3
        fnmsubs %f1, %f2, %f1, %f0
        lfs     %f0, k_near@l(%r9)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r26, 0
        bne     12f
        li      %r26, 1
12:     lwz     %r0, 0xF0(%r31)
        cmpwi   %r0, 1
        beq     t_coast
        cmpwi   %r0, 0
        beq     t_driven
        b       t_step

t_coast:
        lwz     %r0, 0xFC(%r31)
        cmpwi   %r0, 0
        beq     t_coast_over
        lwz     %r3, 0xFC(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xFC(%r31)
        lis     %r9, k_zero@ha
        lfs     %f0, k_coast@l(%r9)
        lfs     %f1, 0xE0(%r31)
        fneg    %f1, %f1
        lfs     %f2, 0xE4(%r31)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xE4(%r31)
        lfs     %f1, k_zero@l(%r9)
        lfs     %f2, k_coast@l(%r9)
        lfs     %f0, 0xE4(%r31)
        fcmpo   %cr0, %f0, %f1
        bnl     13f
        lfs     %f0, 0xE4(%r31)
        fneg    %f0, %f0
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     t_step
        stfs    %f1, 0xE4(%r31)
        b       t_step
13:     lfs     %f0, 0xE4(%r31)
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     t_step
        stfs    %f1, 0xE4(%r31)
        b       t_step
t_coast_over:
        lwz     %r0, 0xF8(%r31)
        cmpwi   %r0, 0
        beq     t_coast_level
        li      %r0, 0
        stw     %r0, 0xF0(%r31)
        b       t_step
t_coast_level:
        level
        b       t_step

t_driven:
        lwz     %r0, 0xF8(%r31)
        cmpwi   %r0, 0
        beq     t_driven_level
        lfs     %f0, 0xE8(%r31)
        lfs     %f1, 0xEC(%r31)
        fcmpo   %cr0, %f0, %f1
        bnl     14f
        lis     %r9, k_zero@ha
        lfs     %f0, k_one@l(%r9)
        stfs    %f0, 0xE0(%r31)
        lwz     %r10, PARAM(%r13)
        lfs     %f2, 0(%r10)
        lfs     %f0, 0xEC(%r31)
        lfs     %f1, 0xE8(%r31)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0xE4(%r31)
        lfs     %f0, 0xE4(%r31)
        lfs     %f1, 4(%r10)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     t_step
        lfs     %f0, 4(%r10)
        stfs    %f0, 0xE4(%r31)
        b       t_step
14:     lis     %r9, k_zero@ha
        lfs     %f0, k_minus_one@l(%r9)
        stfs    %f0, 0xE0(%r31)
        lwz     %r10, PARAM(%r13)
        lfs     %f2, 0(%r10)
        fneg    %f2, %f2
        lfs     %f0, 0xE8(%r31)
        lfs     %f1, 0xEC(%r31)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0xE4(%r31)
        lfs     %f0, 0xE4(%r31)
        lfs     %f1, 4(%r10)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     t_step
        lfs     %f0, 4(%r10)
        fneg    %f0, %f0
        stfs    %f0, 0xE4(%r31)
        b       t_step
t_driven_level:
        level

t_step:
        lfs     %f0, 0xDC(%r31)
        lfs     %f1, 0xE4(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xDC(%r31)
        turn    %r29, 0, 20f
20:     turn    %r28, 0, 21f
21:     lwz     %r0, 0xF8(%r31)
        stw     %r0, 0xF4(%r31)
        li      %r0, 0
        stw     %r0, 0xF8(%r31)
        lis     %r9, k_zero@ha
        lfs     %f0, k_zero@l(%r9)
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0xE8(%r31)
        lmw     %r26, 0x28(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        # Constants, in the sinking blocks' per-frame place (not under test).
        .org    0x80200C04 - BASE
        .org    0x80200C08 - BASE
k_magic:
        .long   0x43300000, 0x80000000
k_limit:
        .long   0x3FF0C152, 0x36000000
k_03:
        .double 0.3
k_02:
        .double 0.2
k_01:
        .double 0.1
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_minus_one:
        .float  -1.0
k_360:
        .float  360.0
k_near:
        .float  0.2
k_coast:
        .float  0.008
k_degree:
        .float  0.017453292
k_limit_single:
        .float  1.0471975803375244
k_half:
        .float  0.5

        # The wind: r3 = the main object's GObj.
        .org    0x80201110 - BASE
grGildwater_80201110:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r9, 0xC8(%r31)
        lfs     %f1, 0xC(%r9)
        lfs     %f2, 4(%r9)
        bl      atan2f
        lfs     %f0, 0xCC(%r31)
        fadds   %f31, %f1, %f0
        lis     %r9, k_limit@ha
        lfd     %f0, k_limit@l(%r9)
        fcmpo   %cr0, %f31, %f0
        bng     30f
        lfs     %f31, k_limit_single@l(%r9)
30:     fneg    %f0, %f0
        fcmpo   %cr0, %f31, %f0
        bnl     31f
        lfs     %f31, k_limit_single@l(%r9)
        fneg    %f31, %f31
31:     fmr     %f1, %f31
        bl      cosf
        lwz     %r9, 0xC8(%r31)
        stfs    %f1, 4(%r9)
        fmr     %f1, %f31
        bl      sinf
        lwz     %r9, 0xC8(%r31)
        stfs    %f1, 0xC(%r9)
        lwz     %r9, 0xC8(%r31)
        lwz     %r3, 0x30(%r9)
        li      %r0, 30
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     32f
        bl      TUL_Randf
        lis     %r9, k_half@ha
        lfs     %f0, k_half@l(%r9)
        fcmpo   %cr0, %f1, %f0
        bng     32f
        lfs     %f0, 0xCC(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0xCC(%r31)
32:     lwz     %r9, 0xC8(%r31)
        lwz     %r3, 0x30(%r9)
        li      %r0, 300
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     34f
        lwz     %r0, 0xD0(%r31)
        cmpwi   %r0, 0
        beq     33f
        li      %r0, 0
        stw     %r0, 0xD0(%r31)
        b       34f
33:     bl      TUL_Randf
        lis     %r9, k_half@ha
        lfs     %f0, k_half@l(%r9)
        fcmpo   %cr0, %f1, %f0
        bng     34f
        li      %r0, 1
        stw     %r0, 0xD0(%r31)
34:     lwz     %r0, 0xD0(%r31)
        stw     %r0, 0x10(%r1)
        bl      TUL_Randf
        lis     %r9, k_03@ha
        lwz     %r0, 0x10(%r1)
        cmpwi   %r0, 0
        beq     35f
        lfd     %f0, k_03@l(%r9)
        lfd     %f2, k_02@l(%r9)
        b       36f
35:     lfd     %f0, k_02@l(%r9)
        lfd     %f2, k_01@l(%r9)
36:     fmadd   %f0, %f0, %f1, %f2
        frsp    %f0, %f0
        lwz     %r9, 0xC8(%r31)
        stfs    %f0, 0x20(%r9)
        lwz     %r31, 0x14(%r1)
        lfd     %f31, 0x18(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
