# The copier's copied blaster at its guest addresses, written from its
# steps: the shot, the accessory callback, the two entries, and the
# animation callbacks of the six states; callees are host stand-ins.
        .globl  start, ftPv_SpecialNQn_800FDF30, ftPv_SpecialNQn_CreateBlasterShot
        .globl  ftPv_SpecialNQn_800FE100, ftPv_SpecialNQn_800FE240
        .globl  ftPv_QnSpecialNStart_Anim, ftPv_QnSpecialNLoop_Anim, ftPv_QnSpecialNEnd_Anim
        .globl  ftPv_QnSpecialAirNStart_Anim, ftPv_QnSpecialAirNLoop_Anim, ftPv_QnSpecialAirNEnd_Anim
        .text
        .set    BASE, 0x800FDF30
        .set    K0, -0x6590
        .set    K1, -0x6580
        # the shot's own constants, where the test puts them
        .set    C0, -0x6540
        .set    C145, -0x653C
        .set    C5016, -0x6538
        .set    CONE, -0x6534
        .set    CMONE, -0x6530
        .set    CPI, -0x6528
        .include "sub24d_guest.inc"

        # r4 = the state id of column \one, or \twentytwo for copy kind 22
        # of the fighter at r31
        .macro  state_id one, twentytwo
        lwz     %r0, 0x2238(%r31)
        li      %r4, \one
        cmpwi   %r0, 22
        bne     200f
        li      %r4, \twentytwo
200:
        .endm

        # Fighter_ChangeMotionState(r30, r4, \flags_hi:\flags_lo, 0.0, 1.0, 0.0, 0)
        .macro  change flags_hi, flags_lo
        mr      %r3, %r30
        lis     %r5, \flags_hi
        addi    %r5, %r5, \flags_lo
        lfs     %f1, C0(%r2)
        lfs     %f2, CONE(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        .endm

        # the knock-out and interrupt callbacks into the fighter at \reg
        .macro  pair reg
        lis     %r4, 0x800F
        addi    %r0, %r4, -6324
        stw     %r0, 0x21E4(\reg)
        addi    %r0, %r4, -6216
        stw     %r0, 0x21DC(\reg)
        .endm

        .macro  accessory
        lis     %r4, 0x8010
        addi    %r0, %r4, -0x1F20
        stw     %r0, 0x21BC(%r31)
        .endm

        # the blaster's mode 1, and its command \cmd served by \serve
        .macro  blaster_steps cmd, serve
        lwz     %r3, 0x22DC(%r31)
        li      %r4, 1
        bl      it_802ADDD0
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, \cmd
        bne     201f
        lwz     %r0, 0x22DC(%r31)
        cmplwi  %r0, 0
        beq     201f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        lwz     %r3, 0x22DC(%r31)
        bl      \serve
201:
        .endm

        .macro  open size, r29=0
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        .if     \r29
        stw     %r29, \size - 12(%r1)
        .endif
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size, r29=0
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        .if     \r29
        lwz     %r29, \size - 12(%r1)
        .endif
        leave   \size
        .endm

start:
ftPv_SpecialNQn_800FDF30:
        enter   64
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        stw     %r28, 48(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r31)
        lwz     %r0, 0x2208(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x2208(%r31)
        lfs     %f0, C0(%r2)
        stfs    %f0, 24(%r1)
        lfs     %f0, C145(%r2)
        stfs    %f0, 28(%r1)
        lfs     %f0, C5016(%r2)
        stfs    %f0, 32(%r1)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x2C0(%r3)
        addi    %r4, %r1, 24
        addi    %r5, %r1, 36
        bl      lb_8000B1CC
        lfs     %f0, C0(%r2)
        stfs    %f0, 44(%r1)
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 22
        beq     1f
        cmpwi   %r0, 1
        bne     9f
        addi    %r29, %r29, 0x230
        lis     %r28, 0x804D
        addi    %r28, %r28, 0x3DB8
        b       2f
1:      addi    %r29, %r29, 0x254
        lis     %r28, 0x804D
        addi    %r28, %r28, 0x3DC0
2:      lfs     %f1, 0(%r29)
        lfs     %f0, 0x2C(%r31)
        lfs     %f3, CONE(%r2)
        fcmpu   %cr0, %f0, %f3
        beq     3f
        lfd     %f0, CPI(%r2)
        fsub    %f1, %f0, %f1
        frsp    %f1, %f1
3:      lfs     %f2, 4(%r29)
        mr      %r3, %r30
        addi    %r4, %r1, 36
        lwz     %r5, 0xC(%r29)
        bl      it_8029C6A4
        lwz     %r3, 0x22DC(%r31)
        bl      it_802AE1D0
        lfs     %f0, 0x2C(%r31)
        lfs     %f1, CMONE(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     4f
        lwz     %r4, 4(%r28)
        b       5f
4:      lwz     %r4, 0(%r28)
5:      mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
9:      lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        lwz     %r28, 48(%r1)
        leave   64

        pad_to  0x800FE0E0
ftPv_SpecialNQn_CreateBlasterShot:
        enter   8
        bl      ftPv_SpecialNQn_800FDF30
        leave   8

        pad_to  0x800FE100
ftPv_SpecialNQn_800FE100:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r27, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x2D4(%r30)
        mr      %r3, %r30
        bl      ftCommon_8007D7FC
        lwz     %r3, 0x2C(%r27)
        li      %r4, 423
        lwz     %r0, 0x2238(%r3)
        cmpwi   %r0, 22
        beq     1f
        bge     2f
        cmpwi   %r0, 1
        b       2f
1:      li      %r4, 520
2:      lfs     %f1, K0(%r2)
        mr      %r3, %r27
        lfs     %f2, K1(%r2)
        li      %r5, 0
        li      %r6, 0
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        li      %r31, 0
        stw     %r31, 0x220C(%r30)
        mr      %r3, %r27
        stw     %r31, 0x2208(%r30)
        stw     %r31, 0x2204(%r30)
        stw     %r31, 0x2200(%r30)
        bl      ftAnim_8006EBA4
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xEC(%r30)
        stfs    %f0, 0x88(%r30)
        stfs    %f0, 0x84(%r30)
        stfs    %f0, 0x80(%r30)
        stw     %r31, 0x2340(%r30)
        lwz     %r0, 0x2238(%r30)
        cmpwi   %r0, 22
        beq     3f
        bge     5f
        cmpwi   %r0, 1
        beq     4f
        b       5f
3:      lwz     %r28, 0x264(%r29)
        b       5f
4:      lwz     %r28, 0x240(%r29)
5:      lfs     %f1, 0x2C(%r30)
        mr      %r3, %r27
        mr      %r6, %r28
        addi    %r4, %r30, 0xB0
        li      %r5, 44
        bl      it_802AE8A8
        cmplwi  %r3, 0
        stw     %r3, 0x22DC(%r30)
        bne     6f
        crclr   6
        lis     %r3, 0x803D
        addi    %r3, %r3, -0x4928
        bl      OSReport
        lis     %r3, 0x803D
        addi    %r3, %r3, -0x4908
        li      %r4, 429
        addi    %r5, %r13, -0x78D8
        bl      __assert
        b       7f
6:      lis     %r3, 0x800F
        lwz     %r4, 0x2C(%r27)
        addi    %r0, %r3, -6324
        stw     %r0, 0x21E4(%r4)
        lis     %r3, 0x800F
        addi    %r0, %r3, -6216
        stw     %r0, 0x21DC(%r4)
7:      lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        pad_to  0x800FE240
ftPv_SpecialNQn_800FE240:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r27, %r3
        li      %r4, 426
        lwz     %r30, 0x2C(%r3)
        lwz     %r0, 0x2238(%r30)
        lwz     %r29, 0x2D4(%r30)
        cmpwi   %r0, 22
        beq     1f
        bge     2f
        cmpwi   %r0, 1
        b       2f
1:      li      %r4, 523
2:      lfs     %f1, K0(%r2)
        mr      %r3, %r27
        lfs     %f2, K1(%r2)
        li      %r5, 0
        li      %r6, 0
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        li      %r31, 0
        stw     %r31, 0x220C(%r30)
        mr      %r3, %r27
        stw     %r31, 0x2208(%r30)
        stw     %r31, 0x2204(%r30)
        stw     %r31, 0x2200(%r30)
        bl      ftAnim_8006EBA4
        stw     %r31, 0x2340(%r30)
        lwz     %r0, 0x2238(%r30)
        cmpwi   %r0, 22
        beq     3f
        bge     5f
        cmpwi   %r0, 1
        beq     4f
        b       5f
3:      lwz     %r28, 0x264(%r29)
        b       5f
4:      lwz     %r28, 0x240(%r29)
5:      lfs     %f1, 0x2C(%r30)
        mr      %r3, %r27
        mr      %r6, %r28
        addi    %r4, %r30, 0xB0
        li      %r5, 44
        bl      it_802AE8A8
        cmplwi  %r3, 0
        stw     %r3, 0x22DC(%r30)
        bne     6f
        crclr   6
        lis     %r3, 0x803D
        addi    %r3, %r3, -0x4928
        bl      OSReport
        lis     %r3, 0x803D
        addi    %r3, %r3, -0x4908
        li      %r4, 465
        addi    %r5, %r13, -0x78D8
        bl      __assert
        b       7f
6:      lis     %r3, 0x800F
        lwz     %r4, 0x2C(%r27)
        addi    %r0, %r3, -6324
        stw     %r0, 0x21E4(%r4)
        lis     %r3, 0x800F
        addi    %r0, %r3, -6216
        stw     %r0, 0x21DC(%r4)
7:      lmw     %r27, 36(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        # the start states: to the loop of the column once the animation ends
        .macro  start_anim one, twentytwo
        open    40
        blaster_steps 1, it_802AE538
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        state_id \one, \twentytwo
        change  0, 18
        lwz     %r3, 0x2C(%r30)
        pair    %r3
        accessory
        lwz     %r3, 0x22DC(%r31)
        li      %r4, 1
        bl      it_802ADDD0
9:      close   40
        .endm

        # the loop states: again on a repeat, else to the end of the column;
        # one mode call after either branch, then the shot every frame
        .macro  loop_anim size, loop1, loop22, end1, end22, air
        open    \size, 1
        blaster_steps 1, it_802AE538
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     8f
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 1
        bne     1f
        lis     %r4, 0x8010
        addi    %r0, %r4, -0x2320
        stw     %r0, 0x21EC(%r31)
        state_id \loop1, \loop22
        change  0x200, 0x12
        .if     \air
        pair    %r31
        .endif
        accessory
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        lwz     %r29, 0x22DC(%r31)
        b       2f
1:      state_id \end1, \end22
        change  0, 18
        .if     \air
        pair    %r31
        .endif
        lwz     %r29, 0x22DC(%r31)
        li      %r0, 1
        stw     %r0, 0x2204(%r31)
2:      mr      %r3, %r29
        li      %r4, 1
        bl      it_802ADDD0
        lwz     %r3, 0x2C(%r30)
        pair    %r3
8:      mr      %r3, %r30
        bl      ftPv_SpecialNQn_800FDF30
        close   \size, 1
        .endm

        # the ground end's mode, pick-up and put-away steps
        .macro  end_steps gobj
        lwz     %r3, 0x22DC(%r31)
        lwz     %r4, 0x2204(%r31)
        bl      it_802ADDD0
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 2
        bne     202f
        mr      %r3, \gobj
        li      %r4, 0
        bl      ftpickupitem_80094818
202:    lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 2
        bne     203f
        lwz     %r0, 0x22DC(%r31)
        cmplwi  %r0, 0
        beq     203f
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        lwz     %r3, 0x22DC(%r31)
        bl      it_802AE608
203:
        .endm

        # forgets the blaster of the fighter of GObj \gobj
        .macro  forget gobj
        cmplwi  \gobj, 0
        beq     204f
        lwz     %r3, 0x2C(\gobj)
        cmplwi  %r3, 0
        beq     204f
        lwz     %r0, 0x22DC(%r3)
        cmplwi  %r0, 0
        beq     204f
        li      %r0, 0
        stw     %r0, 0x22DC(%r3)
204:
        .endm

        pad_to  0x800FE360
ftPv_QnSpecialNStart_Anim:
        start_anim 424, 521

        pad_to  0x800FE450
ftPv_QnSpecialNLoop_Anim:
        loop_anim 48, 424, 521, 425, 522, 0

        pad_to  0x800FE5C8
ftPv_QnSpecialNEnd_Anim:
        open    40
        end_steps %r30
        mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        forget  %r30
        mr      %r3, %r30
        bl      ft_8008A2BC
9:      close   40

        pad_to  0x800FE688
ftPv_QnSpecialAirNStart_Anim:
        start_anim 427, 524

        pad_to  0x800FE778
ftPv_QnSpecialAirNLoop_Anim:
        loop_anim 56, 427, 524, 428, 525, 1

        pad_to  0x800FE928
ftPv_QnSpecialAirNEnd_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x2D4(%r31)
        end_steps %r29
        mr      %r3, %r29
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        forget  %r29
        lwz     %r0, 0x2238(%r31)
        cmpwi   %r0, 22
        beq     1f
        bge     3f
        cmpwi   %r0, 1
        beq     2f
        b       3f
1:      lfs     %f31, 0x25C(%r30)
        b       3f
2:      lfs     %f31, 0x238(%r30)
3:      lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f0, %f31
        bne     4f
        mr      %r3, %r29
        bl      ftCo_Fall_Enter
        b       9f
4:      fmr     %f2, %f31
        lfs     %f1, K1(%r2)
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      ftCo_80096900
9:      lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
