# The varlunt scope's shot written from its steps at its guest addresses,
# for the lockstep test of its ports: the spawn, the set-up by variant row
# with its inline scale setter, the first frame's hitbox sizing and the
# life count, the collision with its saved position and collision record,
# level ground, the bounce off a slope and its rotation, and the callbacks
# that answer or forward. The unit's four constants are read at their
# guest addresses, 0x804DCC10 to 0x804DCC1C.
        .set    BASE, 0x80298DEC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"
        .include "item_joint_guest.inc"

        .set    K0, 0x804DCC10 - 0x804DF9E0
        .set    K1, 0x804DCC14 - 0x804DF9E0
        .set    K2, 0x804DCC18 - 0x804DF9E0
        .set    K3, 0x804DCC1C - 0x804DF9E0

        # 0x19C bytes from \from to \to: 51 steps of two words, then one.
        .macro  copy_coll to, from
        addi    %r3, \from, -4
        addi    %r4, \to, -4
        li      %r0, 51
        mtctr   %r0
31:     lwzu    %r5, 4(%r3)
        lwzu    %r6, 4(%r3)
        stwu    %r5, 4(%r4)
        stwu    %r6, 4(%r4)
        bdnz    31b
        lwz     %r5, 4(%r3)
        stw     %r5, 4(%r4)
        .endm

        # m = |slope| of f30 as the shot measures it, in f0.
        .macro  slope_size
        ls      %f1, K0
        fcmpo   %cr0, %f30, %f1
        fmr     %f0, %f30
        bge     32f
        fneg    %f0, %f30
32:
        .endm

        .text
        .globl  it_80298DEC
it_80298DEC:
        enter4  136
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fill_desc 0x18, 38, %r0
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r4, 0x2C(%r3)
        stw     %r29, 0xDD4(%r4)
        mr      %r4, %r31
        bl      it_80298ED0
        mr      %r3, %r28
        mr      %r4, %r31
        bl      db_80225DD8
9:      leave4  136

        at      0x80298ED0
        .globl  it_80298ED0
it_80298ED0:
        enter4  56
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        stw     %r4, 0x518(%r30)
        lwz     %r28, 0xDD4(%r30)
        bl      it_8026B3A8
        lwz     %r4, 0xDD4(%r30)
        cmplwi  %r4, 9
        bgt     1f
        mr      %r3, %r31
        li      %r5, 2
        bl      Item_80268E5C
1:      mulli   %r28, %r28, 12
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        add     %r28, %r28, %r3
        lfs     %f0, 0(%r28)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 4(%r28)
        stfs    %f0, 24(%r1)
        stfs    %f0, 20(%r1)
        stfs    %f0, 16(%r1)
        cmpwi   %r29, 0
        bne     2f
        joint_assert 0x5320, 760, 0x804D, 0x5328
2:      copy12  %r29, 0x2C, %r1, 16
        cmpwi   %r29, 0
        beq     12f
        mark_dirty %r29
        mr      %r3, %r31
        lfs     %f1, 8(%r28)
        bl      it_80275158
        leave4  56

        at      0x802990CC
        .globl  itVarluntbeam_UnkMotion9_Anim
itVarluntbeam_UnkMotion9_Anim:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xDD4(%r4)
        mulli   %r5, %r5, 12
        lwz     %r6, 0xC4(%r4)
        lwz     %r6, 4(%r6)
        add     %r5, %r5, %r6
        lfs     %f0, 0xD44(%r4)
        lfs     %f1, 8(%r5)
        fcmpu   %cr0, %f0, %f1
        bne     1f
        lwz     %r0, 0x5D4(%r4)
        cmpwi   %r0, 0
        ble     1f
        lfs     %f1, 0x5F0(%r4)
        lfs     %f2, 4(%r5)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x5F0(%r4)
1:      ls      %f1, ONE
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r4)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 0
        bnelr
        stfs    %f1, 0xD44(%r4)
        li      %r3, 1
        blr

        at      0x80299148
        .globl  itVarluntbeam_UnkMotion9_Phys
itVarluntbeam_UnkMotion9_Phys:
        blr

        at      0x8029914C
        .globl  itVarluntbeam_UnkMotion9_Coll
itVarluntbeam_UnkMotion9_Coll:
        stwu    %r1, -496(%r1)
        mflr    %r0
        stw     %r0, 500(%r1)
        stfd    %f31, 488(%r1)
        stfd    %f30, 480(%r1)
        stw     %r31, 476(%r1)
        stw     %r30, 472(%r1)
        stw     %r29, 468(%r1)
        stw     %r28, 464(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x4C(%r30)
        stw     %r0, 16(%r1)
        lwz     %r0, 0x50(%r30)
        stw     %r0, 20(%r1)
        lwz     %r0, 0x54(%r30)
        stw     %r0, 24(%r1)
        addi    %r7, %r30, 0x378
        addi    %r8, %r1, 52
        copy_coll %r8, %r7
        lfs     %f31, 0x40(%r30)
        mr      %r3, %r31
        bl      it_8026DAA8
        andi.   %r0, %r3, 0xE
        bne     8f
        andi.   %r0, %r3, 1
        beq     7f
        lwz     %r0, 0x4AC(%r30)
        rlwinm. %r0, %r0, 0, 15, 16
        beq     7f
        lfs     %f1, 0x4CC(%r30)
        lfs     %f2, 0x4D0(%r30)
        bl      atan2f
        fneg    %f30, %f1
        slope_size
        ls      %f1, K2
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     3f
        lwz     %r0, 16(%r1)
        stw     %r0, 0x4C(%r30)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x50(%r30)
        lwz     %r0, 24(%r1)
        stw     %r0, 0x54(%r30)
        addi    %r7, %r30, 0x378
        addi    %r8, %r1, 52
        copy_coll %r7, %r8
        mr      %r3, %r31
        bl      it_8026D9A0
        b       7f
3:      slope_size
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lfs     %f1, 0x78(%r29)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     8f
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x7C(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 40(%r1)
        ls      %f0, K0
        stfs    %f0, 48(%r1)
        stfs    %f0, 44(%r1)
        stfs    %f0, 32(%r1)
        stfs    %f0, 28(%r1)
        ls      %f0, K1
        stfs    %f0, 36(%r1)
        bl      TUL_Randf
        lfs     %f0, 0x78(%r29)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 0x2C(%r30)
        fmuls   %f0, %f2, %f0
        ls      %f2, K3
        fmadds  %f1, %f2, %f30, %f0
        addi    %r3, %r1, 40
        addi    %r4, %r1, 28
        bl      lbVector_RotateAboutUnitAxis
        lwz     %r0, 40(%r1)
        stw     %r0, 0x40(%r30)
        lwz     %r0, 44(%r1)
        stw     %r0, 0x44(%r30)
        lfs     %f0, 0x44(%r30)
        ls      %f1, K0
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     7f
        stfs    %f31, 0x40(%r30)
        stfs    %f1, 0x44(%r30)
7:      li      %r3, 0
        b       6f
8:      li      %r3, 1
6:      lwz     %r0, 500(%r1)
        mtlr    %r0
        lfd     %f31, 488(%r1)
        lfd     %f30, 480(%r1)
        lwz     %r31, 476(%r1)
        lwz     %r30, 472(%r1)
        lwz     %r29, 468(%r1)
        lwz     %r28, 464(%r1)
        addi    %r1, %r1, 496
        blr

        at      0x80299360
        .globl  itVarluntBeam_Logic38_DmgDealt
itVarluntBeam_Logic38_DmgDealt:
        li      %r3, 1
        blr

        at      0x80299368
        .globl  itVarluntBeam_Logic38_Clanked
itVarluntBeam_Logic38_Clanked:
        li      %r3, 1
        blr

        at      0x80299370
        .globl  itVarluntBeam_Logic38_HitShield
itVarluntBeam_Logic38_HitShield:
        li      %r3, 1
        blr

        at      0x80299378
        .globl  itVarluntBeam_Logic38_Absorbed
itVarluntBeam_Logic38_Absorbed:
        li      %r3, 1
        blr

        at      0x80299380
        .globl  itVarluntBeam_Logic38_ShieldBounced
itVarluntBeam_Logic38_ShieldBounced:
        forward itColl_BounceOffShield

        at      0x802993A0
        .globl  itVarluntBeam_Logic38_Reflected
itVarluntBeam_Logic38_Reflected:
        forward it_80273030

        at      0x802993C0
        .globl  itVarluntBeam_Logic38_EvtUnk
itVarluntBeam_Logic38_EvtUnk:
        forward it_8026B894
