# The angle clamp at its guest address, written from its steps: the angles
# from the three axes, then each angle whose size reaches 30000 (or a NaN)
# replaced by 0.0.
        .text
        .globl  Ground_801C5AEC
Ground_801C5AEC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      lbVector_EulerAnglesFromONB
        lis     %r9, k_limit@ha
        lfs     %f2, k_limit@l(%r9)
        lis     %r9, k_0@ha
        lfs     %f3, k_0@l(%r9)
        .irp    o, 0, 4, 8
        lfs     %f0, \o(%r31)
        fcmpo   %cr0, %f0, %f3
        bge     1f
        fneg    %f0, %f0
1:      fcmpo   %cr0, %f0, %f2
        blt     2f
        stfs    %f3, \o(%r31)
2:
        .endr
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
k_limit: .long  0x46EA6000
k_0:    .long   0
        .fill   (0x801C5B90 - 0x801C5AEC - (. - Ground_801C5AEC)) / 4, 4, 0x4E800020
