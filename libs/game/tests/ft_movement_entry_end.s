# Entering the entry's shrinking at its guest address, written from its
# steps: the count, the saved scale back on the root, the height at the top
# (the leader's for a follower), the state change, its mark and callback.
# 0.0 and 1.0 lie at r2-0x7000 and r2-0x6FFC.
        .include "ft_movement_entry_guest.inc"
        .text
        .globl  ftCo_800C6B6C
ftCo_800C6B6C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, -0x514C(%r13)
        lwz     %r0, 0x6C0(%r4)
        stw     %r0, 0x2340(%r31)
        lwz     %r3, 0x28(%r30)
        addi    %r4, %r31, 0x2348
        joint_write 0x2C, 760
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        lbz     %r3, 0xC(%r31)
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0xB4(%r3)
        b       2f
1:      lfs     %f1, 0x2344(%r31)
        lfs     %f0, 0x2360(%r31)
        fadds   %f1, %f1, %f0
2:      stfs    %f1, 0xB4(%r31)
        mr      %r3, %r30
        li      %r4, 324
        li      %r5, 0x3000
        li      %r6, 0
        lfs     %f1, -0x7000(%r2)
        lfs     %f2, -0x6FFC(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x40
        stb     %r0, 0x2219(%r31)
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x6F34
        stw     %r0, 0x21B0(%r31)
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
