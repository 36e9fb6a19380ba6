# The floating-platform stage's rider process, written from its steps at its
# guest address: the rider's root takes its platform joint's translation,
# rotation and scale through three buffers of its frame, and follows the
# joint's hidden flag; its callees are stand-ins of the test.
        .text
        .globl  stageGObj2_GObjProc
        .set    JOINT_FILE, 0x804D48E8
        .set    NULL_JOINT, 0x804D48F0
        .set    NULL_VECTOR, 0x803E6810

        .macro  assert_joint reg, line
        cmplwi  \reg, 0
        bne     1f
        lis     %r3, JOINT_FILE@ha
        addi    %r3, %r3, JOINT_FILE@l
        li      %r4, \line
        lis     %r5, NULL_JOINT@ha
        addi    %r5, %r5, NULL_JOINT@l
        bl      __assert
1:
        .endm

        .macro  assert_vector offset, line
        addi    %r0, %r1, \offset
        cmplwi  %r0, 0
        bne     1f
        lis     %r3, JOINT_FILE@ha
        addi    %r3, %r3, JOINT_FILE@l
        li      %r4, \line
        lis     %r5, NULL_VECTOR@ha
        addi    %r5, %r5, NULL_VECTOR@l
        bl      __assert
1:
        .endm

# The root's matrix is marked unless the root is 0, never marked, or marked already.
        .macro  mark_root
        cmplwi  %r30, 0
        beq     2f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     2f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     2f
3:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# r3 the rider. Buffers: rotation at r1+0x14, scale at r1+0x24, translation
# at r1+0x30; r31 the Ground, r30 the root, r29 the platform joint. Each
# buffer's words stay in f0, f1 and r6 for its copy into the root.
stageGObj2_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r29, 68(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)

        lwz     %r29, 0xC8(%r31)
        assert_joint %r29, 979
        lfd     %f0, 0x38(%r29)
        lwz     %r6, 0x40(%r29)
        stfd    %f0, 0x30(%r1)
        stw     %r6, 0x38(%r1)
        assert_joint %r30, 916
        assert_vector 0x30, 917
        stfd    %f0, 0x38(%r30)
        stw     %r6, 0x40(%r30)
        mark_root

        lwz     %r29, 0xC8(%r31)
        assert_joint %r29, 699
        assert_vector 0x14, 700
        lfd     %f0, 0x1C(%r29)
        lfd     %f1, 0x24(%r29)
        stfd    %f0, 0x14(%r1)
        stfd    %f1, 0x1C(%r1)
        assert_joint %r30, 618
        assert_vector 0x14, 619
        stfd    %f0, 0x1C(%r30)
        stfd    %f1, 0x24(%r30)
        mark_root

        lwz     %r29, 0xC8(%r31)
        assert_joint %r29, 823
        assert_vector 0x24, 824
        lfd     %f0, 0x2C(%r29)
        lwz     %r6, 0x34(%r29)
        stfd    %f0, 0x24(%r1)
        stw     %r6, 0x2C(%r1)
        assert_joint %r30, 760
        assert_vector 0x24, 761
        stfd    %f0, 0x2C(%r30)
        stw     %r6, 0x34(%r30)
        mark_root

        lwz     %r29, 0xC8(%r31)
        mr      %r3, %r29
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        beq     shown
        mr      %r3, %r30
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        bne     shown
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       out
shown:  mr      %r3, %r29
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        bne     out
        mr      %r3, %r30
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        beq     out
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
out:    lmw     %r29, 68(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr
