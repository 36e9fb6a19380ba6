# The floating-platform stage's plain objects, the platform model's on-init
# and frame, and the colour object's on-init, written from their steps at
# their guest addresses; their callees are stand-ins of the test.
        .text
        .globl  stageGObj0_OnInit
        .globl  stageGObj27_OnInit
        .globl  stageGObj4_OnInit
        .globl  stageGObj4_GObjProc
        .globl  stageGObj1_OnInit
        .set    COLOURS, 0x803E6AA0

# r3 a plain object: its first animation.
        .macro  first_animation
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

stageGObj0_OnInit:
        first_animation

        .org    0x3C
stageGObj27_OnInit:
        first_animation

# r3 the platform model (r31), r30 its Ground.
        .org    0x78
stageGObj4_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r31)
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        bl      grNimbury_80212CD4
        mr      %r3, %r31
        bl      grNimbury_802125F0
        mr      %r3, %r31
        bl      grNimbury_80212FC0
        lmw     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0xE8
stageGObj4_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      grNimbury_80212EF4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        mr      %r3, %r31
        bl      grNimbury_80213030
        li      %r3, 24
        bl      mpLib_80055E24
        bl      lb_800115F4
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# r3 the colour object; r30 its Ground, r31 the colour drawn.
        .org    0x134
stageGObj1_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 32(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lbz     %r0, 0x11(%r30)
        li      %r3, 2
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(%r30)
        li      %r3, 4
        bl      TUL_Randi
        sth     %r3, 0xC4(%r30)
1:      li      %r3, 4
        bl      TUL_Randi
        sth     %r3, 0xC6(%r30)
        lhz     %r0, 0xC6(%r30)
        lhz     %r4, 0xC4(%r30)
        cmplw   %r0, %r4
        beq     1b
        lha     %r0, 0xC4(%r30)
        slwi    %r0, %r0, 2
        lis     %r3, COLOURS@ha
        addi    %r3, %r3, COLOURS@l
        add     %r31, %r3, %r0
        mr      %r3, %r31
        bl      Ground_801C205C
        lbz     %r3, 0(%r31)
        lbz     %r4, 1(%r31)
        lbz     %r5, 2(%r31)
        bl      Camera_SetBackgroundColor
        li      %r0, 0
        sth     %r0, 0xC8(%r30)
        lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
