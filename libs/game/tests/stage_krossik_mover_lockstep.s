# The krossik stage's segment mover, written from its steps with each block
# at its guest address; its callees are stand-ins of the test.
        .text
        .globl  grKrossik_801F96E0
        .set    BASE, 0x801F96E0
        .set    NO_GOBJ, -0x6F78        # 0x804D4728 from r13
        .set    NULL_JOINT, -0x6F88     # 0x804D4718
        .set    JOINT_FILE, -0x6F80     # 0x804D4720

grKrossik_801F96E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        lis     %r4, 0x803E
        fmr     %f31, %f1
        stw     %r30, 32(%r1)
        addi    %r30, %r4, 0x4068
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        lha     %r3, 0(%r29)
        cmpwi   %r3, -1
        beq     second                  # 0x801F97CC

# Element 0.
        .org    0x801F9718 - BASE
        bl      Ground_GetMapGObj
        mr.     %r31, %r3
        bne     1f
        addi    %r3, %r30, 0x690
        li      %r4, 2629
        addi    %r5, %r13, NO_GOBJ
        bl      __assert
        .org    0x801F9734 - BASE
1:
        lwz     %r3, 0x28(%r31)
        mr      %r31, %r3
        cmplwi  %r31, 0
        bne     2f
        .org    0x801F9744 - BASE
        addi    %r3, %r30, 0x690
        li      %r4, 2630
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F9754 - BASE
2:
        cmplwi  %r31, 0
        bne     3f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 1114
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F976C - BASE
3:
        lfs     %f0, 0x3C(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r31)
        lwz     %r0, 0x14(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     second
        .org    0x801F9784 - BASE
        cmplwi  %r31, 0
        beq     second
        .org    0x801F978C - BASE
        bne     4f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 564
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F97A0 - BASE
4:
        lwz     %r0, 0x14(%r31)
        li      %r3, 0
        rlwinm. %r4, %r0, 0, 8, 8
        bne     5f
        .org    0x801F97B0 - BASE
        rlwinm. %r4, %r0, 0, 25, 25
        beq     5f
        li      %r3, 1
        .org    0x801F97BC - BASE
5:
        cmpwi   %r3, 0
        bne     second
        .org    0x801F97C4 - BASE
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub

# Element 1: the same steps on the pair's second id.
        .org    0x801F97CC - BASE
second:
        lha     %r3, 2(%r29)
        cmpwi   %r3, -1
        beq     done
        .org    0x801F97D8 - BASE
        bl      Ground_GetMapGObj
        mr.     %r31, %r3
        bne     1f
        addi    %r3, %r30, 0x690
        li      %r4, 2635
        addi    %r5, %r13, NO_GOBJ
        bl      __assert
        .org    0x801F97F4 - BASE
1:
        lwz     %r31, 0x28(%r31)
        cmplwi  %r31, 0
        bne     2f
        .org    0x801F9800 - BASE
        addi    %r3, %r30, 0x690
        li      %r4, 2636
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F9810 - BASE
2:
        cmplwi  %r31, 0
        bne     3f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 1114
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F9828 - BASE
3:
        lfs     %f0, 0x3C(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r31)
        lwz     %r0, 0x14(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     done
        .org    0x801F9840 - BASE
        cmplwi  %r31, 0
        beq     done
        .org    0x801F9848 - BASE
        bne     4f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 564
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F985C - BASE
4:
        lwz     %r0, 0x14(%r31)
        li      %r3, 0
        rlwinm. %r4, %r0, 0, 8, 8
        bne     5f
        .org    0x801F986C - BASE
        rlwinm. %r4, %r0, 0, 25, 25
        beq     5f
        li      %r3, 1
        .org    0x801F9878 - BASE
5:
        cmpwi   %r3, 0
        bne     done
        .org    0x801F9880 - BASE
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub

        .org    0x801F9888 - BASE
done:
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
