# The CPU player's descent test at its guest address, written from its steps
# with the stage line test and the margin-box test inline.
        .globl  ftCo_800A2C80
        .text
        .set    ZERO, 0x804D87D8 - 0x804DF9E0
        .set    RISING, 0x804D8828 - 0x804DF9E0
        .set    LENGTH, 0x804D8838 - 0x804DF9E0
        .set    LOW_A, 0x804D8848 - 0x804DF9E0
        .set    SPEED_HIGH, 0x804D8870 - 0x804DF9E0
        .set    SPEED_LOW, 0x804D8874 - 0x804DF9E0
        .set    STEEP, 0x804D8900 - 0x804DF9E0
        .set    LOW_B, 0x804D8908 - 0x804DF9E0

        # the stage line test on \reg: \hit when one test answers
        .macro  stage_line reg, hit
        mr      %r3, \reg
        bl      grTremlow_801EF844
        cmpwi   %r3, 0
        bne     \hit
        mr      %r3, \reg
        bl      grBramwick1_801FCAAC
        cmpwi   %r3, 0
        bne     \hit
        mr      %r3, \reg
        bl      grPelvorn_801E2D90
        cmpwi   %r3, 0
        bne     \hit
        mr      %r3, \reg
        bl      grDrennic_80206D10
        cmpwi   %r3, 0
        bne     \hit
        .endm

        # (\x, \y) against the blast zones shrunk by the margins; outside
        # goes to \out
        .macro  margin x, y, out
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r31)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, \x, %f0
        blt     1f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r30)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, \x, %f0
        bgt     1f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r30)
        fadds   %f0, %f0, %f1
        fcmpu   %cr0, \y, %f0
        blt     1f
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r30)
        fsubs   %f0, %f1, %f0
        fcmpu   %cr0, \y, %f0
        ble     2f
1:      li      %r0, 1
        b       3f
2:      li      %r0, 0
3:      cmpwi   %r0, 0
        bne     \out
        .endm

        .macro  wall_args
        fmr     %f1, %f31
        fmr     %f2, %f30
        fmr     %f3, %f29
        fmr     %f4, %f28
        addi    %r3, %r1, 60
        addi    %r4, %r1, 32
        addi    %r5, %r1, 28
        addi    %r6, %r1, 48
        li      %r7, -1
        li      %r8, -1
        .endm

        .macro  answer value
        li      %r3, \value
        b       epilogue
        .endm

ftCo_800A2C80:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stfd    %f28, 104(%r1)
        stfd    %f27, 96(%r1)
        stfd    %f26, 88(%r1)
        stw     %r31, 84(%r1)
        mr      %r31, %r3
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        addi    %r28, %r31, 0x1A88
        lbz     %r0, 0x1B82(%r31)
        rlwinm. %r0, %r0, 31, 31, 31
        bne     answer_0
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     airborne
        lwz     %r3, 0x83C(%r31)
        mr      %r31, %r3
        stage_line %r31, answer_1
answer_0:
        answer  0
answer_1:
        answer  1
airborne:
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 244
        beq     answer_0
        lwz     %r3, 0xC8(%r31)
        lwz     %r0, 0xCC(%r31)
        lfs     %f0, SPEED_HIGH(%r2)
        stw     %r3, 36(%r1)
        stw     %r0, 40(%r1)
        lwz     %r0, 0xD0(%r31)
        stw     %r0, 44(%r1)
        lfs     %f2, 36(%r1)
        lfs     %f1, 40(%r1)
        fmuls   %f4, %f2, %f2
        fmuls   %f3, %f1, %f1
        fadds   %f3, %f4, %f3
        fcmpu   %cr0, %f3, %f0
        bge     2f
        lfs     %f0, SPEED_LOW(%r2)
        fcmpu   %cr0, %f3, %f0
        ble     2f
        li      %r0, 1
        b       3f
2:      li      %r0, 0
3:      cmpwi   %r0, 0
        bne     answer_0
        lfd     %f0, RISING(%r2)
        fcmpu   %cr0, %f1, %f0
        bgt     answer_0
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f2, %f0
        bge     6f
        fneg    %f2, %f2
6:      bl      lb_8000D008
        lfd     %f0, STEEP(%r2)
        fcmpu   %cr0, %f1, %f0
        bgt     answer_0
        lbz     %r0, 0xFA(%r28)
        rlwinm. %r0, %r0, 30, 31, 31
        bne     answer_0
        lis     %r3, 0x804A
        addi    %r3, %r3, -0x1938
        lwz     %r0, 0x88(%r3)
        cmpwi   %r0, 24
        bne     9f
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, LOW_A(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     normalize
        answer  1
9:      cmpwi   %r0, 21
        bne     normalize
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, LOW_B(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     normalize
        answer  1
normalize:
        addi    %r3, %r1, 36
        bl      lbVector_Normalize
        lfs     %f3, 0x6F4(%r31)
        li      %r0, -1
        lfs     %f0, 0x79C(%r31)
        li      %r29, 0
        lfs     %f2, 0x6F8(%r31)
        lfs     %f1, 0x7A0(%r31)
        fadds   %f3, %f3, %f0
        lfs     %f0, 40(%r1)
        addi    %r3, %r1, 60
        fadds   %f4, %f2, %f1
        lfs     %f2, LENGTH(%r2)
        lfs     %f1, 36(%r1)
        fmr     %f31, %f3
        fmr     %f30, %f4
        stw     %r0, 32(%r1)
        fmadds  %f29, %f2, %f1, %f3
        fmadds  %f28, %f2, %f0, %f4
        stw     %r29, 8(%r1)
        fmr     %f1, %f31
        addi    %r4, %r1, 32
        fmr     %f2, %f30
        fmr     %f3, %f29
        lfs     %f5, ZERO(%r2)
        fmr     %f4, %f28
        addi    %r5, %r1, 28
        addi    %r6, %r1, 48
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        mr.     %r30, %r3
        beq     left_wall
        lwz     %r3, 32(%r1)
        mr      %r28, %r3
        stage_line %r28, floor_on_line
        b       floor_checked
floor_on_line:
        li      %r29, 1
floor_checked:
        cmpwi   %r29, 0
        beq     1f
        li      %r30, 0
1:      cmpwi   %r30, 0
        beq     left_wall
        lfs     %f26, 64(%r1)
        addi    %r30, %r31, 0x1A88
        lfs     %f27, 60(%r1)
        margin  %f27, %f26, left_wall
        answer  0
left_wall:
        wall_args
        bl      mpCheckLeftWall
        cmpwi   %r3, 0
        beq     right_wall
        lfs     %f27, 64(%r1)
        addi    %r30, %r31, 0x1A88
        lfs     %f26, 60(%r1)
        margin  %f26, %f27, right_wall
        answer  0
right_wall:
        wall_args
        bl      mpCheckRightWall
        cmpwi   %r3, 0
        bne     1f
        answer  1
1:      lfs     %f27, 64(%r1)
        addi    %r30, %r31, 0x1A88
        lfs     %f26, 60(%r1)
        margin  %f26, %f27, outside_right
        answer  0
outside_right:
        li      %r3, 1
epilogue:
        lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lfd     %f28, 104(%r1)
        lfd     %f27, 96(%r1)
        lfd     %f26, 88(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr
