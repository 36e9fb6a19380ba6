# The marks of the players present at a KO at their guest address, written
# from the steps.
        .text
        .globl  plBonusLib_8003D514
plBonusLib_8003D514:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        bl      Player_GetEntity
        mr      %r30, %r3
        bl      ftLib_IsDeadUp
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        bl      ftLib_GetPos
        li      %r29, 0
1:      cmplw   %r29, %r31
        beq     2f
        mr      %r3, %r29
        bl      Player_GetEntity
        mr      %r30, %r3
        mr      %r3, %r29
        bl      Player_8003221C
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        bl      ftLib_IsDead
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r29
        bl      Player_GetStaleMoveTableIndexPtr2
        mr      %r28, %r3
        mr      %r3, %r30
        addi    %r4, %r1, 0x0C
        bl      ftLib_GetPos
        mr      %r3, %r30
        bl      ftLib_GetFacingDir
        lbz     %r0, 0xDD1(%r28)
        ori     %r0, %r0, 0x02
        stb     %r0, 0xDD1(%r28)
        lfs     %f2, 0x18(%r1)
        lfs     %f3, 0x0C(%r1)
        fmuls   %f2, %f1, %f2
        fmuls   %f3, %f1, %f3
        fcmpo   %cr0, %f2, %f3
        bng     2f
        lbz     %r0, 0xDD1(%r28)
        ori     %r0, %r0, 0x01
        stb     %r0, 0xDD1(%r28)
2:      addi    %r29, %r29, 1
        cmplwi  %r29, 5
        ble     1b
9:      lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
