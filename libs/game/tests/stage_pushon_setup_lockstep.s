# The push-on stage's set-up steps, map-object factory, device object's
# on-init and contact check, written from their steps at their guest
# addresses; their callees are stand-ins of the test.
        .text
        .globl  grPushOn_802182C8
        .globl  grPushOn_80218330
        .globl  grPushOn_80218378
        .globl  grPushOn_802183E4
        .globl  grPushOn_802185A0
        .globl  fn_80218678
        .set    PARAM, 0x804D6AB8
        .set    STAGE_FLAGS, 0x8049E754
        .set    CALLBACKS, 0x803E7AC8
        .set    FORMAT, 0x803E7B44
        .set    FILE_NAME, 0x803E7B68

# The parameter block, the stage flags, map objects 0 and 1, joint 0 off.
grPushOn_802182C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        lis     %r4, PARAM@ha
        stw     %r3, PARAM@l(%r4)
        lis     %r3, STAGE_FLAGS@ha
        addi    %r3, %r3, STAGE_FLAGS@l
        lbz     %r0, 0(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 2, 29, 29
        stb     %r0, 0(%r3)
        li      %r3, 0
        bl      grPushOn_802183E4
        li      %r3, 1
        bl      grPushOn_802183E4
        li      %r3, 0
        bl      mpLib_80057BC0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# Map object 2, then the camera on player 1 (its position at r1+8).
        .org    0x68
grPushOn_80218330:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        li      %r3, 2
        bl      grPushOn_802183E4
        bl      Ground_GetP1Fighter
        cmplwi  %r3, 0
        beq     1f
        addi    %r4, %r1, 8
        bl      ftLib_GetPos
        lfs     %f1, 8(%r1)
        lfs     %f2, 12(%r1)
        bl      Ground_801C38BC
        bl      Camera_8002F3AC
1:      lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# The enemy generator, and a spawn request by the odds.
        .org    0xB0
grPushOn_80218378:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        li      %r3, 0
        bl      grYelkGenerator_801CAE04
        lis     %r3, PARAM@ha
        lwz     %r3, PARAM@l(%r3)
        lwz     %r3, 0x18(%r3)
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     2f
1:      bl      Ground_801C5940
        mr      %r31, %r3
        bl      Ground_801C5840
        mr      %r4, %r31
        bl      grYelkGenerator_801CAEB0
2:      lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

# r3 the map-object index; r3 = the object or 0.
        .org    0x11C
grPushOn_802183E4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r28, 16(%r1)
        mr      %r29, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     1f
        lis     %r3, FORMAT@ha
        addi    %r3, %r3, FORMAT@l
        lis     %r4, FILE_NAME@ha
        addi    %r4, %r4, FILE_NAME@l
        li      %r5, 222
        mr      %r6, %r29
        crclr   6
        bl      OSReport
        li      %r3, 0
        b       9f
1:      lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r31)
        stw     %r0, 0xC(%r31)
        mr      %r3, %r30
        lis     %r4, grDisplay_801C5DB0@ha
        addi    %r4, %r4, grDisplay_801C5DB0@l
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r29, 20
        lis     %r28, CALLBACKS@ha
        addi    %r28, %r28, CALLBACKS@l
        add     %r28, %r28, %r0
        lwz     %r0, 0xC(%r28)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r0, 0xC(%r28)
        stw     %r0, 0x1C(%r31)
2:      lwz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     3f
        lwz     %r12, 0(%r28)
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        mr      %r3, %r30
        blrl
3:      lwz     %r0, 8(%r28)
        cmplwi  %r0, 0
        beq     4f
        mr      %r3, %r30
        lwz     %r4, 8(%r28)
        li      %r5, 4
        bl      TUL_GObj_SetupProc
4:      mr      %r3, %r30
9:      lmw     %r28, 16(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# r3 map object 1: the fighter device, the animation, the animation flag,
# the contact flag cleared, then the callbacks of collision joints 3 to 5.
        .org    0x2D8
grPushOn_802185A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r29, 28(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 3
        lis     %r5, fn_802192A4@ha
        addi    %r5, %r5, fn_802192A4@l
        bl      ftCo_800C07F8
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r3, 0x28(%r31)
        li      %r4, 1
        li      %r5, 0x77A4
        lis     %r6, TUL_AObjSetFlags@ha
        addi    %r6, %r6, TUL_AObjSetFlags@l
        li      %r7, 3
        lis     %r8, 0x2000
        crclr   6
        bl      grAnime_801C752C
        lbz     %r0, 0xC4(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0xC4(%r30)
        li      %r29, 0
1:      addi    %r3, %r29, 3
        mr      %r4, %r30
        lis     %r5, fn_802190A0@ha
        addi    %r5, %r5, fn_802190A0@l
        bl      mpJointSetCb1
        addi    %r29, %r29, 1
        cmpwi   %r29, 3
        blt     1b
        lmw     %r29, 28(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# No arguments; r3 = map object 1's contact flag, 0 without the object.
        .org    0x3B0
fn_80218678:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 1
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     1f
        lbz     %r0, 0xC4(%r3)
        rlwinm  %r3, %r0, 25, 31, 31
        b       2f
1:      li      %r3, 0
2:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
