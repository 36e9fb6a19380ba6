# The wandering walker's turns, walking rate and speed, floor tests, quarter
# turn and hop, at their guest addresses, written from their steps (the same
# single- and double-precision operations in the same operand order, the
# same guest calls). Constants are read through r2 from words the test
# writes; callees are linked by address. Each keeps the GObj in r30, the
# item in r31 and the root joint in r29.

        .set    ZERO, 0x600             # 0.0, single
        .set    ONE, 0x604              # 1.0, single
        .set    HALF, 0x608             # 0.5, single
        .set    PI_S, 0x60C             # pi, single
        .set    FOUR, 0x610             # 4.0, single
        .set    SIXTY, 0x614            # 60.0, single
        .set    PI_D, 0x618             # pi, double
        .set    TWO_D, 0x620            # 2.0, double
        .set    BIAS, 0x628             # 2^52 + 2^31, the signed conversion's bias

        .globl  itPlimmo_80281734, itPlimmo_UnkMotion1_Anim, itPlimmo_UnkMotion1_Phys
        .globl  itPlimmo_UnkMotion1_Coll, itPlimmo_80282DE4, itPlimmo_UnkMotion9_Anim
        .globl  itPlimmo_Logic7_DmgReceived, itPlimmo_UnkMotion2_Anim
        .set    BASE, 0x80281734

        # \joint 1: also r29 and f31, for the joint stores
        .macro  prologue size, joint=1
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        .if     \joint
        stw     %r29, \size - 12(%r1)
        stfd    %f31, \size - 24(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  epilogue size, joint=1
        lwz     %r0, \size + 4(%r1)
        .if     \joint
        lfd     %f31, \size - 24(%r1)
        lwz     %r29, \size - 12(%r1)
        .endif
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  save_position
        lwz     %r4, 0x4C(%r31)
        lwz     %r0, 0x50(%r31)
        stw     %r4, 0xDE4(%r31)
        stw     %r0, 0xDE8(%r31)
        lwz     %r0, 0x54(%r31)
        stw     %r0, 0xDEC(%r31)
        .endm

        # f1 to the animation rate and the root joint's animation
        .macro  set_rate
        stfs    %f1, 0x5D0(%r31)
        lwz     %r3, 0x28(%r30)
        bl      lb_8000BA0C
        .endm

        .macro  sideways_flags
        lwz     %r0, 0xDC8(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 23, 24
        stw     %r0, 0xDC8(%r31)
        lbz     %r0, 0xDCB(%r31)
        li      %r3, 1
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0xDCB(%r31)
        .endm

        # f31 into the root joint's rotation at \field, checked first, the
        # matrix marked by the inline rule
        .macro  joint_store field, line
        lwz     %r29, 0x28(%r30)
        cmplwi  %r29, 0
        bne     100f
        lis     %r3, 0x804D5200@ha
        addi    %r3, %r3, 0x804D5200@l
        li      %r4, \line
        lis     %r5, 0x804D5208@ha
        addi    %r5, %r5, 0x804D5208@l
        bl      __assert
100:    lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     101f
        lis     %r3, 0x804D5200@ha
        addi    %r3, %r3, 0x804D5200@l
        li      %r4, \line + 1
        lis     %r5, 0x803F5690@ha
        addi    %r5, %r5, 0x803F5690@l
        bl      __assert
101:    stfs    %f31, \field(%r29)
        cmplwi  %r29, 0
        beq     103f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     103f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     102f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     103f
102:    mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
103:
        .endm

        # f31 = y(f1) = frsp(fmadd(pi / 2, facing, fmuls(facing, f1)))
        .macro  facing_yaw
        lfs     %f2, 0x2C(%r31)
        fmuls   %f3, %f2, %f1
        lfd     %f0, PI_D(%r2)
        lfd     %f4, TWO_D(%r2)
        fdiv    %f0, %f0, %f4
        fmadd   %f0, %f0, %f2, %f3
        frsp    %f31, %f0
        .endm

        # f1 = the s32 in r0 with the conversion's bias, through the stack
        # words at \slot; the caller takes the bias off
        .macro  biased_int slot
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     %f1, \slot(%r1)
        lfd     %f0, BIAS(%r2)
        .endm

        .macro  zero_rotation
        lfs     %f31, ZERO(%r2)
        joint_store 0x1C, 639
        lfs     %f31, ZERO(%r2)
        joint_store 0x20, 660
        lfs     %f31, ZERO(%r2)
        joint_store 0x24, 681
        .endm

        .macro  face_sideways
        zero_rotation
        lfs     %f1, ZERO(%r2)
        facing_yaw
        joint_store 0x20, 660
        .endm

# after a slide: turn back or walk on
itPlimmo_80281734:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2C(%r4)
        lfs     %f2, 0xDF8(%r4)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        lfs     %f0, ZERO(%r2)
        bne     1f
        fcmpo   %cr0, %f2, %f0
        bge     2f
        bl      itPlimmo_80281C6C
        b       9f
2:      bl      itPlimmo_802817A0
        b       9f
1:      fcmpo   %cr0, %f2, %f0
        ble     3f
        bl      itPlimmo_80281C6C
        b       9f
3:      bl      itPlimmo_802817A0
9:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x80281AB4 - BASE
itPlimmo_UnkMotion1_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        save_position
        lfs     %f1, 0x4CC(%r31)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f0, HALF(%r2)
        lfs     %f2, ONE(%r2)
        fmadds  %f1, %f0, %f1, %f2
        stfs    %f1, 0x5D0(%r31)
        lwz     %r3, 4(%r31)
        lwz     %r3, 0x28(%r3)
        bl      lb_8000BA0C
        lwz     %r3, 4(%r31)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 4(%r31)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
1:      li      %r3, 0
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x80281B44 - BASE
itPlimmo_UnkMotion1_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f1, 8(%r5)
        lfs     %f0, 0x5D0(%r4)
        fmuls   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r4)
        blr

        .org    0x80281B7C - BASE
itPlimmo_UnkMotion1_Coll:
        prologue 32, 0
        lis     %r4, itPlimmo_80281C6C@ha
        addi    %r4, %r4, itPlimmo_80281C6C@l
        bl      it_8026D8A4
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        bl      itPlimmo_80282074
        b       9f
1:      mr      %r3, %r30
        bl      it_80276308
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        bl      itPlimmo_80281C6C
        b       9f
2:      lfs     %f1, 0x4CC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f1, %f1
3:      lfs     %f2, PI_S(%r2)
        lfs     %f3, FOUR(%r2)
        fdivs   %f0, %f2, %f3
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r0, 1
        beq     4f
        li      %r0, 0
4:      stw     %r0, 0xD5C(%r31)
        lbz     %r3, 0xDCB(%r31)
        rlwimi  %r3, %r0, 0, 31, 31
        stb     %r3, 0xDCB(%r31)
        lwz     %r0, 0xD5C(%r31)
        cmpwi   %r0, 1
        bne     5f
        mr      %r3, %r30
        bl      itPlimmo_Logic7_EnteredAir
        b       9f
5:      mr      %r3, %r30
        bl      it_80276CB8
9:      li      %r3, 0
        epilogue 32, 0

        .org    0x80281D00 - BASE
# turning back: when the animation has ended, walk with the facing flipped
itPlimmo_UnkMotion2_Anim:
        prologue 48
        save_position
        mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfs     %f1, ZERO(%r2)
        facing_yaw
        joint_store 0x20, 660
1:      li      %r3, 0
        epilogue 48

        .org    0x80282DE4 - BASE
itPlimmo_80282DE4:
        prologue 64
        li      %r0, 1
        stw     %r0, 0xDD8(%r31)
        lfd     %f0, PI_D(%r2)
        lfd     %f1, TWO_D(%r2)
        fdiv    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0xDDC(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r31)
        sideways_flags
        li      %r0, 0
        stw     %r0, 0x518(%r31)
        mr      %r3, %r30
        li      %r4, 9
        li      %r5, 3
        bl      Item_80268E5C
        lfs     %f1, ONE(%r2)
        set_rate
        zero_rotation
        lfs     %f1, 0xDDC(%r31)
        fneg    %f1, %f1
        facing_yaw
        joint_store 0x20, 660
        epilogue 64

        .org    0x802830F4 - BASE
itPlimmo_UnkMotion9_Anim:
        prologue 64
        save_position
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0xC(%r4)
        biased_int 0x20
        fsub    %f1, %f1, %f0
        lfd     %f0, PI_D(%r2)
        fdiv    %f0, %f0, %f1
        lfs     %f1, 0xDDC(%r31)
        fsub    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0xDDC(%r31)
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 1
        bne     5f
        lfs     %f1, 0xDDC(%r31)
        fneg    %f1, %f1
        facing_yaw
        joint_store 0x20, 660
        lfs     %f1, 0xDDC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     5f
        li      %r0, 2
        stw     %r0, 0xDD8(%r31)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f1, 0x2C(%r31)
        lfs     %f0, 8(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
5:      mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     6f
        mr      %r3, %r30
        li      %r4, 9
        li      %r5, 2
        bl      Item_80268E5C
6:      li      %r3, 0
        epilogue 64

        .org    0x80283588 - BASE
itPlimmo_Logic7_DmgReceived:
        prologue 72
        mr      %r3, %r30
        li      %r4, 11
        li      %r5, 3
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_802762BC
        lfs     %f1, ONE(%r2)
        set_rate
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0x10(%r4)
        biased_int 0x20
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lwz     %r0, 0x14(%r4)
        srawi   %r3, %r0, 31
        xor     %r0, %r3, %r0
        subf    %r0, %r3, %r0
        biased_int 0x18
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r31)
        sideways_flags
        li      %r0, 20
        stw     %r0, 0xDF0(%r31)
        face_sideways
        li      %r0, 0
        stw     %r0, 0x518(%r31)
        lfs     %f1, 0xD44(%r31)
        lfs     %f0, SIXTY(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        mr      %r3, %r30
        bl      it_80273130
        epilogue 72
