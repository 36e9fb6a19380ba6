# The light-gun ray's unit written from its steps at its guest addresses,
# for its lockstep test; its callees (the laser's stage test among them)
# are host stand-ins or ports.
        .set    BASE, 0x80298168
        .set    FILE, 0x804D5300
        .set    JEXPR, 0x804D5308
        .set    FEXPR, 0x803F6508
        .set    DIVISOR, 76
        .set    MAXLEN, 0x8
        .include "item_beam_guest.inc"

        .text
        .globl  it_80298168, it_802982AC, itLgunray_UnkMotion0_Anim, itLgunray_UnkMotion0_Phys
        .globl  itLgunray_UnkMotion0_Coll, itLGunRay_Logic35_DmgDealt, itLGunRay_Logic35_Clanked
        .globl  itLGunRay_Logic35_HitShield, itLGunRay_Logic35_Absorbed, itLGunRay_Logic35_Reflected
        .globl  itLGunRay_Logic35_ShieldBounced, itLGunRay_Logic35_EvtUnk

        # r31 the owner, r30 the start point, then the item; f31 the facing;
        # the descriptor at r1+0x18.
it_80298168:
        prologue 0x80, 5
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f31, %f1
        li      %r0, 35
        stw     %r0, 0x18+0x08(%r1)
        lwz     %r3, 0(%r30)
        lwz     %r0, 4(%r30)
        stw     %r3, 0x18+0x20(%r1)
        stw     %r0, 0x18+0x24(%r1)
        lwz     %r0, 8(%r30)
        stw     %r0, 0x18+0x28(%r1)
        konst   %f0, K0
        stfs    %f0, 0x18+0x28(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x18+0x14
        bl      it_8026BB68
        stfs    %f31, 0x18+0x38(%r1)
        li      %r0, 0
        sth     %r0, 0x18+0x3C(%r1)
        konst   %f0, K0
        stfs    %f0, 0x18+0x34(%r1)
        stfs    %f0, 0x18+0x30(%r1)
        stfs    %f0, 0x18+0x2C(%r1)
        stw     %r31, 0x18+0x00(%r1)
        lwz     %r0, 0x18+0x00(%r1)
        stw     %r0, 0x18+0x04(%r1)
        lbz     %r0, 0x18+0x44(%r1)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x18+0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x18+0x40(%r1)
        addi    %r3, %r1, 0x18
        bl      Item_80268B18
        cmplwi  %r3, 0
        beq     2f
        mr      %r27, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r5, 0xC4(%r30)
        lwz     %r28, 4(%r5)
        mr      %r4, %r31
        bl      it_802982AC
        konst   %f0, K0
        stfs    %f0, 0xDD4(%r30)
        lfs     %f1, 0x2C(%r30)
        konst   %f2, K1
        fcmpu   %cr0, %f1, %f2
        beq     1f
        konst   %f0, KPI
        frsp    %f0, %f0
1:      stfs    %f0, 0xDD8(%r30)
        lfs     %f0, 0(%r28)
        stfs    %f0, 0xDDC(%r30)
        lwz     %r3, 0x18+0x14(%r1)
        lwz     %r0, 0x18+0x18(%r1)
        stw     %r3, 0xDE0(%r30)
        stw     %r0, 0xDE4(%r30)
        lwz     %r0, 0x18+0x1C(%r1)
        stw     %r0, 0xDE8(%r30)
        lfs     %f0, 0(%r28)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        mr      %r3, %r27
        mr      %r4, %r31
        bl      db_80225DD8
2:      epilogue 0x80, 5

        at      0x802982AC
it_802982AC:
        prologue 0x20, 1, 0
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xC4(%r4)
        lwz     %r4, 4(%r4)
        lfs     %f1, 4(%r4)
        bl      it_80275158
        mr      %r3, %r31
        bl      it_8026B3A8
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        epilogue 0x20, 1, 0

        at      0x80298300
itLgunray_UnkMotion0_Anim:
        flight_anim

        at      0x802985D8
itLgunray_UnkMotion0_Phys:
        flight_phys

        # The laser's stage test of the frame's path; a hit ends the ray.
        at      0x802985F8
itLgunray_UnkMotion0_Coll:
        small_frame
        lwz     %r4, 0x2C(%r3)
        addi    %r4, %r4, 0x378
        bl      it_8029C4D4
        cmpwi   %r3, 0
        li      %r3, 0
        beq     1f
        li      %r3, 1
1:      small_return

        at      0x80298634
itLGunRay_Logic35_DmgDealt:
        answer_one
itLGunRay_Logic35_Clanked:
        answer_one
itLGunRay_Logic35_HitShield:
        answer_one
itLGunRay_Logic35_Absorbed:
        answer_one

        # Always turned round, the joint with it, and faster by the
        # reflecting fighter's factor; then the common end.
itLGunRay_Logic35_Reflected:
        prologue 0x28
        item_of_gobj
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        quarter_turn_by_facing
        set_component 0x20, %f1, 660, 661
        lfs     %f0, 0xDDC(%r30)
        lfs     %f1, 0xC70(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDDC(%r30)
        reflect_end
        epilogue 0x28

        at      0x80298828
itLGunRay_Logic35_ShieldBounced:
        shield_bounced

        at      0x802988C4
itLGunRay_Logic35_EvtUnk:
        evt_unk

        at      0x802988E4
        wrap_routine
