# The rest area's healing items, written from their steps at map object 0's
# on-init's guest address; its callees are stand-ins of the test or the
# unit's own ports.
        .text
        .globl  stageGObj0_OnInit
        .set    MODE, 0x80473A18
        .set    PARAM, 0x804D6AF0
        .set    SPOTS, 0x804D49D8

# r3 map object 0: one item of kind 8 at each spot still to be placed.
stageGObj0_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r30, 0
        lis     %r29, MODE@ha
        addi    %r29, %r29, MODE@l
        b       test
spot:   addi    %r0, %r30, 0x90
        lbzx    %r0, %r29, %r0
        cmplwi  %r0, 0
        beq     next
        lis     %r4, SPOTS@ha
        addi    %r4, %r4, SPOTS@l
        slwi    %r0, %r30, 1
        lhax    %r4, %r4, %r0
        li      %r3, 8
        mr      %r5, %r30
        bl      grHeal_8021F79C
next:   addi    %r30, %r30, 1
test:   lis     %r3, PARAM@ha
        lwz     %r3, PARAM@l(%r3)
        lwz     %r0, 0(%r3)
        cmpw    %r30, %r0
        blt     spot
        lmw     %r29, 20(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
