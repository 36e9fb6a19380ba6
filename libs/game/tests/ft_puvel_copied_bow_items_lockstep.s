# The copier's copied bow move's item routines at their guest addresses,
# written from their steps: the state index, the flag query, the forget and
# remove routines of the arrow and the bow, the two creations and the shot,
# the entries, the draw's interrupts, the air release's end and the release
# states' switches that shoot first; callees are host stand-ins.
        .globl  ftPv_SpecialNHt800FB394, ftPv_SpecialNHt800FB418, ftPv_SpecialNHt800FB444
        .globl  ftPv_SpecialNHt800FB470, ftPv_SpecialNHt800FB500, ftPv_SpecialNHt800FB5F4
        .globl  ftPv_SpecialNHt800FB6DC, ftPv_SpecialNHt800FB800, ftPv_SpecialNHt800FB840
        .globl  ftPv_SpecialNHt800FB880, ftPv_SpecialNHt800FBA00
        .globl  ftPv_HtSpecialNStart_IASA, ftPv_HtSpecialAirNStart_IASA
        .globl  ftPv_HtSpecialAirNEnd_Anim, ftPv_HtSpecialNEnd_Coll, ftPv_HtSpecialAirNEnd_Coll
        .text
        .set    BASE, 0x800FB394
        .set    K08, -0x65D8
        .set    K0C, -0x65D4
        .set    K10, -0x65D0
        .include "sub24d_guest.inc"

        # r3 = state - \base when the copy kind's state is one of its six
        .macro  index_of base
        lwz     %r3, 0x10(%r4)
        addi    %r0, %r3, -\base
        cmplwi  %r0, 6
        bge     96f
        lwz     %r3, 0x10(%r4)
        addi    %r3, %r3, -\base
        blr
        .endm

        .macro  forget word
        cmplwi  %r3, 0
        beqlr
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beqlr
        lwz     %r0, \word(%r3)
        cmplwi  %r0, 0
        beqlr
        li      %r0, 0
        stw     %r0, \word(%r3)
        blr
        .endm

        .macro  remove word, fn
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, \word(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      \fn
        li      %r0, 0
        stw     %r0, \word(%r31)
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

        .macro  save4 size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        stw     %r29, \size - 12(%r1)
        stw     %r28, \size - 16(%r1)
        .endm

        .macro  restore4 size
        lwz     %r0, \size + 4(%r1)
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        lwz     %r29, \size - 12(%r1)
        lwz     %r28, \size - 16(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # \op \reg from attrs (\attrs) + \at20 for copy kind 20, + \at6 for 6
        .macro  by_kind op, reg, at20, at6, attrs=%r30
        cmpwi   %r0, 20
        beq     20f
        bge     29f
        cmpwi   %r0, 6
        beq     26f
        b       29f
20:     \op     \reg, \at20(\attrs)
        b       29f
26:     \op     \reg, \at6(\attrs)
29:
        .endm

        .macro  hooks
        lis     %r3, 0x800F
        lwz     %r4, 0x2C(%r28)
        addi    %r0, %r3, -6324
        lis     %r3, 0x800F
        stw     %r0, 0x21E4(%r4)
        addi    %r0, %r3, -6216
        stw     %r0, 0x21DC(%r4)
        .endm

start:
ftPv_SpecialNHt800FB394:
        cmplwi  %r3, 0
        beq     96f
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     96f
        lwz     %r0, 0x22A4(%r4)
        cmplwi  %r0, 0
        beq     96f
        lwz     %r0, 0x2238(%r4)
        cmpwi   %r0, 20
        beq     20f
        bge     96f
        cmpwi   %r0, 6
        beq     6f
        b       96f
20:     index_of 514
6:      index_of 401
96:     li      %r3, 6
        blr
        pad_to  0x800FB418
ftPv_SpecialNHt800FB418:
        forget  0x22A0
        pad_to  0x800FB444
ftPv_SpecialNHt800FB444:
        forget  0x22A4
        pad_to  0x800FB470

ftPv_SpecialNHt800FB470:
        cmplwi  %r3, 0
        beq     1f
        lwz     %r4, 0x2C(%r3)
        cmplwi  %r4, 0
        beq     1f
        lwz     %r0, 0x2238(%r4)
        cmpwi   %r0, 20
        beq     20f
        bge     1f
        cmpwi   %r0, 6
        beq     6f
        b       1f
20:     lwz     %r3, 0x10(%r4)
        addi    %r0, %r3, -514
        b       2f
6:      lwz     %r3, 0x10(%r4)
        addi    %r0, %r3, -401
2:      cmplwi  %r0, 6
        bge     1f
        lbz     %r0, 0x2071(%r4)
        rlwinm  %r3, %r0, 31, 31, 31
        blr
1:      li      %r3, 1
        blr
        pad_to  0x800FB500

ftPv_SpecialNHt800FB500:
        save4   56
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        lwz     %r30, 0x2D4(%r31)
        cmpwi   %r0, 1
        bne     .Lnone
        lwz     %r0, 0x22A0(%r31)
        cmplwi  %r0, 0
        bne     .Lnone
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        addi    %r5, %r1, 24
        li      %r4, 0
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x270(%r3)
        bl      lb_8000B1CC
        lwz     %r0, 0x2238(%r31)
        by_kind lwz, %r29, 0x288, 0x274
        lfs     %f1, 0x2C(%r31)
        mr      %r3, %r28
        mr      %r6, %r29
        addi    %r4, %r1, 24
        li      %r5, 39
        bl      it_802A83E0
        cmplwi  %r3, 0
        stw     %r3, 0x22A0(%r31)
        bne     1f
        li      %r3, 1
        b       .Lout
1:      hooks
.Lnone: li      %r3, 0
.Lout:  restore4 56
        pad_to  0x800FB5F4

ftPv_SpecialNHt800FB5F4:
        save4   56
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x22A4(%r31)
        lwz     %r30, 0x2D4(%r31)
        cmplwi  %r0, 0
        bne     .Lheld
        lwz     %r3, 0x5E8(%r31)
        addi    %r5, %r1, 24
        li      %r4, 0
        lwz     %r3, 0x2C0(%r3)
        bl      lb_8000B1CC
        lwz     %r0, 0x2238(%r31)
        by_kind lwz, %r29, 0x28C, 0x278
        lfs     %f1, 0x2C(%r31)
        mr      %r3, %r28
        mr      %r6, %r29
        addi    %r4, %r1, 24
        li      %r5, 44
        bl      it_802AF1A4
        cmplwi  %r3, 0
        stw     %r3, 0x22A4(%r31)
        bne     1f
.Lheld: li      %r3, 1
        b       .Lbow
1:      hooks
        li      %r3, 0
.Lbow:  restore4 56
        pad_to  0x800FB6DC

ftPv_SpecialNHt800FB6DC:
        enter   104
        stfd    %f31, 96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        stw     %r28, 80(%r1)
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2204(%r31)
        lwz     %r30, 0x2D4(%r31)
        cmpwi   %r0, 1
        bne     .Lshot
        lwz     %r0, 0x22A0(%r31)
        cmplwi  %r0, 0
        beq     .Lshot
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        addi    %r5, %r1, 44
        li      %r4, 0
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x2C0(%r3)
        bl      lb_8000B1CC
        addi    %r5, %r1, 32
        li      %r4, 0
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x270(%r3)
        bl      lb_8000B1CC
        lfs     %f0, K08(%r2)
        stfs    %f0, 40(%r1)
        stfs    %f0, 52(%r1)
        lwz     %r0, 0x2238(%r31)
        lwz     %r29, 0x1974(%r31)
        by_kind lfs, %f31, 0x27C, 0x268
        fmr     %f3, %f31
        lwz     %r3, 0x22A0(%r31)
        lfs     %f1, K0C(%r2)
        addi    %r4, %r1, 44
        lfs     %f2, 0x2344(%r31)
        addi    %r5, %r1, 32
        bl      itHestorArrow_802A850C
        cmplwi  %r28, 0
        beq     1f
        lwz     %r3, 0x2C(%r28)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r0, 0x22A0(%r3)
        cmplwi  %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x22A0(%r3)
1:      stw     %r29, 0x1974(%r31)
        mr      %r3, %r28
        li      %r4, 0
        bl      ftpickupitem_80094818
.Lshot: lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        lwz     %r28, 80(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr

ftPv_SpecialNHt800FB800:
        remove  0x22A0, it_802A8A7C
ftPv_SpecialNHt800FB840:
        remove  0x22A4, it_802AF304
        pad_to  0x800FB880

        # shoot, then switch to \usual (\other for copy kind 20) when
        # \step answers \when
        .macro  end_coll step, cmp, when, mark, usual, other
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ftPv_SpecialNHt800FB6DC
        mr      %r3, %r30
        bl      \step
        \cmp    %r3, \when
        bne     9f
        mr      %r3, %r31
        bl      \mark
        lwz     %r3, 0x2C(%r30)
        li      %r4, \usual
        lfs     %f1, 0x894(%r31)
        lwz     %r0, 0x2238(%r3)
        cmpwi   %r0, 20
        bne     1f
        li      %r4, \other
1:      lis     %r5, 0x0C4C
        lfs     %f2, K10(%r2)
        lfs     %f3, K08(%r2)
        mr      %r3, %r30
        addi    %r5, %r5, 0x5090
        li      %r6, 0
        nop
        nop
        nop
        nop
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800F
        lwz     %r4, 0x2C(%r30)
        addi    %r0, %r3, -6324
        lis     %r3, 0x800F
        stw     %r0, 0x21E4(%r4)
        addi    %r0, %r3, -6216
        stw     %r0, 0x21DC(%r4)
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

        # forget the item in \word of \gobj's fighter
        .macro  forget_of word, gobj=%r29
        cmplwi  \gobj, 0
        beq     1f
        lwz     %r3, 0x2C(\gobj)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r0, \word(%r3)
        cmplwi  %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, \word(%r3)
1:
        .endm

        # the marker, the draw, +0x2358 and the script words cleared
        # through \fp, with f0 = K08 and r0 = 0
        .macro  clears fp
        stfs    %f0, 0x2344(\fp)
        stfs    %f0, 0x2340(\fp)
        stw     %r0, 0x2358(\fp)
        stw     %r0, 0x220C(\fp)
        stw     %r0, 0x2208(\fp)
        stw     %r0, 0x2204(\fp)
        stw     %r0, 0x2200(\fp)
        .endm

        # the start: Fighter_ChangeMotionState(\gobj, r4, 0, K08, K10, K08, 0),
        # Puvel's hooks, the draw's rate, the animation and the bow; on to
        # \out unless the bow's creation answers 1, else both items forgotten
        .macro  start gobj, fp, attrs, out
        lfs     %f1, K08(%r2)
        mr      %r3, \gobj
        lfs     %f2, K10(%r2)
        li      %r5, 0
        li      %r6, 0
        fmr     %f3, %f1
        nop
        nop
        nop
        nop
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800F
        lwz     %r4, 0x2C(\gobj)
        addi    %r0, %r3, -6324
        lis     %r3, 0x800F
        stw     %r0, 0x21E4(%r4)
        addi    %r0, %r3, -6216
        stw     %r0, 0x21DC(%r4)
        lwz     %r0, 0x2238(\fp)
        by_kind lfs, %f31, 0x280, 0x26C, \attrs
        mr      %r3, \gobj
        fmr     %f1, %f31
        bl      ftAnim_SetAnimRate
        mr      %r3, \gobj
        bl      ftAnim_8006EBA4
        mr      %r3, \gobj
        bl      ftPv_SpecialNHt800FB5F4
        cmpwi   %r3, 1
        bne     \out
        forget_of 0x22A0, \gobj
        forget_of 0x22A4, \gobj
        .endm

        .macro  enter_epilogue
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r31, 68(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .endm

        pad_to  0x800FB880
ftPv_SpecialNHt800FB880:
        mflr    %r0
        stw     %r0, 4(%r1)
        li      %r0, 0
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        mr      %r31, %r3
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        lwz     %r30, 0x2C(%r3)
        lfs     %f0, K08(%r2)
        lwz     %r29, 0x2D4(%r30)
        mr      %r3, %r30
        clears  %r30
        bl      ftCommon_8007D7FC
        lfs     %f0, K08(%r2)
        li      %r4, 401
        stfs    %f0, 0x84(%r30)
        lwz     %r3, 0x2C(%r31)
        lwz     %r0, 0x2238(%r3)
        cmpwi   %r0, 20
        bne     1f
        li      %r4, 514
1:      start   %r31, %r30, %r29, .Lground_out
        mr      %r3, %r31
        bl      ft_8008A2BC
.Lground_out:
        enter_epilogue

ftPv_SpecialNHt800FBA00:
        mflr    %r0
        li      %r4, 404
        stw     %r0, 4(%r1)
        li      %r0, 0
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stw     %r31, 68(%r1)
        stw     %r30, 64(%r1)
        stw     %r29, 60(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, K08(%r2)
        lwz     %r30, 0x2D4(%r31)
        clears  %r31
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x2238(%r3)
        cmpwi   %r0, 20
        bne     1f
        li      %r4, 517
1:      start   %r29, %r31, %r30, .Lair_out
        lwz     %r0, 0x2238(%r31)
        by_kind lfs, %f31, 0x284, 0x270
        lfs     %f0, K08(%r2)
        fcmpu   %cr0, %f0, %f31
        bne     1f
        mr      %r3, %r29
        bl      ftCo_Fall_Enter
        b       .Lair_out
1:      fmr     %f2, %f31
        lfs     %f1, K10(%r2)
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      ftCo_80096900
.Lair_out:
        enter_epilogue

        pad_to  0x800FC274
ftPv_HtSpecialAirNEnd_Anim:
        enter   72
        stfd    %f31, 64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        forget_of 0x22A0
        forget_of 0x22A4
        lwz     %r0, 0x2238(%r31)
        by_kind lfs, %f31, 0x284, 0x270
        lfs     %f0, K08(%r2)
        fcmpu   %cr0, %f0, %f31
        bne     1f
        mr      %r3, %r29
        bl      ftCo_Fall_Enter
        b       9f
1:      fmr     %f2, %f31
        lfs     %f1, K10(%r2)
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      ftCo_80096900
9:      lwz     %r0, 76(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        # the draw grows by K10 up to the full draw once it has started; with
        # the button let go, on to \usual (\other for copy kind 20)
        .macro  draw usual, other
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, K08(%r2)
        lfs     %f0, 0x2340(%r3)
        lwz     %r4, 0x2D4(%r3)
        fcmpu   %cr0, %f1, %f0
        beq     9f
        lfs     %f1, 0x2344(%r3)
        lfs     %f0, K10(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r3)
        lwz     %r0, 0x2238(%r3)
        by_kind lfs, %f2, 0x27C, 0x268, %r4
        lfs     %f0, 0x2344(%r3)
        fcmpo   %cr0, %f0, %f2
        ble     1f
        stfs    %f2, 0x2344(%r3)
1:      lwz     %r0, 0x65C(%r3)
        andi.   %r0, %r0, 0x200
        bne     9f
        lwz     %r3, 0x2C(%r31)
        li      %r4, \usual
        lwz     %r0, 0x2238(%r3)
        cmpwi   %r0, 20
        beq     20f
        bge     2f
        cmpwi   %r0, 6
        beq     2f
        b       2f
20:     li      %r4, \other
2:      lfs     %f1, K08(%r2)
        lis     %r5, 4
        lfs     %f2, K10(%r2)
        mr      %r3, %r31
        fmr     %f3, %f1
        addi    %r5, %r5, 0x10
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800F
        lwz     %r4, 0x2C(%r31)
        addi    %r0, %r3, -0x18B4
        lis     %r3, 0x800F
        stw     %r0, 0x21E4(%r4)
        addi    %r0, %r3, -0x1848
        stw     %r0, 0x21DC(%r4)
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

ftPv_HtSpecialNStart_IASA:
        draw    403, 516
        pad_to  0x800FC540
ftPv_HtSpecialAirNStart_IASA:
        draw    406, 519
        pad_to  0x800FC934
ftPv_HtSpecialNEnd_Coll:
        end_coll ft_80082708, cmpwi, 0, ftCommon_8007D5D4, 406, 519
        pad_to  0x800FCB58
ftPv_HtSpecialAirNEnd_Coll:
        # lands only on exactly 1
        end_coll ft_80081D0C, cmpwi, 1, ftCommon_8007D7FC, 403, 516
        pad_to  0x800FCC14
