# The ice block written from its steps at its guest addresses, for the
# lockstep test of its ports: the launch, the rest state's shrink, the
# slope step and rest test, the damage from speed of the sliding and
# falling states, the wall test, the lifetime count-down and the shield
# hit.
        .set    BASE, 0x802C16F8

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # r5 <- the ice attribute block of the record in r30.
        .macro  attrs
        lwz     %r5, 0xC4(%r30)
        lwz     %r5, 4(%r5)
        .endm

        # f\to <- |v.x|, v.x read again.
        .macro  abs_vx to
        lfs     \to, 0x40(%r30)
        ls      %f13, ZERO
        fcmpo   %cr0, \to, %f13
        bge     .La\@
        fneg    \to, \to
.La\@:
        .endm

        # r7 <- the block's first joint (0 without a root joint).
        .macro  joint
        lwz     %r7, 0x28(%r31)
        cmplwi  %r7, 0
        beq     .Lj\@
        lwz     %r7, 0x10(%r7)
.Lj\@:
        .endm

        # The effect of type 3 with the facing's address: \id for kind
        # 106, \other for the rest.
        .macro  effect3 id, other
        joint
        lwz     %r0, 0x10(%r30)
        li      %r6, \other
        cmpwi   %r0, 106
        bne     .Le\@
        li      %r6, \id
.Le\@:  mr      %r3, %r31
        addi    %r4, %r30, 0xBC0
        li      %r5, 3
        addi    %r8, %r30, 0x2C
        crclr   6
        bl      efAsync_Spawn
        .endm

        # The damage from speed.
        .macro  damage
        attrs
        lwz     %r0, 0x30(%r5)
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        ld      %f1, UNSIGNED
        fsubs   %f2, %f0, %f1
        lfs     %f0, 0x40(%r30)
        fmuls   %f0, %f0, %f2
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        bge     .Lp\@
        lfs     %f0, 0x40(%r30)
        fmuls   %f0, %f0, %f2
        fneg    %f1, %f0
        b       .Lq\@
.Lp\@:  lfs     %f0, 0x40(%r30)
        fmuls   %f1, %f0, %f2
.Lq\@:  bl      __cvt_fp2unsigned
        attrs
        lwz     %r0, 0x2C(%r5)
        add     %r4, %r3, %r0
        addi    %r3, %r30, 0x5D4
        mr      %r5, %r31
        bl      it_80272460
        .endm

        # The lifetime cost of a bounce.
        .macro  cost
        attrs
        lfs     %f0, 0xD44(%r30)
        lfs     %f1, 4(%r5)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xD44(%r30)
        .endm

        # The wall test; r3 its answer.
        .macro  wall_test
        mr      %r3, %r31
        bl      it_80276308
        cmpwi   %r3, 0
        beq     .Lw\@
        attrs
        abs_vx  %f1
        lfs     %f0, 0x0C(%r5)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        li      %r3, 1
        bne     .Lw\@
        mr      %r3, %r31
        bl      it_8027770C
        mr      %r3, %r31
        bl      it_80272980
        cost
        li      %r3, 0
.Lw\@:
        .endm

        .macro  load
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .endm

        .text
        .globl  it_802C16F8
it_802C16F8:
        enter2  48
        load
        attrs
        lfs     %f0, 0x10(%r5)
        lfs     %f1, 0x2C(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        stw     %r0, 0x44(%r30)
        mr      %r3, %r31
        lfs     %f1, 0(%r5)
        bl      it_80275158
        lbz     %r0, 0xDDC(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDDC(%r30)
        mr      %r3, %r31
        bl      it_80272980
        effect3 1258, 1199
        mr      %r3, %r31
        bl      it_802C1AE4
        leave2  48

        at      0x802C1854
        .globl  it_802C1854
it_802C1854:
        enter2  24
        load
        attrs
        lwz     %r0, 0x4AC(%r30)
        lis     %r4, 1
        ori     %r4, %r4, 0x8000
        and.    %r0, %r0, %r4
        li      %r3, 0
        beq     9f
        lfs     %f3, 0x4CC(%r30)
        ls      %f0, ZERO
        li      %r6, 0
        fcmpo   %cr0, %f3, %f0
        bge     2f
        li      %r6, 1
2:      lfs     %f1, 0x40(%r30)
        li      %r7, 0
        fcmpo   %cr0, %f1, %f0
        bge     3f
        li      %r7, 1
3:      lfs     %f2, 0x18(%r5)
        cmpw    %r6, %r7
        beq     4f
        lfs     %f2, 0x1C(%r5)
4:      lfs     %f0, 0x14(%r5)
        fmuls   %f0, %f3, %f0
        fmuls   %f0, %f2, %f0
        lfs     %f1, 0x40(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r30)
        abs_vx  %f1
        lfs     %f0, 0x24(%r5)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        ble     9f
        mr      %r3, %r31
        bl      it_8026BD84
        mr      %r3, %r31
        bl      it_8026BD6C
        mr      %r3, %r31
        bl      it_802C1950
        mr      %r3, %r31
        bl      efLib_DestroyAll
        li      %r3, 1
9:      leave2  24

        at      0x802C1950
        .globl  it_802C1950
it_802C1950:
        enter   8
        lwz     %r4, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x48(%r4)
        stw     %r0, 0x44(%r4)
        stw     %r0, 0x40(%r4)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802C198C
        .globl  itDuorasksice_UnkMotion0_Anim
itDuorasksice_UnkMotion0_Anim:
        enter2  32
        load
        lbz     %r0, 0xDDC(%r30)
        andi.   %r0, %r0, 0x80
        li      %r3, 0
        beq     9f
        attrs
        lfs     %f0, 0xDD8(%r30)
        lfs     %f1, 0x28(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xDD8(%r30)
        joint
        mr      %r3, %r7
        lfs     %f1, 0xDD8(%r30)
        bl      it_80272F7C
        ls      %f0, POINT_01
        lfs     %f1, 0xDD8(%r30)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        ble     9f
        li      %r3, 1
9:      leave2  32

        at      0x802C1AE4
        .globl  it_802C1AE4
it_802C1AE4:
        enter2  40
        load
        effect3 1259, 1200
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        leave2  40

        at      0x802C1B80
        .globl  itDuorasksice_UnkMotion2_Anim
itDuorasksice_UnkMotion2_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        beqlr
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr

        at      0x802C1BB4
        .globl  itDuorasksice_UnkMotion2_Phys
itDuorasksice_UnkMotion2_Phys:
        enter2  40
        load
        bl      it_802C1854
        cmpwi   %r3, 0
        beq     9f
        damage
9:      leave2  40

        at      0x802C1C7C
        .globl  itDuorasksice_UnkMotion2_Coll
itDuorasksice_UnkMotion2_Coll:
        enter2  40
        load
        lis     %r4, 0x802C
        ori     %r4, %r4, 0x1D44
        bl      it_8026D62C
        mr      %r3, %r31
        bl      it_80276CB8
        wall_test
        leave2  40

        at      0x802C1DB4
        .globl  itDuorasksice_UnkMotion3_Phys
itDuorasksice_UnkMotion3_Phys:
        enter2  48
        load
        lwz     %r6, 0xCC(%r30)
        lfs     %f1, 0x10(%r6)
        lfs     %f2, 0x14(%r6)
        bl      it_80272860
        lis     %r6, 0x804D
        lwz     %r6, 0x6D28(%r6)
        lfs     %f1, 0x68(%r6)
        mr      %r3, %r31
        bl      it_80274658
        damage
        leave2  48

        at      0x802C1FF8
        .globl  it_2725_Logic90_HitShield
it_2725_Logic90_HitShield:
        enter2  40
        load
        attrs
        abs_vx  %f1
        lfs     %f0, 0x0C(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        bne     9f
        mr      %r3, %r31
        bl      itColl_BounceOffVictim
        mr      %r3, %r31
        bl      it_80272980
        lwz     %r6, 0xCC(%r30)
        lfs     %f1, 0x58(%r6)
        lfs     %f0, 0x40(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x44(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        lfs     %f0, 0x48(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x48(%r30)
        cost
        lfs     %f0, 8(%r5)
        lfs     %f1, 0xD44(%r30)
        fcmpo   %cr0, %f0, %f1
        li      %r3, 0
        ble     9f
        li      %r3, 1
9:      leave2  40
