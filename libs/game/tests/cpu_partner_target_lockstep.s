# The partner-following target at its guest address, written from its steps
# with the stage line test and the target hand-off inline.
        .globl  ftCo_800A7AAC
        .text
        .set    LINK_HEAD, 0x804D782C - 0x804DB6A0
        .set    ZERO, 0x804D87D8 - 0x804DF9E0
        .set    RISE, 0x804D8828 - 0x804DF9E0
        .set    DEPTH, 0x804D8838 - 0x804DF9E0
        .set    INSET, 0x804D8840 - 0x804DF9E0
        .set    HEIGHT, 0x804D8858 - 0x804DF9E0
        .set    HALF, 0x804D8878 - 0x804DF9E0

        # the stage line test on \reg: \flag := 1 when one test answers
        .macro  stage_line reg, flag
        mr      %r3, \reg
        bl      grTremlow_801EF844
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, \reg
        bl      grBramwick1_801FCAAC
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, \reg
        bl      grPelvorn_801E2D90
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, \reg
        bl      grDrennic_80206D10
        cmpwi   %r3, 0
        beq     2f
1:      li      \flag, 1
2:
        .endm

        # the target hand-off's stores through r5 and the waypoint step
        .macro  hand_off x, y, radius
        stfs    \x, 0x54(%r5)
        lis     %r3, 0x803C
        lis     %r4, 0x804A
        stfs    \y, 0x58(%r5)
        addi    %r4, %r4, -0x1938
        addi    %r0, %r3, 0x6594
        stfs    \radius, 0x38(%r5)
        mr      %r3, %r28
        lwz     %r4, 0x88(%r4)
        slwi    %r4, %r4, 2
        lwzx    %r4, %r4, %r0
        bl      ftCo_800A1CC4
        .endm

        .macro  floor_outputs
        addi    %r5, %r1, 88
        addi    %r6, %r1, 96
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        .endm

ftCo_800A7AAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 144(%r1)
        stmw    %r26, 120(%r1)
        mr.     %r28, %r3
        addi    %r30, %r3, 0x1A88
        bne     search
        li      %r31, 0
        b       found
search:
        lwz     %r3, LINK_HEAD(%r13)
        lwz     %r4, 0x20(%r3)
        b       search_test
search_loop:
        lwz     %r0, 0(%r28)
        cmplw   %r0, %r4
        beq     search_next
        lwz     %r31, 0x2C(%r4)
        lbz     %r3, 0xC(%r28)
        lbz     %r0, 0xC(%r31)
        cmplw   %r3, %r0
        bne     search_next
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 28, 31, 31
        beq     found
        li      %r31, 0
        b       found
search_next:
        lwz     %r4, 8(%r4)
search_test:
        cmplwi  %r4, 0
        bne     search_loop
        li      %r31, 0
found:
        cmpwi   %r31, 0
        beq     epilogue
        lwz     %r3, 0xB0(%r31)
        lwz     %r0, 0xB4(%r31)
        stw     %r3, 52(%r1)
        stw     %r0, 56(%r1)
        lwz     %r0, 0xB8(%r31)
        stw     %r0, 60(%r1)
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     grounded

        li      %r0, -1
        lfs     %f2, 56(%r1)
        lfs     %f1, DEPTH(%r2)
        li      %r27, 0
        lfs     %f0, HEIGHT(%r2)
        addi    %r3, %r1, 108
        stw     %r0, 92(%r1)
        fsubs   %f4, %f2, %f1
        stw     %r27, 8(%r1)
        addi    %r4, %r1, 92
        fadds   %f2, %f0, %f2
        lfs     %f1, 52(%r1)
        lfs     %f5, ZERO(%r2)
        fmr     %f3, %f1
        floor_outputs
        bl      mpCheckFloor
        mr.     %r29, %r3
        beq     1f
        lwz     %r26, 92(%r1)
        stage_line %r26, %r27
        cmpwi   %r27, 0
        beq     1f
        li      %r29, 0
1:      cmpwi   %r29, 0
        beq     epilogue
        lwz     %r3, 92(%r1)
        bl      mpIsland_8005AB54
        mr      %r29, %r3
        bl      ftCo_800A2718
        cmpwi   %r3, 0
        bne     epilogue
        addi    %r26, %r28, 0x1AE8
        lfs     %f1, 0x56C(%r30)
        lfs     %f0, 0x1FEC(%r31)
        addi    %r5, %r28, 0x1A88
        lwz     %r0, 0x1AE8(%r28)
        fadds   %f2, %f1, %f0
        lfs     %f1, 112(%r1)
        cmpwi   %r0, 0
        lfs     %f0, 108(%r1)
        bne     2f
        hand_off %f0, %f1, %f2
2:      cmpwi   %r29, 0
        beq     epilogue
        lfs     %f2, 0x14(%r29)
        lfs     %f3, 0x54(%r30)
        lfs     %f0, ZERO(%r2)
        fsubs   %f1, %f2, %f3
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f1, %f1
3:      lfd     %f0, INSET(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     left_end
        fsub    %f2, %f2, %f0
        lwz     %r0, 0(%r26)
        lfs     %f1, 0x56C(%r30)
        addi    %r5, %r28, 0x1A88
        lfs     %f0, 0x1FEC(%r31)
        cmpwi   %r0, 0
        fadds   %f1, %f1, %f0
        frsp    %f2, %f2
        lfs     %f0, 0x18(%r29)
        bne     epilogue
        hand_off %f2, %f0, %f1
        b       epilogue
left_end:
        lfs     %f2, 0x08(%r29)
        lfs     %f0, ZERO(%r2)
        fsubs   %f1, %f2, %f3
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      lfd     %f0, INSET(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     epilogue
        fadd    %f2, %f0, %f2
        lwz     %r0, 0(%r26)
        lfs     %f1, 0x56C(%r30)
        addi    %r5, %r28, 0x1A88
        lfs     %f0, 0x1FEC(%r31)
        cmpwi   %r0, 0
        fadds   %f1, %f1, %f0
        frsp    %f2, %f2
        lfs     %f0, 0x0C(%r29)
        bne     epilogue
        hand_off %f2, %f0, %f1
        b       epilogue

grounded:
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        bl      ftCo_800A2718
        cmpwi   %r3, 0
        bne     epilogue
        li      %r0, -1
        lfs     %f31, 56(%r1)
        lfd     %f0, HALF(%r2)
        li      %r26, 0
        stw     %r0, 92(%r1)
        addi    %r3, %r1, 108
        fsub    %f4, %f31, %f0
        stw     %r26, 8(%r1)
        fadd    %f2, %f0, %f31
        addi    %r4, %r1, 92
        lfs     %f1, 52(%r1)
        frsp    %f4, %f4
        lfs     %f5, ZERO(%r2)
        frsp    %f2, %f2
        fmr     %f3, %f1
        floor_outputs
        bl      mpCheckFloor
        mr.     %r29, %r3
        beq     5f
        lwz     %r27, 92(%r1)
        stage_line %r27, %r26
        cmpwi   %r26, 0
        beq     5f
        li      %r29, 0
5:      cmpwi   %r29, 0
        beq     6f
        lwz     %r0, 0x1AE8(%r28)
        addi    %r5, %r28, 0x1A88
        lfs     %f1, 0x56C(%r30)
        lfs     %f0, 0x1FEC(%r31)
        cmpwi   %r0, 0
        fadds   %f1, %f1, %f0
        bne     same_island
        lfs     %f0, 52(%r1)
        hand_off %f0, %f31, %f1
        b       same_island
6:      lwz     %r0, 0x1AE8(%r28)
        addi    %r5, %r28, 0x1A88
        lfs     %f1, 0x56C(%r30)
        lfs     %f0, 0x1FEC(%r31)
        cmpwi   %r0, 0
        lfs     %f2, 0xB4(%r31)
        fadds   %f1, %f1, %f0
        lfs     %f0, 0xB0(%r31)
        bne     same_island
        hand_off %f0, %f2, %f1
same_island:
        lwz     %r0, 0xE0(%r28)
        cmpwi   %r0, 1
        beq     apart
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     apart
        lwz     %r3, 0x83C(%r28)
        bl      mpIsland_8005AB54
        mr.     %r29, %r3
        beq     apart
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        cmplw   %r3, %r29
        bne     apart
        li      %r0, 1
        b       island_test
apart:
        li      %r0, 0
island_test:
        cmpwi   %r0, 0
        bne     epilogue
        lwz     %r0, 0x10(%r28)
        cmpwi   %r0, 253
        beq     state_253
        bge     state_other
        cmpwi   %r0, 252
        beq     state_252
        b       state_other
state_253:
        li      %r0, 2
        b       state_test
state_252:
        li      %r0, 1
        b       state_test
state_other:
        li      %r0, 0
state_test:
        cmpwi   %r0, 0
        bne     epilogue
        lwz     %r3, 0x83C(%r31)
        bl      mpIsland_8005AB54
        cmpwi   %r3, 0
        beq     epilogue
        lfs     %f2, 0x58(%r30)
        lfs     %f0, 0xB4(%r28)
        lfd     %f1, RISE(%r2)
        fsubs   %f0, %f2, %f0
        fcmpo   %cr0, %f0, %f1
        ble     epilogue
        lfs     %f0, 0x54(%r30)
        lfs     %f2, 0xB0(%r28)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f0, %f1
        ble     right_side
        lfs     %f1, 0x08(%r3)
        fcmpo   %cr0, %f2, %f1
        bge     epilogue
        lfd     %f0, INSET(%r2)
        addi    %r5, %r28, 0x1A88
        lwz     %r0, 0x1AE8(%r28)
        fadd    %f2, %f0, %f1
        lfs     %f1, 0x56C(%r30)
        lfs     %f0, 0x1FEC(%r31)
        cmpwi   %r0, 0
        lfs     %f3, 0x0C(%r3)
        fadds   %f0, %f1, %f0
        frsp    %f2, %f2
        bne     epilogue
        hand_off %f2, %f3, %f0
        b       epilogue
right_side:
        lfs     %f1, 0x14(%r3)
        fcmpo   %cr0, %f2, %f1
        ble     epilogue
        lfd     %f0, INSET(%r2)
        addi    %r5, %r28, 0x1A88
        lwz     %r0, 0x1AE8(%r28)
        fsub    %f2, %f1, %f0
        lfs     %f1, 0x56C(%r30)
        lfs     %f0, 0x1FEC(%r31)
        cmpwi   %r0, 0
        lfs     %f3, 0x18(%r3)
        fadds   %f0, %f1, %f0
        frsp    %f2, %f2
        bne     epilogue
        hand_off %f2, %f3, %f0
epilogue:
        lmw     %r26, 120(%r1)
        lwz     %r0, 156(%r1)
        lfd     %f31, 144(%r1)
        addi    %r1, %r1, 152
        mtlr    %r0
        blr
