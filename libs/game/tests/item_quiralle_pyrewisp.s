# The fire spell and its explosion written from their steps at their guest
# addresses, for the lockstep test of their ports: the travel-state
# entry's launch by the facing, the travel state's growth and its two release sites, the steering, the turn on a
# reflection, and the explosion's entry with its rumble and quake by the
# charge band and its animation's scale, damage and hitbox size.
        .set    BASE, 0x802C3D74

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # Constants the test writes beside the shared ones.
        .set    SIXTY, 0x7100
        .set    BAND1, 0x7104
        .set    BAND2, 0x7108
        .set    BAND3, 0x710C

        # The joint scale sequence on the joint in r28 with the vector at
        # \v(r1); \file and \expr: the assertion strings' low halves.
        .macro  scale_joint v, file, expr
        cmplwi  %r28, 0
        bne     .Lj\@
        lis     %r3, 0x804D
        addi    %r3, %r3, \file
        li      %r4, 760
        lis     %r5, 0x804D
        addi    %r5, %r5, \expr
        bl      __assert
.Lj\@:  lwz     %r0, \v(%r1)
        stw     %r0, 0x2C(%r28)
        lwz     %r0, \v+4(%r1)
        stw     %r0, 0x30(%r28)
        lwz     %r0, \v+8(%r1)
        stw     %r0, 0x34(%r28)
        bl_dirty
        .endm

        # The dirty test on the nonzero joint in r28.
        .macro  bl_dirty
        cmplwi  %r28, 0
        beq     .Ld\@
        lwz     %r5, 0x14(%r28)
        andis.  %r0, %r5, 0x0200
        bne     .Ld\@
        andis.  %r0, %r5, 0x0080
        bne     .Lm\@
        andi.   %r0, %r5, 0x40
        bne     .Ld\@
.Lm\@:  mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

        # The release step: r31 the spell, r30 its record, r29 its
        # attributes, r28 its joint.
        .macro  release
        lwz     %r0, 0xDF4(%r30)
        cmpwi   %r0, 0
        beq     .Lr\@
        mr      %r3, %r31
        bl      efLib_DestroyAll
        li      %r0, 0
        stw     %r0, 0xDF4(%r30)
.Lr\@:  mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        li      %r3, 1273
        mr      %r4, %r31
        mr      %r5, %r28
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0xDF4(%r30)
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0xD44(%r30)
        .endm

        .macro  load_spell
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r28, 0x28(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endm

        .text
        .globl  it_802C3D74
it_802C3D74:
        enter4  48
        load_spell
        bl      it_8026B3A8
        lbz     %r0, 0xDCA(%r30)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCA(%r30)
        mr      %r3, %r31
        bl      it_80272940
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        lfs     %f1, 0(%r29)
        bl      it_80275158
        # The velocity's z is stored here with the other zeros; r0 stays 0
        # for the base angle.
        li      %r0, 0
        stw     %r0, 0xDD8(%r30)
        stw     %r0, 0xDDC(%r30)
        stw     %r0, 0x48(%r30)
        lfs     %f0, 0x10(%r29)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDE8(%r30)
        ls      %f2, ONE
        fcmpu   %cr0, %f1, %f2
        beq     1f
        lis     %r0, 0x4049
        ori     %r0, %r0, 0x0FDB
1:      stw     %r0, 0xDEC(%r30)
        lfs     %f0, 0x14(%r29)
        stfs    %f0, 0xDF0(%r30)
        li      %r3, 1272
        mr      %r4, %r31
        mr      %r5, %r28
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0xDF4(%r30)
        lfs     %f1, 0xDEC(%r30)
        lfs     %f0, 0xDE8(%r30)
        fadds   %f1, %f1, %f0
        stfs    %f1, 8(%r1)
        bl      cosf
        lfs     %f0, 0xDF0(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 8(%r1)
        bl      sinf
        lfs     %f0, 0xDF0(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x518(%r30)
        bl      db_80225DD8
        leave4  48

        at      0x802C3E94
        .globl  itQuirallepyrewisp_UnkMotion0_Anim
itQuirallepyrewisp_UnkMotion0_Anim:
        enter4  80
        load_spell
        lwz     %r0, 0xDDC(%r30)
        cmpwi   %r0, 0
        bne     3f
        lfs     %f1, 0xDD8(%r30)
        ls      %f0, ONE
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDD8(%r30)
        lfs     %f0, 0xDD8(%r30)
        lfs     %f1, 4(%r29)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     2f
        stfs    %f1, 0xDD8(%r30)
2:      lwz     %r3, 0xDE0(%r30)
        cmplwi  %r3, 0
        beq     3f
        lwz     %r0, 0x518(%r30)
        cmplw   %r3, %r0
        bne     3f
        bl      ftQr_SpecialLw_8013B574
        cmpwi   %r3, 1
        bne     3f
        release
3:      lfs     %f1, 0x0C(%r29)
        lfs     %f0, 0x08(%r29)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 4(%r29)
        fdivs   %f1, %f1, %f2
        lfs     %f2, 0xDD8(%r30)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x2C(%r1)
        stfs    %f0, 0x28(%r1)
        stfs    %f0, 0x24(%r1)
        scale_joint 0x24, 0x5550, 0x5558
        mr      %r3, %r31
        bl      it_80273130
        cmpwi   %r3, 1
        bne     4f
        release
4:      li      %r3, 0
        leave4  80

        at      0x802C4208
        .globl  itQuirallepyrewisp_UnkMotion0_Phys
itQuirallepyrewisp_UnkMotion0_Phys:
        enter4  40
        load_spell
        lwz     %r0, 0xDDC(%r30)
        cmpwi   %r0, 0
        bne     9f
        lwz     %r3, 0xDE0(%r30)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r0, 0x518(%r30)
        cmplw   %r3, %r0
        bne     9f
        bl      ftQr_SpecialLw_8013B540
        cmpwi   %r3, 1
        bne     9f
        lwz     %r3, 0xDE0(%r30)
        addi    %r4, %r1, 0x10
        addi    %r5, %r1, 0x14
        bl      ftLib_GetLStick
        lfs     %f1, 0x14(%r1)
        ls      %f0, ZERO
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f2, %f1
1:      lfs     %f0, 0x20(%r29)
        fcmpo   %cr0, %f2, %f0
        ble     5f
        lfs     %f0, 0x24(%r29)
        fmuls   %f0, %f0, %f1
        lfs     %f3, 0x2C(%r30)
        lfs     %f4, 0xDE8(%r30)
        fmadds  %f0, %f3, %f0, %f4
        stfs    %f0, 0xDE8(%r30)
        lfs     %f1, 0xDE8(%r30)
        ls      %f0, ZERO
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f2, %f1
3:      lfs     %f0, 0x28(%r29)
        fcmpo   %cr0, %f2, %f0
        ble     5f
        ls      %f3, ZERO
        fcmpo   %cr0, %f1, %f3
        ble     6f
        stfs    %f0, 0xDE8(%r30)
        b       5f
6:      fneg    %f0, %f0
        stfs    %f0, 0xDE8(%r30)
5:      lfs     %f1, 0xDF0(%r30)
        lfs     %f0, 0x18(%r29)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDF0(%r30)
        lfs     %f0, 0xDF0(%r30)
        lfs     %f1, 0x1C(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     7f
        stfs    %f1, 0xDF0(%r30)
7:      lfs     %f1, 0xDEC(%r30)
        lfs     %f0, 0xDE8(%r30)
        fadds   %f1, %f1, %f0
        bl      cosf
        lfs     %f0, 0xDF0(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 0xDEC(%r30)
        lfs     %f0, 0xDE8(%r30)
        fadds   %f1, %f1, %f0
        bl      sinf
        lfs     %f0, 0xDF0(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
9:      leave4  40

        at      0x802C443C
        .globl  itQuirallePyrewisp_Logic65_Reflected
itQuirallePyrewisp_Logic65_Reflected:
        enter4  40
        load_spell
        li      %r0, 1
        stw     %r0, 0xDDC(%r30)
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        cmplwi  %r28, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5550
        li      %r4, 660
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5558
        bl      __assert
1:      lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0002
        beq     2f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5550
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7718
        bl      __assert
2:      ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        lfs     %f0, 0x2C(%r30)
        fmul    %f0, %f1, %f0
        frsp    %f0, %f0
        stfs    %f0, 0x20(%r28)
        bl_dirty
        lfs     %f0, 0x40(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x44(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        li      %r3, 0
        leave4  40

        at      0x802C46C4
        .globl  it_802C46C4
it_802C46C4:
        enter4  40
        load_spell
        mr      %r3, %r31
        bl      it_8026B3A8
        lbz     %r0, 0xDCA(%r30)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCA(%r30)
        mr      %r3, %r31
        bl      it_80272940
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        mr      %r3, %r31
        ls      %f1, SIXTY
        bl      it_80275158
        ls      %f0, ZERO
        stfs    %f0, 0xDD8(%r30)
        li      %r3, 1274
        mr      %r4, %r31
        mr      %r5, %r28
        crclr   6
        bl      efSync_Spawn
        li      %r0, 1
        stw     %r0, 0xDE0(%r30)
        mr      %r3, %r31
        bl      Item_802694CC
        mr      %r3, %r31
        bl      itQuirallepyrewispexplode_UnkMotion0_Anim
        lfs     %f1, 0xDD4(%r30)
        lfs     %f0, 0(%r29)
        fdivs   %f1, %f1, %f0
        ls      %f0, BAND1
        fcmpo   %cr0, %f1, %f0
        bge     1f
        mr      %r3, %r31
        li      %r4, 11
        li      %r5, 10
        bl      it_80273598
        b       9f
1:      ls      %f0, BAND2
        fcmpo   %cr0, %f1, %f0
        bge     2f
        mr      %r3, %r31
        li      %r4, 12
        li      %r5, 10
        bl      it_80273598
        b       9f
2:      ls      %f0, BAND3
        fcmpo   %cr0, %f1, %f0
        bge     3f
        mr      %r3, %r31
        li      %r4, 13
        li      %r5, 15
        bl      it_80273598
        li      %r3, 2
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
        b       9f
3:      mr      %r3, %r31
        li      %r4, 14
        li      %r5, 20
        bl      it_80273598
        li      %r3, 3
        addi    %r4, %r30, 0x4C
        bl      Camera_RequestQuake
9:      mr      %r3, %r31
        lwz     %r4, 0x518(%r30)
        bl      db_80225DD8
        leave4  40

        at      0x802C4820
        .globl  itQuirallepyrewispexplode_UnkMotion0_Anim
itQuirallepyrewispexplode_UnkMotion0_Anim:
        enter4  48
        load_spell
        lfs     %f1, 0x08(%r29)
        lfs     %f0, 0x04(%r29)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0(%r29)
        fdivs   %f1, %f1, %f2
        lfs     %f2, 0xDD4(%r30)
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        scale_joint 0x14, 0x5560, 0x5568
        lwz     %r0, 0x5D4(%r30)
        cmpwi   %r0, 0
        beq     8f
        lfs     %f1, 0xDD4(%r30)
        lfs     %f0, 0x10(%r29)
        lfs     %f2, 0x0C(%r29)
        fmadds  %f1, %f1, %f0, %f2
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r30, 0x5D4
        mr      %r5, %r31
        bl      it_80272460
        lfs     %f0, 0xDD8(%r30)
        ls      %f1, ZERO
        fcmpu   %cr0, %f0, %f1
        bne     7f
        lfs     %f0, 0x5F0(%r30)
        stfs    %f0, 0xDD8(%r30)
7:      lfs     %f0, 0xDD8(%r30)
        lfs     %f1, 0x14(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x5F0(%r30)
8:      mr      %r3, %r31
        bl      it_80273130
        leave4  48
