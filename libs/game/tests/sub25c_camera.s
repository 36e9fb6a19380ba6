# The fighter camera subject from its steps: the scaled copy, the reset, the
# update, the focus refresh and the variant pinned to the stage's top. The
# scaled copy is written out in its two callers, which do not call it through
# the dispatcher. Constants: 1.0 at r2+0x100, -1.0 at r2+0x104, 0.0 at r2+0x108.
        .text
        .globl  ftCamera_80076018
ftCamera_80076018:
        .irp    i, 0, 4, 8, 12, 16, 20
        lfs     %f0, \i(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \i(%r4)
        .endr
        blr

# e0-e5 at r1+\off from the kind's block scaled by F +0x38 (F in r31).
        .macro  scaled_copy off
        lwz     %r5, 0x10C(%r31)
        lwz     %r5, 0x3C(%r5)
        lfs     %f1, 0x38(%r31)
        .irp    i, 0, 4, 8, 12, 16, 20
        lfs     %f0, \i(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off + \i(%r1)
        .endr
        .endm

# Mirroring by facing (box in r30).
        .macro  mirror off
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, 0x100(%r2)
        fcmpu   %cr0, %f0, %f2
        bne     1f
        lfs     %f0, \off + 8(%r1)
        stfs    %f0, 0x40(%r30)
        bl      Stage_GetCamFixedZoom
        lfs     %f0, \off + 4(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0x100(%r2)
        stfs    %f0, 0x28(%r30)
        b       2f
1:      bl      Stage_GetCamFixedZoom
        lfs     %f0, \off + 4(%r1)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, \off + 8(%r1)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0x104(%r2)
        stfs    %f0, 0x28(%r30)
2:
        .endm

        .macro  subject off
        lfs     %f0, 0xB0(%r31)
        stfs    %f0, 0x10(%r30)
        lfs     %f0, 0xB4(%r31)
        lfs     %f1, \off(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x14(%r30)
        lfs     %f0, 0xB8(%r31)
        stfs    %f0, 0x18(%r30)
        .endm

        .org    0x80076064 - 0x80076018
        .globl  ftCamera_80076064
ftCamera_80076064:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r30, 40(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x890(%r31)
        scaled_copy 0xC
        li      %r0, 0
        stw     %r0, 8(%r30)
        mirror  0xC
        lfs     %f0, 0x18(%r1)
        stfs    %f0, 0x48(%r30)
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0x4C(%r30)
        lfs     %f0, 0x20(%r1)
        stfs    %f0, 0x50(%r30)
        lwz     %r5, 0x40(%r30)
        lwz     %r6, 0x44(%r30)
        stw     %r5, 0x2C(%r30)
        stw     %r6, 0x30(%r30)
        lwz     %r5, 0x48(%r30)
        lwz     %r6, 0x4C(%r30)
        lwz     %r7, 0x50(%r30)
        stw     %r5, 0x34(%r30)
        stw     %r6, 0x38(%r30)
        stw     %r7, 0x3C(%r30)
        subject 0xC
        lwz     %r5, 0x10(%r30)
        lwz     %r6, 0x14(%r30)
        lwz     %r7, 0x18(%r30)
        stw     %r5, 0x1C(%r30)
        stw     %r6, 0x20(%r30)
        stw     %r7, 0x24(%r30)
        lmw     %r30, 40(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x800761C8 - 0x80076018
        .globl  ftCamera_UpdateCameraBox
ftCamera_UpdateCameraBox:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r29, 44(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x890(%r31)
        scaled_copy 0x10
        mirror  0x10
        subject 0x10
        lbz     %r0, 0xC(%r30)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xC(%r30)
        mr      %r3, %r29
        addi    %r4, %r30, 0x1C
        bl      ftLib_GetCameraBonePos
        lmw     %r29, 44(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x800762F4 - 0x80076018
        .globl  ftCamera_800762F4
ftCamera_800762F4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x890(%r4)
        addi    %r4, %r4, 0x1C
        bl      ftLib_GetCameraBonePos
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x80076320 - 0x80076018
        .globl  ftCamera_80076320
ftCamera_80076320:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 32(%r1)
        stw     %r30, 40(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r30, 0x890(%r30)
        bl      ftCamera_UpdateCameraBox
        addi    %r3, %r1, 0x10
        bl      Stage_UnkSetVec3TCam_Offset
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x14(%r1)
        fsubs   %f0, %f1, %f0
        lfs     %f2, 0x108(%r2)
        fcmpu   %cr0, %f0, %f2
        bne     1f
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x0C08
        li      %r4, 137
        addi    %r5, %r3, 0x0C
        bl      __assert
1:      bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x14(%r1)
        fsubs   %f31, %f1, %f0
        bl      Stage_GetCamBoundsTopOffset
        lfs     %f0, 0x14(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x10(%r30)
        fmuls   %f0, %f0, %f1
        fdivs   %f0, %f0, %f31
        stfs    %f0, 0x10(%r30)
        bl      Stage_GetBlastZoneTopOffset
        stfs    %f1, 0x14(%r30)
        lfd     %f31, 32(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .fill   (0x800763C0 - 0x80076018 - (. - ftCamera_80076018)) / 4, 4, 0x4E800020
        .org    0x800763C0 - 0x80076018
