# The target-test template at grthestor's addresses (the set-up, the start
# step, the map-object creator and the shared map-object functions) and
# grtsaxil's set-up, creator and touch-line answer, written from their steps
# at their guest addresses; their callees are stand-ins of the test.
        .text
        .set    BASE, 0x80221930
        .set    STAGE_FLAGS, 0x8049E754
        .set    SAXIL_PARAM, 0x804D6B08 - 0x804DB6A0   # yakumono_param from r13

        .globl  grTHestor_OnInit
        .globl  grThestor_UnkStage0_OnStart
        .globl  grTHestor_802219D0
        .globl  stageGObj0_OnInit
        .globl  stageGObj2_OnInit
        .globl  stageGObj2_GObjProc
        .globl  stageGObj1_OnInit
        .globl  stageGObj1_GObjProc
        .globl  grTSaxil_802221DC
        .globl  grTSaxil_80222284
        .globl  grTSaxil_802224B4

# The stage flags: 0x08 cleared, then 0x04 set, each a one-bit field.
        .macro  STAGE_BITS
        lis     %r3, STAGE_FLAGS@ha
        lbz     %r0, STAGE_FLAGS@l(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, STAGE_FLAGS@l(%r3)
        lbz     %r0, STAGE_FLAGS@l(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 2, 29, 29
        stb     %r0, STAGE_FLAGS@l(%r3)
        .endm

# The three map objects, then the stage core's bounds, targets and items.
        .macro  OBJECTS creator
        li      %r3, 0
        bl      \creator
        li      %r3, 1
        bl      \creator
        li      %r3, 2
        bl      \creator
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        bl      Ground_801C4210
        bl      Ground_801C42AC
        .endm

# r3 the index: the map object made and set up from the table's entry.
        .macro  CREATOR table, format, file, line
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stmw    %r29, 0x14(%r1)
        mr      %r29, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     1f
        lis     %r3, \format@ha
        addi    %r3, %r3, \format@l
        lis     %r4, \file@ha
        addi    %r4, %r4, \file@l
        li      %r5, \line
        mr      %r6, %r29
        crclr   6
        bl      OSReport
        li      %r3, 0
        b       5f
1:      lwz     %r31, 0x2C(%r30)
        li      %r0, 0
        mr      %r3, %r30
        stw     %r0, 0x08(%r31)
        lis     %r4, grDisplay_801C5DB0@ha
        addi    %r4, %r4, grDisplay_801C5DB0@l
        stw     %r0, 0x0C(%r31)
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r29, 20
        lis     %r3, \table@ha
        addi    %r3, %r3, \table@l
        add     %r29, %r3, %r0
        lwz     %r0, 0x0C(%r29)
        cmplwi  %r0, 0
        beq     2f
        stw     %r0, 0x1C(%r31)
2:      lwz     %r12, 0(%r29)
        cmplwi  %r12, 0
        beq     3f
        mr      %r3, %r30
        rlwinm  %r12, %r12, 0, 0, 29
        mtlr    %r12
        blrl
3:      lwz     %r4, 8(%r29)
        cmplwi  %r4, 0
        beq     4f
        mr      %r3, %r30
        li      %r5, 4
        bl      TUL_GObj_SetupProc
4:      mr      %r3, %r30
5:      lmw     %r29, 0x14(%r1)
        lwz     %r0, 0x24(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr
        .endm

grTHestor_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        STAGE_BITS
        OBJECTS grTHestor_802219D0
        lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x802219A4 - BASE
grThestor_UnkStage0_OnStart:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 0
        bl      grYelkGenerator_801CAE04
        lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x802219D0 - BASE
grTHestor_802219D0:
        CREATOR 0x803E8D30, 0x803E8DC0, 0x803E8DE4, 195

# r3 the map object: its animation.
        .org    0x80221AB8 - BASE
stageGObj0_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        li      %r5, 0
        lwz     %r4, 0x14(%r4)
        bl      grAnime_801C8138
        lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 the map object: its collision joints, then its animation.
        .macro  COLLISION_AND_ANIMATION
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        lwz     %r4, 0x14(%r4)
        bl      Ground_InitMapColl
        lwz     %r4, 0x2C(%r31)
        mr      %r3, %r31
        li      %r5, 0
        lwz     %r4, 0x14(%r4)
        bl      grAnime_801C8138
        lwz     %r0, 0x24(%r1)
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr
        .endm

        .org    0x80221AF4 - BASE
stageGObj2_OnInit:
        COLLISION_AND_ANIMATION

        .org    0x80221B4C - BASE
stageGObj2_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr

        .org    0x80221B84 - BASE
stageGObj1_OnInit:
        COLLISION_AND_ANIMATION

        .org    0x80221BDC - BASE
stageGObj1_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_UpdateMapColl
        lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x802221DC - BASE
grTSaxil_802221DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, SAXIL_PARAM(%r13)
        STAGE_BITS
        OBJECTS grTSaxil_80222284
        lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x80222284 - BASE
grTSaxil_80222284:
        CREATOR 0x803E8F70, 0x803E9000, 0x803E9024, 201

# The block's word at each kind's offset, or 0 for any other kind.
        .macro  BY_KIND o1, o2, o4, o8
        lwz     %r4, SAXIL_PARAM(%r13)
        cmpwi   %r3, 1
        beq     11f
        cmpwi   %r3, 2
        beq     12f
        cmpwi   %r3, 4
        beq     14f
        cmpwi   %r3, 8
        beq     18f
        li      %r3, 0
        b       9f
11:     lwz     %r3, \o1(%r4)
        b       9f
12:     lwz     %r3, \o2(%r4)
        b       9f
14:     lwz     %r3, \o4(%r4)
        b       9f
18:     lwz     %r3, \o8(%r4)
        b       9f
        .endm

# r3 the line: the word of its joint (1 or 0) and kind.
        .org    0x802224B4 - BASE
grTSaxil_802224B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stw     %r31, 0x14(%r1)
        mr      %r31, %r3
        cmpwi   %r3, -1
        bne     1f
        li      %r3, 0
        b       9f
1:      bl      mpJointFromLine
        cmpwi   %r3, 1
        beq     2f
        cmpwi   %r3, 0
        beq     3f
        li      %r3, 0
        b       9f
2:      mr      %r3, %r31
        bl      mpLineGetKind
        BY_KIND 0x10, 0x14, 0x1C, 0x18
3:      mr      %r3, %r31
        bl      mpLineGetKind
        BY_KIND 0x00, 0x04, 0x0C, 0x08
9:      lwz     %r0, 0x1C(%r1)
        lwz     %r31, 0x14(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr
