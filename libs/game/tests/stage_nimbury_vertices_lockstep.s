# The floating-platform stage's collision vertices, written from their steps
# at their guest addresses: bound to joints at set-up, moved with them every
# frame; their callees are stand-ins of the test.
        .text
        .globl  grNimbury_80212FC0
        .globl  grNimbury_80213030
        .set    BINDINGS, 0x803E6C0C

# r31 walks the 42 bindings.
grNimbury_80212FC0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stmw    %r30, 16(%r1)
        lis     %r31, BINDINGS@ha
        addi    %r31, %r31, BINDINGS@l
        li      %r30, 0
1:      lha     %r0, 0(%r31)
        cmpwi   %r0, -1
        beq     2f
        lha     %r3, 2(%r31)
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     2f
        lha     %r4, 4(%r31)
        bl      Ground_801C3FA4
        stw     %r3, 8(%r31)
2:      addi    %r31, %r31, 12
        addi    %r30, %r30, 1
        cmpwi   %r30, 42
        blt     1b
        lmw     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# v at r1+0xC.
        .org    0x70
grNimbury_80213030:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 32(%r1)
        lis     %r31, BINDINGS@ha
        addi    %r31, %r31, BINDINGS@l
        li      %r30, 0
1:      lwz     %r3, 8(%r31)
        cmplwi  %r3, 0
        beq     2f
        li      %r4, 0
        addi    %r5, %r1, 0xC
        bl      lb_8000B1CC
        lha     %r3, 0(%r31)
        lfs     %f1, 0xC(%r1)
        lfs     %f2, 0x10(%r1)
        bl      mpVtxSetPos
2:      addi    %r31, %r31, 12
        addi    %r30, %r30, 1
        cmpwi   %r30, 42
        blt     1b
        li      %r3, 0
        bl      mpJointUpdateBounding
        li      %r3, 9
        bl      mpJointUpdateBounding
        li      %r3, 24
        bl      mpJointUpdateBounding
        li      %r3, 5
        bl      mpJointUpdateBounding
        lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
