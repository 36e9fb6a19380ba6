# The gildwater path object's per-frame step, written from its steps at its
# guest address; its callees are stand-ins of the test.
        .text
        .globl  grGildwater_801FFADC
        .set    P2, 0x18
        .set    P3, 0x24
        .set    D, 0x30
        .set    CAM_B, 0x3C
        .set    CAM_A, 0x4C
        .set    V, 0x64

        # The joint in r29 marked dirty unless it keeps its matrix or is
        # already marked.
        .macro  mark_r29 label
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     \label
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0080
        bne     1f
        lwz     %r0, 0x14(%r29)
        andi.   %r0, %r0, 0x40
        bne     \label
1:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
        .endm

        # v into the translation of the joint in r29.
        .macro  place_r29
        lwz     %r3, V(%r1)
        lwz     %r0, V+4(%r1)
        stw     %r3, 0x38(%r29)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, V+8(%r1)
        stw     %r0, 0x40(%r29)
        .endm

        # Map object \index's joint to v, when it has one.
        .macro  move_object index
        li      %r3, \index
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     2f
        lwz     %r29, 0x28(%r3)
        cmplwi  %r29, 0
        beq     2f
        place_r29
        mark_r29 2f
2:
        .endm

grGildwater_801FFADC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 0x80(%r1)
        stw     %r31, 0x7C(%r1)
        stw     %r30, 0x78(%r1)
        stw     %r29, 0x74(%r1)
        stw     %r28, 0x70(%r1)
        mr      %r28, %r3
        lwz     %r29, 0x2C(%r3)
        lbz     %r0, 0xC4(%r29)
        rlwinm. %r0, %r0, 25, 31, 31
        bne     .Lend
        addi    %r3, %r1, CAM_A
        bl      Stage_UnkSetVec3TCam_Offset
        lwz     %r0, 0xEC(%r29)
        cmplwi  %r0, 0
        bne     .Lguide
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x4F24
        li      %r4, 736
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x4FB0
        bl      __assert
.Lguide:
        lwz     %r3, 0xEC(%r29)
        lwz     %r3, 0x2C(%r3)
        lwz     %r30, 0xF0(%r3)
        lwz     %r31, 0xF4(%r3)
        addi    %r3, %r1, CAM_B
        bl      Stage_UnkSetVec3TCam_Offset
        mr      %r3, %r31
        li      %r4, 0
        addi    %r5, %r1, P2
        bl      lb_8000B1CC
        mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, P3
        bl      lb_8000B1CC
        addi    %r3, %r1, P3
        addi    %r4, %r1, P2
        addi    %r5, %r1, D
        bl      lbVector_Diff
        lfs     %f1, P2+8(%r1)
        lfs     %f0, D+8(%r1)
        fdivs   %f3, %f1, %f0
        lfs     %f2, D(%r1)
        lfs     %f1, P2(%r1)
        fnmsubs %f1, %f2, %f3, %f1
        stfs    %f1, V(%r1)
        lfs     %f2, D+4(%r1)
        lfs     %f1, P2+4(%r1)
        fnmsubs %f1, %f2, %f3, %f1
        stfs    %f1, V+4(%r1)
        lfs     %f0, -0x439C(%r2)
        stfs    %f0, V+8(%r1)
        addi    %r3, %r1, V
        addi    %r4, %r1, CAM_B
        bl      lbVector_Sub
        lfs     %f1, V+4(%r1)
        lfs     %f0, -0x4388(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, V+4(%r1)
        addi    %r3, %r29, 0xD4
        addi    %r4, %r1, V
        addi    %r5, %r29, 0xE0
        bl      lbVector_Diff
        lwz     %r3, V(%r1)
        lwz     %r0, V+4(%r1)
        stw     %r3, 0xD4(%r29)
        stw     %r0, 0xD8(%r29)
        lwz     %r0, V+8(%r1)
        stw     %r0, 0xDC(%r29)
        lfs     %f0, -0x4384(%r2)
        lfs     %f1, V(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, V(%r1)
        lfs     %f1, V+4(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, V+4(%r1)
        lfs     %f1, V+8(%r1)
        fmuls   %f1, %f1, %f0
        stfs    %f1, V+8(%r1)
        addi    %r3, %r1, V
        addi    %r4, %r1, CAM_A
        bl      lbVector_Add
        lwz     %r29, 0x28(%r28)
        cmplwi  %r29, 0
        beq     .Lobjects
        place_r29
        mark_r29 .Lscale
.Lscale:
        bl      Ground_801C0498
        lfs     %f0, -0x4380(%r2)
        fmuls   %f31, %f0, %f1
        lfs     %f0, 0x40(%r29)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x40(%r29)
        mark_r29 .Lobjects
.Lobjects:
        move_object 2
        move_object 1
        move_object 5
        move_object 6
        move_object 4
.Lend:
        lwz     %r0, 0x8C(%r1)
        lfd     %f31, 0x80(%r1)
        lwz     %r31, 0x7C(%r1)
        lwz     %r30, 0x78(%r1)
        lwz     %r29, 0x74(%r1)
        lwz     %r28, 0x70(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr
