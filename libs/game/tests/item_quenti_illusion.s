# The side special's after-images written from their steps at their guest
# addresses, for the lockstep test of their ports: the display with the
# second image, its creation (the copy of the rotation, its setter and the
# scale), the spawn and set-up, the end tests and lifetimes of the three
# states, the following of the ghost positions with the joint setters
# inline, the fade-out and the destruction. The report of a second image
# made while one exists ends in an endless loop, which the test never
# reaches.
        .set    BASE, 0x8029CD18

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        # new (r30) = a second image loaded from ghostModelDesc, turned as
        # the root joint (r29) with the rotation copied through the
        # 16-byte buffer at r1+\buf, and scaled as the item (r31).
        .macro  make_image buf
        lwz     %r3, 0xDD4(%r31)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        cmpwi   %r29, 0
        bne     21f
        joint_assert 0x5370, 699, 0x804D, 0x5378
21:     lfd     %f8, 0x1C(%r29)
        lfd     %f9, 0x24(%r29)
        stfd    %f8, \buf(%r1)
        stfd    %f9, \buf+8(%r1)
        cmpwi   %r30, 0
        bne     22f
        joint_assert 0x5370, 618, 0x804D, 0x5378
22:     lfd     %f8, \buf(%r1)
        lfd     %f9, \buf+8(%r1)
        stfd    %f8, 0x1C(%r30)
        stfd    %f9, 0x24(%r30)
        cmpwi   %r30, 0
        beq     12f
        mark_dirty %r30
        mr      %r3, %r30
        lfs     %f1, 0x38(%r31)
        bl      it_80272F7C
        .endm

        # The rotation x of joint \j from f1, with its assertions and dirty
        # marking.
        .macro  set_rot_x j
        cmpwi   \j, 0
        bne     23f
        joint_assert 0x5370, 639, 0x804D, 0x5378
23:     lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 2
        beq     24f
        joint_assert 0x5370, 640, 0x803F, 0x6860
24:     frsp    %f0, %f1
        stfs    %f0, 0x1C(\j)
        cmpwi   \j, 0
        beq     12f
        mark_dirty \j
        .endm

        # The translation of joint \j from the 12 bytes at r1+\buf, dirty
        # marking without the null test.
        .macro  set_translation j, buf
        copy12  \j, 0x38, %r1, \buf
        mark_dirty \j
        .endm

        # Follows the ghost positions: the item (r31 gobj, r30 item) at
        # position 1, the second image (r29) at position 3 through the
        # buffer at r1+\buf.
        .macro  follow buf
        lwz     %r28, 0x28(%r31)
        lwz     %r29, 0xDDC(%r30)
        lwz     %r3, 0x518(%r30)
        cmpwi   %r3, 0
        beq     29f
        li      %r4, 1
        addi    %r5, %r30, 0x4C
        bl      ftQn_SpecialS_CopyGhostPosIndexed
        lwz     %r3, 0x518(%r30)
        li      %r4, 1
        bl      ftQn_SpecialS_ReturnFloatVarIndexed
        set_rot_x %r28
        cmpwi   %r29, 0
        beq     29f
        lwz     %r3, 0x518(%r30)
        li      %r4, 3
        addi    %r5, %r1, \buf
        bl      ftQn_SpecialS_CopyGhostPosIndexed
        set_translation %r29, \buf
        lwz     %r3, 0x518(%r30)
        li      %r4, 3
        bl      ftQn_SpecialS_ReturnFloatVarIndexed
        set_rot_x %r29
29:
        .endm

        # The end tests of every state: r3 = 1 to 9f when the owner is gone
        # or has left its side special.
        .macro  end_tests
        lwz     %r3, 0x518(%r30)
        cmpwi   %r3, 0
        beq     27f
        bl      ftQn_SpecialS_CheckGhostRemove
        cmpwi   %r3, 0
        beq     26f
27:     li      %r3, 1
        b       9f
26:
        .endm

        # Lifetime - 1.0; at or below 0.0 it is 0.0 and \at_end runs.
        .macro  lifetime at_end
        lfs     %f0, 0xD44(%r30)
        ls      %f1, ONE
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r30)
        lfs     %f0, 0xD44(%r30)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     28f
        stfs    %f1, 0xD44(%r30)
        \at_end
28:
        .endm

        .macro  fade_out
        mr      %r3, %r31
        bl      it_8029D798
        .endm
        .macro  report_end
        li      %r3, 1
        b       9f
        .endm

        .text
        .globl  it_8029CD18
it_8029CD18:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r5, 0x2C(%r3)
        lwz     %r31, 0xDDC(%r5)
        mr      %r30, %r4
        bl      it_8026EECC
        cmpwi   %r31, 0
        beq     1f
        mr      %r3, %r30
        bl      TUL_GObj_80390EB8
        mr      %r5, %r3
        mr      %r3, %r31
        li      %r4, 0
        li      %r6, 0
        bl      TUL_JObjDispAll
1:      lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32

        at      0x8029CD78
        .globl  it_8029CD78
it_8029CD78:
        enter4  56
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r0, 0xDDC(%r31)
        cmpwi   %r0, 0
        beq     1f
        lis     %r3, 0x803F
        addi    %r3, %r3, 0x6848
        crclr   6
        bl      OSReport
2:      b       2b
1:      make_image 0x14
12:     mr      %r3, %r30
        leave4  56

        at      0x8029CEB4
        .globl  it_8029CEB4
it_8029CEB4:
        enter4  112
        mr      %r31, %r3
        mr      %r30, %r4
        stw     %r5, 0x20(%r1)
        copy12  %r1, 0x38, %r30, 0
        copy12  %r1, 0x2C, %r1, 0x38
        stfs    %f1, 0x50(%r1)
        li      %r0, 0
        sth     %r0, 0x54(%r1)
        stw     %r0, 0x4C(%r1)
        stw     %r0, 0x48(%r1)
        stw     %r0, 0x44(%r1)
        stw     %r31, 0x18(%r1)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        lbz     %r0, 0x5C(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x5C(%r1)
        li      %r0, 0
        stw     %r0, 0x58(%r1)
        addi    %r3, %r1, 0x18
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        bl      it_8029CFF0
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
        mr      %r3, %r28
        bl      it_802750F8
        mr      %r3, %r28
9:      leave4  112

        at      0x8029CF8C
        .globl  itQuentiIllusion_Logic14_DmgDealt
itQuentiIllusion_Logic14_DmgDealt:
        lwz     %r4, 0x2C(%r3)
        li      %r3, 0
        stw     %r3, 0xCA8(%r4)
        blr

        at      0x8029CFA0
        .globl  itQuentiIllusion_Logic14_Destroyed
itQuentiIllusion_Logic14_Destroyed:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xDDC(%r31)
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_JObjRemoveAll
1:      li      %r0, 0
        stw     %r0, 0xDDC(%r31)
        stw     %r0, 0x518(%r31)
        lbz     %r0, 0xDCA(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCA(%r31)
        lwz     %r31, 28(%r1)
        leave   32

        at      0x8029CFF0
        .globl  it_8029CFF0
it_8029CFF0:
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r5, 4(%r4)
        lfs     %f0, 0(%r5)
        stfs    %f0, 0xD44(%r30)
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lwz     %r4, 0x10(%r4)
        lwz     %r4, 0(%r4)
        stw     %r4, 0xDD4(%r30)
        bl      it_8026B3A8
        lwz     %r3, 0x518(%r30)
        bl      ftLib_GetGroundAir
        subfic  %r0, %r3, 1
        cntlzw  %r0, %r0
        srwi    %r4, %r0, 5
        mr      %r3, %r31
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_80274594
        li      %r0, 0
        stw     %r0, 0xDDC(%r30)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32

        at      0x8029D094
        .globl  itQuentiillusion_UnkMotion0_Anim
itQuentiillusion_UnkMotion0_Anim:
        enter4  80
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x518(%r31)
        cmpwi   %r3, 0
        beq     3f
        bl      ftQn_SpecialS_GetCmdVar2
        cmpwi   %r3, 2
        bne     3f
        lwz     %r0, 0xDDC(%r31)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r29, 0x28(%r28)
        make_image 0x08
12:     stw     %r30, 0xDDC(%r31)
3:      mr      %r30, %r31
        mr      %r31, %r28
        end_tests
        lifetime fade_out
        li      %r3, 0
9:      leave4  80

        at      0x8029D24C
        .globl  itQuentiillusion_UnkMotion0_Phys
itQuentiillusion_UnkMotion0_Phys:
        enter4  56
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        follow  0x14
12:     leave4  56

        at      0x8029D488
        .globl  itQuentiillusion_UnkMotion0_Coll
itQuentiillusion_UnkMotion0_Coll:
        li      %r3, 0
        blr

        at      0x8029D490
        .globl  itQuentiillusion_UnkMotion1_Anim
itQuentiillusion_UnkMotion1_Anim:
        enter2  32
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x518(%r30)
        cmpwi   %r3, 0
        beq     3f
        bl      ftQn_SpecialS_GetCmdVar2
        cmpwi   %r3, 2
        bne     3f
        lwz     %r0, 0xDDC(%r30)
        cmpwi   %r0, 0
        bne     3f
        mr      %r3, %r31
        bl      it_8029CD78
        stw     %r3, 0xDDC(%r30)
3:      end_tests
        lifetime fade_out
        li      %r3, 0
9:      leave2  32

        at      0x8029D554
        .globl  itQuentiillusion_UnkMotion1_Phys
itQuentiillusion_UnkMotion1_Phys:
        enter4  64
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r0, 0
        stb     %r0, 8(%r1)
        stb     %r0, 9(%r1)
        stb     %r0, 10(%r1)
        stb     %r0, 11(%r1)
        stb     %r0, 12(%r1)
        stb     %r0, 13(%r1)
        stb     %r0, 14(%r1)
        stb     %r0, 15(%r1)
        stb     %r0, 8(%r1)
        follow  0x1C
12:     leave4  64

        at      0x8029D790
        .globl  itQuentiillusion_UnkMotion1_Coll
itQuentiillusion_UnkMotion1_Coll:
        li      %r3, 0
        blr

        at      0x8029D798
        .globl  it_8029D798
it_8029D798:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 4(%r5)
        stfs    %f0, 0xD44(%r4)
        lwz     %r3, 0x28(%r3)
        bl      it_80272A3C
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r31, 28(%r1)
        leave   32

        at      0x8029D7EC
        .globl  itQuentiillusion_UnkMotion2_Anim
itQuentiillusion_UnkMotion2_Anim:
        enter   32
        stw     %r30, 24(%r1)
        lwz     %r30, 0x2C(%r3)
        end_tests
        lifetime report_end
        li      %r3, 0
9:      lwz     %r30, 24(%r1)
        leave   32

        at      0x8029D870
        .globl  itQuentiillusion_UnkMotion2_Phys
itQuentiillusion_UnkMotion2_Phys:
        enter   40
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xDDC(%r30)
        cmpwi   %r29, 0
        beq     12f
        lwz     %r3, 0x518(%r30)
        cmpwi   %r3, 0
        beq     12f
        li      %r4, 3
        addi    %r5, %r1, 0x10
        bl      ftQn_SpecialS_CopyGhostPosIndexed
        set_translation %r29, 0x10
12:     lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40

        at      0x8029D940
        .globl  itQuentiillusion_UnkMotion2_Coll
itQuentiillusion_UnkMotion2_Coll:
        li      %r3, 0
        blr

        at      0x8029D948
        .globl  it_8029D948
it_8029D948:
        forward it_8026B894

