# Map object 10's process of the krossik stage, written from its steps with
# each block at its guest address; its callees are stand-ins of the test.
        .text
        .globl  stageGObj10_GObjProc
        .set    BASE, 0x801F7A2C
        .set    PARAM, -19628           # yakumono_param from r13
        .set    NO_OBJECT, -0x6F78      # condition texts from r13
        .set    NULL_JOINT, -0x6F88
        .set    JOINT_FILE, -0x6F80
        .set    BIAS, -0x4460           # 2^52 + 2^31 from r2
        .set    FLOOR, -0x446C          # the least speed
        .set    BRAKE, -0x4468          # the braking factor

stageGObj10_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r29, %r3
        stw     %r28, 64(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r3, 0xD8(%r31)
        rlwinm. %r0, %r3, 25, 31, 31
        bne     epilogue
        .org    0x801F7A5C - BASE
        rlwinm. %r0, %r3, 27, 31, 31
        bne     final
        .org    0x801F7A64 - BASE
        addi    %r3, %r31, 0xC8
        addi    %r4, %r1, 48
        lis     %r5, 0x8020
        addi    %r5, %r5, -0x6EB0        # 0x801F9150
        mr      %r6, %r29
        bl      grKrossik_801FA364
        .org    0x801F7A7C - BASE
        mr      %r30, %r3
        lbz     %r0, 0xD8(%r31)
        rlwinm. %r0, %r0, 29, 31, 31
        beq     climb
        .org    0x801F7A8C - BASE
        bl      Ground_GetP1Fighter
        mr.     %r28, %r3
        beq     climb
        mr      %r3, %r28
        addi    %r4, %r1, 36
        bl      ftLib_GetPos
        .org    0x801F7AA4 - BASE
        lbz     %r0, 0xD8(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        bne     climb
        mr      %r3, %r28
        bl      ftLib_IsInHitstun
        .org    0x801F7AB8 - BASE
        cmpwi   %r3, 0
        bne     climb
        .org    0x801F7AC0 - BASE
        lwz     %r4, PARAM(%r13)
        lis     %r0, 0x4330
        lfd     %f2, BIAS(%r2)
        lha     %r3, 0x98(%r4)
        lfs     %f1, 40(%r1)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 60(%r1)
        stw     %r0, 56(%r1)
        lfd     %f0, 56(%r1)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        ble     climb
        .org    0x801F7AF0 - BASE
        li      %r0, 1
        lbz     %r3, 0xD8(%r31)
        rlwimi  %r3, %r0, 6, 25, 25
        stb     %r3, 0xD8(%r31)
        lwz     %r3, PARAM(%r13)
        lha     %r0, 0xA4(%r3)
        sth     %r0, 0xDA(%r31)
        .org    0x801F7B0C - BASE
climb:  lbz     %r0, 0xD8(%r31)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     fall
        .org    0x801F7B18 - BASE
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0xE4(%r31)
        lfs     %f0, 0xA0(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xE4(%r31)
        lfs     %f1, 0xE4(%r31)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x9C(%r3)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        .org    0x801F7B40 - BASE
        stfs    %f0, 0xE4(%r31)
        .org    0x801F7B44 - BASE
1:      lha     %r3, 0xDA(%r31)
        subi    %r0, %r3, 1
        sth     %r0, 0xDA(%r31)
        lha     %r0, 0xDA(%r31)
        cmpwi   %r0, 0
        bne     sum
        .org    0x801F7B5C - BASE
        li      %r0, 0
        lbz     %r3, 0xD8(%r31)
        rlwimi  %r3, %r0, 6, 25, 25
        stb     %r3, 0xD8(%r31)
        b       sum
        .org    0x801F7B70 - BASE
fall:   lwz     %r3, PARAM(%r13)
        lfs     %f1, 0xE4(%r31)
        lfs     %f0, 0xA0(%r3)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE4(%r31)
        lfs     %f1, 0xE4(%r31)
        lfs     %f0, FLOOR(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     sum
        .org    0x801F7B94 - BASE
        stfs    %f0, 0xE4(%r31)
        .org    0x801F7B98 - BASE
sum:    lfs     %f1, 48(%r1)
        lfs     %f0, 0xE4(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 48(%r1)
        b       scroll

        .org    0x801F7BAC - BASE
final:  lha     %r3, 0xC6(%r31)
        bl      Ground_GetMapGObj
        .org    0x801F7BB4 - BASE
        mr.     %r28, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x46F8
        li      %r4, 1219
        addi    %r5, %r13, NO_OBJECT
        bl      __assert
        .org    0x801F7BD0 - BASE
1:      lwz     %r28, 0x28(%r28)
        cmplwi  %r28, 0
        bne     2f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x46F8
        li      %r4, 1221
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F7BF0 - BASE
2:      cmplwi  %r28, 0
        bne     3f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 1006
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        .org    0x801F7C08 - BASE
3:      lwz     %r4, PARAM(%r13)
        lis     %r0, 0x4330
        lfd     %f2, BIAS(%r2)
        lha     %r3, 0xA8(%r4)
        lfs     %f1, 0x3C(%r28)
        xoris   %r3, %r3, 0x8000
        stw     %r3, 60(%r1)
        stw     %r0, 56(%r1)
        lfd     %f0, 56(%r1)
        fsubs   %f0, %f0, %f2
        fsubs   %f2, %f1, %f0
        lfs     %f0, FLOOR(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     4f
        .org    0x801F7C40 - BASE
        stfs    %f0, 0xD4(%r31)
        b       5f
        .org    0x801F7C48 - BASE
4:      lfs     %f3, 0xD4(%r31)
        lfs     %f4, 0xA0(%r4)
        lfs     %f0, BRAKE(%r2)
        fdivs   %f5, %f3, %f4
        fmuls   %f0, %f0, %f4
        fmuls   %f0, %f0, %f5
        fmuls   %f0, %f5, %f0
        fmsubs  %f0, %f3, %f5, %f0
        fcmpo   %cr0, %f0, %f2
        ble     5f
        .org    0x801F7C70 - BASE
        fsubs   %f0, %f3, %f4
        stfs    %f0, 0xD4(%r31)
        lwz     %r4, PARAM(%r13)
        lfs     %f1, 0xD4(%r31)
        lfs     %f0, 0xA0(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        .org    0x801F7C8C - BASE
        stfs    %f0, 0xD4(%r31)
        .org    0x801F7C90 - BASE
5:      lfs     %f0, 0xD4(%r31)
        stfs    %f0, 48(%r1)

        .org    0x801F7C98 - BASE
scroll: lfs     %f0, 48(%r1)
        addi    %r3, %r31, 0xC4
        fneg    %f1, %f0
        bl      grKrossik_801F96E0
        .org    0x801F7CA8 - BASE
        addi    %r3, %r31, 0xC4
        lis     %r4, 0x8020
        addi    %r4, %r4, -0x6E58        # 0x801F91A8
        mr      %r5, %r29
        bl      grKrossik_801F9ACC
        .org    0x801F7CBC - BASE
        lfs     %f1, 48(%r1)
        bl      grKrossik_801F9668
        .org    0x801F7CC4 - BASE
        lha     %r0, 0xC4(%r31)
        cmpwi   %r0, -1
        bne     6f
        li      %r0, 1
        lbz     %r3, 0xD8(%r31)
        rlwimi  %r3, %r0, 5, 26, 26
        stb     %r3, 0xD8(%r31)
        .org    0x801F7CE0 - BASE
6:      lbz     %r5, 0xD8(%r31)
        rlwinm. %r0, %r5, 28, 31, 31
        bne     after_goal
        .org    0x801F7CEC - BASE
        cmpwi   %r30, 0
        beq     release
        lwz     %r3, PARAM(%r13)
        lha     %r4, 0xDE(%r31)
        lha     %r0, 0xA6(%r3)
        cmpw    %r4, %r0
        bne     release
        .org    0x801F7D08 - BASE
        li      %r0, 1
        rlwimi  %r5, %r0, 4, 27, 27
        stb     %r5, 0xD8(%r31)
        bl      Ground_801C5750
        .org    0x801F7D18 - BASE
        li      %r3, 14
        li      %r4, 2
        li      %r5, 2
        li      %r6, 0
        lis     %r7, 0x8020
        addi    %r7, %r7, -0x5B34        # 0x801FA4CC
        bl      gm_801674C4
        .org    0x801F7D34 - BASE
        bl      grYelkGenerator_801CAF08
        b       release
        .org    0x801F7D3C - BASE
after_goal:
        bl      Ground_801C5764
        cmpwi   %r3, 2
        beq     release
        bge     release
        cmpwi   %r3, 1
        bge     7f
        b       release
        .org    0x801F7D58 - BASE
7:      li      %r3, 16
        bl      Ground_801C1D6C
        .org    0x801F7D60 - BASE
release:
        li      %r0, 0
        lbz     %r3, 0xD8(%r31)
        rlwimi  %r3, %r0, 3, 28, 28
        stb     %r3, 0xD8(%r31)
        .org    0x801F7D70 - BASE
epilogue:
        lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        lwz     %r28, 64(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
