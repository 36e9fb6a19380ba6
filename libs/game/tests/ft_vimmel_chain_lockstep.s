# Vimmel's chain hitboxes and the chain's creation at their guest addresses,
# written from their steps: the clearing of the hitbox positions, the
# per-frame hitbox control from the chain points' speed (its loops over the
# four hitboxes as loops, one call site each), the start states' creation
# check and the two start Anim callbacks around it. Callees are host
# stand-ins; the constants lie in the small data where the tests put them.
        .globl  ftVm_SpecialS_ZeroHitboxPositions, ftVm_SpecialS_80110BCC, ftVm_SpecialS_CheckInitChain
        .globl  ftVm_SpecialSStart_Anim, ftVm_SpecialAirSStart_Anim, ftVm_SpecialS_80110AEC
        .globl  ftVm_SpecialS_80110E4C, ftVm_SpecialS_CheckAndDestroyChain, ftVm_SpecialS_80110EE8
        .globl  ftVm_SpecialS_ChainSomething, ftVm_SpecialS_80110F58, ftVm_SpecialS_80110F64
        .globl  ftVm_SpecialS_80110F70, ftVm_SpecialS_Enter, ftVm_SpecialAirS_Enter, ftVm_SpecialAirSStart_Phys
        .globl  ftVm_SpecialSStart_Coll, ftVm_SpecialAirSStart_Coll, ftVm_SpecialS_80111440
        .globl  ftVm_SpecialS_801114E4, ftVm_SpecialS_Anim, ftVm_SpecialAirS_Anim, ftVm_SpecialS_IASA
        .globl  ftVm_SpecialAirS_IASA
        .globl  ftVm_SpecialS_Coll, ftVm_SpecialAirS_Coll, ftVm_SpecialS_80111830, ftVm_SpecialS_80111988
        .globl  ftVm_SpecialSEnd_Anim, ftVm_SpecialAirSEnd_Anim, ftVm_SpecialSEnd_Coll, ftVm_SpecialAirSEnd_Coll
        .globl  ftVm_SpecialS_80111CB0, ftVm_SpecialS_80111D54, ftVm_SpecialS_80111DF8, ftVm_SpecialS_80111EB4
        .globl  ftVm_SpecialS_80111F70, ftVm_SpecialS_80111FA0
        .text
        .set    BASE, 0x80110A80
        .set    ZERO, -0x6000
        .set    KONST, -25528
        .set    BIAS, -25496
        .set    ONE, -0x5FFC
        .set    FOUR, -0x5FF8
        .set    HALFS, -0x5FF4
        .include "sub24d_guest.inc"

        # the four hitboxes' state words off and already-hit tables cleared,
        # then their positions; r31 = fighter, r30 = GObj, r26/r27 scratch
        .macro  clear_hitboxes
        addi    %r27, %r31, 0x914
        li      %r26, 0
1:      mr      %r3, %r27
        bl      lbColl_80008440
        mr      %r3, %r27
        bl      lbColl_80008428
        addi    %r27, %r27, 0x138
        addi    %r26, %r26, 1
        cmpwi   %r26, 4
        blt     1b
        mr      %r3, %r30
        bl      ftVm_SpecialS_ZeroHitboxPositions
        .endm

        # f1 = the s32 chain frame at fp+0x2340 as a single, through the
        # conversion image at r1+64
        .macro  frame_single
        lwz     %r0, 0x2340(%r31)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r3, 64(%r1)
        stw     %r0, 68(%r1)
        lfd     %f1, 64(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        .endm

        # Fighter_ChangeMotionState(GObj in r30, \state, \flags, \frame, 1.0, 0.0, 0)
        .macro  change state, flags_hi, flags_lo, frame
        mr      %r3, %r30
        li      %r4, \state
        lis     %r5, \flags_hi
        addi    %r5, %r5, \flags_lo
        lfs     %f1, \frame
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the move's callbacks; r31 = fighter
        .macro  install bit
        lwz     %r0, 0x2234(%r31)
        cmplwi  %r0, 0
        beq     103f
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x198
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
103:
        .if     \bit
        lbz     %r0, 0x2222(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2222(%r31)
        .endif
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x097C
        stw     %r0, 0x21BC(%r31)
        addi    %r0, %r3, 0x0EE8
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, 0x0F18
        stw     %r0, 0x21D8(%r31)
        .endm

        .macro  open size
        enter   \size
        stmw    %r29, \size - 12(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm
        .macro  close size
        lmw     %r29, \size - 12(%r1)
        leave   \size
        .endm

        .macro  coll air, to
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        .if     \air
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     1f
        .else
        bl      ft_800827A0
        cmpwi   %r3, 0
        bne     1f
        .endif
        mr      %r3, %r31
        bl      \to
1:      lwz     %r31, 20(%r1)
        leave   24
        .endm

        .macro  exchange change, state
        open    32
        mr      %r3, %r31
        bl      \change
        change  \state, 0x0C4C, 0x5088, 0x894(%r31)
        install 0
        close   32
        .endm

        .macro  whip_anim end, selector
        open    56
        lwz     %r29, 0x2D4(%r31)
        mr      %r3, %r30
        bl      ftVm_SpecialS_80110BCC
        lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r3, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lfd     %f1, 0x20(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x14(%r29)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lwz     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x2344(%r31)
        mr      %r3, %r30
        bl      \end
        b       2f
1:      mr      %r3, %r30
        li      %r4, \selector
        lfs     %f1, ONE(%r2)
        bl      ftVm_SpecialS_80110610
2:      close   56
        .endm

        .macro  to_whip state, selector
        change  \state, 0, 8, ZERO(%r2)
        mr      %r3, %r30
        li      %r4, \selector
        lfs     %f1, ZERO(%r2)
        bl      ftVm_SpecialS_80110610
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        mr      %r3, %r30
        bl      ftVm_SpecialS_80110AEC
        install 1
        .endm

        .macro  end_anim size, last
        open    \size
        lwz     %r29, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r3, 0x20(%r1)
        stw     %r0, 0x24(%r1)
        lfd     %f1, 0x20(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x28(%r29)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        lfs     %f0, 0x24(%r29)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lwz     %r3, 0x2234(%r31)
        bl      it_802BCF84
1:      mr      %r3, %r30
        bl      ftVm_SpecialS_80110BCC
        b       3f
2:      fcmpu   %cr0, %f0, %f1
        bne     4f
        lwz     %r3, 0x2234(%r31)
        bl      it_802BB20C
        b       3f
4:      mr      %r3, %r30
        bl      ftVm_SpecialS_80110BCC
3:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     5f
        mr      %r3, %r30
        bl      \last
5:      close   \size
        .endm

        .macro  to_end state
        open    24
        change  \state, 0, 8, ZERO(%r2)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x235C(%r31)
        cmpwi   %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      ftVm_SpecialS_80110AEC
1:      install 1
        close   24
        .endm

        .macro  start_anim next
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftVm_SpecialS_CheckInitChain
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      \next
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

start:
ftVm_SpecialS_ZeroHitboxPositions:
        lwz     %r3, 0x2C(%r3)
        lfs     %f0, ZERO(%r2)
        .irp    i, 0, 1, 2, 3
        stfs    %f0, 0x914 + 0x138 * \i + 0x58(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x5C(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x60(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x4C(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x50(%r3)
        stfs    %f0, 0x914 + 0x138 * \i + 0x54(%r3)
        .endr
        blr

        pad_to  0x80110AEC
ftVm_SpecialS_80110AEC:
        enter   48
        stmw    %r26, 0x18(%r1)
        lwz     %r31, 0x2C(%r3)
        addi    %r27, %r31, 0x914
        li      %r26, 0
1:      mr      %r3, %r27
        bl      lbColl_80008434
        addi    %r27, %r27, 0x138
        addi    %r26, %r26, 1
        cmpwi   %r26, 4
        blt     1b
        lfs     %f0, ZERO(%r2)
        .irp    i, 0, 1, 2, 3
        stfs    %f0, 0x914 + 0x138 * \i + 0x58(%r31)
        stfs    %f0, 0x914 + 0x138 * \i + 0x5C(%r31)
        stfs    %f0, 0x914 + 0x138 * \i + 0x60(%r31)
        stfs    %f0, 0x914 + 0x138 * \i + 0x4C(%r31)
        stfs    %f0, 0x914 + 0x138 * \i + 0x50(%r31)
        stfs    %f0, 0x914 + 0x138 * \i + 0x54(%r31)
        .endr
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x2219(%r31)
        lmw     %r26, 0x18(%r1)
        leave   48

        pad_to  0x80110BCC
ftVm_SpecialS_80110BCC:
        enter   88
        stmw    %r25, 0x3C(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r25, 0x2D4(%r31)
        lwz     %r3, 0x2234(%r31)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0xC4(%r3)
        lwz     %r29, 4(%r3)
        # the displacements of the four points, and the points kept; the
        # argument registers stay as they were
        mr      %r8, %r31
        addi    %r9, %r1, 0x24
        li      %r0, 4
        mtctr   %r0
2:      lfs     %f2, 0x2238(%r8)
        lfs     %f3, 0x2268(%r8)
        lfs     %f4, 0x223C(%r8)
        lfs     %f5, 0x226C(%r8)
        fsubs   %f2, %f2, %f3
        fsubs   %f4, %f4, %f5
        fmuls   %f2, %f2, %f2
        fmuls   %f4, %f4, %f4
        fadds   %f2, %f2, %f4
        stfs    %f2, 0(%r9)
        lfs     %f0, 0x2238(%r8)
        stfs    %f0, 0x2268(%r8)
        lfs     %f0, 0x223C(%r8)
        stfs    %f0, 0x226C(%r8)
        addi    %r8, %r8, 12
        addi    %r9, %r9, 4
        bdnz    2b
        # the on timer
        lwz     %r3, 0x235C(%r31)
        cmpwi   %r3, 0
        ble     3f
        addi    %r0, %r3, -1
        stw     %r0, 0x235C(%r31)
        lwz     %r0, 0x235C(%r31)
        cmpwi   %r0, 0
        bne     3f
        clear_hitboxes
3:      lfs     %f0, 0x4C(%r29)
        fmuls   %f1, %f0, %f0
        lfs     %f0, 0x24(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        lfs     %f0, 0x28(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        lfs     %f0, 0x2C(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     4f
        lfs     %f0, 0x30(%r1)
        fcmpo   %cr0, %f0, %f1
        ble     7f
        # fast
4:      lwz     %r0, 0x235C(%r31)
        cmpwi   %r0, 0
        bgt     9f
        lfs     %f0, 0x18(%r25)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0x235C(%r31)
        addi    %r27, %r31, 0x914
        li      %r26, 0
6:      mr      %r3, %r27
        bl      lbColl_80008434
        addi    %r27, %r27, 0x138
        addi    %r26, %r26, 1
        cmpwi   %r26, 4
        blt     6b
        mr      %r3, %r30
        bl      ftVm_SpecialS_ZeroHitboxPositions
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x2219(%r31)
        b       9f
        # slow
7:      lwz     %r3, 0x2360(%r31)
        cmpwi   %r3, 0
        bgt     5f
        li      %r0, 0
        stw     %r0, 0x235C(%r31)
        clear_hitboxes
        b       9f
5:      addi    %r0, %r3, -1
        stw     %r0, 0x2360(%r31)
9:      lmw     %r25, 0x3C(%r1)
        leave   88

        pad_to  0x80110E4C
ftVm_SpecialS_80110E4C:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      ftVm_SpecialS_ChainSomething
        li      %r0, 0
        stw     %r0, 0x2234(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80110E88
ftVm_SpecialS_CheckAndDestroyChain:
        open    32
        lwz     %r3, 0x2234(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      it_802BB20C
        mr      %r3, %r30
        bl      ftVm_SpecialS_ChainSomething
        li      %r0, 0
        stw     %r0, 0x2234(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
9:      close   32

        pad_to  0x80110EE8
ftVm_SpecialS_80110EE8:
        enter   8
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2234(%r3)
        cmplwi  %r3, 0
        beq     1f
        bl      it_802BAEEC
1:      leave   8

        pad_to  0x80110F18
ftVm_SpecialS_ChainSomething:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x2234(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      it_802BAF0C
        li      %r0, 2
        stw     %r0, 0x2360(%r31)
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80110F58
ftVm_SpecialS_80110F58:
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x620(%r3)
        blr
ftVm_SpecialS_80110F64:
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x624(%r3)
        blr
ftVm_SpecialS_80110F70:
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        lfs     %f0, ZERO(%r2)
        lfs     %f1, FOUR(%r2)
        stw     %r0, 0x2200(%r3)
        stw     %r0, 0x2340(%r3)
        stw     %r0, 0x2344(%r3)
        stw     %r0, 0x2348(%r3)
        stw     %r0, 0x234C(%r3)
        stfs    %f0, 0x2350(%r3)
        stfs    %f1, 0x2358(%r3)
        stfs    %f0, 0x2354(%r3)
        stw     %r0, 0x235C(%r3)
        stw     %r0, 0x2360(%r3)
        stw     %r0, 0x2234(%r3)
        .irp    i, 0, 1, 2, 3
        stfs    %f0, 0x2238 + 12 * \i + 8(%r3)
        stfs    %f0, 0x2238 + 12 * \i + 4(%r3)
        stfs    %f0, 0x2238 + 12 * \i(%r3)
        stfs    %f0, 0x2268 + 12 * \i + 8(%r3)
        stfs    %f0, 0x2268 + 12 * \i + 4(%r3)
        stfs    %f0, 0x2268 + 12 * \i(%r3)
        .endr
        stfs    %f0, 0x22A0(%r3)
        stfs    %f0, 0x229C(%r3)
        stfs    %f0, 0x2298(%r3)
        lbz     %r0, 0x2222(%r3)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2222(%r3)
        lis     %r4, 0x8011
        addi    %r0, %r4, 0x097C
        stw     %r0, 0x21BC(%r3)
        blr

        pad_to  0x80111038
ftVm_SpecialS_Enter:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        li      %r4, 349
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        bl      ftVm_SpecialS_80110F70
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8011108C
ftVm_SpecialAirS_Enter:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, ZERO(%r2)
        stfs    %f1, 0x84(%r4)
        li      %r4, 352
        li      %r5, 0
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        mr      %r3, %r31
        bl      ftVm_SpecialS_80110F70
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x801110E8
ftVm_SpecialS_CheckInitChain:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stw     %r29, 76(%r1)
        stw     %r28, 72(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        lwz     %r3, 0x2340(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        frame_single
        lfs     %f0, 0x1C(%r30)
        fcmpu   %cr0, %f1, %f0
        bne     4f
        # the chain created at the hand
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x1A0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 28
        bl      lb_8000B1CC
        mr      %r3, %r29
        addi    %r4, %r1, 28
        lfs     %f1, 0x2C(%r31)
        bl      itVimmelChain_Spawn
        stw     %r3, 0x2234(%r31)
        lwz     %r0, 0x2234(%r31)
        stw     %r0, 0x1984(%r31)
        cmplwi  %r0, 0
        beq     1f
        lis     %r3, 0x8011
        addi    %r0, %r3, 0x198
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
1:      lis     %r3, 0x8011
        addi    %r0, %r3, 0x0EE8
        stw     %r0, 0x21D4(%r31)
        addi    %r0, %r3, 0x0F18
        stw     %r0, 0x21D8(%r31)
        lfs     %f0, 0x18(%r30)
        fctiwz  %f0, %f0
        stfd    %f0, 64(%r1)
        lwz     %r0, 68(%r1)
        stw     %r0, 0x235C(%r31)
        lwz     %r0, 0x2234(%r31)
        cmplwi  %r0, 0
        bne     4f
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     2f
        mr      %r3, %r29
        bl      ftCo_Fall_Enter
        b       4f
2:      mr      %r3, %r29
        bl      ft_8008A2BC
        # the chain handed its vector
4:      lfs     %f2, KONST(%r2)
        lfs     %f0, 0x1C(%r30)
        fadds   %f2, %f2, %f0
        frame_single
        fcmpu   %cr0, %f1, %f2
        bne     5f
        lis     %r3, 0x803B
        addi    %r4, %r3, 0x7588
        lwz     %r3, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r3, 44(%r1)
        stw     %r0, 48(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 52(%r1)
        lwz     %r3, 0x2234(%r31)
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f0, 0x50(%r5)
        stfs    %f0, 44(%r1)
        lfs     %f1, 44(%r1)
        lfs     %f0, 0x2C(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 44(%r1)
        addi    %r4, %r1, 44
        bl      it_802BCFC4
        # the whip's turn
5:      frame_single
        lfs     %f0, 0x20(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     6f
        li      %r3, 1
        b       7f
6:      li      %r3, 0
7:      lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r29, 76(%r1)
        lwz     %r28, 72(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        pad_to  0x801112CC
ftVm_SpecialSStart_Anim:
        start_anim ftVm_SpecialS_80111830
        pad_to  0x80111308
ftVm_SpecialAirSStart_Anim:
        start_anim ftVm_SpecialS_80111988

        pad_to  0x8011136C
ftVm_SpecialAirSStart_Phys:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r31
        lfs     %f1, 0x16C(%r31)
        lfs     %f2, 0x170(%r31)
        bl      ftCommon_Fall
1:      mr      %r3, %r31
        lfs     %f1, 0x180(%r31)
        bl      ftCommon_CalcSelfAccel_Deaccel
        lwz     %r31, 28(%r1)
        leave   32
        pad_to  0x801113C8
ftVm_SpecialSStart_Coll:
        coll    0, ftVm_SpecialS_80111440
        pad_to  0x80111404
ftVm_SpecialAirSStart_Coll:
        coll    1, ftVm_SpecialS_801114E4
        pad_to  0x80111440
ftVm_SpecialS_80111440:
        exchange ftCommon_8007D5D4, 352
        pad_to  0x801114E4
ftVm_SpecialS_801114E4:
        exchange ftCommon_8007D7FC, 349
        pad_to  0x80111588
ftVm_SpecialS_Anim:
        whip_anim ftVm_SpecialS_80111DF8, 305
        pad_to  0x80111648
ftVm_SpecialAirS_Anim:
        whip_anim ftVm_SpecialS_80111EB4, 308
        pad_to  0x80111708
        # The whip IASA; the air state's has the same code at its own address.
        .macro  whip_iasa
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x65C(%r4)
        andi.   %r0, %r0, 0x200
        bne     1f
        li      %r0, 1
        stw     %r0, 0x2344(%r4)
1:      bl      ftVm_SpecialS_80110788
        leave   8
        .endm

ftVm_SpecialS_IASA:
        whip_iasa
        pad_to  0x80111740
ftVm_SpecialAirS_IASA:
        whip_iasa
        pad_to  0x801117B8
ftVm_SpecialS_Coll:
        coll    0, ftVm_SpecialS_80111DF8
        pad_to  0x801117F4
ftVm_SpecialAirS_Coll:
        coll    1, ftVm_SpecialS_80111EB4
        pad_to  0x80111830
ftVm_SpecialS_80111830:
        enter   64
        stmw    %r30, 56(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        to_whip 350, 305
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 32(%r1)
        lfs     %f1, 0x798(%r31)
        lfs     %f2, 0x7A0(%r31)
        fadds   %f1, %f1, %f2
        lfs     %f2, HALFS(%r2)
        fmuls   %f1, %f2, %f1
        stfs    %f1, 36(%r1)
        stfs    %f0, 40(%r1)
        .irp    k, 0, 4, 8
        lfs     %f0, 32 + \k(%r1)
        lfs     %f1, 0xB0 + \k(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 32 + \k(%r1)
        .endr
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x1A0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, 32
        addi    %r5, %r1, 20
        lfs     %f1, HALFS(%r2)
        bl      ftBk_AttackHi4_YoyoCheckEnvColl
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      ftVm_SpecialS_80111DF8
1:      lmw     %r30, 56(%r1)
        leave   64
        pad_to  0x80111988
ftVm_SpecialS_80111988:
        enter   24
        stmw    %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        to_whip 353, 308
        lmw     %r30, 16(%r1)
        leave   24
        pad_to  0x80111A48
ftVm_SpecialSEnd_Anim:
        end_anim 72, ft_8008A2BC
        pad_to  0x80111B1C
ftVm_SpecialAirSEnd_Anim:
        end_anim 64, ftCo_Fall_Enter
        pad_to  0x80111C38
ftVm_SpecialSEnd_Coll:
        coll    0, ftVm_SpecialS_80111CB0
        pad_to  0x80111C74
ftVm_SpecialAirSEnd_Coll:
        coll    1, ftVm_SpecialS_80111D54
        pad_to  0x80111CB0
ftVm_SpecialS_80111CB0:
        exchange ftCommon_8007D5D4, 354
        pad_to  0x80111D54
ftVm_SpecialS_80111D54:
        exchange ftCommon_8007D7FC, 351
        pad_to  0x80111DF8
ftVm_SpecialS_80111DF8:
        to_end  351
        pad_to  0x80111EB4
ftVm_SpecialS_80111EB4:
        to_end  354
        pad_to  0x80111F70
ftVm_SpecialS_80111F70:
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 1
        blr
1:      lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x2230(%r3)
        cmplwi  %r0, 0
        bne     2f
        li      %r3, 1
        blr
2:      li      %r3, 0
        blr
        pad_to  0x80111FA0
ftVm_SpecialS_80111FA0:
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 0
        blr
1:      lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x222C(%r3)
        blr
