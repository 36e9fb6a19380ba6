# The floating-platform stage's init, written from its steps at its guest
# address: the parameter block, the stage flags, the first map objects and
# the camera bounds narrowed to 80% about the camera offset; its callees
# other than the unit's own factory are stand-ins of the test.
        .text
        .globl  grNimbury_80211D00
        .set    PARAM, 0x804D6AA0
        .set    STAGE_FLAGS, 0x8049E754

# The camera offset v at r1+8.
grNimbury_80211D00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        bl      Ground_GetYakumonoParam
        lis     %r4, PARAM@ha
        stw     %r3, PARAM@l(%r4)
        lis     %r3, STAGE_FLAGS@ha
        addi    %r3, %r3, STAGE_FLAGS@l
        lbz     %r0, 0(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 2, 29, 29
        stb     %r0, 0(%r3)
        li      %r3, 0
        bl      setupStageCallbacks
        li      %r3, 1
        bl      setupStageCallbacks
        li      %r3, 4
        bl      setupStageCallbacks
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        addi    %r3, %r1, 8
        bl      Stage_UnkSetVec3TCam_Offset

        bl      Stage_GetCamBoundsTopOffset
        lfs     %f0, 12(%r1)
        lis     %r3, share@ha
        lfs     %f2, share@l(%r3)
        fsubs   %f0, %f1, %f0
        fmuls   %f1, %f2, %f0
        bl      Ground_801C3880

        bl      Stage_GetCamBoundsBottomOffset
        lfs     %f0, 12(%r1)
        lis     %r3, share@ha
        lfs     %f2, share@l(%r3)
        fsubs   %f0, %f1, %f0
        fmuls   %f1, %f2, %f0
        bl      Ground_801C3890

        bl      Stage_GetCamBoundsLeftOffset
        lfs     %f0, 8(%r1)
        lis     %r3, share@ha
        lfs     %f2, share@l(%r3)
        fsubs   %f0, %f1, %f0
        fmuls   %f1, %f2, %f0
        bl      Ground_801C38A0

        bl      Stage_GetCamBoundsRightOffset
        lfs     %f0, 8(%r1)
        lis     %r3, share@ha
        lfs     %f2, share@l(%r3)
        fsubs   %f0, %f1, %f0
        fmuls   %f1, %f2, %f0
        bl      Ground_801C38AC

        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .balign 4
share:  .long   0x3F4CCCCD
