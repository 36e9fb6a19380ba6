# The fixed ECB's angle setter at its guest address, written from its steps:
# one wrap by the double 2pi (fcmpo against the double, fsub in double, frsp),
# the plain single store otherwise. The doubles 2pi and -2pi are read from a
# constant pair the test places at 0x80500000.
        .globl  mpColl_800436E4
        .text
mpColl_800436E4:
        stwu    %r1, -8(%r1)
        lwz     %r0, 0x104(%r3)
        cmpwi   %r0, 2
        beq     1f
        lis     %r3, 0x803C
        addi    %r3, %r3, -0x2C7C
        crclr   6
        bl      OSReport
0:      b       0b
1:      lis     %r4, 0x8050
        lfd     %f0, 0(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        b       3f
2:      lfd     %f0, 8(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        lfd     %f0, 0(%r4)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
3:      stfs    %f1, 0x118(%r3)
        addi    %r1, %r1, 8
        blr
        .fill   (0x80043754 - 0x800436E4 - (. - mpColl_800436E4)) / 4, 4, 0x4E800020
