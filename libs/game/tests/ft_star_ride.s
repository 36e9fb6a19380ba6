# The star ride written from its steps at its guest addresses: the mount,
# the drop callbacks, the rise's animation, physics and camera, the fall's
# entry, physics and collision, and the landing.
        .globl  ftCo_800C4724
        .globl  ftCo_800C4858
        .globl  ftCo_ZephletJump_Anim
        .globl  ftCo_ZephletJump_Phys
        .globl  ftCo_800C4A38
        .globl  ftCo_ZephletFall_Phys
        .globl  ftCo_800C4C60
        .text
        .set    BASE, 0x800C4724
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"

        # the state change to \state (gobj in r3)
        .macro  ride_state state
        li      %r4, \state
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, C_ZERO(%r2)
        lfs     %f2, C_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        .endm

        .macro  ride_callbacks fp
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x4858
        stw     %r0, 0x21DC(\fp)
        lis     %r0, 0x800C
        ori     %r0, %r0, 0x48AC
        stw     %r0, 0x21E4(\fp)
        .endm

        # sets bit \mask of the byte at \offset(\fp)
        .macro  set_bit fp, offset, mask
        lbz     %r0, \offset(\fp)
        ori     %r0, %r0, \mask
        stb     %r0, \offset(\fp)
        .endm

        .macro  drop_star
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftColl_8007B6EC
        lfs     %f0, 0x2358(%r31)
        stfs    %f0, 0x2C(%r31)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        stfs    %f0, 0x10(%r1)
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0x10
        lfs     %f1, C_ONE(%r2)
        bl      Item_8026ABD8
        lwz     %r31, 36(%r1)
        leave   40
        .endm

        .macro  camera
        enter   8
        bl      ftCamera_800762F4
        leave   8
        .endm

start:
ftCo_800C4724:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lfs     %f2, 0x274(%r30)
        lfs     %f1, 0x2C8(%r30)
        lwz     %r3, 0x1974(%r30)
        bl      it_80294430
        lfs     %f0, 0x2C(%r30)
        stfs    %f0, 0x2358(%r30)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x2C(%r30)
        li      %r0, 120
        stw     %r0, 0x235C(%r30)
        lwz     %r3, 0xB0(%r30)
        lwz     %r4, 0xB4(%r30)
        lwz     %r5, 0xB8(%r30)
        stw     %r3, 0x2340(%r30)
        stw     %r4, 0x2344(%r30)
        stw     %r5, 0x2348(%r30)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x2354(%r30)
        stfs    %f0, 0x2350(%r30)
        stfs    %f0, 0x234C(%r30)
        mr      %r3, %r30
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        ride_state 305
        mr      %r3, %r31
        bl      ftColl_8007B6A0
        ride_callbacks %r30
        set_bit %r30, 0x2219, 0x20
        set_bit %r30, 0x2222, 0x01
        set_bit %r30, 0x221E, 0x20
        mr      %r3, %r31
        bl      ftCommon_8007E2FC
        lwz     %r3, 0x1974(%r30)
        bl      it_80294364
        mr      %r4, %r3
        mr      %r3, %r29
        li      %r5, 0
        li      %r6, 0
        bl      TUL_JObjAddAnim
        mr      %r3, %r29
        lfs     %f1, C_ZERO(%r2)
        bl      ftAnim_80070734
        mr      %r3, %r29
        bl      TUL_JObjAnim
        lwz     %r29, 28(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x800C4858
ftCo_800C4858:
        drop_star
        pad_to  0x800C48AC
        drop_star

        pad_to  0x800C4900
ftCo_ZephletJump_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x235C(%r4)
        subi    %r0, %r3, 1
        stw     %r0, 0x235C(%r4)
        bl      Stage_GetBlastZoneTopOffset
        lwz     %r4, 0x2C(%r31)
        lfs     %f0, 0xB4(%r4)
        fcmpu   %cr0, %f1, %f0
        blt     1f
        lwz     %r0, 0x235C(%r4)
        cmpwi   %r0, 0
        bne     9f
1:      mr      %r3, %r31
        bl      ftCo_800C4A38
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800C4964
        blr
ftCo_ZephletJump_Phys:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        cmplwi  %r31, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C58
        li      %r4, 979
        addi    %r5, %r3, 8
        bl      __assert
        # (the assert on the local's address cannot fire)
1:      lwz     %r3, 0x38(%r31)
        lwz     %r4, 0x3C(%r31)
        lwz     %r5, 0x40(%r31)
        stw     %r3, 0x14(%r1)
        stw     %r4, 0x18(%r1)
        stw     %r5, 0x1C(%r1)
        lfs     %f0, 0x14(%r1)
        lfs     %f1, 0x234C(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x80(%r30)
        lfs     %f0, 0x18(%r1)
        lfs     %f1, 0x2350(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x84(%r30)
        lfs     %f0, 0x1C(%r1)
        lfs     %f1, 0x2354(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x88(%r30)
        stw     %r3, 0x234C(%r30)
        stw     %r4, 0x2350(%r30)
        stw     %r5, 0x2354(%r30)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x800C4A14
        blr
        camera

        pad_to  0x800C4A38
ftCo_800C4A38:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x1974(%r30)
        addi    %r4, %r30, 0x2360
        bl      it_802944AC
        mr      %r3, %r31
        ride_state 306
        set_bit %r30, 0x2222, 0x01
        ride_callbacks %r30
        set_bit %r30, 0x221E, 0x20
        mr      %r3, %r31
        bl      ftCommon_8007E2FC
        lfs     %f0, 0x2340(%r30)
        stfs    %f0, 0xB0(%r30)
        bl      Stage_GetBlastZoneTopOffset
        stfs    %f1, 0xB4(%r30)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0xB8(%r30)
        lfd     %f0, C_PI(%r2)
        lfd     %f1, C_TWO(%r2)
        fdiv    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0x14(%r1)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x20(%r1)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        lwz     %r29, 0x28(%r31)
        cmplwi  %r29, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C58
        li      %r4, 618
        addi    %r5, %r3, 8
        bl      __assert
1:      lwz     %r3, 0x14(%r1)
        lwz     %r4, 0x18(%r1)
        lwz     %r5, 0x1C(%r1)
        lwz     %r6, 0x20(%r1)
        stw     %r3, 0x1C(%r29)
        stw     %r4, 0x20(%r29)
        stw     %r5, 0x24(%r29)
        stw     %r6, 0x28(%r29)
        lwz     %r0, 0x14(%r29)
        cmplwi  %r29, 0
        beq     2f
        rlwinm. %r3, %r0, 0, 6, 6
        bne     2f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     3f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 25, 25
        bne     2f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
2:      lwz     %r3, 0x1974(%r30)
        bl      it_802946B0
        addi    %r3, %r30, 0x6F0
        addi    %r4, %r30, 0xB0
        bl      mpColl_80043680
        lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x800C4BA4
        blr
        blr
ftCo_ZephletFall_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, CD(%r13)
        lfs     %f1, 0x694(%r4)
        lfs     %f2, 0x698(%r4)
        mr      %r3, %r31
        bl      ftCommon_Fall
        lwz     %r4, CD(%r13)
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x69C(%r4)
        fmuls   %f2, %f1, %f0
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        lfs     %f3, 0x6A0(%r4)
        bgt     1f
        fneg    %f3, %f3
1:      fadds   %f2, %f2, %f3
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x6A4(%r4)
        fmuls   %f3, %f1, %f0
        lfs     %f4, 0x6A8(%r4)
        lfs     %f1, 0x80(%r31)
        mr      %r3, %r31
        bl      ftCommon_CalcSelfAccel_AccelToVelClampedFrom
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800C4C30
ftCo_ZephletFall_Coll:
        enter   8
        lwz     %r4, 0x2C(%r3)
        addi    %r4, %r4, 0x2360
        lis     %r5, 0x800C
        ori     %r5, %r5, 0x4C60
        bl      ft_80083E64
        leave   8

        pad_to  0x800C4C60
ftCo_800C4C60:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, 0x2358(%r30)
        stfs    %f0, 0x2C(%r30)
        ride_state 26
        mr      %r3, %r31
        bl      ftColl_8007B6EC
        li      %r0, 0
        stw     %r0, 0x2344(%r30)
        stw     %r0, 0x2340(%r30)
        lfs     %f0, C_ONE(%r2)
        stfs    %f0, 0x2348(%r30)
        lfs     %f0, 0x154(%r30)
        lfs     %f1, 0x2348(%r30)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x80(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r30)
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x84(%r30)
        lfs     %f1, 0x438(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r30)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x88(%r30)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        lfs     %f1, 0x78(%r3)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x14C(%r30)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2348(%r30)
        fmuls   %f2, %f1, %f0
        lfs     %f0, 0x150(%r30)
        lfs     %f1, 0x2348(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r30)
        lfs     %f0, 0x80(%r30)
        fadds   %f2, %f0, %f2
        lfs     %f0, 0x158(%r30)
        lfs     %f1, 0x2348(%r30)
        fmuls   %f0, %f0, %f1
        fabs    %f1, %f2
        fcmpu   %cr0, %f0, %f1
        bge     2f
        lfs     %f1, C_ZERO(%r2)
        fcmpu   %cr0, %f2, %f1
        blt     1f
        fmr     %f2, %f0
        b       2f
1:      fneg    %f2, %f0
2:      stfs    %f2, 0x80(%r30)
        lwz     %r3, 0x1974(%r30)
        addi    %r4, %r30, 0xB0
        bl      it_802947CC
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        lfs     %f1, 0x7A0(%r30)
        stfs    %f1, 0x20(%r1)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0x1C(%r1)
        lfs     %f1, 0xB0(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r1)
        lfs     %f0, 0x20(%r1)
        lfs     %f1, 0xB4(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x24(%r1)
        lfs     %f1, 0xB8(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x24(%r1)
        lfs     %f1, 0x844(%r30)
        fneg    %f1, %f1
        lfs     %f2, 0x848(%r30)
        bl      atan2f
        stfs    %f1, 0x18(%r1)
        mr      %r3, %r31
        addi    %r4, %r30, 0x60C
        li      %r5, 5
        li      %r6, 1030
        li      %r7, 0
        addi    %r8, %r1, 0x1C
        addi    %r9, %r1, 0x18
        crclr   6
        bl      efAsync_Spawn
        li      %r3, 4
        addi    %r4, %r1, 0x1C
        bl      Camera_RequestQuake
        mr      %r3, %r30
        li      %r4, 14
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        leave   56

        pad_to  0x800C4E2C
        camera
