# The falling apple written from its steps at its guest addresses, for the
# lockstep test of its ports: the spawn with its draws and kinds, the state
# entries, the burst mark, the fall toward the plane, the bounce with its
# sounds and settling, the animation step with its flicker, the burst and
# the logic callbacks.
        .set    BASE, 0x802EE200

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .set    TWENTY, 0x7100          # singles the test writes
        .set    POINT_02, 0x7104
        .set    SIXTY_DEGREES, 0x7108

        .macro  addr reg, value
        lis     \reg, \value@ha
        addi    \reg, \reg, \value@l
        .endm

        # The root joint's first child of the GObj in \gobj to \dst (0 for no root).
        .macro  child dst, gobj
        lwz     \dst, 0x28(\gobj)
        cmplwi  \dst, 0
        beq     1f
        lwz     \dst, 0x10(\dst)
1:
        .endm

        # Item_80268E5C(gobj, \state, \flags) in an 8-byte frame.
        .macro  enter_state state, flags
        enter   8
        li      %r4, \state
        li      %r5, \flags
        bl      Item_80268E5C
        leave   8
        .endm

        # \step(gobj, \a[, \b]) in an 8-byte frame; r3 = 0.
        .macro  step_then step, a, b
        enter   8
        addr    %r4, \a
        .ifnb   \b
        addr    %r5, \b
        .endif
        bl      \step
        li      %r3, 0
        leave   8
        .endm

        # Gravity for the GObj in r3.
        .macro  gravity
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
        .endm

        # The burst mark with r30 the GObj and r31 the item.
        .macro  burst_mark
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 1
        bne     1f
        mr      %r3, %r30
        bl      it_8026B3A8
1:
        .endm

        # The animation step's body with r30 the GObj, r31 the item, r29 free;
        # r3 = 1 once the timer is 0.0 or below.
        .macro  animation_body
        lfs     %f1, 0xD44(%r31)
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        child   %r29, %r30
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 7
        bne     2f
        mr      %r3, %r29
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        b       5f
2:      lfs     %f1, 0xD44(%r31)
        lwz     %r4, -0x4978(%r13)
        lwz     %r0, 52(%r4)
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        ld      %f2, UNSIGNED
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     4f
        lfs     %f0, 0x54(%r31)
        fabs    %f0, %f0
        ls      %f1, ONE
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        mr      %r3, %r29
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        b       5f
4:      mr      %r3, %r30
        bl      it_802728C8
5:      lfs     %f1, 0xD44(%r31)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        .endm

        .macro  frame3 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .endm
        .macro  unframe3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        # The whole animation step in a 40-byte frame.
        .macro  animation_step
        frame3  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        animation_body
        unframe3 40
        .endm

        # The bounce with r30 the GObj, r31 the item; \settle_inline does
        # the resting entry's steps in place of calling it.
        .macro  bounce settle_inline
        mr      %r3, %r30
        bl      it_8026DAA8
        mr      %r29, %r3
        clrlwi. %r0, %r3, 28
        beq     9f
        li      %r3, 3
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addr    %r4, 0x803F9250
        lwzx    %r4, %r4, %r0
        mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r30
        mr      %r4, %r29
        bl      it_80276FC4
        andi.   %r0, %r29, 1
        beq     9f
        mr      %r3, %r30
        bl      it_8026DBC8
        cmpwi   %r3, 0
        beq     9f
        .if     \settle_inline
        ls      %f0, ZERO
        stfs    %f0, 0x40(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x48(%r31)
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        .else
        mr      %r3, %r30
        bl      it_802EE6A0
        .endif
9:      li      %r3, 0
        .endm

        # it_802725D4 then the bounce off the victim; r3 = 0.
        .macro  bounce_off_victim
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      it_802725D4
        mr      %r3, %r31
        bl      itColl_BounceOffVictim
        li      %r3, 0
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        .text
        .globl  it_802EE200
it_802EE200:
        stwu    %r1, -136(%r1)
        mflr    %r0
        stw     %r0, 140(%r1)
        stfd    %f31, 128(%r1)
        stfd    %f30, 120(%r1)
        stfd    %f29, 112(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        fmr     %f30, %f1
        fmr     %f31, %f2
        mr      %r31, %r4
        bl      TUL_Randf
        fmr     %f29, %f1
        copy12  %r1, 48, %r31, 0
        copy12  %r1, 60, %r1, 48
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     1f
        ls      %f0, ONE
        b       2f
1:      ls      %f0, MINUS_ONE
2:      stfs    %f0, 84(%r1)
        li      %r0, 0
        sth     %r0, 88(%r1)
        ls      %f0, ZERO
        stfs    %f0, 80(%r1)
        stfs    %f0, 76(%r1)
        stfs    %f0, 72(%r1)
        stw     %r0, 28(%r1)
        lbz     %r0, 96(%r1)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 96(%r1)
        li      %r0, 0
        stw     %r0, 92(%r1)
        bl      it_8026D3CC
        cmpwi   %r3, 0
        beq     3f
        fcmpo   %cr0, %f31, %f29
        ble     4f
        li      %r0, 226
        b       5f
4:      li      %r0, 225
5:      stw     %r0, 36(%r1)
        b       6f
3:      li      %r0, 225
        stw     %r0, 36(%r1)
        fsubs   %f29, %f29, %f31
        ls      %f0, ZERO
        fcmpo   %cr0, %f29, %f0
        bge     7f
        fmr     %f29, %f0
7:      fmr     %f31, %f0
6:      addi    %r3, %r1, 28
        bl      Item_80268B18
        mr.     %r30, %r3
        bne     8f
        li      %r3, 0
        b       9f
8:      lwz     %r31, 0x2C(%r30)
        bl      it_80274ED8
        mr      %r3, %r30
        bl      it_802EE374
        fadds   %f0, %f30, %f31
        fcmpo   %cr0, %f29, %f0
        bge     10f
        li      %r0, 0
        stw     %r0, 0xDD8(%r31)
        b       11f
10:     li      %r0, 1
        stw     %r0, 0xDD8(%r31)
        mr      %r3, %r30
        bl      it_8026B3A8
11:     mr      %r3, %r30
        bl      it_802750F8
        mr      %r3, %r30
9:      lwz     %r0, 140(%r1)
        mtlr    %r0
        lfd     %f31, 128(%r1)
        lfd     %f30, 120(%r1)
        lfd     %f29, 112(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        addi    %r1, %r1, 136
        blr

        at      0x802EE374
        .globl  it_802EE374
it_802EE374:
        frame3  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 8(%r29)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f1, 16(%r1)
        ld      %f0, SIGNED
        fsubs   %f1, %f1, %f0
        mr      %r3, %r30
        bl      it_80275158
        lwz     %r0, 4(%r29)
        stw     %r0, 0xDD4(%r31)
        bl      TUL_Randf
        lfs     %f3, 24(%r29)
        fadds   %f2, %f3, %f3
        fmsubs  %f0, %f2, %f1, %f3
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 20(%r29)
        stfs    %f0, 0x44(%r31)
        lfs     %f0, 0x54(%r31)
        ls      %f1, TWENTY
        fdivs   %f2, %f0, %f1
        ls      %f3, ZERO
        fcmpo   %cr0, %f2, %f3
        fdivs   %f0, %f0, %f1
        bge     1f
        fneg    %f0, %f0
1:      stfs    %f0, 0x48(%r31)
        unframe3 40

        at      0x802EE434
        .globl  itGnarlowapple_UnkMotion0_Anim
itGnarlowapple_UnkMotion0_Anim:
        frame3  48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        burst_mark
        animation_body
        unframe3 48

        at      0x802EE544
        .globl  itGnarlowapple_UnkMotion0_Phys
itGnarlowapple_UnkMotion0_Phys:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        burst_mark
        lwz     %r4, 0xCC(%r31)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        mr      %r3, %r30
        bl      it_80272860
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802EE5A0
        .globl  itGnarlowapple_UnkMotion0_Coll
itGnarlowapple_UnkMotion0_Coll:
        frame3  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        burst_mark
        lfs     %f0, 0x54(%r31)
        ls      %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     9f
        stfs    %f1, 0x54(%r31)
        stfs    %f1, 0x48(%r31)
        lwz     %r0, 0xDD8(%r31)
        cmpwi   %r0, 1
        bne     2f
        mr      %r3, %r30
        addr    %r4, 0x802EED00
        bl      it_8026E15C
        b       9f
2:      bounce  0
        unframe3 40

        at      0x802EE6A0
        .globl  it_802EE6A0
it_802EE6A0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 0x40(%r4)
        stfs    %f0, 0x44(%r4)
        stfs    %f0, 0x48(%r4)
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802EE6DC
        .globl  itGnarlowapple_UnkMotion1_Anim
itGnarlowapple_UnkMotion1_Anim:
        animation_step

        at      0x802EE7CC
        .globl  itGnarlowapple_UnkMotion1_Phys
itGnarlowapple_UnkMotion1_Phys:
        blr

        at      0x802EE7D0
        .globl  itGnarlowapple_UnkMotion1_Coll
itGnarlowapple_UnkMotion1_Coll:
        step_then it_8026D62C, 0x802EE7FC

        at      0x802EE7FC
        .globl  fn_802EE7FC
fn_802EE7FC:
        enter_state 2, 2

        at      0x802EE824
        .globl  itGnarlowapple_UnkMotion5_Anim
itGnarlowapple_UnkMotion5_Anim:
        animation_step

        at      0x802EE914
        .globl  itGnarlowapple_UnkMotion5_Phys
itGnarlowapple_UnkMotion5_Phys:
        enter   8
        gravity
        leave   8

        at      0x802EE944
        .globl  itGnarlowapple_UnkMotion5_Coll
itGnarlowapple_UnkMotion5_Coll:
        frame3  64
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bounce  1
        unframe3 64

        at      0x802EEA08
        .globl  it_802EEA08
it_802EEA08:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        child   %r3, %r3
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r31
        li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr

        at      0x802EEA64
        .globl  itGnarlowapple_UnkMotion3_Anim
itGnarlowapple_UnkMotion3_Anim:
        li      %r3, 0
        blr

        at      0x802EEA6C
        .globl  itGnarlowapple_UnkMotion3_Phys
itGnarlowapple_UnkMotion3_Phys:
        blr

        at      0x802EEA70
        .globl  it_802EEA70
it_802EEA70:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        ls      %f0, ZERO
        stfs    %f0, 20(%r1)
        stfs    %f0, 24(%r1)
        stfs    %f0, 28(%r1)
        bl      it_8026B390
        child   %r3, %r30
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r30
        li      %r4, 4
        li      %r5, 2
        bl      Item_80268E5C
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x54(%r31)
        mr      %r3, %r30
        addi    %r4, %r1, 20
        bl      it_8027429C
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802EEB28
        .globl  it_802EEB28
it_802EEB28:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026B390
        child   %r3, %r30
        li      %r4, 16
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r30
        li      %r4, 5
        li      %r5, 2
        bl      Item_80268E5C
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x54(%r31)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802EEBB0
        .globl  itGnarlowApple_Logic18_EnteredAir
itGnarlowApple_Logic18_EnteredAir:
        enter_state 6, 2

        at      0x802EEBD8
        .globl  itGnarlowapple_UnkMotion6_Anim
itGnarlowapple_UnkMotion6_Anim:
        animation_step

        at      0x802EECC8
        .globl  itGnarlowapple_UnkMotion6_Phys
itGnarlowapple_UnkMotion6_Phys:
        blr

        at      0x802EECCC
        .globl  itGnarlowapple_UnkMotion6_Coll
itGnarlowapple_UnkMotion6_Coll:
        step_then it_8026E8C4, 0x802EE6A0, 0x802EE7FC

        at      0x802EED00
        .globl  it_802EED00
it_802EED00:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8026B3A8
        lwz     %r3, 0x28(%r30)
        li      %r4, 16
        bl      TUL_JObjSetFlagsAll
        mr      %r3, %r30
        bl      it_8026BD24
        mr      %r3, %r30
        ls      %f1, TWENTY
        bl      it_80275158
        mr      %r3, %r30
        bl      it_8026BDB4
        ls      %f0, ZERO
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x40(%r31)
        mr      %r3, %r30
        bl      it_80272C08
        mr      %r3, %r30
        bl      it_802756D0
        mr      %r3, %r30
        bl      it_80275444
        copy12  %r1, 20, %r31, 0x4C
        addi    %r3, %r1, 20
        li      %r4, 120
        ls      %f1, ONE
        ls      %f2, POINT_02
        ls      %f3, SIXTY_DEGREES
        bl      lb_800119DC
        mr      %r3, %r30
        li      %r4, 7
        li      %r5, 0x12
        bl      Item_80268E5C
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x802EEDD4
        .globl  itGnarlowapple_UnkMotion7_Anim
itGnarlowapple_UnkMotion7_Anim:
        animation_step

        at      0x802EEEC4
        .globl  itGnarlowapple_UnkMotion7_Phys
itGnarlowapple_UnkMotion7_Phys:
        blr

        at      0x802EEEC8
        .globl  itGnarlowapple_UnkMotion7_Coll
itGnarlowapple_UnkMotion7_Coll:
        li      %r3, 0
        blr

        at      0x802EEED0
        .globl  it_802EEED0
it_802EEED0:
        li      %r3, 1
        blr

        at      0x802EEED8
        .globl  it_802EEED8
it_802EEED8:
        bounce_off_victim

        at      0x802EEF10
        .globl  it_802EEF10
it_802EEF10:
        enter   8
        bl      it_80273030
        leave   8

        at      0x802EEF30
        .globl  it_802EEF30
it_802EEF30:
        bounce_off_victim

        at      0x802EEF68
        .globl  it_802EEF68
it_802EEF68:
        enter   8
        bl      itColl_BounceOffShield
        leave   8

        at      0x802EEF88
        .globl  it_802EEF88
it_802EEF88:
        enter   8
        bl      it_8026B894
        leave   8
        .org    0x802EEFA8 - BASE
