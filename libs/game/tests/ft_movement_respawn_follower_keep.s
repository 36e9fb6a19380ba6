# The respawn follower's accessory callback at its guest address, written
# from its step: the leader's height is taken only when it is greater.
        .text
        .globl  fn_800D55B4
fn_800D55B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r3, 0xC(%r31)
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0xB4(%r3)
        lfs     %f0, 0xB4(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f1, 0xB4(%r31)
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
