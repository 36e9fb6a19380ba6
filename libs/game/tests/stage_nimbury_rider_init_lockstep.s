# The floating-platform stage's rider on-init, written from its steps at its
# guest address; its callees are stand-ins of the test or the unit's ports.
        .text
        .globl  stageGObj2_OnInit
        .set    TOON_IMAGE, 0x803E7620

# r3 the rider (r31); r30 its Ground, r29 its root.
stageGObj2_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r29, 28(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lis     %r4, fn_802130D0@ha
        addi    %r4, %r4, fn_802130D0@l
        stw     %r4, 0x1C(%r31)
        lis     %r3, TOON_IMAGE@ha
        addi    %r3, %r3, TOON_IMAGE@l
        bl      TUL_MObjSetToonTextureImage
        mr      %r3, %r29
        li      %r4, 0x1000
        bl      lb_80011C18
        mr      %r3, %r29
        bl      grNimbury_80213250
        li      %r3, 0
        bl      TUL_MObjSetToonTextureImage
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        lmw     %r29, 28(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
