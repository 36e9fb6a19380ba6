# The chain's state routines and state entries written from their steps at
# their guest addresses, for the lockstep test: the hand point from a link's
# hand joint, the thrown, bounced, whip and reeling routines with their
# step results, the throw and the entries that keep their routine.
        .set    BASE, 0x802BB428
        .set    ZERO, -0x2908           # 0x804DD0D8
        .set    DEPTH, -0x2904          # 0x804DD0DC

        .include "item_kind_guest.inc"

        .macro  copy12 rd, to, rs, from
        lwz     %r0, \from(\rs)
        stw     %r0, \to(\rd)
        lwz     %r0, \from+4(\rs)
        stw     %r0, \to+4(\rd)
        lwz     %r0, \from+8(\rs)
        stw     %r0, \to+8(\rd)
        .endm

# The hand point of the link in \rl: M at \m(r1), P at \p(r1).
        .macro  hand rl, m, p
        addi    %r3, %r1, \m
        bl      PSMTXIdentity
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \m+12(%r1)
        stfs    %f0, \m+28(%r1)
        lfs     %f0, DEPTH(%r2)
        stfs    %f0, \m+44(%r1)
        lwz     %r3, 0x1D4(\rl)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r12, %r0, 0, 8, 8
        bne     1f
        rlwinm. %r12, %r0, 0, 25, 25
        beq     1f
        bl      TUL_JObjSetupMatrixSub
1:      lwz     %r3, 0x1D4(\rl)
        addi    %r3, %r3, 0x44
        addi    %r4, %r1, \m
        addi    %r5, %r1, \m
        bl      PSMTXConcat
        lwz     %r0, \m+12(%r1)
        stw     %r0, \p(%r1)
        lwz     %r0, \m+28(%r1)
        stw     %r0, \p+4(%r1)
        lwz     %r0, \m+44(%r1)
        stw     %r0, \p+8(%r1)
        .endm

        .macro  open size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stmw    %r28, \size-16(%r1)
        .endm

        .macro  close size
        lmw     %r28, \size-16(%r1)
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

# The thrown and bounced routines: \step the pay-out step, \enters whether
# a wall enters the bounced state.
        .macro  payout step, enters
        open    104
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)         # Item
        lwz     %r29, 0xDD4(%r30)       # L
        lwz     %r3, 0xC4(%r30)
        lwz     %r28, 4(%r3)            # attributes
        hand    %r29, 16, 64
        mr      %r3, %r29
        addi    %r4, %r1, 64
        mr      %r5, %r28
        bl      \step
        cmpwi   %r3, 2
        bne     2f
        mr      %r3, %r31
        bl      it_802BCED4
        b       3f
2:      cmpwi   %r3, 1
        bne     3f
        lfs     %f1, 0x58(%r28)
        fneg    %f1, %f1
        lfs     %f0, 8(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 8(%r29)
        .if     \enters
        mr      %r3, %r31
        bl      it_802BCF2C
        .endif
3:      mr      %r3, %r30
        addi    %r4, %r1, 64
        bl      it_802BCB88
        close   104
        .endm

# An entry: \pre the hitbox clear, then the state and its routine.
        .macro  entry state, routine, pre
        open    32
        lwz     %r30, 0x2C(%r3)
        .if     \pre
        mr      %r31, %r3
        lwz     %r3, 0xDDC(%r30)
        bl      ftColl_8007AFF8
        mr      %r3, %r31
        .endif
        li      %r4, \state
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, \routine@ha
        addi    %r3, %r3, \routine@l
        stw     %r3, 0xD20(%r30)
        close   32
        .endm

        .text
        .globl  fn_802BB428
fn_802BB428:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lwz     %r3, 0x2C(%r3)
        bl      it_802BCA30
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .globl  fn_802BB44C
fn_802BB44C:
        payout  it_802BBD64, 1

        at      0x802BB574
        .globl  fn_802BB574
fn_802BB574:
        payout  it_802BBED0, 0

        at      0x802BB694
        .globl  fn_802BB694
fn_802BB694:
        open    96
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xDD8(%r30)       # F
        hand    %r29, 16, 64
        mr      %r3, %r29
        addi    %r4, %r1, 64
        mr      %r5, %r30
        bl      it_802BC080
        mr      %r3, %r30
        addi    %r4, %r1, 64
        bl      it_802BCB88
        close   96

        at      0x802BB784
        .globl  fn_802BB784
fn_802BB784:
        open    104
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xDD8(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r28, 4(%r3)
        hand    %r29, 16, 64
        mr      %r3, %r29
        addi    %r4, %r1, 64
        mr      %r5, %r28
        lfs     %f1, 0x54(%r28)
        bl      it_802BC94C
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      it_2725_Logic54_PickedUp
2:      mr      %r3, %r30
        addi    %r4, %r1, 64
        bl      it_802BCB88
        close   104

        at      0x802BCE94
        .globl  it_2725_Logic54_PickedUp
it_2725_Logic54_PickedUp:
        entry   0, 0x802BB428, 0

        at      0x802BCED4
        .globl  it_802BCED4
it_802BCED4:
        entry   3, 0x802BB694, 1

        at      0x802BCF2C
        .globl  it_802BCF2C
it_802BCF2C:
        entry   2, 0x802BB574, 1

        at      0x802BCF84
        .globl  it_802BCF84
it_802BCF84:
        entry   4, 0x802BB784, 0

        at      0x802BCFC4
        .globl  it_802BCFC4
it_802BCFC4:
        open    128
        mr      %r31, %r3
        mr      %r28, %r4
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xDD4(%r30)
        hand    %r29, 28, 84
        copy12  %r29, 0x14, %r1, 84
        lwz     %r3, 0xDDC(%r30)
        addi    %r4, %r29, 0x34
        bl      it_8026BB68
        copy12  %r29, 0x4C, %r29, 0x34
        lbz     %r0, 0x2C(%r29)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x2C(%r29)
        copy12  %r29, 8, %r28, 0
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x802BB44C@ha
        addi    %r3, %r3, 0x802BB44C@l
        stw     %r3, 0xD20(%r30)
        close   128
