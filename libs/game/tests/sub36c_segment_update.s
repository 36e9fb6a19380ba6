# The segment emitter's update at its guest address, written from its steps:
# the segments to world space, the crossings of the height, the chance draw,
# the crossing point (a random place on flat segments), and the callback or
# the moved object. The joint's register keeps the flag across the callback
# once the segments are in world space: the crossing point at r1+0x18 leaves
# room for r27-r31 below the floating-point saves.
        .text
        .globl  grYelkGenerator_801CA43C
grYelkGenerator_801CA43C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stfd    %f30, 72(%r1)
        stfd    %f29, 64(%r1)
        stfd    %f28, 56(%r1)
        stmw    %r27, 36(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1                 # h
        li      %r3, 0
        beq     9f
        cmpwi   %r30, 0
        beq     9f
        lwz     %r29, 0(%r31)             # src
        lwz     %r28, 4(%r31)             # dst
        li      %r27, 0
        b       2f
1:      mr      %r3, %r30
        mr      %r4, %r29
        mr      %r5, %r28
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r29, 12
        addi    %r5, %r28, 12
        bl      lb_8000B1CC
        addi    %r29, %r29, 24
        addi    %r28, %r28, 24
        addi    %r27, %r27, 1
2:      lwz     %r0, 8(%r31)
        cmpw    %r27, %r0
        blt     1b
        li      %r28, 0                   # result
        lwz     %r29, 4(%r31)             # e
        li      %r27, 0
        b       8f
3:      lfs     %f29, 4(%r29)             # y0
        lfs     %f30, 16(%r29)            # y1
        fcmpo   %cr0, %f29, %f31
        ble     4f
        fcmpo   %cr0, %f30, %f31
        bgt     30f
4:      fcmpo   %cr0, %f31, %f29
        ble     5f
        fcmpo   %cr0, %f31, %f30
        bgt     30f
        b       5f
30:     lfs     %f0, 0x10(%r31)           # outside
        lis     %r9, k_0@ha
        lfs     %f1, k_0@l(%r9)
        fcmpo   %cr0, %f0, %f1
        bge     7f
        lwz     %r3, 0x14(%r31)
        cmpwi   %r3, 0
        beq     7f
        bl      grLib_801C9874
        li      %r0, 0
        stw     %r0, 0x14(%r31)
        b       7f
5:      lfs     %f0, 0x10(%r31)           # crossing: the chance test
        lis     %r9, k_0@ha
        lfs     %f2, k_0@l(%r9)
        fcmpo   %cr0, %f0, %f2
        blt     50f
        bl      TUL_Randf
        lfs     %f0, 0x10(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     7f
50:     fsubs   %f28, %f30, %f29          # d
        fmr     %f3, %f28
        lis     %r9, k_0@ha
        lfs     %f2, k_0@l(%r9)
        fcmpo   %cr0, %f28, %f2
        bge     51f
        fneg    %f3, %f28
51:     lis     %r9, k_tiny@ha
        lfs     %f2, k_tiny@l(%r9)
        fcmpo   %cr0, %f3, %f2
        ble     52f
        fsubs   %f1, %f31, %f29
        fdivs   %f1, %f1, %f28
        b       53f
52:     bl      TUL_Randf
53:     lfs     %f2, 0(%r29)
        lfs     %f3, 12(%r29)
        fsubs   %f3, %f3, %f2
        fmadds  %f3, %f1, %f3, %f2
        stfs    %f3, 0x18(%r1)
        stfs    %f31, 0x1C(%r1)
        lfs     %f2, 8(%r29)
        lfs     %f3, 20(%r29)
        fsubs   %f3, %f3, %f2
        fmadds  %f3, %f1, %f3, %f2
        stfs    %f3, 0x20(%r1)
        lfs     %f0, 0x10(%r31)           # output
        lis     %r9, k_0@ha
        lfs     %f2, k_0@l(%r9)
        fcmpo   %cr0, %f0, %f2
        bge     61f
        lwz     %r3, 0x14(%r31)
        cmpwi   %r3, 0
        beq     60f
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x24(%r3)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 0x28(%r3)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x2C(%r3)
        b       62f
60:     li      %r30, 1                   # keep the callback's object
        b       63f
61:     li      %r30, 0
63:     lwz     %r12, 0x0C(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        addi    %r3, %r1, 0x18
        mr      %r4, %r27
        bctrl
        cmpwi   %r30, 0
        beq     62f
        stw     %r3, 0x14(%r31)
62:     addi    %r28, %r28, 1
7:      addi    %r27, %r27, 1
        addi    %r29, %r29, 24
8:      lwz     %r0, 8(%r31)
        cmpw    %r27, %r0
        blt     3b
        mr      %r3, %r28
9:      lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lfd     %f29, 64(%r1)
        lfd     %f28, 56(%r1)
        lmw     %r27, 36(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
k_0:    .long   0
k_tiny: .long   0x38D1B717
        .fill   (0x801CA67C - 0x801CA43C - (. - grYelkGenerator_801CA43C)) / 4, 4, 0x4E800020
