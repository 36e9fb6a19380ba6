# The barrel cannon's roll-and-spin step and the physics and collision
# callbacks of its rest, fall, flight, slow roll and roll at their guest
# addresses, written from their steps: the same single operations in the
# same operand order, the same guest calls in the same order, the joint
# header's rotation setter inline (asserts, store, marking). The built-in
# constants are read through r2 from words the test writes; callees are
# linked by address.

        .set    ZERO, 0x740
        .set    ONE, 0x744
        .set    MINUS_ONE, 0x748
        .set    TENTH, 0x74C
        .set    SIX_DEG, 0x750
        .set    SEVEN_DEG, 0x754

        .set    FILE, 0x804D52F0
        .set    NULLX, 0x804D52F8
        .set    QUAT, 0x803F6460

        .set    BASE, 0x802962E0

        .globl  it_802962E0, itTarucann_UnkMotion0_Coll, itTarucann_UnkMotion1_Coll, itTarucann_UnkMotion6_Phys
        .globl  itTarucann_UnkMotion6_Coll, itTarucann_UnkMotion8_Phys, itTarucann_UnkMotion8_Coll
        .globl  itTarucann_UnkMotion7_Phys

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, (\size-4)(%r1)
        stw     %r30, (\size-8)(%r1)
        stw     %r29, (\size-12)(%r1)
        .endm

        .macro  epilogue size
        lwz     %r0, (\size+4)(%r1)
        lwz     %r31, (\size-4)(%r1)
        lwz     %r30, (\size-8)(%r1)
        lwz     %r29, (\size-12)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  joint_assert line, expr
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
        .endm

        # The rotation about Z of joint r29 set to \f (the joint header's setter).
        .macro  set_rot_z f
        cmplwi  %r29, 0
        bne     81f
        joint_assert 681, NULLX
81:     lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     82f
        joint_assert 682, QUAT
82:     stfs    \f, 0x24(%r29)
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     84f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     83f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     84f
83:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
84:
        .endm

        # The model rotation: upright, then the aim (gobj r30, item r31).
        .macro  model_rotation
        lwz     %r29, 0x28(%r30)
        lfs     %f1, ZERO(%r2)
        set_rot_z %f1
        lfs     %f1, 0xDE0(%r31)
        set_rot_z %f1
        .endm

        .macro  arm_catch
        mr      %r3, %r31
        li      %r4, 1
        lis     %r5, 0x80295ED4@ha
        addi    %r5, %r5, 0x80295ED4@l
        lis     %r6, 0x800C9078@ha
        addi    %r6, %r6, 0x800C9078@l
        bl      it_80274F28
        .endm

        .macro  landing_sound
        mr      %r3, %r31
        li      %r4, 260
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        .endm

        # vy = fmuls(vy, -bounce factor)
        .macro  bounce
        mr      %r3, %r31
        bl      it_802762BC
        lwz     %r3, 0xCC(%r31)
        lfs     %f0, 0x58(%r3)
        fneg    %f0, %f0
        lfs     %f1, 0x44(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
        .endm

it_802962E0:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lwz     %r0, 0xC0(%r4)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f0, 0x2C(%r4)
        fneg    %f0, %f0
        lfs     %f1, SIX_DEG(%r2)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0xDFC(%r4)
        lfs     %f2, 0xDE0(%r4)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xDE0(%r4)
        b       8f
1:      lfs     %f3, 0xDE4(%r4)
        lfs     %f0, 0xDE8(%r4)
        fabs    %f0, %f0
        lfs     %f1, TENTH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        fabs    %f0, %f3
        lfs     %f1, 0x18(%r5)
        fcmpo   %cr0, %f0, %f1
        bge     4f
        lfs     %f0, 0xDE8(%r4)
        lfs     %f1, 0x10(%r5)
        fmadds  %f0, %f0, %f1, %f3
        stfs    %f0, 0xDE4(%r4)
        b       4f
2:      lfs     %f1, 0x14(%r5)
        fabs    %f0, %f3
        fcmpo   %cr0, %f1, %f0
        ble     3f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xDE4(%r4)
        b       4f
3:      lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f3, %f0
        ble     31f
        fneg    %f1, %f1
        fadds   %f0, %f3, %f1
        stfs    %f0, 0xDE4(%r4)
        b       4f
31:     fadds   %f0, %f3, %f1
        stfs    %f0, 0xDE4(%r4)
4:      lfs     %f3, 0xDE4(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f3, %f0
        ble     41f
        lfs     %f1, 0x2C(%r4)
        lfs     %f2, MINUS_ONE(%r2)
        fcmpu   %cr0, %f1, %f2
        bne     5f
        fneg    %f1, %f1
        stfs    %f1, 0x2C(%r4)
        b       5f
41:     fcmpo   %cr0, %f3, %f0
        bge     5f
        lfs     %f1, 0x2C(%r4)
        lfs     %f2, ONE(%r2)
        fcmpu   %cr0, %f1, %f2
        bne     5f
        fneg    %f1, %f1
        stfs    %f1, 0x2C(%r4)
5:      lfs     %f3, 0xDE4(%r4)
        fabs    %f0, %f3
        lfs     %f1, 0xC(%r5)
        fcmpo   %cr0, %f0, %f1
        ble     6f
        lfs     %f2, 0x2C(%r4)
        fmuls   %f0, %f1, %f2
        stfs    %f0, 0xDE4(%r4)
6:      lfs     %f0, 0xDE4(%r4)
        lfs     %f1, 0xDEC(%r4)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0xDFC(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r4)
        lfs     %f0, 0xDE4(%r4)
        fabs    %f0, %f0
        lfs     %f1, SEVEN_DEG(%r2)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2C(%r4)
        fneg    %f1, %f1
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0xDFC(%r4)
        lfs     %f2, 0xDE0(%r4)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0xDE0(%r4)
8:      lfs     %f0, 0x50(%r5)
        lfs     %f1, 0x2C(%r4)
        fneg    %f1, %f1
        lfs     %f2, 0xDE0(%r4)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0xDE0(%r4)
        blr

        .org    0x802964FC - BASE
itTarucann_UnkMotion0_Coll:
        prologue 64
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r4, 0x803B8634@ha
        addi    %r4, %r4, 0x803B8634@l
        lwz     %r0, 0(%r4)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x1C(%r1)
        bl      it_8026D564
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        bl      it_80296694
        b       9f
1:      lwz     %r0, 0x4AC(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     9f
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r31, 0xDE8
        bl      it_80276408
        addi    %r3, %r31, 0xDE8
        addi    %r4, %r1, 0x14
        bl      lbVector_AngleXY
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0(%r3)
        fcmpo   %cr0, %f1, %f0
        bgt     2f
        mr      %r3, %r30
        bl      it_8027649C
        lwz     %r29, 0x28(%r30)
        set_rot_z %f1
        b       9f
2:      lfs     %f0, 0xDE8(%r31)
        lfs     %f1, ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        lfs     %f0, ONE(%r2)
        b       4f
3:      lfs     %f0, MINUS_ONE(%r2)
4:      stfs    %f0, 0x2C(%r31)
        lfs     %f0, TENTH(%r2)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDE4(%r31)
        mr      %r3, %r30
        bl      it_80296E88
9:      li      %r3, 0
        epilogue 64

        .org    0x80296754 - BASE
itTarucann_UnkMotion1_Coll:
        prologue 40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r31
        bl      it_802762B0
        lfs     %f1, 0x44(%r31)
        fabs    %f1, %f1
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x20(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        bl      it_8026B390
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        b       2f
1:      bounce
2:      landing_sound
9:      li      %r3, 0
        epilogue 40

        .org    0x80296AC4 - BASE
itTarucann_UnkMotion6_Phys:
        prologue 56
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        mr      %r3, %r30
        bl      it_802962E0
        model_rotation
        epilogue 56

        .org    0x80296C48 - BASE
itTarucann_UnkMotion6_Coll:
        prologue 72
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026DA08
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r31
        bl      it_802762B0
        lfs     %f1, 0x44(%r31)
        fabs    %f1, %f1
        lwz     %r3, 0xCC(%r31)
        lfs     %f0, 0x5C(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, 0x40(%r31)
        fabs    %f0, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xDE4(%r31)
        mr      %r3, %r30
        bl      it_80296EA8
        b       2f
1:      bounce
2:      landing_sound
        b       6f
5:      lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0xFFF
        beq     6f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfs     %f0, 0x40(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0x1C(%r3)
        fmuls   %f0, %f0, %f1
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r31)
6:      model_rotation
        li      %r3, 0
        epilogue 72

        .org    0x80296FE8 - BASE
itTarucann_UnkMotion8_Phys:
        prologue 48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_802962E0
        model_rotation
        epilogue 48

        .org    0x80297154 - BASE
itTarucann_UnkMotion8_Coll:
        prologue 64
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r4, 0x802969D8@ha
        addi    %r4, %r4, 0x802969D8@l
        bl      it_8026D62C
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        beq     6f
        lwz     %r0, 0x4AC(%r31)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r31, 0x378
        addi    %r5, %r31, 0xDE8
        bl      it_80276408
        b       2f
1:      lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xDE8(%r31)
2:      lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0xFFF
        beq     6f
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfs     %f0, 0xDE4(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0x1C(%r3)
        fmuls   %f0, %f0, %f1
        fneg    %f0, %f0
        stfs    %f0, 0xDE4(%r31)
        lfs     %f0, 0xDE4(%r31)
        lfs     %f1, 0xDEC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
6:      model_rotation
        li      %r3, 0
        epilogue 64

        .org    0x802973BC - BASE
itTarucann_UnkMotion7_Phys:
        prologue 80
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_802962E0
        model_rotation
        lfs     %f0, 0xDE4(%r31)
        fabs    %f0, %f0
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 8(%r3)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f0, 0xDE4(%r31)
        stfs    %f0, 0x40(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x44(%r31)
        lwz     %r0, 0xDF4(%r31)
        li      %r4, 5
        cmplwi  %r0, 0
        beq     2f
        li      %r4, 8
2:      mr      %r3, %r30
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r30
        bl      it_8026B3A8
        lwz     %r0, 0xDF4(%r31)
        cmplwi  %r0, 0
        bne     1f
        arm_catch
1:      lfs     %f1, 0xDE4(%r31)
        fabs    %f1, %f1
        epilogue 80
