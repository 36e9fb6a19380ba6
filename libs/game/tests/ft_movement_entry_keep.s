# The entry's accessory callback, written from its steps (the growth's and
# the shrinking's share it): a follower takes its leader's height; a leader
# takes a higher follower's that is in play, then its object is placed beside
# it and marked through the unit's own dirty marking.
        .include "ft_movement_entry_guest.inc"
        .text
        .globl  entry_keep
entry_keep:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0x221F(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        lbz     %r3, 0xC(%r31)
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, 0xB4(%r3)
        stfs    %f0, 0xB4(%r31)
        b       9f
1:      lbz     %r3, 0xC(%r31)
        li      %r4, 1
        bl      Player_GetEntityAtIndex
        cmplwi  %r3, 0
        beq     2f
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0x221F(%r3)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     2f
        lfs     %f1, 0xB4(%r3)
        lfs     %f0, 0xB4(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        stfs    %f1, 0xB4(%r31)
2:      object_placement
        cmplwi  %r3, 0
        bne     3f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C78
        li      %r4, 916
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3C80
        bl      __assert
3:      lwz     %r0, 0(%r4)
        stw     %r0, 0x38(%r3)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x3C(%r3)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x40(%r3)
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9f
        bl      TUL_JObjSetMtxDirty
9:      lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
