# The shrine route's gate removal, written from its steps at its guest
# address; its callees are stand-ins of the test.
        .text
        .globl  grShrineRoute_8020AF38
        .set    PARAMW, 0x804D6A58      # yakumono_param

# r3 the route controller, r4 the gate's stage position id.
grShrineRoute_8020AF38:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        stw     %r28, 0x28(%r1)
        stw     %r27, 0x24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x2C(%r3)
        bl      Ground_GetP1Fighter
        mr      %r28, %r3
        slwi    %r0, %r30, 2
        add     %r27, %r29, %r0
        addi    %r27, %r27, -492
        lwz     %r0, 0(%r27)
        cmplwi  %r0, 0
        beq     out
        lwz     %r3, 0(%r27)
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x14(%r3)
        lis     %r3, consts@ha
        lfs     %f0, consts@l(%r3)
        stfs    %f0, 0x18(%r1)
        lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        cmplwi  %r0, 1
        bne     special
        lfs     %f1, 0x14(%r3)
        b       scale
special: lfs    %f1, 0x18(%r3)
scale:  lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x18(%r1)
        mr      %r3, %r30
        bl      Ground_801C2CF4
        mr      %r5, %r3
        li      %r3, 1064
        mr      %r4, %r31
        addi    %r6, %r1, 0x18
        crclr   6
        bl      efSync_Spawn
        lwz     %r3, 0(%r27)
        bl      Ground_801C4A08
        li      %r0, 0
        stw     %r0, 0(%r27)
        cmplwi  %r28, 0
        beq     out
        mr      %r3, %r28
        li      %r4, 11
        li      %r5, 30
        bl      ftLib_StartRumble
out:    lwz     %r0, 0x3C(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        lwz     %r28, 0x28(%r1)
        lwz     %r27, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr

        .balign 4
consts: .long   0x3F333333
