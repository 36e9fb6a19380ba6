# The gildwater main object's sinking blocks, per frame, written from their
# steps at their guest address; their callees are stand-ins of the test.
        .text
        .globl  grGildwater_80200C04
        .set    BASE, 0x80200C04
        .set    PARAM, -0x4C90          # yakumono_param through r13

        # The dirty rule for the joint in r28.
        .macro  mark done
        lwz     %r0, 0x14(%r28)
        cmplwi  %r28, 0
        beq     \done
        andis.  %r0, %r0, 0x0200
        bne     \done
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0080
        bne     1f
        lwz     %r0, 0x14(%r28)
        andi.   %r0, %r0, 0x40
        bne     \done
1:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
        .endm

        # __assert of a null joint in r28 at \line.
        .macro  null_joint line
        cmplwi  %r28, 0
        bne     2f
        lis     %r3, lbl_804D4780@ha
        addi    %r3, %r3, lbl_804D4780@l
        li      %r4, \line
        lis     %r5, lbl_803E50DC@ha
        addi    %r5, %r5, lbl_803E50DC@l
        bl      __assert
2:
        .endm

        # r3 = t mod r4 as divw, mullw and subf give it, CR0 set.
        .macro  remainder
        divw    %r5, %r3, %r4
        mullw   %r5, %r5, %r4
        subf.   %r5, %r5, %r3
        .endm

grGildwater_80200C04:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stmw    %r27, 0x4C(%r1)
        stfd    %f31, 0x40(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
b_loop:
        lwz     %r9, 0x130(%r31)
        mulli   %r0, %r30, 24
        add     %r29, %r9, %r0
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 1
        beq     b_pressed
        cmplwi  %r0, 2
        beq     b_shaking
        cmplwi  %r0, 3
        beq     b_falling
        cmplwi  %r0, 4
        beq     b_gone
        cmplwi  %r0, 5
        beq     b_returned
        b       b_next

b_pressed:
        lwz     %r0, 8(%r29)
        cmpwi   %r0, 0
        beq     10f
        lwz     %r3, 4(%r29)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x20(%r9)
        cmpw    %r3, %r0
        bge     11f
        addi    %r0, %r3, 1
        stw     %r0, 4(%r29)
        b       b_next
11:     li      %r0, 2
        stb     %r0, 0(%r29)
        b       b_next
10:     li      %r0, 0
        stw     %r0, 4(%r29)
        stb     %r0, 0(%r29)
        b       b_next

b_shaking:
        lwz     %r3, 4(%r29)
        lwz     %r9, PARAM(%r13)
        lwz     %r4, 0x28(%r9)
        remainder
        bne     21f
        lfs     %f1, 0x30(%r9)
        lfs     %f2, 0x2C(%r9)
        fsubs   %f1, %f1, %f2
        lis     %r10, k_100@ha
        lfs     %f0, k_100@l(%r10)
        fmuls   %f1, %f0, %f1
        fctiwz  %f1, %f1
        stfd    %f1, 0x10(%r1)
        lwz     %r3, 0x14(%r1)
        cmpwi   %r3, 0
        bne     20f
        lfs     %f31, k_zero@l(%r10)
        b       22f
20:     bl      TUL_Randi
        xoris   %r0, %r3, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lis     %r10, k_magic@ha
        lfd     %f1, k_magic@l(%r10)
        fsubs   %f31, %f0, %f1
22:     lwz     %r28, 0x14(%r29)
        lfs     %f2, 0xC(%r29)
        lwz     %r9, PARAM(%r13)
        lfs     %f3, 0x2C(%r9)
        lis     %r10, k_100@ha
        lfs     %f0, k_100@l(%r10)
        fdivs   %f0, %f31, %f0
        fadds   %f0, %f3, %f0
        fadds   %f31, %f2, %f0
        null_joint 947
        stfs    %f31, 0x3C(%r28)
        mark    21f
21:     lwz     %r3, 4(%r29)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x24(%r9)
        cmpw    %r3, %r0
        blt     23f
        lis     %r10, k_zero@ha
        lfs     %f0, k_zero@l(%r10)
        stfs    %f0, 0x10(%r29)
        li      %r0, 3
        stb     %r0, 0(%r29)
23:     lwz     %r3, 4(%r29)
        addi    %r0, %r3, 1
        stw     %r0, 4(%r29)
        b       b_next

b_falling:
        lfs     %f0, 0x10(%r29)
        lwz     %r9, PARAM(%r13)
        lfs     %f1, 0x34(%r9)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x10(%r29)
        lis     %r10, k_zero@ha
        lfs     %f1, k_zero@l(%r10)
        lfs     %f0, 0x10(%r29)
        fcmpo   %cr0, %f0, %f1
        bnl     30f
        lfs     %f0, 0x10(%r29)
        fneg    %f0, %f0
30:     lfs     %f1, 0x38(%r9)
        fcmpo   %cr0, %f0, %f1
        bng     31f
        lfs     %f0, 0x38(%r9)
        fneg    %f0, %f0
        stfs    %f0, 0x10(%r29)
31:     lwz     %r28, 0x14(%r29)
        lfs     %f31, 0x10(%r29)
        null_joint 1114
        lfs     %f0, 0x3C(%r28)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r28)
        mark    32f
32:     bl      Stage_GetCamBoundsBottomOffset
        fmr     %f31, %f1
        lwz     %r28, 0x14(%r29)
        null_joint 1006
        lfs     %f0, 0x3C(%r28)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     b_next
        lis     %r10, k_zero@ha
        lfs     %f0, k_zero@l(%r10)
        stfs    %f0, 0x10(%r29)
        lwz     %r3, 0x14(%r29)
        li      %r4, 0
        bl      grGildwater_80201B60
        lha     %r3, 2(%r29)
        bl      mpLib_80057BC0
        li      %r0, 0
        stw     %r0, 4(%r29)
        li      %r0, 4
        stb     %r0, 0(%r29)
        b       b_next

b_gone:
        lwz     %r3, 4(%r29)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x3C(%r9)
        cmpw    %r3, %r0
        blt     41f
        lwz     %r28, 0x14(%r29)
        lfs     %f31, 0xC(%r29)
        null_joint 947
        stfs    %f31, 0x3C(%r28)
        mark    40f
40:     lha     %r3, 2(%r29)
        bl      mpLib_80055E9C
        lha     %r3, 2(%r29)
        bl      mpLib_80057424
        lwz     %r3, 0x14(%r29)
        li      %r4, 1
        bl      grGildwater_80201B60
        lha     %r3, 2(%r29)
        bl      mpJointListAdd
        li      %r0, 0
        stw     %r0, 4(%r29)
        lbz     %r0, 1(%r29)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 1(%r29)
        li      %r0, 5
        stb     %r0, 0(%r29)
41:     lwz     %r3, 4(%r29)
        addi    %r0, %r3, 1
        stw     %r0, 4(%r29)
        b       b_next

b_returned:
        lwz     %r3, 4(%r29)
        lwz     %r9, PARAM(%r13)
        lwz     %r4, 0x44(%r9)
        remainder
        bne     51f
        lbz     %r0, 1(%r29)
        rlwinm  %r3, %r0, 25, 31, 31
        xori    %r3, %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 1(%r29)
        lbz     %r0, 1(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     50f
        lwz     %r3, 0x14(%r29)
        li      %r4, 0
        bl      grGildwater_80201B60
        b       51f
50:     lwz     %r3, 0x14(%r29)
        li      %r4, 1
        bl      grGildwater_80201B60
51:     lwz     %r3, 4(%r29)
        lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x40(%r9)
        cmpw    %r3, %r0
        blt     52f
        lwz     %r3, 0x14(%r29)
        li      %r4, 1
        bl      grGildwater_80201B60
        li      %r0, 0
        stw     %r0, 4(%r29)
        stb     %r0, 0(%r29)
52:     lwz     %r3, 4(%r29)
        addi    %r0, %r3, 1
        stw     %r0, 4(%r29)

b_next:
        li      %r0, 0
        stw     %r0, 8(%r29)
        addi    %r30, %r30, 1
        cmpwi   %r30, 17
        blt     b_loop
        lfd     %f31, 0x40(%r1)
        lmw     %r27, 0x4C(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        # Constants, in the wind's place (not under test).
        .org    0x80201110 - BASE
k_magic:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
k_100:
        .float  100.0
