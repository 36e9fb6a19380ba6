# grtduorask's map object 2 on-init, the damage callback of its block items
# and the block set-up, written from their steps at their guest addresses;
# their callees are stand-ins of the test.
        .text
        .globl  stageGObj2_OnInit
        .globl  grTDuorask_80221208
        .globl  grTDuorask_80221288
        .set    BASE, 0x802210D8
        .set    KEYS, 0x803E8B5C
        .set    K_ZERO, 0x7F10          # 0.0, 1.0, -1.0 and 4.0 from r2
        .set    K_ONE, 0x7F14
        .set    K_MINUS_ONE, 0x7F18
        .set    K_FOUR, 0x7F1C

# r3 map object 2: collision and animation, joint 69's animation, the blocks.
stageGObj2_OnInit:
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
        lfs     %f1, K_ZERO(%r2)
        mr      %r3, %r31
        lfs     %f2, K_ONE(%r2)
        li      %r4, 69
        li      %r5, 2
        li      %r6, 1
        bl      grAnime_801C7FF8
        mr      %r3, %r31
        bl      grTDuorask_80221288
        lwz     %r0, 0x24(%r1)
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr

# r3 the item's GObj.
        .org    0x80221208 - BASE
grTDuorask_80221208:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stmw    %r30, 0x30(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lwz     %r30, 0xDD8(%r3)
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        li      %r3, 1093
        mr      %r4, %r31
        addi    %r5, %r1, 0x20
        crclr   6
        bl      efSync_Spawn
        li      %r3, 2
        li      %r4, 0
        bl      Camera_RequestQuake
        li      %r3, 310
        bl      Ground_801C53EC
        mr      %r3, %r31
        bl      grMaterial_801C8CDC
        lmw     %r30, 0x30(%r1)
        lwz     %r0, 0x3C(%r1)
        addi    %r1, %r1, 0x38
        mtlr    %r0
        blr

# r3 map object 2: a block item for each key of the list with a joint.
        .org    0x80221288 - BASE
grTDuorask_80221288:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stmw    %r27, 0x14(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r29, (KEYS - 2)@ha
        addi    %r29, %r29, (KEYS - 2)@l
        b       next
key:    li      %r3, 2
        mr      %r4, %r28
        bl      Ground_801C33C0
        cmpwi   %r3, -1
        beq     next
        mr      %r4, %r3
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r6, %r3
        li      %r3, 0
        li      %r4, 0
        mr      %r5, %r30
        li      %r7, 0
        lis     %r8, grTDuorask_80221208@ha
        addi    %r8, %r8, grTDuorask_80221208@l
        li      %r9, 0
        bl      grMaterial_801C8CFC
        mr.     %r27, %r3
        beq     next
        lfs     %f1, K_MINUS_ONE(%r2)
        lfs     %f2, K_ZERO(%r2)
        fmr     %f3, %f2
        lfs     %f4, K_ONE(%r2)
        fmr     %f5, %f2
        fmr     %f6, %f2
        lfs     %f7, K_FOUR(%r2)
        bl      grMaterial_801C8DE0
        mr      %r3, %r27
        bl      grMaterial_801C8E08
next:   lhau    %r28, 2(%r29)
        cmpwi   %r28, -1
        bne     key
        lmw     %r27, 0x14(%r1)
        lwz     %r0, 0x2C(%r1)
        addi    %r1, %r1, 0x28
        mtlr    %r0
        blr
