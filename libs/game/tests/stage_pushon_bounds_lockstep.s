# The push-on stage's map object 0 on-init, written from its steps at its
# guest address: the camera bounds halfway between the camera bounds and the
# blast zones, relative to the camera offset; its callees are stand-ins of
# the test.
        .text
        .globl  grPushOn_802184CC

# r3 map object 0; the camera offset v at r1+0x10; each blast-zone value
# waits in f31 while the camera bound is asked for.
grPushOn_802184CC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        addi    %r3, %r1, 0x10
        bl      Stage_UnkSetVec3TCam_Offset

        bl      Stage_GetBlastZoneTopOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsTopOffset
        fadds   %f0, %f1, %f31
        lis     %r3, half@ha
        lfs     %f2, half@l(%r3)
        lfs     %f3, 0x14(%r1)
        fmsubs  %f1, %f2, %f0, %f3
        bl      Ground_801C3880

        bl      Stage_GetBlastZoneBottomOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsBottomOffset
        fadds   %f0, %f1, %f31
        lis     %r3, half@ha
        lfs     %f2, half@l(%r3)
        lfs     %f3, 0x14(%r1)
        fmsubs  %f1, %f2, %f0, %f3
        bl      Ground_801C3890

        bl      Stage_GetBlastZoneLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsLeftOffset
        fadds   %f0, %f1, %f31
        lis     %r3, half@ha
        lfs     %f2, half@l(%r3)
        lfs     %f3, 0x10(%r1)
        fmsubs  %f1, %f2, %f0, %f3
        bl      Ground_801C38A0

        bl      Stage_GetBlastZoneRightOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsRightOffset
        fadds   %f0, %f1, %f31
        lis     %r3, half@ha
        lfs     %f2, half@l(%r3)
        lfs     %f3, 0x10(%r1)
        fmsubs  %f1, %f2, %f0, %f3
        bl      Ground_801C38AC

        lfd     %f31, 32(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .balign 4
half:   .long   0x3F000000
