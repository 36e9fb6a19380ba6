# The second boss's entrance camera sequence, written from its steps at its
# guest address, each stage's handler at the address the stage table names:
# the stage tested unsigned, the dispatch through the table, the camera calls
# of each stage in their order, the waits on the timer and on the camera move.
        .set    STAGE, 0x2340
        .set    TIMER, 0x2348
        .set    P198, -0x5848           # 0x804DA198 from r2
        .set    P1A0, -0x5840
        .set    P1A4, -0x583C
        .set    P1A8, -0x5838
        .set    P1AC, -0x5834
        .set    P1B0, -0x5830
        .set    P1B4, -0x582C
        .set    P1B8, -0x5828
        .set    P1BC, -0x5824
        .set    P1C0, -0x5820
        .set    P1C4, -0x581C
        .set    P1C8, -0x5818

        .globl  fn_8015B2C0
fn_8015B2C0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, STAGE(%r31)
        cmplwi  %r0, 9
        bgt     exit
        lis     %r4, 0x803D
        addi    %r4, %r4, 0x4998
        slwi    %r0, %r0, 2
        lwzx    %r0, %r4, %r0
        mtctr   %r0
        bctr

        .org    0x8015B2FC - 0x8015B2C0
stage0:
        mr      %r4, %r3
        addi    %r3, %r31, 0xB0
        bl      ftLib_FindNearestOpponent
        cmplwi  %r3, 0
        beq     1f
        bl      ftLib_GetPlayerIndex
        clrlwi  %r3, %r3, 24
        b       2f
1:      li      %r3, 0
2:      bl      Camera_8002E6FC
        lfs     %f1, P1A0(%r2)
        bl      Camera_8002ED9C
        lfs     %f1, P1A4(%r2)
        bl      Camera_8002EEC8
        lfs     %f1, P1A8(%r2)
        bl      Camera_8002EC7C
        bl      Camera_8002EF14
        lfs     %f1, P198(%r2)
        bl      Camera_8002EC7C
        li      %r3, 120
        bl      Camera_8002F0E4
        li      %r0, 1
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B35C - 0x8015B2C0
stage1:
        bl      Camera_8002F260
        cmpwi   %r3, 0
        beq     exit
        lis     %r3, 0x8016
        addi    %r3, %r3, -0x4B14       # the tracking point, 0x8015B4EC
        bl      Camera_8002E948
        lfs     %f1, P1AC(%r2)
        bl      Camera_8002ED9C
        li      %r3, 20
        bl      Camera_8002F0E4
        li      %r0, 2
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B390 - 0x8015B2C0
stage2:
        bl      Camera_8002F260
        cmpwi   %r3, 0
        beq     exit
        lfs     %f1, P1B0(%r2)
        bl      Camera_8002EC7C
        li      %r3, 60
        bl      Camera_8002F0E4
        li      %r0, 3
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B3B8 - 0x8015B2C0
stage3:
        bl      Camera_8002F260
        cmpwi   %r3, 0
        beq     exit
        lfs     %f1, P1B4(%r2)
        bl      Camera_8002ED9C
        lfs     %f1, P1B8(%r2)
        bl      Camera_8002EC7C
        lfs     %f1, P1BC(%r2)
        bl      Camera_8002EB5C
        bl      Camera_8002EF14
        li      %r0, 4
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B3EC - 0x8015B2C0
stage4:
        bl      Camera_8002F274
        li      %r0, 120
        stw     %r0, TIMER(%r31)
        li      %r0, 5
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B404 - 0x8015B2C0
stage5:
        lwz     %r3, TIMER(%r31)
        addic.  %r3, %r3, -1
        stw     %r3, TIMER(%r31)
        bne     exit
        lfs     %f1, P1B8(%r2)
        bl      Camera_8002EC7C
        bl      Camera_8002EF14
        lfs     %f1, P1AC(%r2)
        bl      Camera_8002ED9C
        li      %r0, 30
        stw     %r0, TIMER(%r31)
        li      %r0, 6
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B43C - 0x8015B2C0
stage6:
        lwz     %r3, TIMER(%r31)
        addic.  %r3, %r3, -1
        stw     %r3, TIMER(%r31)
        bne     exit
        lfs     %f1, P1C0(%r2)
        bl      Camera_8002EC7C
        bl      Camera_8002EF14
        li      %r0, 30
        stw     %r0, TIMER(%r31)
        li      %r0, 7
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B46C - 0x8015B2C0
stage7:
        lwz     %r3, TIMER(%r31)
        addic.  %r3, %r3, -1
        stw     %r3, TIMER(%r31)
        bne     exit
        lfs     %f1, P1C4(%r2)
        bl      Camera_8002ED9C
        lfs     %f1, P1C8(%r2)
        bl      Camera_8002EC7C
        lfs     %f1, P1B8(%r2)
        bl      Camera_8002EB5C
        bl      Camera_8002EF14
        li      %r0, 50
        stw     %r0, TIMER(%r31)
        li      %r0, 8
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B4AC - 0x8015B2C0
stage8:
        bl      Camera_8002F274
        li      %r0, 9
        stw     %r0, STAGE(%r31)
        b       exit

        .org    0x8015B4BC - 0x8015B2C0
stage9:
        lwz     %r3, TIMER(%r31)
        addic.  %r3, %r3, -1
        stw     %r3, TIMER(%r31)
        bne     exit
        bl      Camera_SetModeToStandard
        li      %r0, 10
        stw     %r0, STAGE(%r31)
exit:
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .org    0x8015B4EC - 0x8015B2C0
