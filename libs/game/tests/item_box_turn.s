# The item's current box: copied from the base box, mirrored by facing and
# turned by the spin joint's angle (it_80271A58), and the turn and re-fit
# (it_80271830), at their guest addresses, written from their steps; their
# blocks begin at each branch target and call return. it_80271A58 keeps the
# item in r30 and the joint in r31; it_80271830 the item in r31 and the
# angle in f31, its points on the stack.
        .text
        .globl  it_80271830, it_80271A58
        .set    BASE, 0x80271830

        .macro  at addr
        .if     . - it_80271830 != \addr - BASE
        .error  "block out of place"
        .endif
        .endm

        # the point at r1 + \slot from C and the box side at \side, the
        # side as y (\on_y 1) or as x, turned about the axis at r1 + 32
        .macro  point slot, side, on_y
        .if     \on_y
        lfs     %f0, 0x804DC6C8 - 0x804DF9E0(%r2)
        stfs    %f0, \slot(%r1)
        lfs     %f1, \side(%r31)
        stfs    %f1, \slot + 4(%r1)
        .else
        lfs     %f1, \side(%r31)
        lfs     %f0, 0x804DC6C8 - 0x804DF9E0(%r2)
        stfs    %f1, \slot(%r1)
        stfs    %f0, \slot + 4(%r1)
        .endif
        stfs    %f0, \slot + 8(%r1)
        addi    %r3, %r1, \slot
        addi    %r4, %r1, 32
        fmr     %f1, %f31
        bl      lbVector_RotateAboutUnitAxis
        .endm

        # the largest (\cond ble) or smallest (\cond bge) of the four
        # points' component at \off, stored at \field: the running value kept
        # only while strictly beyond the next
        .macro  fit off, cond, field
        lfs     %f0, 104 + \off(%r1)
        .irp    slot, 92, 80, 68
        lfs     %f1, \slot + \off(%r1)
        fcmpo   %cr0, %f0, %f1
        \cond   100f
        b       101f
100:    fmr     %f0, %f1
101:
        .endr
        stfs    %f0, \field(%r31)
        .endm

it_80271830:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        fmr     %f31, %f1
        stw     %r31, 124(%r1)
        mr      %r31, %r3
        lis     %r4, 0x803C
        addi    %r4, %r4, -0x7AA0
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 32(%r1)
        stw     %r0, 36(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 40(%r1)
        lfd     %f1, 0x804DC6F8 - 0x804DF9E0(%r2)
        lfs     %f0, 0x804DC6C8 - 0x804DF9E0(%r2)
        b       below_test
below:
        fadd    %f31, %f31, %f1
        frsp    %f31, %f31
below_test:
        fcmpo   %cr0, %f31, %f0
        blt     below
        lfd     %f0, 0x804DC6F8 - 0x804DF9E0(%r2)
        b       above_test
above:
        fsub    %f31, %f31, %f0
        frsp    %f31, %f31
above_test:
        fcmpo   %cr0, %f31, %f0
        bgt     above
        point   104, 0xBEC, 1
        point   92, 0xBF0, 1
        point   80, 0xBF4, 0
        point   68, 0xBF8, 0
        fit     0, ble, 0xBF8
        fit     4, ble, 0xBEC
        fit     0, bge, 0xBF4
        fit     4, bge, 0xBF0
        lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        lwz     %r31, 124(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr
        .if     . - it_80271830 != 552
        .error  "the turn's size is not the guest's"
        .endif

        # __assert(file, \line, expression) unless r31 is a joint
        .macro  joint_assert line
        cmplwi  %r31, 0
        bne     100f
        addi    %r3, %r13, 0x804D5174 - 0x804DB6A0
        li      %r4, \line
        addi    %r5, %r13, 0x804D517C - 0x804DB6A0
        bl      __assert
100:
        .endm

it_80271A58:
        at      0x80271A58
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xBDC(%r30)
        lwz     %r0, 0xBE0(%r30)
        stw     %r4, 0xBEC(%r30)
        stw     %r0, 0xBF0(%r30)
        lwz     %r4, 0xBE4(%r30)
        lwz     %r0, 0xBE8(%r30)
        stw     %r4, 0xBF4(%r30)
        stw     %r0, 0xBF8(%r30)
        lfs     %f1, 0x804DC6E0 - 0x804DF9E0(%r2)
        lfs     %f0, 0x2C(%r30)
        fcmpu   %cr0, %f1, %f0
        bne     joint
        lbz     %r0, 0xDCB(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     joint
        lfs     %f0, 0xBF8(%r30)
        lfs     %f1, 0xBF4(%r30)
        fneg    %f0, %f0
        fneg    %f1, %f1
        stfs    %f0, 0xBF4(%r30)
        stfs    %f1, 0xBF8(%r30)
joint:
        bl      it_802746F8
        mr      %r31, %r3
        lhz     %r0, 0xDCA(%r30)
        rlwinm. %r0, %r0, 25, 30, 31
        beq     axis_z
        cmplwi  %r0, 1
        beq     axis_x
        b       axis_y
axis_z:
        joint_assert 745
        lfs     %f1, 0x24(%r31)
        b       turn
axis_x:
        joint_assert 715
        lfs     %f1, 0x1C(%r31)
        b       turn
axis_y:
        joint_assert 730
        lfs     %f1, 0x20(%r31)
turn:
        mr      %r3, %r30
        bl      it_80271830
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .if     . - it_80271A58 != 264
        .error  "the box's size is not the guest's"
        .endif
