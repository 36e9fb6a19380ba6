# The fire item's flame beam written from its steps at its guest addresses,
# for the lockstep test of its ports: the direction sum, the turn towards
# the surface normal, the spawn with its three draws, the set-up one frame
# behind the start point, the lifetime, the flight along the angle, the
# stage collision with its contact bits, the reflection and the callbacks
# that only answer. Doubles and singles in a table behind the code.
        .set    BASE, 0x802993E0

        .include "item_kind_guest.inc"

        # r12 = the constant table; ld and ls load a double and a single
        # of it.
        .macro  table
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        .endm
        .macro  ld reg, name
        lfd     \reg, \name-TABLE(%r12)
        .endm
        .macro  ls reg, name
        lfs     \reg, \name-TABLE(%r12)
        .endm

        # Keeps the single at \off(\base) within [-pi, pi]: the lower bound
        # first, each step rounded to single and stored, the slot read again
        # (r12 holds the table).
        .macro  wrap base, off
        ld      %f2, NEG_PI
        ld      %f3, PI
        ld      %f4, TWO_PI
91:     lfs     %f0, \off(\base)
        fcmpo   %cr0, %f0, %f2
        bge     92f
        fadd    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, \off(\base)
        b       91b
92:     lfs     %f0, \off(\base)
        fcmpo   %cr0, %f0, %f3
        ble     93f
        fsub    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, \off(\base)
        b       92b
93:
        .endm

        # v.x += normal.x (f6), then v.y += normal.y (f7), for contact bit
        # \bit.
        .macro  add_normal bit, off
        andi.   %r0, %r30, \bit
        beq     94f
        lfs     %f0, \off(%r31)
        fadds   %f6, %f6, %f0
        lfs     %f0, \off+4(%r31)
        fadds   %f7, %f7, %f0
94:
        .endm

        # 12 bytes as they are: a double's load and store move 8 bytes
        # unchanged, a single's load and store the last 4.
        .macro  copy12 to, to_off, from, from_off
        lfd     %f8, \from_off(\from)
        lfs     %f9, \from_off+8(\from)
        stfd    %f8, \to_off(\to)
        stfs    %f9, \to_off+8(\to)
        .endm

        .macro  enter4 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        stw     %r28, \size-16(%r1)
        .endm
        .macro  leave4 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        lwz     %r28, \size-16(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  leave size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .text
        .globl  it_802993E0
it_802993E0:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        table
        ls      %f6, ZERO
        fmr     %f7, %f6
        stfs    %f6, 0x1C(%r1)
        wrap    %r31, 0xDF8
        add_normal 1, 0x4CC
        add_normal 2, 0x508
        add_normal 4, 0x4E0
        add_normal 8, 0x4F4
        stfs    %f7, 0x18(%r1)
        stfs    %f6, 0x14(%r1)
        addi    %r3, %r1, 0x14
        bl      lbVector_Normalize
        copy12  %r31, 0xDE0, %r1, 0x14
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        leave   40

        at      0x80299528
        .globl  it_80299528
it_80299528:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        cmpwi   %r4, 0
        beq     9f
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0xDE0(%r31)
        lfs     %f2, 0xDE4(%r31)
        bl      atan2f
        fmr     %f31, %f1
        lfs     %f1, 0xDEC(%r31)
        lfs     %f2, 0xDF0(%r31)
        bl      atan2f
        fsubs   %f0, %f1, %f31
        stfs    %f0, 8(%r1)
        table
        ld      %f2, NEG_PI
        ld      %f3, PI
        ld      %f4, TWO_PI
1:      lfs     %f0, 8(%r1)
        fcmpo   %cr0, %f0, %f3
        ble     2f
        fsub    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 8(%r1)
        b       1b
2:      lfs     %f0, 8(%r1)
        fcmpo   %cr0, %f0, %f2
        bge     3f
        fadd    %f0, %f0, %f4
        frsp    %f0, %f0
        stfs    %f0, 8(%r1)
        b       2b
3:      lfs     %f0, 8(%r1)
        ls      %f31, ZERO
        fcmpu   %cr0, %f0, %f31
        beq     6f
        addi    %r3, %r31, 0xDE0
        addi    %r4, %r31, 0xDEC
        bl      lbVector_Angle
        table
        lfs     %f0, 8(%r1)
        fabs    %f2, %f0
        ld      %f3, PI
        ld      %f4, TWO
        fdiv    %f4, %f3, %f4
        fcmpo   %cr0, %f2, %f4
        ls      %f5, HALF
        bge     5f
        ls      %f5, POINT_02
5:      fdiv    %f2, %f2, %f3
        fmul    %f2, %f5, %f2
        frsp    %f2, %f2
        ls      %f3, ZERO
        fcmpo   %cr0, %f0, %f3
        bge     7f
        fneg    %f2, %f2
7:      fmuls   %f31, %f1, %f2
6:      lfs     %f0, 0xDF8(%r31)
        fsubs   %f0, %f0, %f31
        stfs    %f0, 0xDF8(%r31)
        wrap    %r31, 0xDF8
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
9:      leave   40

        at      0x802996D0
        .globl  it_802996D0
it_802996D0:
        enter4  144
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r0, 39
        stw     %r0, 0x28(%r1)
        copy12  %r1, 0x40, %r30, 0
        li      %r0, 0
        stw     %r0, 0x48(%r1)
        stfs    %f1, 0x58(%r1)
        stw     %r5, 0x60(%r1)
        addi    %r4, %r1, 0x34
        bl      it_8026BB68
        li      %r0, 0
        sth     %r0, 0x5C(%r1)
        stw     %r0, 0x54(%r1)
        stw     %r0, 0x50(%r1)
        stw     %r0, 0x4C(%r1)
        stw     %r31, 0x20(%r1)
        lwz     %r0, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lbz     %r0, 0x64(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x64(%r1)
        addi    %r3, %r1, 0x20
        bl      Item_80268B18
        mr.     %r28, %r3
        beq     9f
        lwz     %r29, 0x2C(%r28)
        li      %r0, 0
        stw     %r0, 0xDB8(%r29)
        stw     %r0, 0xDB4(%r29)
        stw     %r0, 0xDB0(%r29)
        stw     %r0, 0xDAC(%r29)
        copy12  %r29, 0xDD4, %r30, 0
        lwz     %r30, 0xC4(%r29)
        lwz     %r30, 4(%r30)
        lfs     %f1, 0(%r30)
        stfs    %f1, 0xE00(%r29)
        bl      it_80275158
        bl      TUL_Randf
        lfs     %f2, 8(%r30)
        lfs     %f0, 4(%r30)
        fsubs   %f2, %f2, %f0
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xDFC(%r29)
        bl      TUL_Randf
        lfs     %f2, 0x10(%r30)
        lfs     %f0, 0xC(%r30)
        fsubs   %f2, %f2, %f0
        fmadds  %f0, %f2, %f1, %f0
        stfs    %f0, 0xDF8(%r29)
        table
        lfs     %f0, 0x2C(%r29)
        ls      %f1, ONE
        fcmpu   %cr0, %f0, %f1
        lfs     %f0, 0xDF8(%r29)
        beq     2f
        fneg    %f0, %f0
2:      stfs    %f0, 0xDF8(%r29)
        wrap    %r29, 0xDF8
        li      %r0, 0
        stw     %r0, 0xE04(%r29)
        lbz     %r0, 0xDCC(%r29)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCC(%r29)
        li      %r3, 4
        bl      TUL_Randi
        mr      %r5, %r3
        mr      %r3, %r28
        mr      %r4, %r31
        bl      it_802998A0
        mr      %r3, %r28
9:      leave4  144

        at      0x802998A0
        .globl  it_802998A0
it_802998A0:
        enter4  496
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lwz     %r28, 0x2C(%r3)
        lis     %r0, 0x3F80
        stw     %r0, 0x2C(%r1)
        bl      it_8026B3A8
        lbz     %r0, 0xDCA(%r28)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0xDCA(%r28)
        mr      %r3, %r31
        bl      it_80272940
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        copy12  %r1, 0x30, %r28, 0x4C
        mr      %r3, %r31
        bl      Item_802694CC
        mr      %r3, %r31
        bl      itLgunbeam_UnkMotion0_Phys
        lfs     %f1, 0x4C(%r28)
        lfs     %f0, 0x40(%r28)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x4C(%r28)
        lfs     %f1, 0x50(%r28)
        lfs     %f0, 0x44(%r28)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x50(%r28)
        mr      %r3, %r31
        bl      it_8026D9A0
        copy12  %r28, 0x4C, %r1, 0x30
        addi    %r3, %r29, 1102
        mr      %r4, %r31
        lwz     %r5, 0x28(%r31)
        addi    %r6, %r28, 0x2C
        addi    %r7, %r1, 0x2C
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        mr      %r4, %r30
        bl      db_80225DD8
        leave4  496

        at      0x8029999C
        .globl  itLgunbeam_UnkMotion0_Anim
itLgunbeam_UnkMotion0_Anim:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        bl      it_80273130
        cmpwi   %r3, 1
        li      %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      efLib_DestroyAll
        li      %r3, 1
1:      lwz     %r31, 36(%r1)
        leave   40

        at      0x802999E4
        .globl  itLgunbeam_UnkMotion0_Phys
itLgunbeam_UnkMotion0_Phys:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        copy12  %r31, 0xDD4, %r31, 0x4C
        lfs     %f1, 0xDF8(%r31)
        bl      sinf
        lfs     %f0, 0xDFC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        stfs    %f0, 0xDEC(%r31)
        lfs     %f1, 0xDF8(%r31)
        bl      cosf
        lfs     %f0, 0xDFC(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0xDF0(%r31)
        li      %r0, 0
        stw     %r0, 0x48(%r31)
        stw     %r0, 0xDF4(%r31)
        addi    %r3, %r31, 0xDEC
        bl      lbVector_Normalize
        lwz     %r31, 28(%r1)
        leave   32

        at      0x80299A68
        .globl  itLgunbeam_UnkMotion0_Coll
itLgunbeam_UnkMotion0_Coll:
        stwu    %r1, -512(%r1)
        mflr    %r0
        stw     %r0, 516(%r1)
        stw     %r31, 508(%r1)
        stw     %r30, 504(%r1)
        stw     %r29, 500(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        table
        wrap    %r30, 0xDF8
        ls      %f0, THREE
        stfs    %f0, 0x480(%r30)
        stfs    %f0, 0x484(%r30)
        stfs    %f0, 0x488(%r30)
        stfs    %f0, 0x48C(%r30)
        mr      %r3, %r31
        bl      it_8026D9A0
        lwz     %r0, 0x4AC(%r30)
        li      %r29, 0
        rlwinm. %r3, %r0, 0, 15, 16
        beq     1f
        ori     %r29, %r29, 1
1:      andi.   %r3, %r0, 0x6000
        beq     2f
        ori     %r29, %r29, 2
2:      andi.   %r3, %r0, 0x3F
        beq     3f
        ori     %r29, %r29, 4
3:      andi.   %r3, %r0, 0xFC0
        beq     4f
        ori     %r29, %r29, 8
4:      cmpwi   %r29, 0
        beq     5f
        mr      %r3, %r31
        mr      %r4, %r29
        bl      it_802993E0
        mr      %r3, %r31
        mr      %r4, %r29
        bl      it_80299528
5:      li      %r3, 0
        lwz     %r31, 508(%r1)
        lwz     %r30, 504(%r1)
        lwz     %r29, 500(%r1)
        leave   512

        at      0x80299B6C
        .globl  itLGunBeam_Logic39_DmgDealt
itLGunBeam_Logic39_DmgDealt:
        li      %r3, 0
        blr

        at      0x80299B74
        .globl  itLGunBeam_Logic39_Reflected
itLGunBeam_Logic39_Reflected:
        lwz     %r4, 0x2C(%r3)
        table
        lfs     %f0, 0xDF8(%r4)
        ld      %f1, PI
        fadd    %f0, %f0, %f1
        frsp    %f0, %f0
        stfs    %f0, 0xDF8(%r4)
        wrap    %r4, 0xDF8
        lfs     %f0, 0x2C(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r4)
        lfs     %f0, 0x40(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x40(%r4)
        lfs     %f0, 0x44(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x44(%r4)
        li      %r3, 0
        blr

        at      0x80299C08
        .globl  itLGunBeam_Logic39_Clanked
itLGunBeam_Logic39_Clanked:
        li      %r3, 1
        blr

        at      0x80299C10
        .globl  itLGunBeam_Logic39_Absorbed
itLGunBeam_Logic39_Absorbed:
        li      %r3, 0
        blr

        at      0x80299C18
        .globl  itLGunBeam_Logic39_ShieldBounced
itLGunBeam_Logic39_ShieldBounced:
        li      %r3, 1
        blr

        at      0x80299C20
        .globl  itLGunBeam_Logic39_HitShield
itLGunBeam_Logic39_HitShield:
        li      %r3, 1
        blr

        at      0x80299C28
        .globl  itLGunBeam_Logic39_EvtUnk
itLGunBeam_Logic39_EvtUnk:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        bl      it_8026B894
        leave   8

        .balign 8
TABLE:
PI:             .double 3.141592653589793
NEG_PI:         .double -3.141592653589793
TWO_PI:         .double 6.283185307179586
TWO:            .double 2.0
ONE:            .float  1.0
ZERO:           .float  0.0
HALF:           .float  0.5
POINT_02:       .float  0.02
THREE:          .float  3.0
