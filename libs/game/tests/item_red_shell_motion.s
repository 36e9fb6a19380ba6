# The red shell's motion written from its steps at its guest addresses, for
# the lockstep tests of its ports: the damage reaction, the after-hit
# reaction, the speed limit, the slide speed law, the ground-slide entry and
# the steering. Singles in the operand order of the steps; the constants
# 1.0, -1.0, 0.0 and the conversion biases in a table behind the code.
        .set    BASE, 0x8028D100

        .include "item_kind_guest.inc"

# The speed limit on the item in \item with the attribute block in \attrs:
# velocity x cut to the maximum speed, its sign kept; a NaN is not cut.
        .macro  limit item, attrs
        lfs     %f1, 0x40(\item)
        fabs    %f2, %f1
        lfs     %f3, 0x0C(\attrs)
        fcmpo   %cr0, %f2, %f3
        ble     3f
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     1f
        const   %f0, MINUS_ONE
        b       2f
1:      const   %f0, ONE
2:      stfs    %f0, 0x40(\item)
        lfs     %f0, 0x40(\item)
        lfs     %f1, 0x0C(\attrs)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(\item)
3:
        .endm

# r4 = 1 when \f is below 0.0 (a NaN is not), else 0; the same for \g in r5.
        .macro  signs f, g
        const   %f9, ZERO
        li      %r4, 0
        fcmpo   %cr0, \f, %f9
        bge     1f
        li      %r4, 1
1:      li      %r5, 0
        fcmpo   %cr0, \g, %f9
        bge     2f
        li      %r5, 1
2:      cmpw    %r4, %r5
        .endm

# The frame, with the item's object in r30, its record in r31 and its
# attribute block in r29; f31 and r31-r28 are saved in its top 24 bytes,
# so its locals lie below them.
        .macro  item_frame size
        prologue \size
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r29, 4(%r3)
        .endm

# The signed damage +0xCA0 as a double in f0, through the slot at \d(r1).
        .macro  damage_to_float d
        lwz     %r0, 0xCA0(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, \d+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \d(%r1)
        lfd     %f0, \d(%r1)
        lis     %r12, SIGNED_BIAS@ha
        lfd     %f1, SIGNED_BIAS@l(%r12)
        fsubs   %f2, %f0, %f1
        .endm

# The rest of both reactions: the speed test and what follows it.
        .macro  speed_test new_owner
        lfs     %f1, 0x40(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x10(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     8f
        mr      %r3, %r30
        bl      \new_owner
        cmpwi   %r28, 0
        beq     5f
        mr      %r3, %r30
        bl      it_802756D0
5:      lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        bne     6f
        mr      %r3, %r30
        bl      it_8028E170
        b       9f
6:      mr      %r3, %r30
        bl      it_8028DAE4
        b       9f
8:      mr      %r3, %r30
        bl      it_802725D4
9:
        .endm

# r28 = 1 for the rest class, branch to \slide for the slide class, to
# \other for any other state.
        .macro  classes slide, other
        li      %r28, 0
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 5
        beq     \slide
        cmpwi   %r0, 6
        beq     \slide
        cmplwi  %r0, 7
        bgt     \other
        cmpwi   %r0, 2
        beq     \other
        li      %r28, 1
        .endm

        .text
        .globl  it_8028D100
it_8028D100:
        item_frame 40
        classes .Ld_slide, .Ld_test
        damage_to_float 8
        lfs     %f0, 0x20(%r29)
        fmuls   %f2, %f2, %f0
        lfs     %f1, 0xCCC(%r31)
        fneg    %f1, %f1
        fmuls   %f0, %f1, %f2
        stfs    %f0, 0x40(%r31)
        b       .Ld_test
.Ld_slide:
        mr      %r3, %r30
        bl      it_8028D390
        damage_to_float 8
        lfs     %f0, 0x24(%r29)
        fmuls   %f2, %f2, %f0
        lfs     %f1, 0xCCC(%r31)
        fneg    %f1, %f1
        lfs     %f0, 0x40(%r31)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0x40(%r31)
.Ld_test:
        speed_test it_8027236C
        epilogue 40

        at      0x8028D26C
        .globl  it_8028D26C
it_8028D26C:
        item_frame 32
        classes .Lt_slide, .Lt_test
        lfs     %f0, 0x28(%r29)
        lfs     %f1, 0xCD0(%r31)
        fneg    %f1, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r31)
        b       .Lt_test
.Lt_slide:
        mr      %r3, %r30
        bl      it_8028D390
        lfs     %f0, 0x2C(%r29)
        lfs     %f1, 0xCD0(%r31)
        fneg    %f1, %f1
        lfs     %f2, 0x40(%r31)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 0x40(%r31)
.Lt_test:
        speed_test it_802723FC
        epilogue 32

        at      0x8028D390
        .globl  it_8028D390
it_8028D390:
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0xDEC(%r4)
        subi    %r0, %r3, 1
        stw     %r0, 0xDEC(%r4)
        lwz     %r0, 0xDEC(%r4)
        cmpwi   %r0, 0
        bnelr
        li      %r0, 1
        stw     %r0, 0xDF0(%r4)
        blr

        at      0x8028D3B8
        .globl  it_8028D3B8
it_8028D3B8:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xDEC(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xDEC(%r31)
        lwz     %r0, 0xDEC(%r31)
        cmpwi   %r0, 0
        bne     1f
        li      %r0, 1
        stw     %r0, 0xDF0(%r31)
1:      lwz     %r0, 0xDF0(%r31)
        cmpwi   %r0, 0
        bne     .La_end
        mr      %r3, %r30
        bl      it_802756E0
        mr      %r3, %r30
        bl      it_80275444
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0xCB8(%r31)
        mr      %r3, %r30
        bl      it_8028D56C
        stfs    %f1, 0x40(%r31)
        mr      %r3, %r30
        bl      it_80272980
        lbz     %r0, 0xDF4(%r31)
        rlwinm. %r3, %r0, 25, 31, 31
        beq     2f
        lis     %r3, 0x804D
        lwz     %r3, 0x6D28(%r3)
        lbz     %r3, 0x48(%r3)
        clrlwi  %r3, %r3, 28
        bl      TUL_Randi
        stw     %r3, 0xDE8(%r31)
        b       3f
2:      ori     %r0, %r0, 0x80
        stb     %r0, 0xDF4(%r31)
3:      lwz     %r3, 0x24(%r31)
        subi    %r3, %r3, 5
        cmplwi  %r3, 1
        ble     .La_end
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        bne     4f
        mr      %r3, %r30
        bl      it_8028E170
        b       .La_end
4:      mr      %r3, %r30
        bl      it_8028DAE4
.La_end:
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x8028D4E4
        .globl  it_8028D4E4
it_8028D4E4:
        stwu    %r1, -24(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        limit   %r4, %r5
        addi    %r1, %r1, 24
        blr

        at      0x8028D56C
        .globl  it_8028D56C
it_8028D56C:
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xC4(%r3)
        lwz     %r3, 4(%r3)
        lfs     %f3, 0x18(%r3)
        lfs     %f0, 0x14(%r3)
        fneg    %f3, %f3
        fneg    %f0, %f0
        fmuls   %f2, %f3, %f2
        fmadds  %f1, %f1, %f0, %f2
        lfs     %f0, 0x1C(%r3)
        fmuls   %f1, %f1, %f0
        blr

# Both slide entries: \vy_zero clears velocity y first; \state is entered.
        .macro  enter_slide state, vy_zero
        item_frame 48
        .if     \vy_zero
        const   %f0, ZERO
        stfs    %f0, 0x44(%r31)
        .endif
        mr      %r3, %r30
        bl      it_8026B3A8
        mr      %r3, %r30
        bl      it_80274C88
        lis     %r3, 0x804D
        lwz     %r3, 0x6D28(%r3)
        lwz     %r0, 0x30(%r3)
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     %f0, 0x10(%r1)
        lis     %r12, UNSIGNED_BIAS@ha
        lfd     %f1, UNSIGNED_BIAS@l(%r12)
        fsubs   %f1, %f0, %f1
        mr      %r3, %r30
        bl      it_80275158
        li      %r0, 0
        stw     %r0, 0xD5C(%r31)
        lfs     %f0, 0x3C(%r29)
        stfs    %f0, 0xDD8(%r31)
        const   %f0, ZERO
        stfs    %f0, 0xDE4(%r31)
        lfs     %f0, 0x44(%r29)
        stfs    %f0, 0xDDC(%r31)
        mr      %r3, %r30
        bl      it_80275414
        limit   %r31, %r29
        mr      %r3, %r30
        bl      it_80272980
        li      %r5, 2
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 0
        beq     1f
        cmpwi   %r0, 1
        beq     1f
        cmpwi   %r0, 7
        beq     1f
        li      %r5, 0x12
1:      mr      %r3, %r30
        li      %r4, \state
        bl      Item_80268E5C
        epilogue 48
        .endm

        at      0x8028DAE4
        .globl  it_8028DAE4
it_8028DAE4:
        enter_slide 5, 1

        at      0x8028DD88
        .globl  itRshell_UnkMotion5_Phys
itRshell_UnkMotion5_Phys:
        item_frame 96
        lfs     %f1, 0xDE4(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     .Ls_search
        lfs     %f1, 0x40(%r31)
        lfs     %f0, 0xDE0(%r31)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x40(%r31)
        lfs     %f0, 0xDE0(%r31)
        lfs     %f1, 0x40(%r31)
        signs   %f0, %f1
        bne     .Ls_coast_facing
        limit   %r31, %r29
.Ls_coast_facing:
        mr      %r3, %r30
        bl      it_80272980
        lfs     %f1, 0xDE4(%r31)
        const   %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDE4(%r31)
        b       .Ls_end
.Ls_search:
        addi    %r3, %r31, 0x4C
        addi    %r4, %r1, 0x3C
        li      %r5, 0
        bl      it_8026B5E4
        cmplwi  %r3, 0
        beq     .Ls_delay
        lfs     %f1, 0x3C(%r1)
        lfs     %f0, 0x4C(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 0x08(%r29)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     2f
        const   %f0, MINUS_ONE
        b       3f
2:      const   %f0, ONE
3:      fmuls   %f0, %f2, %f0
        stfs    %f0, 0xDE0(%r31)
        lfs     %f1, 0x40(%r31)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x40(%r31)
        lfs     %f1, 0x40(%r31)
        lfs     %f0, 0xDE0(%r31)
        signs   %f1, %f0
        bne     4f
        mr      %r3, %r30
        bl      it_8028D4E4
4:      lwz     %r0, 0x5D4(%r31)
        cmpwi   %r0, 0
        bne     5f
        lfs     %f0, 0x10(%r29)
        lfs     %f1, 0x40(%r31)
        fabs    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     5f
        mr      %r3, %r30
        li      %r4, 0
        bl      it_80272674
5:      mr      %r3, %r30
        bl      it_80272980
.Ls_delay:
        lfs     %f0, 0x40(%r29)
        stfs    %f0, 0xDE4(%r31)
.Ls_end:
        epilogue 96

        at      0x8028E170
        .globl  it_8028E170
it_8028E170:
        enter_slide 6, 0

# The constants, where the air slide's animation would begin.
        at      0x8028E2D4
SIGNED_BIAS:    .long   0x43300000, 0x80000000
UNSIGNED_BIAS:  .long   0x43300000, 0x00000000
ONE:            .float  1.0
MINUS_ONE:      .float  -1.0
ZERO:           .float  0.0
