# The mother-ship stage's load and wind-down callbacks at their guest
# addresses: the load's map objects created one call after the other, the
# flag byte's two read-modify-writes, the camera set-up from a copied vector
# and the two loops over the collision joints; the wind-down's four look-ups
# written out. The load's floating-point arguments come from a pool the test
# writes below r2.
        .set    POOL, -0x100

        .text
        .globl  grPelvorn_801DD350
grPelvorn_801DD350:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, -0x4D00(%r13)
        lis     %r3, 0x804A
        addi    %r3, %r3, -0x18AC
        lbz     %r0, 0(%r3)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        ori     %r0, %r0, 0x04
        stb     %r0, 0(%r3)
        li      %r3, 7
        bl      grPelvorn_801DD534
        li      %r3, 3
        bl      grPelvorn_801DD534
        bl      grPelvorn_801DCCFC
        li      %r31, 1
        li      %r3, 8
        bl      grPelvorn_801DD534
        lwz     %r4, 0x2C(%r3)
        stb     %r31, 0xC4(%r4)
        li      %r3, 9
        bl      grPelvorn_801DD534
        lwz     %r4, 0x2C(%r3)
        stb     %r31, 0xC4(%r4)
        li      %r3, 4
        bl      grPelvorn_801DD534
        lwz     %r4, 0x2C(%r3)
        stb     %r31, 0xC4(%r4)
        li      %r3, 11
        bl      grPelvorn_801DD534
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x7F70
        lwz     %r5, 0(%r3)
        lwz     %r0, 4(%r3)
        stw     %r5, 20(%r1)
        stw     %r0, 24(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 28(%r1)
        addi    %r3, %r1, 20
        li      %r4, -1
        lfs     %f1, POOL(%r2)
        lfs     %f2, POOL + 4(%r2)
        lfs     %f3, POOL + 8(%r2)
        lfs     %f4, POOL + 12(%r2)
        lfs     %f5, POOL + 16(%r2)
        lfs     %f6, POOL + 16(%r2)
        lfs     %f7, POOL + 12(%r2)
        bl      lb_80011A50
        stw     %r31, -0x4CF4(%r13)
        li      %r31, 0
.Lfirst:
        mr      %r3, %r31
        bl      mpLib_80057BC0
        addi    %r31, %r31, 1
        cmpwi   %r31, 3
        blt     .Lfirst
        li      %r31, 5
.Lsecond:
        mr      %r3, %r31
        bl      mpLib_80057BC0
        addi    %r31, %r31, 1
        cmpwi   %r31, 8
        blt     .Lsecond
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x801DD478 - 0x801DD350
        .globl  grPelvorn_801DD478
grPelvorn_801DD478:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 11
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     1f
        bl      Ground_801C4A08
1:      li      %r3, 8
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     2f
        bl      Ground_801C4A08
2:      li      %r3, 9
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     3f
        bl      Ground_801C4A08
3:      li      %r3, 4
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     4f
        bl      Ground_801C4A08
4:      li      %r3, 8
        bl      grPelvorn_801DD534
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stb     %r0, 0xC5(%r3)
        stw     %r0, -0x4CF4(%r13)
        lis     %r3, 0x0005
        ori     %r3, %r3, 0x5737
        bl      Ground_801C53EC
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
