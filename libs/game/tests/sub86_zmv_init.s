# The movie decoder's locked-cache set-up at its guest layout: the HID2 read
# returns to the enable test, the cache invalidation to the enable call, and
# that to the pointer tables, which the ports name as their return points.
# p (r10) advanced by the sizes of the first count pairs of the table, each
# sum stored at the next word (r7).
        .macro  add_sizes table, count
        mr      %r8, \table
        li      %r0, \count
        mtctr   %r0
0:      lwz     %r0, 4(%r8)
        add     %r10, %r10, %r0
        stw     %r10, 0(%r7)
        addi    %r8, %r8, 8
        addi    %r7, %r7, 4
        bdnz    0b
        .endm

        .section .text.ZMVInit, "ax"
        .globl  ZMVInit
ZMVInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        lis     %r4, 0x804A
        addi    %r31, %r4, 0x7400       # __ZMVLC
        bl      PPCMfhid2
        rlwinm. %r0, %r3, 0, 3, 3       # the locked-cache enable bit
        bne     1f
        lis     %r3, 0xE000
        li      %r4, 0x4000
        bl      DCInvalidateRange
        bl      LCEnable
1:      lis     %r9, 0x8040
        addi    %r9, %r9, 0x0B80        # the first size table
        lis     %r10, 0xE000
        stw     %r10, 0(%r31)
        addi    %r7, %r31, 4
        add_sizes %r9, 5
        add_sizes %r9, 4
        lis     %r5, 0x8040
        addi    %r5, %r5, 0x0BA8        # the second size table
        lis     %r10, 0xE000
        stw     %r10, 0(%r7)
        addi    %r7, %r7, 4
        add_sizes %r5, 9
        add_sizes %r5, 8
        lis     %r10, 0xE000
        stw     %r10, 112(%r31)
        addi    %r10, %r10, 8192
        stw     %r10, 116(%r31)
        addi    %r10, %r10, 2048
        stw     %r10, 120(%r31)
        lis     %r10, 0xE000            # __ZMVLCWork672, behind __ZMVLC
        stw     %r10, 124(%r31)
        addi    %r10, %r10, 10240
        stw     %r10, 128(%r31)
        addi    %r10, %r10, 2560
        stw     %r10, 132(%r31)
        lis     %r3, 0x0004
        ori     %r3, %r3, 0x0004
        mtspr   914, %r3
        lis     %r3, 0x0005
        ori     %r3, %r3, 0x0005
        mtspr   915, %r3
        lis     %r3, 0x0006
        ori     %r3, %r3, 0x0006
        mtspr   916, %r3
        lis     %r3, 0x0007
        ori     %r3, %r3, 0x0007
        mtspr   917, %r3
        lwz     %r31, 12(%r1)
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
