# The Hestor boomerang's unit written from its steps at its guest addresses,
# for its lockstep test; its callees are host stand-ins.
        .set    BASE, 0x8029FDBC
        .include "item_boomerang_guest.inc"

        .text
        .globl  it_8029FDBC, it_8029FDDC, it_8029FE64, it_802A013C, it_802A0534, it_802A07B4, it_802A0810
        .globl  itHestorBoomerang_Logic18_Destroyed, it_802A0930, it_802A0C34, it_802A0E70
        .globl  itHestorboomerang_UnkMotion0_Anim, it_802A0F84, it_802A0F88, itHestorboomerang_UnkMotion1_Anim
        .globl  itHestorboomerang_UnkMotion1_Phys, itHestorboomerang_UnkMotion1_Coll, it_802A10E4
        .globl  itHestorboomerang_UnkMotion2_Anim, itHestorboomerang_UnkMotion2_Phys, it_802A13EC, it_802A15EC
        .globl  itHestorboomerang_UnkMotion2_Coll, it_802A1948, it_802A19E0, itHestorboomerang_UnkMotion3_Anim
        .globl  itHestorboomerang_UnkMotion3_Phys, it_802A1F08, it_802A1FA8, itHestorBoomerang_Logic18_Absorbed
        .globl  it_802A20E8, it_802A2288, it_802A2320, it_802A23CC

        # Held while the state is 0.
it_8029FDBC:
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x24(%r3)
        cntlzw  %r0, %r0
        srwi    %r3, %r0, 5
        blr

        # The item's model, then each after-image there is.
        at      0x8029FDDC
it_8029FDDC:
        begin   40, 3
        mr      %r29, %r4
        bl      it_8026EECC
        lwz     %r3, 0xF90(%r30)
        cmplwi  %r3, 0
        beq     10f
        mr      %r3, %r29
        bl      TUL_GObj_80390EB8
        mr      %r5, %r3
        lwz     %r3, 0xF90(%r30)
        li      %r4, 0
        li      %r6, 0
        bl      TUL_JObjDispAll
10:     lwz     %r3, 0xF94(%r30)
        cmplwi  %r3, 0
        beq     11f
        mr      %r3, %r29
        bl      TUL_GObj_80390EB8
        mr      %r5, %r3
        lwz     %r3, 0xF94(%r30)
        li      %r4, 0
        li      %r6, 0
        bl      TUL_JObjDispAll
11:     epilogue 40, 3

        # After-image r4 shown and posed at its slot.
        at      0x8029FE64
it_8029FE64:
        begin   80, 9
        slwi    %r4, %r4, 2
        add     %r4, %r4, %r30
        lwz     %r26, 0xF90(%r4)
        lwz     %r25, 0xDDC(%r4)
        cmplwi  %r26, 0
        beq     12f
        mr      %r3, %r26
        bl      it_80272A18
        place_pose
12:     epilogue 80, 9

        # The spawn: r29 the thrower, r28 the part, f31 the facing; the
        # descriptor at r1+0x30.
        at      0x802A013C
it_802A013C:
        prologue 176, 8, 1
        mr      %r29, %r3
        mr      %r28, %r5
        fmr     %f31, %f1
        stw     %r6, 0x30+0x08(%r1)
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 0x30+0x20(%r1)
        stw     %r0, 0x30+0x24(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x30+0x28(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x30+0x14
        bl      it_8026BB68
        frsp    %f0, %f31
        stfs    %f0, 0x30+0x38(%r1)
        li      %r0, 0
        sth     %r0, 0x30+0x3C(%r1)
        konst   %f0, K0
        stfs    %f0, 0x30+0x34(%r1)
        stfs    %f0, 0x30+0x30(%r1)
        stfs    %f0, 0x30+0x2C(%r1)
        stw     %r29, 0x30+0x00(%r1)
        lwz     %r0, 0x30+0x00(%r1)
        stw     %r0, 0x30+0x04(%r1)
        lbz     %r0, 0x30+0x44(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x30+0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x30+0x40(%r1)
        addi    %r3, %r1, 0x30
        bl      Item_80268B18
        mr.     %r31, %r3
        beq     16f
        lwz     %r30, 0x2C(%r3)
        attrs_to %r27
        lwz     %r0, 0(%r27)
        u32_to_single
        bl      it_80275158
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        stw     %r0, 0xDB0(%r30)
        stw     %r0, 0xDB4(%r30)
        konsts  %f1, KDEG
        lfs     %f0, 0x1C(%r27)
        fmuls   %f1, %f1, %f0
        frsp    %f1, %f1
        bl      sinf
        fneg    %f1, %f1
        frsp    %f1, %f1
        stfs    %f1, 0xF7C(%r30)
        li      %r0, 0
        stw     %r0, 0xDE8(%r30)
        stw     %r29, 0xF98(%r30)
        konst   %f0, K0
        stfs    %f0, 0xF8C(%r30)
        lfs     %f0, 0x3C(%r27)
        stfs    %f0, 0xF70(%r30)
        lwz     %r3, 0xF98(%r30)
        bl      ftLib_GetKind
        stw     %r3, 0xDEC(%r30)
        li      %r3, 16
        mtctr   %r3
        addi    %r4, %r30, 0
        konst   %f0, K0
13:     stfs    %f0, 0xDF0(%r4)
        stfs    %f0, 0xDF4(%r4)
        stfs    %f0, 0xDF8(%r4)
        stfs    %f0, 0xEB0(%r4)
        stfs    %f0, 0xEB4(%r4)
        stfs    %f0, 0xEB8(%r4)
        addi    %r4, %r4, 12
        bdnz    13b
        li      %r0, 0
        stw     %r0, 0xDDC+0(%r30)
        attrs_to %r25
        lwz     %r3, 0x44+0(%r25)
        bl      TUL_JObjLoadJoint
        mr      %r24, %r3
        lwz     %r4, 0x4C+0(%r25)
        lwz     %r5, 0x50+0(%r25)
        lwz     %r6, 0x54+0(%r25)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r24
        konst   %f1, K0
        bl      TUL_JObjReqAnimAll
        stw     %r24, 0xF90+0(%r30)
        li      %r0, 0
        stw     %r0, 0xDDC+4(%r30)
        attrs_to %r25
        lwz     %r3, 0x44+4(%r25)
        bl      TUL_JObjLoadJoint
        mr      %r24, %r3
        lwz     %r4, 0x4C+12(%r25)
        lwz     %r5, 0x50+12(%r25)
        lwz     %r6, 0x54+12(%r25)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r24
        konst   %f1, K0
        bl      TUL_JObjReqAnimAll
        stw     %r24, 0xF90+4(%r30)
        li      %r0, 0
        stw     %r0, 0xDD8(%r30)
        lwz     %r26, 0xF90+0(%r30)
        cmplwi  %r26, 0
        beq     90f
        mr      %r3, %r26
        bl      it_80272A3C
        addi    %r25, %r30, 0x4C
        set_translation %r26, %r25
90:
        lwz     %r26, 0xF90+4(%r30)
        cmplwi  %r26, 0
        beq     91f
        mr      %r3, %r26
        bl      it_80272A3C
        addi    %r25, %r30, 0x4C
        set_translation %r26, %r25
91:
        mr      %r3, %r31
        mr      %r4, %r29
        mr      %r5, %r28
        bl      Item_8026AB54
        mr      %r3, %r31
16:     lwz     %r0, 176+4(%r1)
        lfd     %f31, 176-8(%r1)
        lmw     %r24, 176-8-32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 176
        blr

        # The throw: r26 the velocity's address, f31 the angle; the holding
        # joint's rotation at r1+0x20.
        at      0x802A0534
it_802A0534:
        begin   88, 6, 1
        mr      %r26, %r4
        fmr     %f31, %f1
        attrs_to %r29
        root_and_child
        lwz     %r3, 0xF98(%r30)
        bl      ftHt_SpecialHi_GetFv4
        cmpwi   %r3, 0
        lwz     %r0, 0(%r29)
        beq     20f
        lwz     %r0, 4(%r29)
20:     u32_to_single
        mr      %r3, %r31
        bl      it_80275158
        frsp    %f0, %f31
        stfs    %f0, 0xF74(%r30)
        lfs     %f0, 0x2C(%r30)
        konst   %f1, K1
        fcmpu   %cr0, %f0, %f1
        fmr     %f0, %f31
        beq     21f
        konst   %f1, KPI
        fsub    %f0, %f31, %f1
21:     frsp    %f0, %f0
        stfs    %f0, 0xF78(%r30)
        lwz     %r3, 0xB8(%r30)
        lwz     %r12, 0x14(%r3)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        lwz     %r3, 0xF98(%r30)
        lwz     %r4, 0xDC4(%r30)
        bl      ftLib_GetPartJObj
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, 0x20
        bl      TUL_MtxGetRotation
        mr      %r3, %r31
        mr      %r4, %r26
        bl      it_8027429C
        mr      %r3, %r31
        bl      it_8026B3A8
        lfs     %f1, 0xF78(%r30)
        set_rotation_z %r28, %f1
        addi    %r26, %r1, 0x20
        set_rotation %r27, %r26
        lfs     %f31, 0x30(%r29)
        frsp    %f31, %f31
        mr      %r3, %r27
        fmr     %f1, %f31
        bl      lb_8000BA0C
        rate_to_images
        epilogue 88, 6, 1

        # The thrower lets go: released from it, then removed.
        at      0x802A07B4
it_802A07B4:
        begin   0x18, 2
        release_thrower 0
        mr      %r3, %r31
        bl      Item_8026A8EC
        epilogue 0x18, 2

        .macro  remove_images
        lwz     %r3, 0xF90(%r30)
        cmplwi  %r3, 0
        beq     22f
        lwz     %r3, 0xF90(%r30)
        bl      TUL_JObjRemoveAll
22:     lwz     %r3, 0xF94(%r30)
        cmplwi  %r3, 0
        beq     23f
        lwz     %r3, 0xF94(%r30)
        bl      TUL_JObjRemoveAll
23:     li      %r0, 0
        stw     %r0, 0xF94(%r30)
        stw     %r0, 0xF90(%r30)
        .endm

        at      0x802A0810
it_802A0810:
        begin   32, 2
        remove_images
        epilogue 32, 2

        at      0x802A087C
itHestorBoomerang_Logic18_Destroyed:
        begin   0x28, 2
        release_thrower
        lwz     %r30, 0x2C(%r31)
        remove_images
        stw     %r0, 0x518(%r30)
        lbz     %r0, 0xDCA(%r30)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCA(%r30)
        epilogue 0x28, 2

        # Each started after-image animated, posed at its slot and moved on.
        at      0x802A0930
it_802A0930:
        begin   48, 10
        mr      %r22, %r30
24:     lwz     %r26, 0xF90(%r22)
        cmplwi  %r26, 0
        beq     25f
        lwz     %r0, 0xDB0(%r22)
        cmpwi   %r0, 2
        bne     25f
        lwz     %r25, 0xDDC(%r22)
        lwz     %r26, 0xF90(%r22)
        cmplwi  %r26, 0
        beq     25f
        mr      %r3, %r26
        bl      TUL_JObjAnimAll
        place_pose
        lwz     %r3, 0xDDC(%r22)
        addi    %r3, %r3, 1
        cmpwi   %r3, 15
        ble     26f
        li      %r3, 0
26:     stw     %r3, 0xDDC(%r22)
25:     addi    %r22, %r22, 4
        addi    %r0, %r30, 8
        cmplw   %r22, %r0
        blt     24b
        epilogue 48, 10

        # The per-frame core: sound, the turn event, the after-images' timers,
        # the life, the pose ring.
        at      0x802A0C34
it_802A0C34:
        begin   64, 5
        attrs_to %r29
        lfs     %f1, 0xF8C(%r30)
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     30f
        mr      %r3, %r30
        lwz     %r0, 0xDEC(%r30)
        cmpwi   %r0, 6
        lis     %r4, 70091@ha
        addi    %r4, %r4, 70091@l
        bne     31f
        lis     %r4, 160091@ha
        addi    %r4, %r4, 160091@l
31:     li      %r5, 127
        li      %r6, 64
        bl      Item_8026AF0C
        lfs     %f0, 0x38(%r29)
        stfs    %f0, 0xF8C(%r30)
30:     lfs     %f1, 0xF8C(%r30)
        konst   %f0, K1
        fsubs   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xF8C(%r30)
        lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 1
        bne     32f
        mr      %r3, %r31
        bl      it_802A10E4
        li      %r0, 2
        stw     %r0, 0xDAC(%r30)
32:     attrs_to %r29
        lwz     %r0, 0xDB0(%r30)
        cmpwi   %r0, 0
        beq     34f
        lwz     %r0, 0xDB4(%r30)
        cmpwi   %r0, 0
        bne     35f
        lfs     %f1, 0xF70(%r30)
        konst   %f0, K1
        fsubs   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xF70(%r30)
        lfs     %f1, 0xF70(%r30)
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     35f
        mr      %r3, %r31
        li      %r4, 1
        bl      it_8029FE64
        li      %r0, 2
        stw     %r0, 0xDB4(%r30)
        b       35f
34:     lfs     %f1, 0xF70(%r30)
        konst   %f0, K1
        fsubs   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xF70(%r30)
        lfs     %f1, 0xF70(%r30)
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     35f
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8029FE64
        li      %r0, 2
        stw     %r0, 0xDB0(%r30)
        lfs     %f0, 0x40(%r29)
        stfs    %f0, 0xF70(%r30)
35:     lfs     %f1, 0xD44(%r30)
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     36f
        li      %r3, 1
        b       39f
36:     konst   %f0, K1
        fsubs   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xD44(%r30)
        root_and_child
        lwz     %r0, 0xDAC(%r30)
        cmpwi   %r0, 2
        beq     37f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        bne     38f
37:     lwz     %r4, 0xDD8(%r30)
        mulli   %r4, %r4, 12
        add     %r4, %r4, %r30
        lwz     %r0, 0x4C(%r30)
        lwz     %r3, 0x50(%r30)
        lwz     %r5, 0x54(%r30)
        stw     %r0, 0xDF0(%r4)
        stw     %r3, 0xDF4(%r4)
        stw     %r5, 0xDF8(%r4)
        addi    %r3, %r27, 0x44
        addi    %r4, %r1, 0x1C
        bl      TUL_MtxGetRotation
        lwz     %r4, 0xDD8(%r30)
        mulli   %r4, %r4, 12
        add     %r4, %r4, %r30
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0xEB0(%r4)
        lfs     %f0, 0x20(%r1)
        stfs    %f0, 0xEB4(%r4)
        lfs     %f0, 0x24(%r1)
        stfs    %f0, 0xEB8(%r4)
        lwz     %r3, 0xDD8(%r30)
        addi    %r3, %r3, 1
        cmpwi   %r3, 16
        blt     40f
        li      %r3, 0
40:     stw     %r3, 0xDD8(%r30)
38:     mr      %r3, %r31
        bl      it_802A0930
        li      %r3, 0
39:     epilogue 64, 5

        # The default pose, then state 0.
        at      0x802A0E70
it_802A0E70:
        begin   40, 3
        lwz     %r29, 0x28(%r31)
        lwz     %r3, 0xC4(%r30)
        lwz     %r0, 0xC(%r3)
        stw     %r0, 0xD0(%r30)
        lwz     %r3, 0xD0(%r30)
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        mr      %r3, %r29
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r29
        konst   %f1, K0
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        mr      %r3, %r29
        bl      TUL_JObjRemoveAnimAll
        li      %r0, 0
        stw     %r0, 0x52C(%r30)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        epilogue 40, 3

        # Held: removed once the thrower's side special has moved on.
        at      0x802A0F08
itHestorboomerang_UnkMotion0_Anim:
        begin   0x20, 2
        lwz     %r3, 0xF98(%r30)
        cmplwi  %r3, 0
        beq     41f
        bl      ftHt_SpecialS_Is2071b0_5to13
        cmpwi   %r3, 0
        beq     41f
        release_thrower
        mr      %r3, %r31
        bl      Item_8026A8EC
41:     li      %r3, 0
        epilogue 0x20, 2

        at      0x802A0F84
it_802A0F84:
        blr

        at      0x802A0F88
it_802A0F88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .macro  core_anim
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_802A0C34
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        at      0x802A0FB0
itHestorboomerang_UnkMotion1_Anim:
        core_anim

        # The way out: slower by the step, turned back below the least speed.
        .macro  outward_phys
        begin   0x28, 3, 1
        lwz     %r0, 0xDE8(%r30)
        cmpwi   %r0, 1
        beq     42f
        attrs_to %r29
        lfs     %f31, 0x0C(%r29)
        speed_step_back
        speed_of_velocity
        fsubs   %f31, %f1, %f31
        lfs     %f0, 0x18(%r29)
        fcmpo   %cr0, %f31, %f0
        bge     43f
        lfs     %f31, 0x18(%r29)
        mr      %r3, %r31
        li      %r4, 0
        bl      it_802A1948
43:     lfs     %f1, 0xF74(%r30)
        bl      cosf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xF74(%r30)
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x44(%r30)
42:     epilogue 0x28, 3, 1
        .endm

        at      0x802A0FD0
itHestorboomerang_UnkMotion1_Phys:
        outward_phys

        at      0x802A10C0
itHestorboomerang_UnkMotion1_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      itHestorboomerang_UnkMotion2_Coll
        li      %r3, 0
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        # State 2, keeping the blade's tilt.
        at      0x802A10E4
it_802A10E4:
        begin   72, 6, 1
        root_and_child
        attrs_to %r29
        keep_rotation 0x18
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lfs     %f1, 0xF78(%r30)
        set_rotation_z %r28, %f1
        set_rotation %r27, %r26
        lfs     %f31, 0x30(%r29)
        mr      %r3, %r27
        fmr     %f1, %f31
        bl      lb_8000BA0C
        rate_to_images
        epilogue 72, 6, 1

        at      0x802A12DC
itHestorboomerang_UnkMotion2_Anim:
        core_anim

        at      0x802A12FC
itHestorboomerang_UnkMotion2_Phys:
        outward_phys

        # Homing: the turn towards the thrower's target point, limited; f1 =
        # the distance. The point at r1+0x14, the turn at r1+8.
        at      0x802A13EC
it_802A13EC:
        begin   56, 2, 1
        lwz     %r3, 0xF98(%r30)
        konst   %f31, K0
        cmplwi  %r3, 0
        beq     50f
        addi    %r4, %r1, 0x14
        bl      ftHt_SpecialHi_GetPosWithAdjustedY
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x50(%r30)
        fsubs   %f7, %f1, %f0
        lfs     %f1, 0x14(%r1)
        lfs     %f0, 0x4C(%r30)
        fsubs   %f8, %f1, %f0
        fmuls   %f0, %f7, %f7
        fmadds  %f1, %f8, %f8, %f0
        bl      sqrt_f1
        fmr     %f31, %f1
        lfs     %f1, 0xF80(%r30)
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        ble     51f
        konst   %f0, K1
        fsubs   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xF80(%r30)
        b       52f
51:     cror    2, 0, 2
        beq     50f
52:     frsp    %f1, %f7
        frsp    %f2, %f8
        bl      atan2f
        frsp    %f1, %f1
        stfs    %f1, 8(%r1)
        leaf    wrap_angle_pi, %r1, 8
        lfs     %f1, 8(%r1)
        lfs     %f0, 0xF74(%r30)
        fsubs   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 8(%r1)
        leaf    wrap_angle_pi, %r1, 8
        lfs     %f1, 8(%r1)
        lfs     %f0, 0xF84(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     53f
        stfs    %f0, 8(%r1)
        b       54f
53:     fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     54f
        stfs    %f0, 8(%r1)
54:     lfs     %f1, 0xF74(%r30)
        lfs     %f0, 8(%r1)
        fadds   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xF74(%r30)
        leaf    wrap_angle, %r30, 0xF74
        leaf    update_model_angle, %r30, 0
50:     fmr     %f1, %f31
        epilogue 56, 2, 1

        # A surface met: glance off it, or turn back head-on.
        at      0x802A15EC
it_802A15EC:
        begin   40, 3
        mr      %r29, %r4
        addi    %r3, %r30, 0x40
        bl      lbVector_CosAngle
        konst   %f0, K0
        fcmpo   %cr0, %f1, %f0
        bge     55f
        lfs     %f0, 0xF7C(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     56f
        addi    %r3, %r30, 0x40
        mr      %r4, %r29
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r30)
        frsp    %f1, %f1
        lfs     %f2, 0x40(%r30)
        frsp    %f2, %f2
        bl      atan2f
        frsp    %f1, %f1
        stfs    %f1, 0xF74(%r30)
        leaf    wrap_angle, %r30, 0xF74
        leaf    update_model_angle, %r30, 0
        mr      %r3, %r30
        bl      it_802762BC
        b       55f
56:     mr      %r3, %r31
        li      %r4, 0
        bl      it_802A1948
55:     epilogue 40, 3

        # The stage collision of the way out, the model's angles kept, then
        # the contact by the facing-side wall, the ceiling or the floor.
        at      0x802A16E4
itHestorboomerang_UnkMotion2_Coll:
        prologue 0x48, 6
        mr      %r31, %r3
        root_and_child
        lwz     %r30, 0x2C(%r31)
        lwz     %r28, 0x28(%r31)
        lwz     %r0, 0xDE8(%r30)
        cmpwi   %r0, 1
        beq     60f
        keep_rotation 0x10
        mr      %r3, %r31
        bl      it_8026E0F4
        lfs     %f1, 0xF78(%r30)
        set_rotation_z %r28, %f1
        set_rotation %r27, %r26
        lfs     %f1, 0x2C(%r30)
        konsts  %f0, KM1
        fcmpu   %cr0, %f1, %f0
        li      %r0, 0x003F
        addi    %r4, %r30, 0x4E0
        bne     61f
        li      %r0, 0x0FC0
        addi    %r4, %r30, 0x4F4
61:     lwz     %r3, 0x4AC(%r30)
        and.    %r0, %r3, %r0
        bne     62f
        lwz     %r3, 0x4AC(%r30)
        addi    %r4, %r30, 0x508
        andi.   %r0, %r3, 0x6000
        bne     62f
        lwz     %r3, 0x4AC(%r30)
        addi    %r4, %r30, 0x4CC
        rlwinm. %r0, %r3, 0, 15, 16
        beq     60f
62:     mr      %r3, %r31
        bl      it_802A15EC
60:     li      %r3, 0
        epilogue 0x48, 6

        # Turned back: the angle reversed, the turn limit of r4, homing.
        at      0x802A1948
it_802A1948:
        prologue 8, 0
        mr      %r6, %r3
        mr      %r8, %r4
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        leaf    reverse_angle, %r4, 0xF74
        konsts  %f1, KDEG
        lfs     %f0, 0x20(%r5)
        cmpwi   %r8, 0
        beq     63f
        lfs     %f0, 0x24(%r5)
63:     fmuls   %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xF84(%r4)
        lfs     %f0, 0x28(%r5)
        stfs    %f0, 0xF80(%r4)
        mr      %r3, %r6
        bl      it_802A19E0
        epilogue 8, 0

        # State 3: the tilt turn set up, the blade's tilt kept, rate 1.0.
        at      0x802A19E0
it_802A19E0:
        begin   80, 6, 1
        root_and_child
        attrs_to %r29
        keep_rotation 0x18
        lfs     %f2, 0x20(%r1)
        konst   %f0, K2
        fmuls   %f2, %f0, %f2
        fneg    %f2, %f2
        lwz     %r0, 8(%r29)
        u32_to_single
        fdivs   %f1, %f2, %f1
        frsp    %f1, %f1
        stfs    %f1, 0xF88(%r30)
        lwz     %r0, 8(%r29)
        stw     %r0, 0xDE4(%r30)
        lwz     %r0, 0x24(%r30)
        li      %r5, 0x110
        cmpwi   %r0, 1
        bne     64f
        li      %r5, 0x12
64:     mr      %r3, %r31
        li      %r4, 3
        bl      Item_80268E5C
        lfs     %f1, 0xF78(%r30)
        set_rotation_z %r28, %f1
        set_rotation %r27, %r26
        mr      %r3, %r27
        konst   %f31, K1
        fmr     %f1, %f31
        bl      lb_8000BA0C
        rate_to_images
        epilogue 80, 6, 1

        # State 3's animation: the tilt turn, then the core.
        at      0x802A1C30
itHestorboomerang_UnkMotion3_Anim:
        begin   0x38, 5
        root_and_child
        lwz     %r0, 0xDE4(%r30)
        cmpwi   %r0, 0
        beq     65f
        not_null %r27, 745, JEXPR
        lfs     %f1, 0x24(%r27)
        lfs     %f0, 0xF88(%r30)
        fadds   %f1, %f1, %f0
        set_rotation_z %r27, %f1
        lwz     %r3, 0xDE4(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xDE4(%r30)
65:     mr      %r3, %r31
        bl      it_802A0C34
        epilogue 0x38, 5

        # The way back: faster up to the greatest speed, homing, and at the
        # catch distance caught, removed or left to fly on.
        at      0x802A1D60
itHestorboomerang_UnkMotion3_Phys:
        begin   0x30, 3, 1
        lwz     %r0, 0xDE8(%r30)
        cmpwi   %r0, 1
        beq     70f
        attrs_to %r29
        lfs     %f31, 0x0C(%r29)
        speed_step_back
        speed_of_velocity
        fadds   %f31, %f1, %f31
        lfs     %f1, 0xF74(%r30)
        bl      cosf
        lfs     %f0, 0x14(%r29)
        fcmpo   %cr0, %f0, %f31
        bge     71f
        fmr     %f31, %f0
71:     fmuls   %f0, %f31, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xF74(%r30)
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 0x44(%r30)
        mr      %r3, %r31
        bl      it_802A13EC
        lwz     %r30, 0x2C(%r31)
        attrs_to %r29
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        bne     70f
        lfs     %f0, 0x2C(%r29)
        fcmpo   %cr0, %f1, %f0
        bge     70f
        lwz     %r3, 0xF98(%r30)
        cmplwi  %r3, 0
        beq     73f
        bl      ftHt_SpecialS_Is2071b0_1to13
        cmpwi   %r3, 0
        bne     72f
        lwz     %r3, 0xF98(%r30)
        bl      ftHt_SepcialS_Get2219b5
        cmpwi   %r3, 0
        bne     72f
        lwz     %r3, 0xF98(%r30)
        bl      ftHt_SpecialS2_Enter
        lwz     %r3, 0xF98(%r30)
        bl      ftHt_SpecialHi_ProcessPartLThumbNb
        mr      %r5, %r3
        lwz     %r4, 0xF98(%r30)
        mr      %r3, %r31
        bl      Item_8026AB54
        b       73f
72:     release_thrower
        mr      %r3, %r31
        bl      Item_8026A8EC
73:     mr      %r3, %r31
        bl      it_802A0810
70:     epilogue 0x30, 3, 1

        # The turn back of the events: the Absorbed group in states 1 and 2,
        # the other outside state 3.
        .macro  event_turn_back any
        prologue 8, 0
        mr      %r6, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xDE8(%r4)
        cmpwi   %r0, 1
        beq     75f
        lwz     %r0, 0x24(%r4)
        .if     \any
        cmpwi   %r0, 3
        beq     75f
        .else
        cmpwi   %r0, 1
        beq     74f
        lwz     %r0, 0x24(%r4)
        cmpwi   %r0, 2
        bne     75f
        .endif
74:     lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        leaf    reverse_angle, %r4, 0xF74
        konsts  %f1, KDEG
        lfs     %f0, 0x24(%r5)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xF84(%r4)
        lfs     %f0, 0x28(%r5)
        stfs    %f0, 0xF80(%r4)
        mr      %r3, %r6
        bl      it_802A19E0
75:     li      %r3, 0
        epilogue 8, 0
        .endm

        at      0x802A1F08
it_802A1F08:
        event_turn_back 0

        at      0x802A1FA8
it_802A1FA8:
        event_turn_back 0

        at      0x802A2048
itHestorBoomerang_Logic18_Absorbed:
        event_turn_back 0

        # Sent off on its own, away from the fighter's camera bone; the
        # bone's position at r1+0x14.
        at      0x802A20E8
it_802A20E8:
        begin   0x38, 2, 1
        lwz     %r0, 0xDE8(%r30)
        cmpwi   %r0, 1
        beq     80f
        lbz     %r0, 0xDCC(%r30)
        lwz     %r3, 0x518(%r30)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     81f
        lwz     %r3, 0xC64(%r30)
81:     li      %r0, 1
        stw     %r0, 0xDE8(%r30)
        lfs     %f0, 0xD48(%r30)
        stfs    %f0, 0xD44(%r30)
        addi    %r4, %r1, 0x14
        bl      ftLib_GetCameraBonePos
        lfs     %f0, 0x4C(%r30)
        lfs     %f1, 0x14(%r1)
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0x50(%r30)
        lfs     %f1, 0x18(%r1)
        fsubs   %f1, %f0, %f1
        bl      atan2f
        stfs    %f1, 0xF74(%r30)
        leaf    wrap_angle, %r30, 0xF74
        speed_of_velocity
        fmr     %f31, %f1
        lfs     %f1, 0xF74(%r30)
        bl      cosf
        fmuls   %f0, %f31, %f1
        lfs     %f1, 0xC70(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xF74(%r30)
        bl      sinf
        fmuls   %f0, %f31, %f1
        lfs     %f1, 0xC70(%r30)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x44(%r30)
        lwz     %r3, 0xF98(%r30)
        cmplwi  %r3, 0
        beq     82f
        bl      ftHt_SpecialS_RemoveBoomerang0
82:     leaf    update_model_angle, %r30, 0
80:     li      %r3, 0
        epilogue 0x38, 2, 1

        at      0x802A2288
it_802A2288:
        event_turn_back 1

        # Bounced by a shield: the velocity mirrored, the angles re-aimed.
        at      0x802A2320
it_802A2320:
        begin   0x18, 2
        addi    %r3, %r30, 0x40
        addi    %r4, %r30, 0xC58
        bl      lbVector_Mirror
        lfs     %f1, 0x44(%r30)
        lfs     %f2, 0x40(%r30)
        bl      atan2f
        stfs    %f1, 0xF74(%r30)
        leaf    wrap_angle, %r30, 0xF74
        leaf    update_model_angle, %r30, 0
        li      %r3, 0
        epilogue 0x18, 2

        # A GObj goes away: forgotten by the core, and as the thrower.
        at      0x802A23CC
it_802A23CC:
        begin   0x20, 3
        mr      %r29, %r4
        bl      it_8026B894
        lwz     %r0, 0xF98(%r30)
        cmplw   %r0, %r29
        bne     83f
        li      %r0, 0
        stw     %r0, 0xF98(%r30)
83:     epilogue 0x20, 3

        at      0x802A2418
        leaf_routines
