# The arena's rotating form's per-frame process at its guest address,
# written from its steps: its parts follow the root joint's vertical scale,
# its turning joint turns by half a degree, each setter asserts its joint
# and marks its matrix dirty unless the joint keeps its own or is already
# marked, then the collision requests and the collision updates.
        .text
        .globl  grArdvale_801D1B48
        .set    JOINT_FILE, 0x804D45F0
        .set    JOINT_EXPR, 0x804D45F8
        .set    TURN, -0x4000           # f32 -0.5
        .set    RADIANS, -0x3FFC        # f32 0.017453292

        .macro  ASSERT_JOINT line
        lis     %r3, JOINT_FILE@ha
        addi    %r3, %r3, JOINT_FILE@l
        li      %r4, \line
        lis     %r5, JOINT_EXPR@ha
        addi    %r5, %r5, JOINT_EXPR@l
        bl      __assert
        .endm

        # The joint in r28: mark its matrix dirty unless bit 0x02000000 is
        # set or bit 0x40 is set while bit 0x00800000 is clear.
        .macro  MARK_DIRTY
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # The root joint of the part whose GObj is at offset \at of the record.
        .macro  FOLLOW at
        lwz     %r3, \at(%r31)
        cmplwi  %r3, 0
        beq     4f
        lwz     %r28, 0x28(%r3)
        cmplwi  %r28, 0
        bne     1f
        ASSERT_JOINT 791
1:      stfs    %f31, 0x30(%r28)
        MARK_DIRTY
4:
        .endm

grArdvale_801D1B48:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        cmplwi  %r29, 0
        bne     .Lroot
        ASSERT_JOINT 888
.Lroot:
        lfs     %f31, 0x30(%r29)
        FOLLOW  0xCC
        FOLLOW  0xD0
        lwz     %r28, 0xD4(%r31)
        cmplwi  %r28, 0
        bne     .Lturn
        ASSERT_JOINT 1053
.Lturn:
        lfs     %f1, TURN(%r2)
        lfs     %f0, RADIANS(%r2)
        lfs     %f2, 0x24(%r28)
        fmuls   %f0, %f1, %f0
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x24(%r28)
        MARK_DIRTY
        lbz     %r0, 0xC4(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     .Lno_add
        lbz     %r0, 0xC4(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xC4(%r31)
        li      %r3, 0
        bl      mpJointListAdd
.Lno_add:
        lbz     %r0, 0xC4(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     .Lno_remove
        lbz     %r0, 0xC4(%r31)
        li      %r3, 0
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0xC4(%r31)
        li      %r3, 0
        bl      mpLib_80057BC0
.Lno_remove:
        mr      %r3, %r30
        bl      Ground_UpdateMapColl
        li      %r3, 0
        bl      mpLib_8005667C
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr
