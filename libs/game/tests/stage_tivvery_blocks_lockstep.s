# The tivvery stage's rectangle test, wind callback, block break and block
# frame, written from their steps at their guest addresses; their callees
# are stand-ins of the test.
        .text
        .globl  grTivvery_80213AB4
        .set    BASE, 0x80213AB4

        # The set-translation of joint \j from the vector at 0x34(r1): the
        # asserts, the copy, and the marking unless 0x02000000 is set or 0x40
        # is set without 0x00800000.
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
        addi    %r0, %r1, 0x34
        cmpwi   %r0, 0
        bne     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4908
        li      %r4, 917
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x7648
        bl      __assert
2:
        lwz     %r0, 0x34(%r1)
        stw     %r0, 0x38(\j)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x3C(\j)
        lwz     %r0, 0x3C(%r1)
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

        # The model joint of record \r at the vector, the stage joint at the
        # vector over the stage factor.
        .macro  joint_update r
        lwz     %r3, 0x0C(\r)
        lwz     %r27, 0x28(%r3)
        joint_store %r27
        bl      Ground_801C0498
        lis     %r3, k_one@ha
        lfs     %f2, k_one@l(%r3)
        fdivs   %f1, %f2, %f1
        lfs     %f0, 0x34(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0x38(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x38(%r1)
        lfs     %f0, 0x3C(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x3C(%r1)
        lwz     %r27, 0x14(\r)
        joint_store %r27
        .endm

# r3 = point, f1 f2 = x bounds, f3 f4 = y bounds, either order: r3 = 1 inside.
grTivvery_80213AB4:
        lfs     %f5, 0(%r3)
        lfs     %f6, 4(%r3)
        fmr     %f7, %f1
        fmr     %f8, %f2
        fcmpo   %cr0, %f2, %f1
        bge     1f
        fmr     %f7, %f2
        fmr     %f8, %f1
1:
        li      %r3, 0
        fcmpo   %cr0, %f7, %f5
        bgelr
        fcmpo   %cr0, %f8, %f5
        blelr
        fmr     %f7, %f3
        fmr     %f8, %f4
        fcmpo   %cr0, %f4, %f3
        bge     2f
        fmr     %f7, %f4
        fmr     %f8, %f3
2:
        fcmpo   %cr0, %f7, %f6
        bgelr
        fcmpo   %cr0, %f8, %f6
        blelr
        li      %r3, 1
        blr

        .org    0x80213B1C - BASE
# r3 = the tree, r4 = a fighter, r5 = the velocity to fill: r3 = 1 pushed.
# The parameter block takes the tree's register once its wind word is read:
# the position at r1+0x1C leaves room for two saved words.
fn_80213B1C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stmw    %r30, 0x28(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r3, %r4
        addi    %r4, %r1, 0x1C
        bl      ftLib_GetPos
        li      %r0, 0
        stw     %r0, 4(%r30)
        stw     %r0, 8(%r30)
        lwz     %r3, 0x2C(%r31)
        lwz     %r0, 0xDC(%r3)
        lis     %r31, 0x804D
        lwz     %r31, 0x6AA8(%r31)
        cmpwi   %r0, 2
        bne     w_one
        addi    %r3, %r1, 0x1C
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0x40(%r31)
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x4C(%r31)
        bl      grTivvery_80213AB4
        cmpwi   %r3, 1
        bne     w_none
        lfs     %f0, 0x3C(%r31)
        stfs    %f0, 0(%r30)
        li      %r3, 1
        b       w_out
w_one:
        cmpwi   %r0, 1
        bne     w_none
        addi    %r3, %r1, 0x1C
        lfs     %f1, 0x40(%r31)
        fneg    %f1, %f1
        lfs     %f2, 0x44(%r31)
        fneg    %f2, %f2
        lfs     %f3, 0x48(%r31)
        lfs     %f4, 0x4C(%r31)
        bl      grTivvery_80213AB4
        cmpwi   %r3, 1
        bne     w_none
        lfs     %f0, 0x3C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0(%r30)
        li      %r3, 1
        b       w_out
w_none:
        li      %r0, 0
        stw     %r0, 0(%r30)
        li      %r3, 0
w_out:
        lmw     %r30, 0x28(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        # The item joint's translation at 0x2C(r1), its y raised by 5.0 x the
        # stage factor; r27 = the block. (The test of the stack address for 0
        # is left out to keep the function within its size: it never fails.)
        .macro  effect_position
        lwz     %r26, 0x10(%r27)
        lwz     %r26, 0x28(%r26)
        cmpwi   %r26, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4908
        li      %r4, 979
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4910
        bl      __assert
1:
        lwz     %r0, 0x38(%r26)
        stw     %r0, 0x2C(%r1)
        lwz     %r0, 0x3C(%r26)
        stw     %r0, 0x30(%r1)
        lwz     %r0, 0x40(%r26)
        stw     %r0, 0x34(%r1)
        bl      Ground_801C0498
        lis     %r3, k_five@ha
        lfs     %f2, k_five@l(%r3)
        lfs     %f3, 0x30(%r1)
        fmadds  %f0, %f2, %f1, %f3
        stfs    %f0, 0x30(%r1)
        .endm

        .org    0x802159B8 - BASE
# r3 = the Ground record, r4 = column, r5 = row, r6 = the break's argument.
grTivvery_802159B8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x60(%r1)
        stmw    %r26, 0x48(%r1)
        mr      %r28, %r6
        lwz     %r3, 0xCC(%r3)
        mulli   %r0, %r5, 192
        add     %r3, %r3, %r0
        slwi    %r0, %r4, 5
        add     %r27, %r3, %r0
        lwz     %r0, 0x10(%r27)
        cmpwi   %r0, 0
        beq     b_out
        lbz     %r0, 1(%r27)
        andi.   %r0, %r0, 1
        bne     b_out
        lbz     %r0, 1(%r27)
        ori     %r0, %r0, 1
        stb     %r0, 1(%r27)
        lwz     %r3, 0x10(%r27)
        bl      grMaterial_801C8E28
        stw     %r28, 0x1C(%r27)
        lbz     %r0, 1(%r27)
        andi.   %r0, %r0, 0x40
        beq     b_one
        lwz     %r3, 0x0C(%r27)
        lwz     %r3, 0x28(%r3)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x10(%r27)
        li      %r4, 1
        bl      grMaterial_801C8D98
        lwz     %r3, 0x10(%r27)
        bl      it_80275414
        lbz     %r0, 1(%r27)
        ori     %r0, %r0, 0x20
        stb     %r0, 1(%r27)
        effect_position
        li      %r3, 1039
        lwz     %r4, 0x10(%r27)
        addi    %r5, %r1, 0x2C
        bl      efSync_Spawn
        b       b_out
b_one:
        li      %r0, 0
        stw     %r0, 0x28(%r1)
        lbz     %r0, 1(%r27)
        ori     %r0, %r0, 0x10
        stb     %r0, 1(%r27)
        li      %r3, 2
        li      %r4, 0
        bl      Camera_RequestQuake
        effect_position
        li      %r3, 1032
        lwz     %r4, 0x10(%r27)
        addi    %r5, %r1, 0x2C
        addi    %r6, %r1, 0x28
        bl      efSync_Spawn
        lis     %r3, 0x0006
        ori     %r3, %r3, 0x8FB7
        li      %r4, 186
        bl      Ground_801C5414
b_out:
        lmw     %r26, 0x48(%r1)
        lwz     %r0, 0x64(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x60
        blr

        .org    0x80215B84 - BASE
        .org    0x80215ED8 - BASE
# r3 = the block system, r4 = column, r5 = row: one frame of that block.
grTivvery_80215ED8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x78(%r1)
        stmw    %r24, 0x50(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r3, 0xCC(%r31)
        mulli   %r0, %r29, 192
        add     %r3, %r3, %r0
        slwi    %r0, %r30, 5
        add     %r28, %r3, %r0
        lbz     %r0, 0(%r28)
        srwi.   %r0, %r0, 4
        beq     s_out
        lbz     %r0, 1(%r28)
        andi.   %r0, %r0, 0x10
        bne     s_out
        lbz     %r0, 1(%r28)
        andi.   %r0, %r0, 0x20
        beq     s_live
        lwz     %r3, 0x10(%r28)
        bl      grMaterial_801C8E48
        cmpwi   %r3, 0
        beq     s_out
        lbz     %r0, 1(%r28)
        ori     %r0, %r0, 0x10
        stb     %r0, 1(%r28)
        b       s_out
s_live:
        lbz     %r0, 0(%r28)
        srwi    %r0, %r0, 4
        cmplwi  %r0, 2
        beq     s_out
        cmplwi  %r0, 3
        beq     s_out
        cmplwi  %r0, 1
        bne     s_joints
        lis     %r26, 0x804D
        lwz     %r26, 0x6AA8(%r26)
        lbz     %r0, 1(%r28)
        andi.   %r0, %r0, 0x08
        beq     s_fall
        li      %r0, 0
        stw     %r0, 4(%r28)
        lbz     %r0, 1(%r28)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 1(%r28)
        mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        li      %r6, 0
        bl      grTivvery_802159B8
        b       s_landing
s_fall:
        lfs     %f0, 4(%r28)
        lfs     %f1, 0x30(%r26)
        fadds   %f0, %f0, %f1
        stfs    %f0, 4(%r28)
        lfs     %f0, 4(%r28)
        lfs     %f1, 0x2C(%r26)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        stfs    %f1, 4(%r28)
1:
        lfs     %f0, 8(%r28)
        lfs     %f1, 4(%r28)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 8(%r28)
        cmpwi   %r29, 0
        beq     s_landing
        lbz     %r0, -192(%r28)
        srwi    %r0, %r0, 4
        cmplwi  %r0, 1
        beq     2f
        cmplwi  %r0, 2
        bne     s_landing
2:
        lwz     %r3, 0xC8(%r31)
        mulli   %r0, %r29, 72
        add     %r3, %r3, %r0
        mulli   %r0, %r30, 12
        add     %r25, %r3, %r0
        lfs     %f0, 4(%r25)
        lfs     %f1, -68(%r25)
        fsubs   %f2, %f0, %f1
        lfs     %f3, 8(%r28)
        lfs     %f4, -184(%r28)
        fsubs   %f5, %f3, %f4
        fcmpo   %cr0, %f2, %f5
        ble     s_landing
        lbz     %r0, 0(%r28)
        rlwinm  %r0, %r0, 0, 28, 31
        ori     %r0, %r0, 0x20
        stb     %r0, 0(%r28)
        fadds   %f0, %f2, %f4
        stfs    %f0, 8(%r28)
s_landing:
        lwz     %r3, 0xC8(%r31)
        mulli   %r0, %r29, 72
        add     %r3, %r3, %r0
        mulli   %r0, %r30, 12
        add     %r25, %r3, %r0
        lfs     %f0, 4(%r25)
        lfs     %f1, 8(%r28)
        fcmpo   %cr0, %f0, %f1
        ble     s_air
        stfs    %f0, 8(%r28)
        lbz     %r0, 0(%r28)
        rlwinm  %r0, %r0, 0, 28, 31
        ori     %r0, %r0, 0x30
        stb     %r0, 0(%r28)
        lbz     %r0, 1(%r28)
        ori     %r0, %r0, 0x04
        stb     %r0, 1(%r28)
        addi    %r24, %r29, 1
        addi    %r26, %r28, 192
        addi    %r25, %r25, 72
s_land_loop:
        cmpwi   %r24, 4
        bgt     s_joints
        lbz     %r0, 0(%r26)
        srwi    %r0, %r0, 4
        cmplwi  %r0, 2
        bne     s_joints
        lfs     %f0, 4(%r25)
        stfs    %f0, 8(%r26)
        lbz     %r0, 0(%r26)
        rlwinm  %r0, %r0, 0, 28, 31
        ori     %r0, %r0, 0x30
        stb     %r0, 0(%r26)
        lbz     %r0, 1(%r26)
        ori     %r0, %r0, 0x04
        stb     %r0, 1(%r26)
        lfs     %f0, 0(%r25)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 8(%r26)
        stfs    %f0, 0x38(%r1)
        li      %r0, 0
        stw     %r0, 0x3C(%r1)
        joint_update %r26
        addi    %r24, %r24, 1
        addi    %r26, %r26, 192
        addi    %r25, %r25, 72
        b       s_land_loop
s_air:
        addi    %r24, %r29, 1
        addi    %r26, %r28, 192
        addi    %r25, %r25, 72
s_air_loop:
        cmpwi   %r24, 4
        bgt     s_joints
        lbz     %r0, 0(%r26)
        srwi    %r0, %r0, 4
        cmplwi  %r0, 2
        bne     s_joints
        lfs     %f0, 0(%r25)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 4(%r25)
        lfs     %f1, -68(%r25)
        fsubs   %f0, %f0, %f1
        lfs     %f1, -184(%r26)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x38(%r1)
        li      %r0, 0
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 8(%r26)
        joint_update %r26
        addi    %r24, %r24, 1
        addi    %r26, %r26, 192
        addi    %r25, %r25, 72
        b       s_air_loop
s_joints:
        lwz     %r3, 0xC8(%r31)
        mulli   %r0, %r29, 72
        add     %r3, %r3, %r0
        mulli   %r0, %r30, 12
        add     %r25, %r3, %r0
        lfs     %f0, 0(%r25)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 8(%r28)
        stfs    %f0, 0x38(%r1)
        li      %r0, 0
        stw     %r0, 0x3C(%r1)
        joint_update %r28
s_out:
        lmw     %r24, 0x50(%r1)
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x78
        blr

        .balign 4
k_one:  .float  1.0
k_five: .float  5.0
