# The shrine stage's set-up, map-object creation, on-inits and collision
# object's process, written from their steps at their guest addresses; their
# callees are stand-ins of the test.
        .text
        .globl  grShrine_80201C64
        .set    BASE, 0x80201C64
        .set    PARAM, -0x4C88          # yakumono_param from r13
        # The constants from r2, where the test puts them.
        .set    K_PI, 0x7F00
        .set    K_THREE, 0x7F08
        .set    K_HALF, 0x7F10
        .set    K_ZERO, 0x7F14
        .set    K_MINUS_10000, 0x7F18
        .set    K_10000, 0x7F1C

# The set-up: the parameter block, three map objects, the stage core's
# closing steps and one wind source blowing along x.
grShrine_80201C64:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        li      %r3, 0
        bl      grShrine_80201D20
        li      %r3, 1
        bl      grShrine_80201D20
        li      %r3, 2
        bl      grShrine_80201D20
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lfs     %f1, K_HALF(%r2)
        stfs    %f1, 0x0C(%r1)
        lfs     %f2, K_ZERO(%r2)
        stfs    %f2, 0x10(%r1)
        stfs    %f2, 0x14(%r1)
        lfd     %f3, K_PI(%r2)
        lfd     %f0, K_THREE(%r2)
        fdiv    %f3, %f3, %f0
        frsp    %f3, %f3
        lfs     %f4, K_MINUS_10000(%r2)
        lfs     %f5, K_10000(%r2)
        lfs     %f6, K_10000(%r2)
        lfs     %f7, K_MINUS_10000(%r2)
        addi    %r3, %r1, 0x0C
        li      %r4, -1
        bl      lb_80011A50
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

# Creation of map object r3 from its entry.
        .org    0x80201D20 - BASE
        .globl  grShrine_80201D20
grShrine_80201D20:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     c_made
        lis     %r3, 0x803E
        addi    %r4, %r3, 0x5188
        addi    %r3, %r3, 0x5164
        li      %r5, 205
        mr      %r6, %r31
        crclr   6
        bl      OSReport
        b       c_done
c_made:
        lwz     %r3, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r3)
        stw     %r0, 0xC(%r3)
        mr      %r3, %r30
        lis     %r4, 0x801C
        addi    %r4, %r4, 0x5DB0
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x50E8
        add     %r31, %r3, %r0
        lwz     %r0, 0xC(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 0xC(%r31)
        lwz     %r3, 0x2C(%r30)
        stw     %r0, 0x1C(%r3)
1:
        lwz     %r0, 0(%r31)
        cmplwi  %r0, 0
        beq     2f
        lwz     %r12, 0(%r31)
        mtlr    %r12
        mr      %r3, %r30
        blrl
2:
        lwz     %r0, 8(%r31)
        cmplwi  %r0, 0
        beq     c_done
        lwz     %r4, 8(%r31)
        mr      %r3, %r30
        li      %r5, 4
        bl      TUL_GObj_SetupProc
c_done:
        mr      %r3, %r30
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

# Map object 1: its first animation, drawn in pass 2.
        .org    0x80201E44 - BASE
        .globl  grShrine_80201E44
grShrine_80201E44:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        lbz     %r0, 0x11(%r31)
        li      %r3, 2
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(%r31)
        lwz     %r31, 0x14(%r1)
        lwz     %r0, 0x1C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x18
        blr

# Map object 2: collision, animation, a start callback, flag bit 5.
        .org    0x80201E9C - BASE
        .globl  grShrine_80201E9C
grShrine_80201E9C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        lwz     %r4, 0x14(%r30)
        mr      %r3, %r31
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        lis     %r4, 0x8020
        addi    %r4, %r4, 0x1E98
        bl      Ground_801C10B8
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 4
        stb     %r0, 0x10(%r30)
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

# Map object 2's process: its collision, then the wind sources.
        .org    0x80201F1C - BASE
        .globl  grShrine_80201F1C
grShrine_80201F1C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_UpdateMapColl
        bl      lb_800115F4
        lwz     %r0, 0xC(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
