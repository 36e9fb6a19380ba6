# The swarm creature and its members written from their steps at their guest
# addresses, for the lockstep test of their ports: the set-up, the state
# entries, the run and its blast-zone exit, the emitter's edge and aim, the
# timed spawns, the member's descriptor, the member's set-up with its
# conversions, its life and its spin through the joint rotation store.
        .set    BASE, 0x802CE710
        .set    ASSERT_FILE, -0x62F0    # 0x804D53B0 from r13
        .set    NULL_TEXT, -0x62E8      # 0x804D53B8 from r13

        .include "item_kind_guest.inc"

        # The unit's small read-only data, from r2 (0x804DF9E0); the singles
        # built into the code are placed behind the unit's own constants.
        .set    SDA2, 0x804DF9E0
        .set    UNIT_ZERO, 0x804DD400 - SDA2
        .set    BIAS, 0x804DD408 - SDA2
        .set    DIVISOR, 0x804DD410 - SDA2
        .set    CENTRING, 0x804DD414 - SDA2
        .set    ONE, 0x804DD420 - SDA2
        .set    ZERO, 0x804DD424 - SDA2
        .set    MINUS_ONE, 0x804DD428 - SDA2
        .set    DEG_TO_RAD, 0x804DD42C - SDA2

        .macro  k reg, name
        lfs     \reg, \name(%r2)
        .endm

        .macro  freeze_callbacks item
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(\item)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(\item)
        .endm

        # f-reg = single of the integer in r3, through the scratch doubleword
        .macro  to_single reg, scratch
        xoris   %r0, %r3, 0x8000
        lis     %r4, 0x4330
        stw     %r0, \scratch+4(%r1)
        stw     %r4, \scratch(%r1)
        lfd     \reg, \scratch(%r1)
        lfd     %f13, BIAS(%r2)
        fsubs   \reg, \reg, %f13
        .endm

        # r3 = fctiwz of the f-reg, through the scratch doubleword
        .macro  truncate reg, scratch
        fctiwz  \reg, \reg
        stfd    \reg, \scratch(%r1)
        lwz     %r3, \scratch+4(%r1)
        .endm

        .macro  open3 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .endm

        .macro  close3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  open2 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close2 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        .macro  forget
        small_open
        bl      it_8026B894
        small_close
        .endm

        .macro  enter_state0
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        lwz     %r0, 28(%r1)
        mtlr    %r0
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        blr
        .endm

        .text
# Set-up: form, run direction, counters, then the fall.
        at      0x802CE710
        open3   32
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        li      %r3, 26
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        add     %r4, %r30, %r0
        lwz     %r4, 0x24(%r4)
        mr      %r3, %r29
        bl      it_80273318
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     1f
        k       %f0, ONE
        b       2f
1:      k       %f0, MINUS_ONE
2:      stfs    %f0, 0xE34(%r31)
        li      %r0, 0
        stw     %r0, 0xE38(%r31)
        lwz     %r0, 0x18(%r30)
        stw     %r0, 0xE3C(%r31)
        lbz     %r0, 0xDCC(%r31)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCC(%r31)
        k       %f0, ZERO
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r29
        lfs     %f1, 0(%r30)
        bl      it_80279CDC
        mr      %r3, %r29
        bl      it_802CEC24
        close3  32

        at      0x802CE7CC
        blr

        at      0x802CE7D0
        forget

# State 0 animation: the blast-zone exit test, right, left, top, bottom.
        at      0x802CE7F0
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x4C(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     5f
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x4C(%r31)
        fcmpo   %cr0, %f1, %f0
        bgt     5f
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     5f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x50(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     6f
5:      mr      %r3, %r30
        bl      it_802CE8D0
6:      li      %r3, 0
        close2  24

# State 0 physics: gravity, then the run acceleration.
        at      0x802CE870
        open2   24
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r30, 4(%r4)
        lfs     %f1, 0x0C(%r30)
        lfs     %f2, 0x10(%r30)
        bl      it_80272860
        lfs     %f1, 0x04(%r30)
        lfs     %f0, 0xE34(%r31)
        lfs     %f2, 0x40(%r31)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x40(%r31)
        close2  24

        at      0x802CE8C8
        li      %r3, 0
        blr

# The emitter: hide the model, pick the edge and a point on it, aim.
        at      0x802CE8D0
        prologue 104
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x28(%r28)
        lwz     %r4, 0xC4(%r31)
        lwz     %r30, 4(%r4)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        k       %f0, UNIT_ZERO
        stfs    %f0, 0x40(%r31)
        stfs    %f0, 0x44(%r31)
        stfs    %f0, 0x48(%r31)
        li      %r3, 4
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     10f
        cmpwi   %r3, 1
        beq     11f
        cmpwi   %r3, 2
        beq     12f
        b       13f
10:     li      %r0, 0
        stw     %r0, 0xE58(%r31)
        bl      Stage_GetBlastZoneRightOffset
        stfs    %f1, 0xE40(%r31)
        bl      Stage_GetBlastZoneBottomOffset
        fmr     %f31, %f1
        bl      Stage_GetBlastZoneTopOffset
        fsubs   %f0, %f1, %f31
        truncate %f0, 0x48
        bl      TUL_Randi
        to_single %f31, 0x40
        bl      Stage_GetBlastZoneBottomOffset
        fadds   %f0, %f31, %f1
        stfs    %f0, 0xE44(%r31)
        b       20f
11:     li      %r0, 1
        stw     %r0, 0xE58(%r31)
        bl      Stage_GetBlastZoneLeftOffset
        stfs    %f1, 0xE40(%r31)
        bl      Stage_GetBlastZoneBottomOffset
        fmr     %f31, %f1
        bl      Stage_GetBlastZoneTopOffset
        fsubs   %f0, %f1, %f31
        truncate %f0, 0x40
        bl      TUL_Randi
        to_single %f31, 0x48
        bl      Stage_GetBlastZoneBottomOffset
        fadds   %f0, %f31, %f1
        stfs    %f0, 0xE44(%r31)
        b       20f
12:     li      %r0, 2
        stw     %r0, 0xE58(%r31)
        bl      Stage_GetBlastZoneLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetBlastZoneRightOffset
        fsubs   %f0, %f1, %f31
        truncate %f0, 0x40
        bl      TUL_Randi
        to_single %f31, 0x48
        bl      Stage_GetBlastZoneLeftOffset
        fadds   %f0, %f31, %f1
        stfs    %f0, 0xE40(%r31)
        bl      Stage_GetBlastZoneTopOffset
        stfs    %f1, 0xE44(%r31)
        b       20f
13:     li      %r0, 3
        stw     %r0, 0xE58(%r31)
        bl      Stage_GetBlastZoneLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetBlastZoneRightOffset
        fsubs   %f0, %f1, %f31
        truncate %f0, 0x40
        bl      TUL_Randi
        to_single %f31, 0x48
        bl      Stage_GetBlastZoneLeftOffset
        fadds   %f0, %f31, %f1
        stfs    %f0, 0xE40(%r31)
        bl      Stage_GetBlastZoneBottomOffset
        stfs    %f1, 0xE44(%r31)
20:     k       %f0, UNIT_ZERO
        stfs    %f0, 0xE48(%r31)
        addi    %r3, %r1, 0x30
        bl      Camera_GetTransformInterest
        addi    %r3, %r1, 0x30
        addi    %r4, %r31, 0xE40
        addi    %r5, %r1, 0x24
        bl      lbVector_Diff
        lfs     %f0, 0x14(%r30)
        stfs    %f0, 0xE4C(%r31)
        k       %f0, UNIT_ZERO
        stfs    %f0, 0xE50(%r31)
        stfs    %f0, 0xE54(%r31)
        lfs     %f1, 0x28(%r1)
        lfs     %f2, 0x24(%r1)
        bl      atan2f
        addi    %r3, %r31, 0xE4C
        li      %r4, 4
        bl      lbVector_Rotate
        mr      %r3, %r28
        bl      it_80272980
        mr      %r3, %r28
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     21f
        mr      %r3, %r31
        li      %r4, 10010
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        b       22f
21:     mr      %r3, %r31
        li      %r4, 10011
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
22:     freeze_callbacks %r31
        epilogue 104

# State 1 animation: the spawn timer.
        at      0x802CEB9C
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r29, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xE38(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xE38(%r31)
        cmpwi   %r0, 0
        bge     1f
        lwz     %r3, 0x4(%r31)
        bl      it_802CED54
        lwz     %r3, 0xE3C(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xE3C(%r31)
        cmpwi   %r0, 0
        li      %r3, 1
        beq     3f
        lwz     %r4, 0xC4(%r31)
        lwz     %r29, 4(%r4)
        lwz     %r3, 0x1C(%r29)
        bl      TUL_Randi
        lwz     %r0, 0x20(%r29)
        add     %r0, %r3, %r0
        stw     %r0, 0xE38(%r31)
1:      li      %r3, 0
3:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lmw     %r29, 20(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802CEC18
        blr

        at      0x802CEC1C
        li      %r3, 0
        blr

# Airborne, state 2, freeze callbacks.
        at      0x802CEC24
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 2
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        close2  24

        at      0x802CEC88
        small_open
        bl      it_80279FF8
        li      %r3, 0
        small_close

# State 2 physics: at the fall's end stop, hop, state 0.
        at      0x802CECAC
        open2   32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      it_80273454
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x08(%r3)
        stfs    %f0, 0x44(%r31)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
1:      close2  32

        at      0x802CED2C
        small_open
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x1834
        bl      it_8027A118
        small_close

# One member: spawn point by edge, then the descriptor.
        at      0x802CED54
        stwu    %r1, -128(%r1)
        mflr    %r0
        stw     %r0, 132(%r1)
        stfd    %f31, 0x78(%r1)
        stmw    %r30, 0x70(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      Stage_GetCamBoundsBottomOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsTopOffset
        fsubs   %f0, %f1, %f31
        k       %f1, DIVISOR
        fdivs   %f31, %f0, %f1
        lwz     %r0, 0xE58(%r31)
        cmpwi   %r0, 0
        blt     3f
        cmpwi   %r0, 1
        bgt     2f
        lfs     %f0, 0xE40(%r31)
        stfs    %f0, 0x30(%r1)
        fmr     %f0, %f31
        truncate %f0, 0x68
        bl      TUL_Randi
        to_single %f2, 0x60
        k       %f1, CENTRING
        fnmsubs %f0, %f31, %f1, %f2
        lfs     %f1, 0xE44(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x34(%r1)
        b       3f
2:      cmpwi   %r0, 3
        bgt     3f
        fmr     %f0, %f31
        truncate %f0, 0x60
        bl      TUL_Randi
        to_single %f2, 0x68
        k       %f1, CENTRING
        fnmsubs %f0, %f31, %f1, %f2
        lfs     %f1, 0xE40(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x30(%r1)
        lfs     %f0, 0xE44(%r31)
        stfs    %f0, 0x34(%r1)
3:      lfs     %f0, 0xE48(%r31)
        stfs    %f0, 0x38(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x24
        bl      it_8026BB88
        lfs     %f0, 0x2C(%r31)
        stfs    %f0, 0x48(%r1)
        li      %r0, 0
        sth     %r0, 0x4C(%r1)
        lwz     %r0, 0xE4C(%r31)
        stw     %r0, 0x3C(%r1)
        lwz     %r0, 0xE50(%r31)
        stw     %r0, 0x40(%r1)
        lwz     %r0, 0xE54(%r31)
        stw     %r0, 0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x50(%r1)
        li      %r0, 199
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x518(%r31)
        stw     %r0, 0x10(%r1)
        stw     %r30, 0x14(%r1)
        lbz     %r0, 0x54(%r1)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0x54(%r1)
        addi    %r3, %r1, 0x10
        bl      Item_80268B18
        lwz     %r0, 132(%r1)
        mtlr    %r0
        lfd     %f31, 0x78(%r1)
        lmw     %r30, 0x70(%r1)
        addi    %r1, %r1, 128
        blr

        # spin_rate component = single of TUL_Randi(fctiwz(pos + neg)) - neg
        .macro  spin_rate pos, neg, out
        lfs     %f1, \pos(%r30)
        lfs     %f0, \neg(%r30)
        fadds   %f0, %f1, %f0
        truncate %f0, 0x30
        bl      TUL_Randi
        to_single %f0, 0x38
        lfs     %f1, \neg(%r30)
        fsubs   %f0, %f0, %f1
        stfs    %f0, \out(%r31)
        .endm

# Member set-up.
        at      0x802CEEC8
        prologue 96
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        li      %r3, 26
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        add     %r4, %r30, %r0
        lwz     %r4, 0x24(%r4)
        mr      %r3, %r29
        bl      it_80273318
        lbz     %r0, 0xDCC(%r31)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDCC(%r31)
        lwz     %r3, 0(%r30)
        to_single %f0, 0x38
        stfs    %f0, 0xD44(%r31)
        mr      %r3, %r29
        bl      it_80274740
        lfs     %f1, 0x40(%r31)
        lfs     %f0, 0x44(%r31)
        fabs    %f2, %f1
        fabs    %f3, %f0
        fcmpo   %cr0, %f2, %f3
        bgt     1f
        lfs     %f2, 0x1C(%r30)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
        li      %r0, 1
        stw     %r0, 0xE4C(%r31)
        b       2f
1:      lfs     %f2, 0x1C(%r30)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x44(%r31)
        li      %r0, 0
        stw     %r0, 0xE4C(%r31)
2:      k       %f0, ZERO
        stfs    %f0, 0xE34(%r31)
        stfs    %f0, 0xE38(%r31)
        stfs    %f0, 0xE3C(%r31)
        spin_rate 0x04, 0x08, 0xE40
        spin_rate 0x0C, 0x10, 0xE44
        spin_rate 0x14, 0x18, 0xE48
        mr      %r3, %r29
        bl      it_802CF0D4
        mr      %r3, %r29
        bl      it_8026B3A8
        epilogue 96

        at      0x802CF0B4
        forget

        at      0x802CF0D4
        enter_state0

# Member state 0 animation: the life count-down.
        at      0x802CF120
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        k       %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        lfs     %f0, 0xD44(%r4)
        k       %f1, ZERO
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        li      %r3, 0
        bnelr
        li      %r3, 1
        blr

        # One rotation component through the joint rotation store.
        .macro  rotate angle, field, line
        cmplwi  %r31, 0
        bne     1f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line
        addi    %r5, %r13, NULL_TEXT
        bl      __assert
1:      lwz     %r0, 0x14(%r31)
        andis.  %r0, %r0, 0x0002
        beq     2f
        addi    %r3, %r13, ASSERT_FILE
        li      %r4, \line+1
        lis     %r5, QUATERNION_TEXT@ha
        addi    %r5, %r5, QUATERNION_TEXT@l
        bl      __assert
2:      lfs     %f1, \angle(%r30)
        k       %f0, DEG_TO_RAD
        fmuls   %f0, %f0, %f1
        stfs    %f0, \field(%r31)
        lwz     %r0, 0x14(%r31)
        andis.  %r3, %r0, 0x0200
        bne     4f
        andis.  %r3, %r0, 0x0080
        bne     3f
        andi.   %r3, %r0, 0x0040
        bne     4f
3:      mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
4:
        .endm

        .macro  spin angle, rate
        lfs     %f1, \angle(%r30)
        lfs     %f0, \rate(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, \angle(%r30)
        .endm

# Member state 0 physics: spin, rotate the root joint, damp.
        at      0x802CF154
        open3   40
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r4, 0xC4(%r30)
        lwz     %r29, 4(%r4)
        spin    0xE34, 0xE40
        spin    0xE38, 0xE44
        spin    0xE3C, 0xE48
        rotate  0xE34, 0x1C, 639
        rotate  0xE38, 0x20, 660
        rotate  0xE3C, 0x24, 681
        lwz     %r0, 0xE4C(%r30)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x20(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        b       2f
1:      lfs     %f0, 0x44(%r30)
        lfs     %f1, 0x20(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
2:      close3  40

        at      0x802CF3D8
        li      %r3, 0
        blr

        .balign 4
        .globl  QUATERNION_TEXT
QUATERNION_TEXT:
        .asciz  "!(jobj->flags & JOBJ_USE_QUATERNION)"
