# The respawn glide's physics at its guest address, written from its steps:
# the sub-fighter copies its lead's velocity; otherwise the target is
# recomputed from the stage point unless the index is 255, and the velocity
# covers the remaining distance in the remaining frames. 0.0 and 1.0 lie at
# r2-0x7000 and r2-0x6FFC, the conversion constant at r2-0x7528.
        .text
        .globl  ftCo_Rebirth_Phys
ftCo_Rebirth_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        lbz     %r3, 0xC(%r31)
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, 0x80(%r3)
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x84(%r3)
        stfs    %f0, 0x84(%r31)
        b       3f
1:      lbz     %r4, 0x2135(%r31)
        cmplwi  %r4, 255
        beq     2f
        addi    %r3, %r1, 0x10
        bl      Stage_80224E38
        lbz     %r3, 0xC(%r31)
        addi    %r4, %r1, 0x1C
        bl      Player_GetSomePos
        mr      %r3, %r31
        bl      ftCommon_800804EC
        lfs     %f2, 0x10(%r1)
        lfs     %f0, 0x1C(%r1)
        fadds   %f2, %f2, %f0
        lfs     %f3, 0x2C(%r31)
        fmadds  %f0, %f3, %f1, %f2
        stfs    %f0, 0x2344(%r31)
        lfs     %f2, 0x14(%r1)
        lfs     %f0, 0x20(%r1)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x2348(%r31)
        lfs     %f0, -0x7000(%r2)
        stfs    %f0, 0x234C(%r31)
2:      mr      %r3, %r31
        addi    %r4, %r1, 0x28
        bl      ftCommon_8007F8B4
        lwz     %r0, 0x2340(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x40(%r1)
        lfd     %f1, 0x40(%r1)
        lfd     %f0, -0x7528(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, -0x6FFC(%r2)
        fdivs   %f2, %f0, %f1
        lfs     %f0, 0x2344(%r31)
        lfs     %f1, 0x28(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x80(%r31)
        lfs     %f0, 0x2348(%r31)
        lfs     %f1, 0x2C(%r1)
        fsubs   %f0, %f0, %f1
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x84(%r31)
3:      lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
