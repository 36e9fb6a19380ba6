# The target-box sanitiser at its guest address, written from its steps: the
# minimum height, the limits, top above bottom, side points inside the box
# and their margins; every test reloads its fields. The constants 0.0, 1.0,
# 0.5, -1.0 and 0.001 (singles) are read from 0x80500000, where the test
# places them.
        .globl  mpColl_80042384
        .text

        # f2 = 0.5 * (top y + bottom y), from fresh loads.
        .macro  midpoint
        lfs     %f2, 0x88(%r3)
        lfs     %f1, 0x90(%r3)
        fadds   %f2, %f2, %f1
        fmuls   %f2, %f5, %f2
        .endm

mpColl_80042384:
        lis     %r4, 0x8050
        lfs     %f0, 0(%r4)
        lfs     %f4, 4(%r4)
        lfs     %f5, 8(%r4)
        lfs     %f2, 0x88(%r3)
        lfs     %f1, 0x90(%r3)
        fsubs   %f3, %f2, %f1
        fcmpo   %cr0, %f3, %f0
        bge     1f
        fsubs   %f3, %f2, %f1
        fneg    %f3, %f3
1:      fcmpo   %cr0, %f3, %f4
        bge     2f
        lfs     %f2, 0x88(%r3)
        fadds   %f2, %f2, %f4
        stfs    %f2, 0x88(%r3)
        midpoint
        stfs    %f2, 0xA0(%r3)
        stfs    %f2, 0x98(%r3)
2:      lfs     %f2, 0x88(%r3)
        fcmpo   %cr0, %f4, %f2
        ble     3f
        stfs    %f4, 0x88(%r3)
3:      lfs     %f6, 12(%r4)
        lfs     %f2, 0x9C(%r3)
        fcmpo   %cr0, %f6, %f2
        bge     4f
        stfs    %f6, 0x9C(%r3)
4:      lfs     %f2, 0x94(%r3)
        fcmpo   %cr0, %f4, %f2
        ble     5f
        stfs    %f4, 0x94(%r3)
5:      lfs     %f2, 0x88(%r3)
        lfs     %f1, 0x90(%r3)
        fcmpo   %cr0, %f2, %f1
        bge     6f
        fadds   %f2, %f4, %f1
        stfs    %f2, 0x88(%r3)
6:      lfs     %f2, 0x98(%r3)
        lfs     %f1, 0x88(%r3)
        fcmpo   %cr0, %f2, %f1
        bgt     7f
        lfs     %f1, 0x90(%r3)
        fcmpo   %cr0, %f2, %f1
        bge     8f
7:      midpoint
        stfs    %f2, 0xA0(%r3)
        stfs    %f2, 0x98(%r3)
8:      lfs     %f6, 16(%r4)
        lfs     %f2, 0x88(%r3)
        lfs     %f1, 0x98(%r3)
        fsubs   %f2, %f2, %f1
        fcmpo   %cr0, %f2, %f6
        blt     9f
        lfs     %f2, 0x98(%r3)
        lfs     %f1, 0x90(%r3)
        fsubs   %f2, %f2, %f1
        fcmpo   %cr0, %f2, %f6
        bge     10f
9:      midpoint
        stfs    %f2, 0x98(%r3)
10:     lfs     %f2, 0x88(%r3)
        lfs     %f1, 0xA0(%r3)
        fsubs   %f2, %f2, %f1
        fcmpo   %cr0, %f2, %f6
        blt     11f
        lfs     %f2, 0xA0(%r3)
        lfs     %f1, 0x90(%r3)
        fsubs   %f2, %f2, %f1
        fcmpo   %cr0, %f2, %f6
        bge     12f
11:     midpoint
        stfs    %f2, 0xA0(%r3)
12:     blr
        .fill   (0x800424DC - 0x80042384 - (. - mpColl_80042384)) / 4, 4, 0x4E800020
