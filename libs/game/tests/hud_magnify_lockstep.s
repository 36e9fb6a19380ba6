# The bubble's edge clamp at its guest address: the centred vector v at r4
# is taken to the border of the bubble rectangle, e at r5, and the edge's
# side code goes into the low six bits of the bubble's flags (r3 + 0x0C).
        .globl  ifMagnify_802FB73C
        .text

ifMagnify_802FB73C:
        lis     %r6, consts@ha
        addi    %r6, %r6, consts@l
        lfs     %f3, 0(%r4)             # x
        lfs     %f4, 4(%r4)             # y
        lfs     %f0, 0(%r6)             # 0.0
        fcmpu   %cr0, %f3, %f0
        beq     x_zero
        fdivs   %f1, %f4, %f3
        fabs    %f1, %f1
        lfs     %f2, 4(%r6)             # 0.6438464
        fcmpo   %cr0, %f1, %f2
        ble     x_edge
# top or bottom edge
        fcmpo   %cr0, %f4, %f0
        ble     1f
        lfs     %f5, 8(%r6)             # 162.7
        b       2f
1:      lfs     %f5, 12(%r6)            # -162.7
2:      stfs    %f5, 4(%r5)
        lfs     %f5, 4(%r5)
        fmuls   %f1, %f5, %f3
        fdivs   %f1, %f1, %f4
        lfs     %f2, 20(%r6)            # -252.7
        fcmpo   %cr0, %f1, %f2
        bge     3f
        fmr     %f1, %f2
        b       4f
3:      lfs     %f2, 16(%r6)            # 252.7
        fcmpo   %cr0, %f1, %f2
        ble     4f
        fmr     %f1, %f2
4:      stfs    %f1, 0(%r5)
        b       side
# left or right edge
x_edge:
        fcmpo   %cr0, %f3, %f0
        ble     1f
        lfs     %f5, 16(%r6)            # 252.7
        b       2f
1:      lfs     %f5, 20(%r6)            # -252.7
2:      stfs    %f5, 0(%r5)
        lfs     %f5, 0(%r5)
        fmuls   %f1, %f5, %f4
        fdivs   %f1, %f1, %f3
        lfs     %f2, 12(%r6)            # -162.7
        fcmpo   %cr0, %f1, %f2
        bge     3f
        fmr     %f1, %f2
        b       4f
3:      lfs     %f2, 8(%r6)             # 162.7
        fcmpo   %cr0, %f1, %f2
        ble     4f
        fmr     %f1, %f2
4:      stfs    %f1, 4(%r5)
        b       side
x_zero:
        fcmpo   %cr0, %f4, %f0
        ble     1f
        lfs     %f5, 8(%r6)
        b       2f
1:      lfs     %f5, 12(%r6)
2:      stfs    %f5, 4(%r5)
        stfs    %f0, 0(%r5)
side:
        lfs     %f1, 0(%r5)
        lfs     %f2, 20(%r6)
        fcmpu   %cr0, %f1, %f2
        li      %r0, 2
        beq     5f
        lfs     %f2, 16(%r6)
        fcmpu   %cr0, %f1, %f2
        li      %r0, 4
        beq     5f
        lfs     %f1, 4(%r5)
        lfs     %f2, 8(%r6)
        fcmpu   %cr0, %f1, %f2
        li      %r0, 1
        beq     5f
        li      %r0, 3
5:      lbz     %r7, 12(%r3)
        rlwimi  %r7, %r0, 0, 26, 31
        stb     %r7, 12(%r3)
        blr

        .balign 4
consts:
        .long   0x00000000, 0x3F24D31E, 0x4322B333, 0xC322B333, 0x437CB334, 0xC37CB334
