# The stage camera bounds' side test as guest code at its guest address
# (linked at 0x80029124), written from its steps; the callees' addresses come
# from the link (sub37c.guest.cmake), the literals (1.0 and the integer
# conversion's double 0x4330000080000000) from 0x80713F00.
        .text
        .globl  Camera_80029124

# r3 = the point P (r31), r4 = the margin (r30).
Camera_80029124:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stfd    %f29, 56(%r1)
        stfd    %f28, 48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r29, 0x8071
        addi    %r29, %r29, 0x3F00
        addi    %r3, %r1, 0x14
        addi    %r4, %r1, 0x10
        bl      Ground_801C4368
        lfs     %f0, 0x14(%r1)
        lfs     %f1, 8(%r29)            # 1.0
        fadd    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0x14(%r1)          # h
        bl      Stage_GetCamBoundsLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsRightOffset
        fmr     %f30, %f1
        bl      Stage_GetCamBoundsTopOffset
        fmr     %f29, %f1
        bl      Stage_GetCamBoundsBottomOffset
        lfs     %f0, 0x14(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        bl      Stage_GetCamBoundsBottomOffset
        fmr     %f28, %f1
        b       2f
1:      lfs     %f28, 0x14(%r1)         # the floor F
2:      xoris   %r0, %r30, 0x8000
        lis     %r3, 0x4330
        stw     %r0, 0x1C(%r1)
        stw     %r3, 0x18(%r1)
        lfd     %f0, 0x18(%r1)
        lfd     %f1, 0x10(%r29)
        fsubs   %f5, %f0, %f1           # M
        fsubs   %f1, %f31, %f5          # a
        fadds   %f2, %f30, %f5          # b
        fadds   %f3, %f29, %f5          # c
        fsubs   %f4, %f28, %f5          # d
        li      %r3, 0
        lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        ori     %r3, %r3, 4
3:      lfs     %f0, 0(%r31)
        fcmpo   %cr0, %f0, %f2
        ble     4f
        addi    %r3, %r3, 8
4:      lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f0, %f3
        ble     5f
        addi    %r3, %r3, 1
5:      lfs     %f0, 4(%r31)
        fcmpo   %cr0, %f0, %f4
        bge     6f
        addi    %r3, %r3, 2
6:      lmw     %r29, 36(%r1)
        lfd     %f28, 48(%r1)
        lfd     %f29, 56(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
end:
        .fill   (360 - (end - Camera_80029124)) / 4, 4, 0x4E800020
