# The blaster laser's unit written from its steps at its guest addresses,
# for its lockstep test; its callees are host stand-ins.
        .set    BASE, 0x8029C4D4
        .set    FILE, 0x804D5360
        .set    JEXPR, 0x804D5368
        .set    FEXPR, 0x803F67F0
        .set    DIVISOR, 72
        .set    MAXLEN, 0x4
        .include "item_beam_guest.inc"

        .text
        .globl  it_8029C4D4, it_8029C504, it_8029C6A4, it_8029C6CC, itQuentilaser_UnkMotion1_Anim
        .globl  itQuentilaser_UnkMotion1_Phys, itQuentilaser_UnkMotion1_Coll, itQuentiLaser_Logic94_Clanked
        .globl  itQuentiLaser_Logic94_Reflected, itQuentiLaser_Logic94_Absorbed
        .globl  itQuentiLaser_Logic94_ShieldBounced, itQuentiLaser_Logic94_HitShield, itQuentiLaser_Logic94_EvtUnk

it_8029C4D4:
        small_frame
        lwz     %r5, 0x2C(%r3)
        addi    %r4, %r5, 0xDE0
        addi    %r5, %r5, 0x4C
        li      %r6, 0
        bl      it_8026E9A4
        small_return

        # r31 the owner, r30 the start point, r29 the state, r28 the kind;
        # f31 the speed; the angle at r1+8, the descriptor at r1+0x24.
        at      0x8029C504
it_8029C504:
        prologue 0x90, 5
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        fmr     %f31, %f2
        stfs    %f1, 8(%r1)
        wrap    %r1, 8
        stw     %r28, 0x24+0x08(%r1)
        lwz     %r3, 0(%r30)
        lwz     %r0, 4(%r30)
        stw     %r3, 0x24+0x20(%r1)
        stw     %r0, 0x24+0x24(%r1)
        lwz     %r0, 8(%r30)
        stw     %r0, 0x24+0x28(%r1)
        konst   %f0, K0
        stfs    %f0, 0x24+0x28(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x24+0x14
        bl      it_8026BB68
        lfs     %f1, 8(%r1)
        konst   %f2, KPI
        konst   %f0, K2
        fdiv    %f3, %f2, %f0
        fcmpo   %cr0, %f1, %f3
        konst   %f4, K1
        blt     1f
        konst   %f3, K3
        fmul    %f3, %f2, %f3
        fdiv    %f3, %f3, %f0
        fcmpo   %cr0, %f1, %f3
        bgt     1f
        konst   %f4, KM1
1:      frsp    %f4, %f4
        stfs    %f4, 0x24+0x38(%r1)
        li      %r0, 0
        sth     %r0, 0x24+0x3C(%r1)
        konst   %f0, K0
        stfs    %f0, 0x24+0x34(%r1)
        stfs    %f0, 0x24+0x30(%r1)
        stfs    %f0, 0x24+0x2C(%r1)
        stw     %r31, 0x24+0x00(%r1)
        lwz     %r0, 0x24+0x00(%r1)
        stw     %r0, 0x24+0x04(%r1)
        lbz     %r0, 0x24+0x44(%r1)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x24+0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x24+0x40(%r1)
        addi    %r3, %r1, 0x24
        bl      Item_80268B18
        cmplwi  %r3, 0
        beq     2f
        mr      %r27, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r28, 4(%r3)
        mr      %r3, %r27
        mr      %r4, %r29
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f1, 0(%r28)
        mr      %r3, %r27
        bl      it_80275158
        konst   %f0, K0
        stfs    %f0, 0xDD4(%r30)
        lfs     %f0, 8(%r1)
        stfs    %f0, 0xDD8(%r30)
        stfs    %f31, 0xDDC(%r30)
        lwz     %r3, 0x24+0x14(%r1)
        lwz     %r0, 0x24+0x18(%r1)
        stw     %r3, 0xDE0(%r30)
        stw     %r0, 0xDE4(%r30)
        lwz     %r0, 0x24+0x1C(%r1)
        stw     %r0, 0xDE8(%r30)
        mr      %r3, %r27
        mr      %r4, %r31
        bl      db_80225DD8
2:      epilogue 0x90, 5

        at      0x8029C6A4
it_8029C6A4:
        small_frame
        mr      %r6, %r5
        li      %r5, 0
        bl      it_8029C504
        small_return

        at      0x8029C6CC
it_8029C6CC:
        small_frame
        mr      %r6, %r5
        li      %r5, 1
        bl      it_8029C504
        small_return

        at      0x8029C6F4
itQuentilaser_UnkMotion1_Anim:
        flight_anim

        at      0x8029C9CC
itQuentilaser_UnkMotion1_Phys:
        flight_phys

        # The stage test of the frame's path; on a hit one frame of life
        # is left and the position from before the test comes back. Its
        # saved registers sit above that copy, at the top of the frame.
        at      0x8029C9EC
itQuentilaser_UnkMotion1_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stmw    %r30, 0x28(%r1)
        item_of_gobj 0
        lwz     %r3, 0x4C(%r30)
        lwz     %r0, 0x50(%r30)
        stw     %r3, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 0x20(%r1)
        mr      %r3, %r31
        addi    %r4, %r30, 0xDE0
        addi    %r5, %r30, 0x4C
        li      %r6, 0
        bl      it_8026E9A4
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        konst   %f1, K1
        bl      it_80275158
        lwz     %r3, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        stw     %r3, 0x4C(%r30)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x54(%r30)
1:      li      %r3, 0
        lwz     %r0, 0x34(%r1)
        lmw     %r30, 0x28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        at      0x8029CA78
itQuentiLaser_Logic94_Clanked:
        answer_one

        # The facing of the reflecting fighter, the joint turned to it, then
        # the common end.
        at      0x8029CA80
itQuentiLaser_Logic94_Reflected:
        prologue 0x28
        item_of_gobj
        lfs     %f1, 0x2C(%r30)
        lfs     %f0, 0xC68(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     20f
        stfs    %f0, 0x2C(%r30)
        quarter_turn_by_facing
        set_component 0x20, %f1, 660, 661
20:     reflect_end
        epilogue 0x28

        at      0x8029CC4C
itQuentiLaser_Logic94_Absorbed:
        answer_one

        at      0x8029CC54
itQuentiLaser_Logic94_ShieldBounced:
        shield_bounced

        at      0x8029CCF0
itQuentiLaser_Logic94_HitShield:
        answer_one

        at      0x8029CCF8
itQuentiLaser_Logic94_EvtUnk:
        evt_unk

        at      0x8029CD18
        wrap_routine
