# The tivvery block placement, written from its steps at its guest address;
# its callees are stand-ins of the test.
        .text
        .globl  grTivvery_80215358
        .set    BASE, 0x80215358

        .macro  fail line, cond_hi, cond_lo
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7728
        li      %r4, \line
        lis     %r5, \cond_hi
        addi    %r5, %r5, \cond_lo
        bl      __assert
        .endm

        # The set-translation of joint \j from the vector at 0x44(r1).
        .macro  joint_store j
        cmpwi   \j, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4908
        li      %r4, 916
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4910
        bl      __assert
1:
        addi    %r0, %r1, 0x44
        cmpwi   %r0, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4908
        li      %r4, 917
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x7648
        bl      __assert
2:
        lwz     %r0, 0x44(%r1)
        stw     %r0, 0x38(\j)
        lwz     %r0, 0x48(%r1)
        stw     %r0, 0x3C(\j)
        lwz     %r0, 0x4C(%r1)
        stw     %r0, 0x40(\j)
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     3f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     4f
        andi.   %r3, %r0, 0x40
        bne     3f
4:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # r3 := the cell's home position.
        .macro  home_of_cell
        lwz     %r3, 0xC8(%r26)
        mulli   %r0, %r29, 72
        add     %r3, %r3, %r0
        mulli   %r0, %r30, 12
        add     %r3, %r3, %r0
        .endm

# r3 = the block system, r4 = column, r5 = row, r6 = variety, r7 = state.
grTivvery_80215358:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x90(%r1)
        stmw    %r20, 0x5C(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        lwz     %r26, 0x2C(%r31)
        lwz     %r3, 0xCC(%r26)
        mulli   %r0, %r29, 192
        add     %r3, %r3, %r0
        slwi    %r0, %r30, 5
        add     %r25, %r3, %r0
        lbz     %r0, 0(%r25)
        srwi.   %r0, %r0, 4
        beq     1f
        fail    1305, 0x803E, 0x78B8
1:
        li      %r0, 0
        li      %r3, 0
        addi    %r4, %r1, 0x24
2:
        stbx    %r0, %r4, %r3
        addi    %r3, %r3, 1
        cmpwi   %r3, 30
        blt     2b
        li      %r3, 0
3:
        lwz     %r4, 0xCC(%r26)
        slwi    %r5, %r3, 5
        add     %r4, %r4, %r5
        lhz     %r5, 0(%r4)
        srwi.   %r0, %r5, 12
        beq     4f
        rlwinm  %r5, %r5, 25, 27, 31
        addi    %r6, %r1, 0x24
        li      %r0, 1
        stbx    %r0, %r6, %r5
4:
        addi    %r3, %r3, 1
        cmpwi   %r3, 30
        blt     3b
        li      %r24, 0
5:
        addi    %r3, %r1, 0x24
        lbzx    %r0, %r3, %r24
        cmpwi   %r0, 0
        beq     6f
        addi    %r24, %r24, 1
        cmpwi   %r24, 30
        blt     5b
        fail    1316, 0x803E, 0x78E4
6:
        cmpwi   %r28, 2
        li      %r3, 3
        beq     7f
        cmpwi   %r28, 1
        li      %r3, 1
        beq     7f
        fail    1324, 0x804D, 0x4918
        li      %r3, 0
7:
        bl      grTivvery_80213524
        mr.     %r23, %r3
        bne     8f
        fail    1325, 0x803E, 0x78FC
8:
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7840
        slwi    %r0, %r24, 1
        lhax    %r4, %r3, %r0
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r22, %r3
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        li      %r3, 8
        li      %r4, 0
        mr      %r5, %r26
        mr      %r6, %r22
        lis     %r7, 0x8021
        addi    %r7, %r7, 0x59B4
        lis     %r8, 0x8021
        addi    %r8, %r8, 0x5B84
        lis     %r9, 0x8021
        addi    %r9, %r9, 0x5D50
        bl      grMaterial_801C8CFC
        mr      %r21, %r3
        lis     %r3, 0x804D
        lwz     %r3, 0x6AA8(%r3)
        cmpwi   %r28, 2
        bne     1f
        lwz     %r20, 0x28(%r3)
        b       2f
1:
        lwz     %r20, 0x24(%r3)
2:
        bl      Ground_801C0498
        fmr     %f2, %f1
        xoris   %r3, %r20, 0x8000
        stw     %r3, 0x54(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x50(%r1)
        lfd     %f1, 0x50(%r1)
        lis     %r3, k_magic@ha
        lfd     %f0, k_magic@l(%r3)
        fsubs   %f1, %f1, %f0
        fmuls   %f0, %f1, %f2
        stfs    %f0, 0x0C(%r1)
        bl      Ground_801C0498
        lis     %r3, k_five@ha
        lfs     %f0, k_five@l(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x08(%r1)
        mr      %r3, %r21
        lis     %r4, k_zero@ha
        lfs     %f1, k_zero@l(%r4)
        lfs     %f2, 0x08(%r1)
        fmr     %f3, %f1
        fmr     %f4, %f1
        lfs     %f5, 0x08(%r1)
        fmr     %f6, %f1
        lfs     %f7, 0x0C(%r1)
        bl      grMaterial_801C8DE0
        mr      %r3, %r21
        bl      grMaterial_801C8E08
        mr      %r3, %r21
        li      %r4, 0
        bl      grMaterial_801C8E68
        lhz     %r0, 0(%r25)
        rlwimi  %r0, %r27, 12, 16, 19
        rlwimi  %r0, %r24, 7, 20, 24
        li      %r3, 0
        cmpwi   %r28, 2
        bne     1f
        li      %r3, 1
1:
        rlwimi  %r0, %r3, 6, 25, 25
        rlwinm  %r0, %r0, 0, 28, 25
        sth     %r0, 0(%r25)
        cmpwi   %r27, 1
        bne     1f
        bl      Stage_GetBlastZoneTopOffset
        b       2f
1:
        home_of_cell
        lfs     %f1, 4(%r3)
2:
        stfs    %f1, 8(%r25)
        li      %r0, 0
        stw     %r0, 4(%r25)
        stw     %r23, 0x0C(%r25)
        stw     %r21, 0x10(%r25)
        stw     %r22, 0x14(%r25)
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x7840
        slwi    %r0, %r24, 1
        lhax    %r4, %r3, %r0
        li      %r3, 6
        bl      Ground_801C32D4
        stw     %r3, 0x18(%r25)
        li      %r0, 0
        stw     %r0, 0x1C(%r25)
        lbz     %r0, 1(%r25)
        andi.   %r0, %r0, 0xF6
        stb     %r0, 1(%r25)
        home_of_cell
        lfs     %f0, 0(%r3)
        stfs    %f0, 0x44(%r1)
        lfs     %f0, 8(%r25)
        stfs    %f0, 0x48(%r1)
        li      %r0, 0
        stw     %r0, 0x4C(%r1)
        lbz     %r0, 1(%r25)
        li      %r3, 0
        cmpwi   %r27, 3
        bne     1f
        li      %r3, 1
1:
        rlwimi  %r0, %r3, 2, 29, 29
        stb     %r0, 1(%r25)
        lwz     %r20, 0x28(%r23)
        joint_store %r20
        bl      Ground_801C0498
        lis     %r3, k_one@ha
        lfs     %f2, k_one@l(%r3)
        fdivs   %f1, %f2, %f1
        lfs     %f0, 0x44(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r1)
        lfs     %f0, 0x48(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r1)
        lfs     %f0, 0x4C(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x4C(%r1)
        lwz     %r20, 0x14(%r25)
        joint_store %r20
        lwz     %r3, 0x18(%r25)
        bl      mpLib_80055E9C
        lwz     %r3, 0x18(%r25)
        bl      mpLib_80057424
        lmw     %r20, 0x5C(%r1)
        lwz     %r0, 0x94(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x90
        blr

        .balign 8
k_magic:        .long   0x43300000, 0x80000000
k_one:          .float  1.0
k_five:         .float  5.0
k_zero:         .float  0.0
        .org    0x802159B4 - BASE
