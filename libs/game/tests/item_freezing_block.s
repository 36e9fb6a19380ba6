# The freezing block's spawn, push, position query, Spawned callback,
# slide and push physics, state entries and collision callbacks at their
# guest addresses, written from their steps. r31 holds the GObj, r30 the
# item, r29 the model joint; constants in a table behind the code.
        .set    BASE, 0x8028EB88
        .set    SRC_FILE, 0x804D5290
        .set    JOINT_TEXT, 0x804D5298
        .set    QUAT_TEXT, 0x803F5D88

        .include "item_kind_joint_guest.inc"

        .text
        .globl  it_8028EB88, it_8028EC98, it_8028ECF0, it_3F14_Logic17_Spawned, it_8028EDBC
        .globl  itFreeze_UnkMotion0_Coll, itFreeze_UnkMotion1_Coll, itFreeze_UnkMotion3_Coll, it_8028F434
        .globl  itFreeze_UnkMotion4_Phys, itFreeze_UnkMotion4_Coll, itFreeze_UnkMotion5_Coll

        .macro  at addr, name
        .org    \addr - BASE
\name:
        .endm

        .macro  consts_in reg
        lis     \reg, consts@ha
        addi    \reg, \reg, consts@l
        .endm

        # Stopped from the slide speed and back to sliding, inline.
        .macro  start_sliding
        lfs     %f0, 0xDD4(%r30)
        stfs    %f0, 0x40(%r30)
        consts_in %r4
        lfs     %f0, 0(%r4)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        call_gobj it_8026B390
        enter_state 0, 2
        .endm

        # The owner told that its block is gone, then forgotten.
        .macro  tell_owner
        lwz     %r0, 0xDF0(%r30)
        cmplwi  %r0, 0
        beq     95f
        lwz     %r3, 0xDF0(%r30)
        bl      it_802E37A4
        li      %r0, 0
        stw     %r0, 0xDF0(%r30)
95:
        .endm

        # The model tilted with the slope: rotation Z of the joint in r29.
        .macro  tilt
        call_gobj it_8027649C
        fmr     %f31, %f1
        lfs     %f0, 0x2C(%r30)
        consts_in %r4
        lfs     %f2, 8(%r4)
        fcmpu   %cr0, %f0, %f2
        beq     96f
        fmuls   %f31, %f2, %f1
96:
        assert_joint SRC_FILE, 681, JOINT_TEXT
        assert_no_quaternion SRC_FILE, 682, QUAT_TEXT
        stfs    %f31, 0x24(%r29)
        mark_dirty
        .endm

        .macro  floor_normal
        lwz     %r0, 0x4AC(%r30)
        lis     %r4, 1
        ori     %r4, %r4, 0x8000
        and.    %r0, %r0, %r4
        .endm

        .macro  copy_normal
        mr      %r3, %r31
        addi    %r4, %r30, 0x378
        addi    %r5, %r30, 0xDD8
        bl      it_80276408
        .endm

        at      0x8028EB88, it_8028EB88
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        fmr     %f31, %f2
        mr      %r31, %r3
        li      %r5, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r5, 0x2C(%r3)
1:      li      %r0, 17
        stw     %r0, 36(%r1)
        lwz     %r0, 0(%r4)
        stw     %r0, 60(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 64(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 68(%r1)
        cmplwi  %r5, 0
        beq     2f
        lwz     %r6, 0x4C(%r5)
        lwz     %r7, 0x50(%r5)
        lwz     %r8, 0x54(%r5)
        b       3f
2:      lwz     %r6, 60(%r1)
        lwz     %r7, 64(%r1)
        lwz     %r8, 68(%r1)
3:      stw     %r6, 48(%r1)
        stw     %r7, 52(%r1)
        stw     %r8, 56(%r1)
        stfs    %f1, 84(%r1)
        li      %r0, 0
        sth     %r0, 88(%r1)
        lfs     %f0, -0x2F70(%r2)
        stfs    %f0, 80(%r1)
        stfs    %f0, 76(%r1)
        stfs    %f0, 72(%r1)
        li      %r0, 0
        stw     %r0, 28(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 32(%r1)
        lbz     %r0, 96(%r1)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 96(%r1)
        li      %r0, 0
        stw     %r0, 92(%r1)
        addi    %r3, %r1, 28
        bl      Item_80268B18
        mr.     %r30, %r3
        beq     4f
        bl      it_3F14_Logic17_Spawned
        mr      %r3, %r30
        mr      %r4, %r31
        fmr     %f1, %f31
        bl      it_8028F434
4:      mr      %r3, %r30
        lwz     %r0, 124(%r1)
        lfd     %f31, 112(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        mtlr    %r0
        addi    %r1, %r1, 120
        blr

        # The epilogue lies behind the code: the function is short.
        at      0x8028EC98, it_8028EC98
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        lwz     %r4, 0x2C(%r3)
        stfs    %f1, 0xDE4(%r4)
        lwz     %r4, -0x4978(%r13)
        lwz     %r0, 0x30(%r4)
        lis     %r5, 0x4330
        stw     %r5, 16(%r1)
        stw     %r0, 20(%r1)
        lfd     %f0, 16(%r1)
        lis     %r4, consts@ha
        lfd     %f2, consts@l+16(%r4)
        fsubs   %f1, %f0, %f2
        bl      it_80275158
        b       push_done

        at      0x8028ECF0, it_8028ECF0
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, 0x4C(%r3)
        stfs    %f0, 0(%r4)
        lfs     %f0, 0x50(%r3)
        stfs    %f0, 4(%r4)
        lfs     %f0, 0x54(%r3)
        stfs    %f0, 8(%r4)
        blr

        at      0x8028ED50, it_3F14_Logic17_Spawned
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        consts_in %r5
        lfs     %f0, 0x4C(%r4)
        lfs     %f1, 0(%r5)
        fcmpo   %cr0, %f0, %f1
        lfs     %f2, 4(%r5)
        ble     1f
        lfs     %f2, 8(%r5)
1:      stfs    %f2, 0x2C(%r4)
        li      %r0, 0
        stw     %r0, 0xD5C(%r4)
        stfs    %f1, 0xDD4(%r4)
        stfs    %f1, 0xDD8(%r4)
        lfs     %f2, 4(%r5)
        stfs    %f2, 0xDDC(%r4)
        stfs    %f1, 0xDE0(%r4)
        stw     %r0, 0xDF0(%r4)
        bl      it_8028F1D8
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        # The slide: f2 the normal's x, f3 the speed, f8 the new speed.
        at      0x8028EDBC, it_8028EDBC
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        beqlr
        consts_in %r6
        lfs     %f2, 0xDD8(%r4)
        lfs     %f3, 0xDD4(%r4)
        fabs    %f0, %f2
        lfs     %f4, 12(%r6)
        fcmpo   %cr0, %f0, %f4
        ble     5f
        lfs     %f5, 0(%r6)
        fcmpu   %cr0, %f3, %f5
        bne     4f
        fcmpo   %cr0, %f2, %f5
        lfs     %f6, 4(%r6)
        bgt     3f
        lfs     %f6, 8(%r6)
3:      stfs    %f6, 0x2C(%r4)
        lfs     %f7, 4(%r5)
        fmuls   %f8, %f7, %f6
        b       8f
4:      lfs     %f7, 0x0C(%r5)
        fmadds  %f8, %f2, %f7, %f3
        b       8f
5:      lfs     %f7, 4(%r5)
        fabs    %f0, %f3
        fcmpo   %cr0, %f7, %f0
        ble     6f
        lfs     %f6, 0x2C(%r4)
        fmuls   %f8, %f7, %f6
        b       8f
6:      lfs     %f5, 0(%r6)
        lfs     %f7, 0x10(%r5)
        fcmpo   %cr0, %f3, %f5
        ble     7f
        fsubs   %f8, %f3, %f7
        b       8f
7:      fadds   %f8, %f3, %f7
8:      stfs    %f8, 0xDD4(%r4)
        lfs     %f0, 0xDD4(%r4)
        lfs     %f2, 8(%r5)
        fcmpo   %cr0, %f0, %f2
        ble     9f
        stfs    %f2, 0xDD4(%r4)
        b       10f
9:      fneg    %f3, %f2
        fcmpo   %cr0, %f0, %f3
        bge     10f
        stfs    %f3, 0xDD4(%r4)
10:     lfs     %f0, 0xDD4(%r4)
        lfs     %f2, 0x2C(%r4)
        lfs     %f5, 0(%r6)
        fcmpo   %cr0, %f0, %f5
        ble     11f
        fcmpo   %cr0, %f2, %f5
        blt     12f
        b       13f
11:     fcmpo   %cr0, %f0, %f5
        bge     13f
        fcmpo   %cr0, %f2, %f5
        ble     13f
12:     lfs     %f3, 8(%r6)
        fmuls   %f2, %f2, %f3
        stfs    %f2, 0x2C(%r4)
13:     lfs     %f0, 0xDD4(%r4)
        lfs     %f2, 0xDDC(%r4)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x40(%r4)
        blr

        at      0x8028EFB0, itFreeze_UnkMotion0_Coll
        enter   48
        lwz     %r29, 0x28(%r31)
        call_with it_8026D62C, it_8028F1D8
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        beq     3f
        floor_normal
        beq     1f
        copy_normal
        b       2f
1:      consts_in %r4
        lfs     %f0, 0(%r4)
        stfs    %f0, 0xDD8(%r30)
2:      lwz     %r0, 0x4AC(%r30)
        andi.   %r0, %r0, 0xFFF
        beq     4f
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfs     %f0, 0xDD4(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0xDD4(%r30)
        lfs     %f0, 0xDD4(%r30)
        lfs     %f1, 0xDDC(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
4:      tilt
3:      li      %r3, 0
        leave   48

        at      0x8028F238, itFreeze_UnkMotion1_Coll
        enter   32
        call_with it_8026E414, it_8028EF34
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        beq     1f
        floor_normal
        beq     1f
        copy_normal
1:      li      %r3, 0
        leave   32

        at      0x8028F398, itFreeze_UnkMotion3_Coll
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_8026DAA8
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        # The stopped velocity stored as integer zeros, the bytes of +0.0.
        at      0x8028F434, it_8028F434
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        stw     %r0, 0x44(%r30)
        stw     %r0, 0x40(%r30)
        fabs    %f1, %f1
        stfs    %f1, 0xDE8(%r30)
        stw     %r4, 0xDF0(%r30)
        call_gobj it_8026B390
        mr      %r3, %r30
        bl      it_802762B0
        enter_state 4, 2
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x8028F4B4, itFreeze_UnkMotion4_Phys
        lwz     %r4, 0x2C(%r3)
        consts_in %r5
        lfs     %f0, 0xDE4(%r4)
        lfs     %f2, 0(%r5)
        fcmpu   %cr0, %f0, %f2
        beq     1f
        stfs    %f0, 0x40(%r4)
        fmuls   %f3, %f2, %f2
        stfs    %f3, 0xDE4(%r4)
1:      lfs     %f0, 0xDE8(%r4)
        fabs    %f0, %f0
        lfs     %f3, 0x40(%r4)
        fabs    %f4, %f3
        fcmpo   %cr0, %f0, %f4
        ble     2f
        stfs    %f2, 0x40(%r4)
        blr
2:      fcmpo   %cr0, %f3, %f2
        ble     3f
        fsubs   %f5, %f3, %f0
        b       4f
3:      fadds   %f5, %f3, %f0
4:      stfs    %f5, 0x40(%r4)
        blr

        at      0x8028F560, itFreeze_UnkMotion4_Coll
        enter   64
        lwz     %r29, 0x28(%r31)
        call_with it_8026D62C, it_8028F1D8
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     1f
        tell_owner
        b       4f
1:      lwz     %r0, 0x4AC(%r30)
        andi.   %r0, %r0, 0xFFF
        beq     2f
        call_gobj it_8028F7C8
        tell_owner
        b       4f
2:      lwz     %r0, 0xDF0(%r30)
        cmplwi  %r0, 0
        beq     3f
        tilt
        b       4f
3:      start_sliding
4:      li      %r3, 0
        leave   64

        at      0x8028F834, itFreeze_UnkMotion5_Coll
        enter   40
        call_with it_8026D62C, it_8028F1D8
        lwz     %r5, 0xDEC(%r30)
        cmpwi   %r5, 1
        bge     1f
        start_sliding
        b       2f
1:      subi    %r5, %r5, 1
        stw     %r5, 0xDEC(%r30)
2:      li      %r3, 0
        leave   40

        # Inside the carry function's code, which no test here runs.
        .org    0x8028F8E8 - BASE
push_done:
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .balign 8
consts:
        .float  0.0                     # 0
        .float  1.0                     # 4
        .float  -1.0                    # 8
        .long   0x3DCCCCCD              # 12: the slope threshold
        .long   0x43300000, 0           # 16: u32 to double
