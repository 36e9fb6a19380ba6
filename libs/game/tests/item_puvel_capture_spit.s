# The inhaled item's two states and the spat object written from their steps
# at their guest addresses, for the lockstep test of their ports: the squared
# distance, the capture with its kept joint scale, the pull with its shrink
# and step limits, the swallow and the hold, the release, the spit with its
# descriptor, and the spat object's entry, life, slowdown and contact.
        .set    BASE, 0x802F23AC

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    JOINT_FILE, 0x804D5768
        .set    JOINT_NULL, 0x804D5770
        .set    SCALE_NULL, 0x804D5778

        .macro  addr reg, value
        lis     \reg, \value@ha
        addi    \reg, \reg, \value@l
        .endm

        # The sign of \src as -1.0 or 1.0 in \dst (1.0 for 0 and NaN).
        .macro  sign dst, src
        ls      \dst, ZERO
        fcmpo   %cr0, \src, \dst
        bge     1f
        ls      \dst, MINUS_ONE
        b       2f
1:      ls      \dst, ONE
2:
        .endm

        # |\src| in \dst: the sign changed when below 0.
        .macro  magnitude dst, src
        ls      \dst, ZERO
        fcmpo   %cr0, \src, \dst
        bge     1f
        fneg    \dst, \src
        b       2f
1:      fmr     \dst, \src
2:
        .endm

        .text
        .globl  it_802F23AC
it_802F23AC:
        lwz     %r5, 0x2C(%r3)
        lfs     %f0, 0x50(%r5)
        lfs     %f1, 4(%r4)
        lfs     %f2, 0x4C(%r5)
        lfs     %f3, 0(%r4)
        fsubs   %f1, %f0, %f1
        lfs     %f0, 0x54(%r5)
        fsubs   %f2, %f2, %f3
        lfs     %f3, 8(%r4)
        fmuls   %f1, %f1, %f1
        fsubs   %f0, %f0, %f3
        fmuls   %f2, %f2, %f2
        fmuls   %f0, %f0, %f0
        fadds   %f1, %f2, %f1
        fadds   %f1, %f0, %f1
        blr

        at      0x802F23EC
        .globl  it_802F23EC
it_802F23EC:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stfd    %f31, 80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        fmr     %f31, %f1
        stw     %r4, 0xD04(%r31)
        stw     %r4, 0xD00(%r31)
        bl      it_8026C220
        lbz     %r0, 0xDD0(%r31)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0xDD0(%r31)
        stfs    %f31, 0x2C(%r31)
        addr    %r3, 0x803F9450
        stw     %r3, 0xBC(%r31)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 0
        bl      Item_80268E5C
        mr      %r3, %r31
        bl      it_802762BC
        lwz     %r3, 0xD00(%r31)
        bl      ftPv_SpecialN_800F5B4C
        stfs    %f1, 0xFA4(%r31)
        lwz     %r3, 0xD00(%r31)
        bl      ftPv_SpecialN_800F5B3C
        stfs    %f1, 0xFA8(%r31)
        lwz     %r3, 0xD00(%r31)
        addi    %r4, %r1, 0x08
        bl      ftPv_SpecialN_800F5B5C
        lfs     %f1, 0x4C(%r31)
        lfs     %f0, 0x08(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xF9C(%r31)
        lfs     %f1, 0x50(%r31)
        lfs     %f0, 0x0C(%r1)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xFA0(%r31)
        lwz     %r3, 0xD00(%r31)
        addi    %r4, %r1, 0x14
        bl      ftPv_SpecialN_800F5B20
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 0xFAC(%r31)
        lfs     %f0, 0x18(%r1)
        stfs    %f0, 0xFB0(%r31)
        lwz     %r3, 0xD00(%r31)
        bl      ftPv_SpecialN_800F5AF0
        stfs    %f1, 0xFC8(%r31)
        lwz     %r29, 0x28(%r30)
        cmplwi  %r29, 0
        bne     1f
        addr    %r3, JOINT_FILE
        li      %r4, 823
        addr    %r5, JOINT_NULL
        bl      __assert
1:      addi    %r0, %r31, 0xFBC
        cmplwi  %r0, 0
        bne     2f
        addr    %r3, JOINT_FILE
        li      %r4, 824
        addr    %r5, SCALE_NULL
        bl      __assert
2:      lwz     %r3, 0x2C(%r29)
        lwz     %r0, 0x30(%r29)
        stw     %r3, 0xFBC(%r31)
        stw     %r0, 0xFC0(%r31)
        lwz     %r0, 0x34(%r29)
        stw     %r0, 0xFC4(%r31)
        mr      %r3, %r30
        bl      it_802756D0
        mr      %r3, %r30
        li      %r4, 1
        bl      it_80274ECC
        mr      %r3, %r30
        bl      it_80274C88
        mr      %r3, %r30
        bl      it_8026BD54
        mr      %r3, %r30
        bl      it_80273408
        addr    %r3, 0x802F258C
        stw     %r3, 0xD20(%r31)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        lfd     %f31, 80(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        addi    %r1, %r1, 88
        blr

        at      0x802F2578
        .globl  itPuvel_2F23_UnkMotion0_Anim
itPuvel_2F23_UnkMotion0_Anim:
        li      %r3, 0
        blr

        at      0x802F2580
        .globl  itPuvel_2F23_UnkMotion0_Phys
itPuvel_2F23_UnkMotion0_Phys:
        blr

        at      0x802F2584
        .globl  itPuvel_2F23_UnkMotion0_Coll
itPuvel_2F23_UnkMotion0_Coll:
        li      %r3, 0
        blr

        at      0x802F258C
        .globl  it_802F258C
it_802F258C:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, 0xF9C(%r31)
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0xFA0(%r31)
        stfs    %f0, 0x38(%r1)
        ls      %f0, ZERO
        stfs    %f0, 0x3C(%r1)
        lwz     %r29, 0x28(%r30)
        lfs     %f1, 0x34(%r1)
        lfs     %f0, 0x38(%r1)
        lfs     %f2, 0x3C(%r1)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fmuls   %f2, %f2, %f2
        fadds   %f0, %f1, %f0
        fadds   %f1, %f2, %f0
        bl      sqrtf__Ff
        lfs     %f0, 0xFA4(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        fdivs   %f2, %f1, %f0
        ls      %f3, ONE
        lfs     %f4, 0xFA8(%r31)
        fsubs   %f3, %f3, %f4
        fmuls   %f2, %f2, %f4
        fadds   %f2, %f3, %f2
        stfs    %f2, 0x10(%r1)
        stfs    %f2, 0x0C(%r1)
        stfs    %f2, 0x08(%r1)
        lfs     %f0, 0x08(%r1)
        lfs     %f1, 0xFBC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x08(%r1)
        lfs     %f0, 0x0C(%r1)
        lfs     %f1, 0xFC0(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x0C(%r1)
        lfs     %f0, 0x10(%r1)
        lfs     %f1, 0xFC4(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x10(%r1)
        cmplwi  %r29, 0
        bne     1f
        addr    %r3, JOINT_FILE
        li      %r4, 760
        addr    %r5, JOINT_NULL
        bl      __assert
1:      addi    %r0, %r1, 0x08
        cmplwi  %r0, 0
        bne     2f
        addr    %r3, JOINT_FILE
        li      %r4, 761
        addr    %r5, SCALE_NULL
        bl      __assert
2:      lwz     %r3, 0x08(%r1)
        lwz     %r0, 0x0C(%r1)
        stw     %r3, 0x2C(%r29)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x10(%r1)
        stw     %r0, 0x34(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     5f
        cmplwi  %r29, 0
        beq     5f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     5f
3:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
5:      lfs     %f1, 0x34(%r1)
        lfs     %f0, 0xFAC(%r31)
        magnitude %f2, %f1
        fcmpo   %cr0, %f0, %f2
        bge     6f
        sign    %f3, %f1
        fmuls   %f0, %f0, %f3
        stfs    %f0, 0x34(%r1)
6:      lfs     %f1, 0x38(%r1)
        lfs     %f0, 0xFB0(%r31)
        magnitude %f2, %f1
        fcmpo   %cr0, %f2, %f0
        ble     7f
        sign    %f3, %f1
        fmuls   %f0, %f0, %f3
        stfs    %f0, 0x38(%r1)
7:      lfs     %f0, 0xF9C(%r31)
        lfs     %f1, 0x34(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xF9C(%r31)
        lfs     %f0, 0xFA0(%r31)
        lfs     %f1, 0x38(%r1)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xFA0(%r31)
        lwz     %r3, 0xD00(%r31)
        addi    %r4, %r1, 0x34
        bl      ftPv_SpecialN_800F5B5C
        lfs     %f0, 0x34(%r1)
        lfs     %f1, 0xF9C(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x4C(%r31)
        lfs     %f0, 0x38(%r1)
        lfs     %f1, 0xFA0(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x50(%r31)
        lfs     %f0, 0x3C(%r1)
        stfs    %f0, 0x54(%r31)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        addi    %r1, %r1, 88
        blr

        at      0x802F2810
        .globl  it_802F2810
it_802F2810:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 1
        li      %r5, 0
        bl      Item_80268E5C
        addr    %r3, 0x802F289C
        stw     %r3, 0xD20(%r30)
        mr      %r3, %r31
        bl      it_8026BB44
        mr      %r3, %r31
        bl      it_802756D0
        mr      %r3, %r30
        bl      it_802762BC
        mr      %r3, %r31
        li      %r4, 1
        bl      it_80274ECC
        mr      %r3, %r31
        bl      it_80273408
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802F2888
        .globl  itPuvel_2F23_UnkMotion1_Anim
itPuvel_2F23_UnkMotion1_Anim:
        li      %r3, 0
        blr

        at      0x802F2890
        .globl  itPuvel_2F23_UnkMotion1_Phys
itPuvel_2F23_UnkMotion1_Phys:
        blr

        at      0x802F2894
        .globl  itPuvel_2F23_UnkMotion1_Coll
itPuvel_2F23_UnkMotion1_Coll:
        li      %r3, 0
        blr

        at      0x802F289C
        .globl  it_802F289C
it_802F289C:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xD00(%r4)
        addi    %r4, %r4, 0x4C
        bl      ftPv_SpecialN_800F5800
        leave   8

        at      0x802F28C8
        .globl  it_802F28C8
it_802F28C8:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        frsp    %f31, %f1
        lwz     %r29, 0x2C(%r3)
        lwz     %r3, 0xD00(%r29)
        mr      %r4, %r31
        bl      it_8027B4A4
        lwz     %r3, 0xD00(%r29)
        mr      %r4, %r31
        fmr     %f1, %f31
        bl      it_8027B378
        cmpwi   %r30, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xD60(%r29)
1:      li      %r0, 0
        stw     %r0, 0xD04(%r29)
        stw     %r0, 0xD00(%r29)
        mr      %r3, %r31
        bl      it_8027CE44
        mr      %r3, %r31
        bl      Item_8026A8EC
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802F295C
        .globl  it_802F295C
it_802F295C:
        stwu    %r1, -120(%r1)
        mflr    %r0
        stw     %r0, 124(%r1)
        stw     %r31, 116(%r1)
        stw     %r30, 112(%r1)
        stw     %r29, 108(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        li      %r0, 53
        stw     %r0, 0x20(%r1)
        copy12  %r1, 0x38, %r31, 0
        ls      %f0, ZERO
        stfs    %f0, 0x40(%r1)
        copy12  %r1, 0x2C, %r1, 0x38
        ls      %f0, MINUS_ONE
        stfs    %f0, 0x50(%r1)
        li      %r0, 0
        sth     %r0, 0x54(%r1)
        copy12  %r1, 0x44, %r31, 0x0C
        stw     %r30, 0x18(%r1)
        stw     %r30, 0x1C(%r1)
        lbz     %r0, 0x5C(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x5C(%r1)
        li      %r0, 0
        stw     %r0, 0x58(%r1)
        addi    %r3, %r1, 0x18
        bl      Item_80268B18
        mr.     %r29, %r3
        bne     1f
        ls      %f1, ZERO
        b       9f
1:      lwz     %r3, 0x2C(%r29)
        lfs     %f0, 0x1C(%r31)
        stfs    %f0, 0xDD4(%r3)
        mr      %r3, %r29
        lfs     %f1, 0x18(%r31)
        bl      it_80275158
        mr      %r3, %r29
        bl      it_802F2A58
        mr      %r3, %r29
        bl      it_802758D4
9:      lwz     %r0, 124(%r1)
        mtlr    %r0
        lwz     %r31, 116(%r1)
        lwz     %r30, 112(%r1)
        lwz     %r29, 108(%r1)
        addi    %r1, %r1, 120
        blr

        at      0x802F2A58
        .globl  it_802F2A58
it_802F2A58:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_8026B3A8
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lbz     %r0, 0xDCE(%r30)
        rlwinm  %r0, %r0, 0, 24, 30
        stb     %r0, 0xDCE(%r30)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802F2AB0
        .globl  it_2F28_UnkMotion0_Anim
it_2F28_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f0, 0xD44(%r4)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        blr

        at      0x802F2AE8
        .globl  it_2F28_UnkMotion0_Phys
it_2F28_UnkMotion0_Phys:
        stwu    %r1, -24(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x40(%r4)
        lfs     %f2, 0x44(%r4)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        ble     1f
        frsqrte %f2, %f1
        ld      %f4, HALF_D
        ld      %f5, THREE_D
        .rept   3
        fmul    %f3, %f2, %f2
        fnmsub  %f3, %f1, %f3, %f5
        fmul    %f2, %f4, %f2
        fmul    %f2, %f2, %f3
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
1:      lfs     %f0, 0xDD4(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        lfs     %f2, 0x40(%r4)
        fsubs   %f3, %f1, %f0
        fmuls   %f2, %f2, %f3
        fdivs   %f2, %f2, %f1
        stfs    %f2, 0x40(%r4)
        lfs     %f2, 0x44(%r4)
        lfs     %f0, 0xDD4(%r4)
        fsubs   %f3, %f1, %f0
        fmuls   %f2, %f2, %f3
        fdivs   %f2, %f2, %f1
        stfs    %f2, 0x44(%r4)
        b       3f
2:      ls      %f0, ZERO
        stfs    %f0, 0x40(%r4)
3:      addi    %r1, %r1, 24
        blr

        at      0x802F2BA8
        .globl  it_2F28_UnkMotion0_Coll
it_2F28_UnkMotion0_Coll:
        enter   8
        bl      it_8026DFB0
        cmpwi   %r3, 0
        beq     1f
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        at      0x802F2BDC
        .globl  it_802F2BDC
it_802F2BDC:
        enter   8
        bl      it_8026B894
        leave   8
        .org    0x802F2BFC - BASE
