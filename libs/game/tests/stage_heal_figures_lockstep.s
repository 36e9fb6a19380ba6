# The rest area's map object 1 on-init, written from its steps at its guest
# address: the trophy every few visits, the figure row and the pedestal
# figures, the exit joint's callback; its callees are stand-ins of the test.
        .text
        .globl  stageGObj1_OnInit
        .set    MODE, 0x80473A18
        .set    PARAM, 0x804D6AF0
        .set    DEFAULT_PLACE, 0x803B84A8
        .set    PEDESTALS, 0x803E83B8

# r3 map object 1. Locals: pedestal joints at r1+0x18, row joints at r1+0x84,
# row ids at r1+0x90, the trophy position at r1+0x94.
stageGObj1_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -192(%r1)
        stmw    %r26, 168(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lis     %r28, MODE@ha
        addi    %r28, %r28, MODE@l
        lbz     %r3, 0x94(%r28)
        lis     %r4, PARAM@ha
        lwz     %r4, PARAM@l(%r4)
        lwz     %r4, 4(%r4)
        divw    %r0, %r3, %r4
        mullw   %r0, %r0, %r4
        subf.   %r0, %r0, %r3
        bne     no_trophy
        lis     %r4, DEFAULT_PLACE@ha
        addi    %r4, %r4, DEFAULT_PLACE@l
        addi    %r3, %r1, 0x94
        lwz     %r0, 0(%r4)
        stw     %r0, 0(%r3)
        lwz     %r0, 4(%r4)
        stw     %r0, 4(%r3)
        lwz     %r0, 8(%r4)
        stw     %r0, 8(%r3)
        li      %r3, 220
        addi    %r4, %r1, 0x94
        bl      Ground_801C2D24
        bl      Ground_801C5840
        cmpwi   %r3, -1
        beq     no_trophy
        mr      %r29, %r3
        li      %r3, 0
        addi    %r4, %r1, 0x94
        mr      %r5, %r29
        li      %r6, 0
        bl      it_802F2094
        mr      %r3, %r29
        bl      Toy_80304A58
no_trophy:
        li      %r29, 0
        addi    %r26, %r1, 0x90
        b       row_test
row_copy:
        addi    %r0, %r29, 0x96
        lbzx    %r0, %r28, %r0
        stbx    %r0, %r26, %r29
        addi    %r29, %r29, 1
row_test:
        lbz     %r0, 0x95(%r28)
        cmplw   %r29, %r0
        blt     row_copy
        mr      %r27, %r29
        li      %r29, 0
row_joints:
        mr      %r3, %r31
        addi    %r4, %r29, 58
        bl      Ground_801C3FA4
        slwi    %r0, %r29, 2
        addi    %r4, %r1, 0x84
        stwx    %r3, %r4, %r0
        addi    %r29, %r29, 1
        cmpwi   %r29, 3
        blt     row_joints
        li      %r29, 0
        b       row_figure_test
row_figure:
        addi    %r3, %r1, 0x90
        lbzx    %r3, %r3, %r29
        bl      grHeal_8021F70C
        slwi    %r0, %r29, 2
        addi    %r4, %r1, 0x84
        lwzx    %r4, %r4, %r0
        bl      grHeal_8021F4E8
        addi    %r29, %r29, 1
row_figure_test:
        cmpw    %r29, %r27
        blt     row_figure
        li      %r29, 0
        lis     %r26, PEDESTALS@ha
        addi    %r26, %r26, PEDESTALS@l
pedestal_joints:
        slwi    %r0, %r29, 1
        lhax    %r4, %r26, %r0
        mr      %r3, %r31
        bl      Ground_801C3FA4
        slwi    %r0, %r29, 2
        addi    %r4, %r1, 0x18
        stwx    %r3, %r4, %r0
        addi    %r29, %r29, 1
        cmpwi   %r29, 26
        blt     pedestal_joints
        li      %r29, 0
pedestal:
        addi    %r0, %r29, 0x76
        lbzx    %r3, %r28, %r0
        cmplwi  %r3, 33
        beq     pedestal_next
        bl      grHeal_8021F70C
        slwi    %r0, %r29, 2
        addi    %r4, %r1, 0x18
        lwzx    %r4, %r4, %r0
        bl      grHeal_8021F628
pedestal_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 26
        blt     pedestal
        li      %r3, 0
        mr      %r4, %r30
        lis     %r5, onJointCollision@ha
        addi    %r5, %r5, onJointCollision@l
        bl      mpJointSetCb1
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
        lmw     %r26, 168(%r1)
        lwz     %r0, 196(%r1)
        mtlr    %r0
        addi    %r1, %r1, 192
        blr
