# The rest area's set-up and map-object factory, written from their steps at
# their guest addresses; their callees are stand-ins of the test.
        .text
        .globl  grHeal_8021EF3C
        .globl  grHeal_8021EFEC
        .set    PARAM, 0x804D6AF0
        .set    STAGE_FLAGS, 0x8049E754
        .set    CALLBACKS, 0x803E8454
        .set    FORMAT, 0x803E84F8
        .set    FILE_NAME, 0x803E851C

# The parameter block, the stage flags, map objects 0, 1 and 3, the camera
# limits and blast zones, and the top blast zone doubled.
grHeal_8021EF3C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        lis     %r4, PARAM@ha
        stw     %r3, PARAM@l(%r4)
        lis     %r3, STAGE_FLAGS@ha
        lbz     %r0, STAGE_FLAGS@l(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, STAGE_FLAGS@l(%r3)
        lbz     %r0, STAGE_FLAGS@l(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 2, 29, 29
        stb     %r0, STAGE_FLAGS@l(%r3)
        li      %r3, 0
        bl      grHeal_8021EFEC
        li      %r3, 1
        bl      grHeal_8021EFEC
        li      %r3, 3
        bl      grHeal_8021EFEC
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        bl      Stage_GetBlastZoneTopOffset
        lis     %r3, two@ha
        lfs     %f0, two@l(%r3)
        fmuls   %f1, %f0, %f1
        bl      Ground_801C3980
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 the map-object index; r3 = the object or 0.
        .org    0xB0
grHeal_8021EFEC:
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
        li      %r5, 273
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

        .balign 4
two:    .long   0x40000000
