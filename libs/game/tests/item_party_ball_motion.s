# The party ball's joint turns, weighted draw, rise and opening state
# written from their steps at their guest addresses, for the lockstep tests
# of their ports; the joint header's accessors inline, the asserts, the
# dirty marking and the other callees host stand-ins. Singles in the steps'
# operand order, the constants in a table behind the code.
        .set    BASE, 0x802897C8
        .include "item_kind_guest.inc"

        .include "item_party_ball_guest.inc"

# The angle in f31 folded below pi and mirrored for a facing of -1.0.
        .macro  fold_and_mirror
        const   %f0, PI
        fcmpo   %cr0, %f31, %f0
        ble     1f
        const   %f0, TWO_PI
        fsubs   %f31, %f31, %f0
1:      mirror_for_facing
        .endm

        .text
        .globl  it_802897C8
it_802897C8:
        prologue 48
        fmr     %f31, %f1
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        fold_and_mirror
        get_rot %r31, 0x1C, 715
        fsubs   %f0, %f1, %f31
        fabs    %f0, %f0
        const   %f2, TEN_DEGREES
        fcmpo   %cr0, %f0, %f2
        ble     .Lx_set
        const   %f0, FIVE_DEGREES
        fcmpo   %cr0, %f1, %f31
        bge     1f
        fadds   %f31, %f1, %f0
        b       .Lx_set
1:      fsubs   %f31, %f1, %f0
.Lx_set:
        set_rot %r31, 0x1C, %f31, 639
        epilogue 48

        at      0x80289910
        .globl  it_80289910
it_80289910:
        prologue 48
        fmr     %f31, %f1
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        fold_and_mirror
        set_rot %r31, 0x1C, %f31, 639
        epilogue 48

        at      0x80289A00
        .globl  it_80289A00
it_80289A00:
        prologue 48
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r29, 4(%r4)
        get_rot %r31, 0x20, 730
        lfs     %f2, 0x28(%r29)
        lfs     %f0, 0x2C(%r30)
        const   %f3, ONE
        fcmpu   %cr0, %f0, %f3
        const   %f3, PI
        const   %f4, TWO
        bne     .Ly_other
        fdivs   %f0, %f3, %f4
        fadds   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fsubs   %f31, %f1, %f2
        b       .Ly_set
1:      fdivs   %f31, %f3, %f4
        b       .Ly_set
.Ly_other:
        fdivs   %f0, %f3, %f4
        fneg    %f0, %f0
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fadds   %f31, %f1, %f2
        b       .Ly_set
2:      fdivs   %f0, %f3, %f4
        fneg    %f31, %f0
.Ly_set:
        set_rot %r31, 0x20, %f31, 660
        epilogue 48

        at      0x8028A114
        .globl  it_8028A114
it_8028A114:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r4
        add     %r30, %r4, %r5
        add     %r29, %r30, %r6
        add     %r3, %r29, %r7
        bl      TUL_Randi
        cmpw    %r3, %r31
        blt     1f
        cmpw    %r3, %r30
        blt     1f
        cmpw    %r3, %r29
        blt     1f
        li      %r3, 0
        b       2f
1:      li      %r3, 1
2:      lwz     %r0, 52(%r1)
        mtlr    %r0
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        blr

        at      0x8028A544
        .globl  it_8028A544
it_8028A544:
        prologue 64
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        const   %f0, ZERO
        stfs    %f0, 0x48(%r31)
        stfs    %f0, 0x40(%r31)
        lfs     %f0, 0x18(%r4)
        stfs    %f0, 0x44(%r31)
        lfs     %f0, 0x1C(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        stw     %r0, 0xDD8(%r31)
        li      %r0, 1
        stw     %r0, 0xDD4(%r31)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        bl      it_80275444
        mr      %r3, %r30
        bl      it_8026BB20
        mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        li      %r4, 3
        li      %r5, 2
        bl      Item_80268E5C
        lwz     %r29, 0x28(%r30)
        lfs     %f0, 0x2C(%r31)
        const   %f1, ONE
        fcmpu   %cr0, %f0, %f1
        const   %f31, WIDE
        beq     1f
        fneg    %f31, %f31
1:      set_rot %r29, 0x20, %f31, 660
        epilogue 64

        at      0x8028ADD4
        .globl  itKusudama_UnkMotion8_Anim
itKusudama_UnkMotion8_Anim:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r29, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r7, 4(%r3)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xDAC(%r30)
        mr      %r3, %r29
        lwz     %r4, 4(%r7)
        lwz     %r5, 0(%r7)
        lwz     %r6, 8(%r7)
        bl      it_80289BE8
        lwz     %r31, 0x2C(%r29)
        li      %r3, 1075
        mr      %r4, %r29
        lwz     %r5, 0xBBC(%r31)
        lwz     %r5, 0x0C(%r5)
        crclr   6
        bl      efSync_Spawn
        li      %r3, 1075
        mr      %r4, %r29
        lwz     %r5, 0xBBC(%r31)
        lwz     %r5, 0x14(%r5)
        crclr   6
        bl      efSync_Spawn
1:      lwz     %r3, 0xDD8(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xDD8(%r30)
        lwz     %r0, 0xDD8(%r30)
        li      %r3, 0
        cmpwi   %r0, 1
        bge     2f
        li      %r3, 1
2:      lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        blr

# The constants, where the opening state's physics would begin.
        at      0x8028AE98
PI:             .long   0x40490FDB
TWO_PI:         .long   0x40C90FDB
TEN_DEGREES:    .long   0x3E32B8C2
FIVE_DEGREES:   .long   0x3DB2B8C2
WIDE:           .long   0x40963CEA
ONE:            .float  1.0
MINUS_ONE:      .float  -1.0
TWO:            .float  2.0
ZERO:           .float  0.0
