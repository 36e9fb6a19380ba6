# Whether a collision line belongs to the stage's moving parts, at its guest
# address and laid out as its blocks: the stage id, the line of -1, the
# line's joint, and the chain of tests through r7 .. r0 for the joints 0, 1,
# 2, 5, 6 and 7.
        .text
        .globl  grPelvorn_801E2D90
grPelvorn_801E2D90:
        mflr    %r0
        lis     %r4, 0x804A
        stw     %r0, 4(%r1)
        addi    %r4, %r4, -6456
        stwu    %r1, -8(%r1)
        lwz     %r0, 0x88(%r4)
        cmpwi   %r0, 14
        bne     .Lno
        cmpwi   %r3, -1
        beq     .Lno
        bl      mpJointFromLine
        li      %r0, 1
        li      %r4, 1
        li      %r5, 1
        li      %r6, 1
        li      %r7, 1
        cmplwi  %r3, 1
        ble     .Lr6
        li      %r7, 0
.Lr6:   cmpwi   %r7, 0
        bne     .Lr5
        cmpwi   %r3, 2
        beq     .Lr5
        li      %r6, 0
.Lr5:   cmpwi   %r6, 0
        bne     .Lr4
        cmpwi   %r3, 5
        beq     .Lr4
        li      %r5, 0
.Lr4:   cmpwi   %r5, 0
        bne     .Lr0
        cmpwi   %r3, 6
        beq     .Lr0
        li      %r4, 0
.Lr0:   cmpwi   %r4, 0
        bne     .Lresult
        cmpwi   %r3, 7
        beq     .Lresult
        li      %r0, 0
.Lresult:
        cmpwi   %r0, 0
        beq     .Lno
        li      %r3, 1
        b       .Lout
.Lno:   li      %r3, 0
.Lout:  lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
