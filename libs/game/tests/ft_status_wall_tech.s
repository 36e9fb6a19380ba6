# The wall-tech check, the jump input test and the wall states' collision
# callback at their guest addresses, written from their steps. The tests
# place the byte conversion bias and +1.0, -1.0 at the r2 offsets below.
        .globl  ftCo_800C1D38
        .globl  ftCo_800C1E0C
        .globl  ftCo_PassiveWall_Coll
        .text
        .set    BASE, 0x800C1D38
        .set    cd, -0x514C
        .set    ubias, 0x1020
        .set    one, 0x1028
        .set    minus_one, 0x102C
        .include "sub24d_guest.inc"

start:
ftCo_800C1D38:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 20, 20
        bne     1f
        lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     8f
1:      mr      %r3, %r30
        bl      ftCo_800986B0
        cmpwi   %r3, 0
        beq     8f
        mr      %r3, %r31
        bl      ftCo_800C1E0C
        cmpwi   %r3, 0
        beq     2f
        li      %r4, 203
        b       3f
2:      li      %r4, 202
3:      lwz     %r0, 0x824(%r31)
        rlwinm. %r0, %r0, 0, 20, 20
        beq     4f
        lfs     %f1, minus_one(%r2)
        b       5f
4:      lfs     %f1, one(%r2)
5:      lwz     %r5, cd(%r13)
        lwz     %r5, 0x760(%r5)
        mr      %r3, %r30
        li      %r6, 0
        bl      ftCo_800C1E64
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32

        pad_to  0x800C1E0C
ftCo_800C1E0C:
        stwu    %r1, -24(%r1)
        lbz     %r0, 0x67E(%r3)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        lfd     %f0, ubias(%r2)
        fsubs   %f1, %f1, %f0
        lwz     %r4, cd(%r13)
        lfs     %f0, 0x250(%r4)
        fcmpo   %cr0, %f0, %f1
        bgt     1f
        lfs     %f1, 0x624(%r3)
        lfs     %f0, 0x70(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     1f
        li      %r3, 0
        b       2f
1:      li      %r3, 1
2:      addi    %r1, %r1, 24
        blr

        pad_to  0x800C2348
ftCo_PassiveWall_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 0
        lis     %r4, 0x8009
        addi    %r4, %r4, 0x6CC8
        lis     %r5, 0x8008
        addi    %r5, %r5, 0x2B1C
        beq     1f
        bl      ft_80083318
        b       2f
1:      bl      ft_800831CC
2:      leave   8
