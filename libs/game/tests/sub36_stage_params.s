# The stage parameter accessors at their guest addresses, written from their
# steps: single loads of the stage state (0x8049E6C8 = 0x804A0000 - 0x1938),
# single adds and multiplies. The constants 0.5, pi/180 and 0.0 are read from
# r2 - 0x100, r2 - 0xFC and r2 - 0xF8, which the test fills.
        .text
        .set    S, -0x1938
        # blr up to the guest address given
        .macro  to addr
        .if     (. - base) > (\addr - 0x80224A54)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - 0x80224A54 - (. - base)) / 4
        blr
        .endr
        .endm
        .macro  edge name, at, edge, off
        to      \at
        .globl  \name
\name:
        lis     %r3, 0x804A
        lfs     %f1, S+\edge(%r3)
        lfs     %f0, S+\off(%r3)
        fadds   %f1, %f1, %f0
        blr
        .endm
        .macro  plain name, at, field
        to      \at
        .globl  \name
\name:
        lis     %r3, 0x804A
        lfs     %f1, S+\field(%r3)
        blr
        .endm
        .macro  radians name, at, field
        to      \at
        .globl  \name
\name:
        lis     %r3, 0x804A
        lfs     %f1, S+\field(%r3)
        lfs     %f0, -0xFC(%r2)
        fmuls   %f1, %f0, %f1
        blr
        .endm
base:
        edge    Stage_GetCamBoundsLeftOffset, 0x80224A54, 0x00, 0x10
        edge    Stage_GetCamBoundsRightOffset, 0x80224A68, 0x04, 0x10
        edge    Stage_GetCamBoundsTopOffset, 0x80224A80, 0x08, 0x14
        edge    Stage_GetCamBoundsBottomOffset, 0x80224A98, 0x0C, 0x14
        radians Stage_GetCamPanAngleRadians, 0x80224AB0, 0x1C
        plain   Stage_GetCamMaxDepth, 0x80224AC8, 0x38
        plain   Stage_GetCamZoomRate, 0x80224AD8, 0x34
        plain   Stage_GetCamInfoX20, 0x80224AE8, 0x20
        plain   Stage_GetCamInfoX24, 0x80224AF8, 0x24
        plain   Stage_GetCamFixedZoom, 0x80224B08, 0x2C
        plain   Stage_GetCamTrackRatio, 0x80224B18, 0x28
        plain   Stage_GetCamTrackSmooth, 0x80224B28, 0x30
        edge    Stage_GetBlastZoneRightOffset, 0x80224B38, 0x78, 0x10
        edge    Stage_GetBlastZoneLeftOffset, 0x80224B50, 0x74, 0x10
        edge    Stage_GetBlastZoneTopOffset, 0x80224B68, 0x7C, 0x14
        edge    Stage_GetBlastZoneBottomOffset, 0x80224B80, 0x80, 0x14

        to      0x80224B98
        .globl  Stage_CalcUnkCamY
Stage_CalcUnkCamY:
        lis     %r3, 0x804A
        lfs     %f1, S+0x14(%r3)
        lfs     %f0, S+0x0C(%r3)
        fadds   %f2, %f0, %f1
        lfs     %f0, S+0x80(%r3)
        fadds   %f0, %f0, %f1
        fadds   %f0, %f2, %f0
        lfs     %f1, -0x100(%r2)
        fmuls   %f1, %f1, %f0
        blr

        to      0x80224BC4
        .globl  Stage_CalcUnkCamYBounds
Stage_CalcUnkCamYBounds:
        lis     %r3, 0x804A
        lfs     %f3, S+0x0C(%r3)
        lfs     %f2, S+0x14(%r3)
        fadds   %f4, %f3, %f2
        fadds   %f5, %f3, %f2
        lfs     %f3, S+0x80(%r3)
        fadds   %f3, %f3, %f2
        fadds   %f3, %f5, %f3
        lfs     %f0, -0x100(%r2)
        fmuls   %f3, %f0, %f3
        fadds   %f3, %f4, %f3
        fmuls   %f1, %f0, %f3
        blr

        to      0x80224BF8
        .globl  Stage_UnkSetVec3TCam_Offset
Stage_UnkSetVec3TCam_Offset:
        lis     %r4, 0x804A
        lfs     %f0, S+0x10(%r4)
        stfs    %f0, 0(%r3)
        lfs     %f0, S+0x14(%r4)
        stfs    %f0, 4(%r3)
        lfs     %f0, -0xF8(%r2)
        stfs    %f0, 8(%r3)
        blr

        plain   Stage_GetPauseCamZPosMin, 0x80224C1C, 0x40
        plain   Stage_GetPauseCamZPosInit, 0x80224C2C, 0x44
        plain   Stage_GetPauseCamZPosMax, 0x80224C3C, 0x48
        radians Stage_GetCamAngleRadiansUp, 0x80224C4C, 0x4C
        radians Stage_GetCamAngleRadiansDown, 0x80224C64, 0x50
        radians Stage_GetCamAngleRadiansLeft, 0x80224C7C, 0x54
        radians Stage_GetCamAngleRadiansRight, 0x80224C94, 0x58
        to      0x80224CAC
