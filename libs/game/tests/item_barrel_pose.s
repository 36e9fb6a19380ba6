# The barrel's pose update (r3 = item GObj): the inner joint turned back
# upright one step a frame while the righting flag is set, and toward the
# tilt angle; without the flag both set at once; then the root joint's
# rotation Z set to 0.0 and to the roll angle. Each rotation goes through
# the joint header's inline setter: asserts for a null joint and for one
# kept as a quaternion, then the store and the dirty marking.
        .set    FILE, 0x804D5240
        .set    EXPR, 0x804D5248
        .set    QUAT, 0x803F5960

        .macro  assert_line line, expr
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
        .endm

        .macro  set_rot j, field, f, line
        cmplwi  \j, 0
        bne     1f
        assert_line \line, EXPR
1:      lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0002
        beq     2f
        assert_line (\line+1), QUAT
2:      stfs    \f, \field(\j)
        cmplwi  \j, 0
        beq     3f
        lwz     %r0, 0x14(\j)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     4f
        andi.   %r3, %r0, 0x40
        bne     3f
4:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        .text
        .globl  it_80287690
it_80287690:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        lwz     %r30, 0x2C(%r3)         # item
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)             # attributes
        lis     %r5, consts@ha
        addi    %r29, %r5, consts@l
        lfs     %f0, 0(%r29)            # 90 degrees
        lfs     %f1, 0x18(%r4)
        fdivs   %f30, %f0, %f1          # the step t
        lwz     %r28, 0x28(%r3)         # root joint
        li      %r31, 0
        cmplwi  %r28, 0
        beq     have_inner
        lwz     %r31, 0x10(%r28)        # inner joint
have_inner:
        lwz     %r0, 0xDB0(%r30)
        cmpwi   %r0, 0
        beq     not_righting
        cmplwi  %r31, 0
        bne     read_z
        assert_line 745, EXPR
read_z:
        lfs     %f1, 0x24(%r31)
        lfs     %f0, 4(%r29)            # 91 degrees
        fadds   %f0, %f0, %f30
        fcmpo   %cr0, %f1, %f0
        ble     z_not_above
        fsubs   %f31, %f1, %f30
        b       set_z
z_not_above:
        lfs     %f0, 8(%r29)            # 89 degrees
        fsubs   %f0, %f0, %f30
        fcmpo   %cr0, %f1, %f0
        bge     z_upright
        fadds   %f31, %f1, %f30
        b       set_z
z_upright:
        li      %r0, 0
        stw     %r0, 0xDB0(%r30)
        lfs     %f31, 0(%r29)
set_z:
        set_rot %r31, 0x24, %f31, 681
        cmplwi  %r31, 0
        bne     read_x
        assert_line 715, EXPR
read_x:
        lfs     %f1, 0x1C(%r31)
        lfs     %f2, 0xDDC(%r30)        # tilt
        lfs     %f3, 12(%r29)           # 1 degree
        fadds   %f0, %f3, %f2
        fadds   %f0, %f0, %f30
        fcmpo   %cr0, %f1, %f0
        ble     x_not_above
        fsubs   %f31, %f1, %f30
        b       set_x
x_not_above:
        fsubs   %f0, %f2, %f3
        fsubs   %f0, %f0, %f30
        fcmpo   %cr0, %f1, %f0
        bge     x_at_tilt
        fadds   %f31, %f1, %f30
        b       set_x
x_at_tilt:
        fmr     %f31, %f2
        b       set_x
not_righting:
        lfs     %f31, 0(%r29)
        set_rot %r31, 0x24, %f31, 681
        lfs     %f31, 0xDDC(%r30)
set_x:
        set_rot %r31, 0x1C, %f31, 639
        lfs     %f31, 16(%r29)          # 0.0
        set_rot %r28, 0x24, %f31, 681
        lfs     %f31, 0xDE0(%r30)
        set_rot %r28, 0x24, %f31, 681
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .balign 4
consts:
        .long   0x3FC90FDB, 0x3FCB4BC3, 0x3FC6D3F2, 0x3C8EFA35, 0x00000000
