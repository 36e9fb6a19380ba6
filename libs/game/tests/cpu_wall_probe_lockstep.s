# The CPU player's wall probe toward its target fighter, written from its
# steps at its guest address (each label at the block address it names); its
# callees are stand-ins of the test.
        .text
        .globl  ftCo_800A1BA8
ftCo_800A1BA8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        lwz     %r5, 0x1ACC(%r3)
        cmplwi  %r5, 0
        bne     b_800A1BC8
b_800A1BC0:
        li      %r3, 0
        b       b_800A1C34
b_800A1BC8:
        lfs     %f1, 0x2C(%r3)
        lfd     %f0, -0x71B8(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     b_800A1C08
b_800A1BD8:
        lfs     %f1, 0xB0(%r3)
        addi    %r4, %r1, 16
        lfs     %f2, 0xB4(%r3)
        addi    %r3, %r1, 32
        lfs     %f3, 0xB0(%r5)
        lfs     %f4, 0xB4(%r5)
        addi    %r5, %r1, 12
        addi    %r6, %r1, 20
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckRightWall
b_800A1C04:
        b       b_800A1C34
b_800A1C08:
        lfs     %f1, 0xB0(%r3)
        addi    %r4, %r1, 16
        lfs     %f2, 0xB4(%r3)
        addi    %r3, %r1, 32
        lfs     %f3, 0xB0(%r5)
        lfs     %f4, 0xB4(%r5)
        addi    %r5, %r1, 12
        addi    %r6, %r1, 20
        li      %r7, -1
        li      %r8, -1
        bl      mpCheckLeftWall
b_800A1C34:
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
