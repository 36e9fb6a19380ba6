# Entering the entry's growth at its guest address, written from its steps:
# the count and the state change, then for a leader the object created,
# scaled, turned by the double product of pi/2 and the facing, its rise from
# the double product of its scale, and placed beside the fighter; the
# callback, the effect, the sound and the colour. 0.0 and 1.0 lie at
# r2-0x7000 and r2-0x6FFC, the two doubles at r2-0x7518 and r2-0x7510.
        .include "ft_movement_entry_guest.inc"
        .text
        .globl  ftCo_800C6408
ftCo_800C6408:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stw     %r31, 100(%r1)
        stw     %r30, 96(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, -0x514C(%r13)
        lwz     %r0, 0x6BC(%r4)
        stw     %r0, 0x2340(%r31)
        li      %r4, 323
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, -0x7000(%r2)
        lfs     %f2, -0x6FFC(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2219(%r31)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        bne     1f
        mr      %r3, %r31
        lis     %r4, 0x804D
        lwz     %r4, 0x6514(%r4)
        bl      ftCommon_SetAccessory
        lfs     %f1, 0x38(%r31)
        lfs     %f0, 0x220(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 72(%r1)
        stfs    %f1, 68(%r1)
        stfs    %f1, 64(%r1)
        stfs    %f1, 0x2364(%r31)
        lwz     %r3, 0x20A0(%r31)
        addi    %r4, %r1, 64
        joint_write 0x2C, 760
        lfs     %f0, -0x7000(%r2)
        stfs    %f0, 48(%r1)
        stfs    %f0, 44(%r1)
        stfs    %f0, 36(%r1)
        lfd     %f1, -0x7518(%r2)
        lfs     %f2, 0x2C(%r31)
        fmul    %f1, %f1, %f2
        stfs    %f1, 40(%r1)
        lwz     %r3, 0x20A0(%r31)
        addi    %r4, %r1, 36
        joint_write 0x1C, 618, 4
        lfd     %f1, -0x7510(%r2)
        lfs     %f0, 68(%r1)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0x2368(%r31)
        stfs    %f1, 0x2360(%r31)
        object_placement
        joint_write 0x38, 916
1:      lis     %r0, 0x800C
        ori     %r0, %r0, 0x69F4
        stw     %r0, 0x21B0(%r31)
        mr      %r3, %r30
        addi    %r4, %r31, 0x60C
        li      %r5, 3
        li      %r6, 0x43E
        lwz     %r7, 0x28(%r30)
        addi    %r8, %r31, 0x2348
        crclr   6
        bl      efAsync_Spawn
        li      %r3, 139
        bl      lbAudioAx_80024304
        mr      %r3, %r31
        li      %r4, 117
        li      %r5, 0
        bl      ftCo_800BFFD0
        lwz     %r0, 108(%r1)
        lwz     %r31, 100(%r1)
        lwz     %r30, 96(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
