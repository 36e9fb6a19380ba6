# The glassby passer object's per-frame process, written from its steps at
# its guest address: the frame, lane 1 (placing, wait, fighter watch, the
# show steps, the struck spin and the crossing steps, the end steps) and
# lane 2; its callees are stand-ins of the test.
        .text
        .globl  grGlassby_801E43E0
        .set    PARAM, -0x4CE0          # yakumono_param from r13
        .set    FILE, -0x7010           # the joint header's file name from r13
        .set    MSG, -0x7008
        # The unit's constants from r2.
        .set    LOW_Y, -0x4738
        .set    ROT_OR_SPEED, -0x4734
        .set    PLACE_X1, -0x4728
        .set    PLACE_Z1, -0x4724
        .set    SPEED_FACTOR, -0x4720
        .set    SPIN_FACTOR, -0x471C
        .set    END_X1, -0x4718
        .set    ANNOUNCE_X, -0x4714
        .set    CENTRE_OFFSET, -0x4710
        .set    PLACE_Z2, -0x470C
        .set    ROT2, -0x4708
        .set    ANNOUNCE_X2, -0x4704

        .macro  fail line
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, MSG
        bl      __assert
        .endm

        .macro  null_check j, line
        cmpwi   \j, 0
        bne     1\@f
        fail    \line
1\@:
        .endm

        # The mark-dirty step, with its assert that cannot fail.
        .macro  dirty j
        lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     9\@f
        cmpwi   \j, 0
        beq     9\@f
        cmpwi   \j, 0
        bne     8\@f
        fail    564
8\@:
        lwz     %r0, 0x14(\j)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     7\@f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     9\@f
7\@:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
9\@:
        .endm

        .macro  set_tx j, f
        null_check \j, 932
        stfs    \f, 0x38(\j)
        dirty   \j
        .endm

        .macro  set_tz j, f
        null_check \j, 962
        stfs    \f, 0x40(\j)
        dirty   \j
        .endm

        .macro  set_child_roty j, f
        lwz     %r26, 0x10(\j)
        null_check %r26, 660
        lwz     %r0, 0x14(%r26)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     1\@f
        addi    %r3, %r13, FILE
        li      %r4, 661
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x2910
        bl      __assert
1\@:
        stfs    \f, 0x20(%r26)
        dirty   %r26
        .endm

        .macro  add_child_roty j, f
        lwz     %r26, 0x10(\j)
        null_check %r26, 1041
        lfs     %f0, 0x20(%r26)
        fadds   %f0, %f0, \f
        stfs    %f0, 0x20(%r26)
        dirty   %r26
        .endm

        .macro  add_tx j, f
        null_check \j, 1102
        lfs     %f0, 0x38(\j)
        fadds   %f0, %f0, \f
        stfs    %f0, 0x38(\j)
        dirty   \j
        .endm

        # f1 := translation x of \j.
        .macro  get_tx j
        null_check \j, 993
        lfs     %f1, 0x38(\j)
        .endm

        # \r := the parameter at \off as a count, through the frame's slot.
        .macro  count r, off
        lwz     %r9, PARAM(%r13)
        lfs     %f0, \off(%r9)
        fctiwz  %f0, %f0
        stfd    %f0, 0x88(%r1)
        lwz     \r, 0x8C(%r1)
        .endm

        # EQ := f1 at or below (lt or eq) / at or beyond (gt or eq) f0.
        .macro  at_or_below
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        .endm
        .macro  at_or_beyond
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        .endm

        .macro  fighter_list r
        lis     %r9, 0x804D
        lwz     %r9, 0x782C(%r9)
        lwz     \r, 0x20(%r9)
        .endm

        # EQ := the fighter in \f stands low (its position into the buffer).
        .macro  fighter_low f
        mr      %r3, \f
        addi    %r4, %r1, 0x7C
        bl      ftLib_GetPos
        lfs     %f1, 0x80(%r1)
        lfs     %f0, LOW_Y(%r2)
        at_or_below
        .endm

grGlassby_801E43E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xB0(%r1)
        stfd    %f31, 0xA8(%r1)
        stmw    %r27, 0x94(%r1)
        stw     %r26, 0x90(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r30, 0x104(%r31)
        extsb   %r30, %r30
        lis     %r9, 0x803C
        addi    %r9, %r9, -0x7F40       # 0x803B80C0
        lwz     %r0, 0(%r9)
        stw     %r0, 0x7C(%r1)
        lwz     %r0, 4(%r9)
        stw     %r0, 0x80(%r1)
        lwz     %r0, 8(%r9)
        stw     %r0, 0x84(%r1)
        lbz     %r0, 0xC4(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     leave
        addi    %r3, %r1, 0x74
        addi    %r4, %r1, 0x70
        addi    %r5, %r1, 0x6C
        bl      Camera_800307D0
        slwi    %r0, %r30, 2
        add     %r9, %r31, %r0
        lwz     %r29, 0xC8(%r9)
        lwz     %r28, 0xF0(%r9)
        lbz     %r0, 0x105(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 0
        beq     l1_place
        cmpwi   %r0, 1
        beq     l1_wait
        cmpwi   %r0, 2
        beq     l1_watch
        cmpwi   %r0, 3
        beq     l1_delay
        cmpwi   %r0, 4
        beq     l1_struck
        cmpwi   %r0, 5
        beq     l1_cross
        cmpwi   %r0, 6
        beq     l1_cross
        b       lane2

l1_place:
        lbz     %r27, 0x104(%r31)
        extsb   %r27, %r27
l1_draw_test:
        lbz     %r0, 0x104(%r31)
        extsb   %r0, %r0
        cmpw    %r0, %r27
        beq     l1_draw
        lbz     %r4, 0x118(%r31)
        extsb   %r4, %r4
        cmpw    %r0, %r4
        bne     l1_drawn
l1_draw:
        li      %r3, 4
        bl      TUL_Randi
        stb     %r3, 0x104(%r31)
        b       l1_draw_test
l1_drawn:
        lbz     %r0, 0x104(%r31)
        extsb   %r0, %r0
        slwi    %r0, %r0, 2
        add     %r9, %r31, %r0
        lwz     %r27, 0xC8(%r9)
        lfs     %f31, PLACE_X1(%r2)
        set_tx  %r27, %f31
        lfs     %f31, PLACE_Z1(%r2)
        set_tz  %r27, %f31
        lfs     %f31, ROT_OR_SPEED(%r2)
        set_child_roty %r27, %f31
        li      %r0, 1
        stb     %r0, 0x105(%r31)
        count   %r0, 0x44
        stw     %r0, 0x108(%r31)
        li      %r3, 0
        bl      Ground_801C5784
        b       lane2

l1_wait:
        lwz     %r3, 0x108(%r31)
        cmpwi   %r3, 0
        beq     l1_wait_out
        subi    %r3, %r3, 1
        stw     %r3, 0x108(%r31)
        b       lane2
l1_wait_out:
        lbz     %r27, 0x104(%r31)
        extsb   %r27, %r27
        count   %r0, 0x48
        stw     %r0, 0x108(%r31)
        bl      TUL_Randf
        lwz     %r9, PARAM(%r13)
        lfs     %f2, 0x58(%r9)
        lfs     %f3, 0x54(%r9)
        fmadds  %f0, %f2, %f1, %f3
        stfs    %f0, 0x114(%r31)
        lfs     %f0, 0x114(%r31)
        lfs     %f2, ROT_OR_SPEED(%r2)
        fcmpo   %cr0, %f0, %f2
        ble     l1_speed
        lfs     %f2, SPEED_FACTOR(%r2)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x114(%r31)
l1_speed:
        li      %r0, 2
        stb     %r0, 0x105(%r31)
        slwi    %r0, %r27, 2
        add     %r9, %r31, %r0
        lwz     %r3, 0xDC(%r9)
        addi    %r4, %r30, 2
        li      %r5, 2
        bl      Item_80268E5C
        b       lane2

l1_watch:
        lwz     %r27, 0x108(%r31)
        cmpwi   %r27, 0
        beq     l1_show
        li      %r26, 0
        fighter_list %r3
l1_count:
        cmpwi   %r3, 0
        beq     l1_counted
        addi    %r26, %r26, 1
        lwz     %r3, 8(%r3)
        b       l1_count
l1_counted:
        subi    %r0, %r27, 1
        stw     %r0, 0x108(%r31)
        fighter_list %r27
l1_fighter:
        cmpwi   %r27, 0
        beq     lane2
        fighter_low %r27
        bne     l1_next
        mr      %r3, %r27
        bl      gm_8016C6C0
        cmpwi   %r26, 1
        beq     l1_lead
        cmpwi   %r3, 0
        beq     l1_lead
        addi    %r0, %r3, 1
        cmpw    %r26, %r0
        bne     l1_middle
        count   %r0, 0x50
        stw     %r0, 0x108(%r31)
        li      %r0, 3
        stb     %r0, 0x105(%r31)
        b       l1_step0
l1_middle:
        count   %r0, 0x4C
        stw     %r0, 0x108(%r31)
        li      %r0, 3
        stb     %r0, 0x105(%r31)
        b       l1_step0
l1_lead:
        li      %r0, 0
        stw     %r0, 0x108(%r31)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r0, 5
        stb     %r0, 0x105(%r31)
l1_step0:
        li      %r0, 0
        stw     %r0, 0x110(%r31)
l1_next:
        lwz     %r27, 8(%r27)
        b       l1_fighter

l1_delay:
        lwz     %r3, 0x108(%r31)
        cmpwi   %r3, 0
        beq     l1_show
        subi    %r3, %r3, 1
        stw     %r3, 0x108(%r31)
        b       lane2
l1_show:
        li      %r0, 0
        stw     %r0, 0x108(%r31)
        stw     %r0, 0x110(%r31)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r0, 5
        stb     %r0, 0x105(%r31)
        li      %r3, 1
        bl      Ground_801C5784
        b       lane2

l1_struck:
        lfs     %f1, SPIN_FACTOR(%r2)
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 0x5C(%r9)
        fmuls   %f31, %f1, %f0
        add_child_roty %r29, %f31
        li      %r3, 44
        li      %r4, 0
        mr      %r5, %r28
        bl      grLib_801C9808
        lfs     %f31, 0x114(%r31)
        add_tx  %r29, %f31
        b       l1_end_test

l1_cross:
        lfs     %f31, 0x114(%r31)
        add_tx  %r29, %f31
        lwz     %r0, 0x110(%r31)
        cmpwi   %r0, 0
        beq     l1_announce
        cmpwi   %r0, 1
        beq     l1_alert
        cmpwi   %r0, 2
        beq     l1_passing
        b       l1_end_test
l1_announce:
        get_tx  %r29
        lfs     %f0, ANNOUNCE_X(%r2)
        at_or_below
        bne     l1_end_test
        mr      %r3, %r31
        lbz     %r4, 0x104(%r31)
        extsb   %r4, %r4
        li      %r5, 5
        bl      grGlassby_801E5194
        count   %r3, 0x60
        bl      un_802FD604
        li      %r0, 1
        stw     %r0, 0x110(%r31)
        b       l1_end_test
l1_alert:
        lfs     %f1, 0x6C(%r1)
        lwz     %r9, PARAM(%r13)
        lfs     %f0, 0x64(%r9)
        fadds   %f31, %f1, %f0
        get_tx  %r29
        fmr     %f0, %f31
        at_or_below
        bne     l1_passing
        fighter_list %r27
l1_alert_walk:
        cmpwi   %r27, 0
        beq     l1_passing
        fighter_low %r27
        bne     l1_alert_next
        li      %r3, 3
        bl      TUL_Randi
        extsb   %r3, %r30
        bl      grGlassby_801E5140
        li      %r0, 2
        stw     %r0, 0x110(%r31)
        li      %r3, 2
        bl      Ground_801C5784
        b       l1_passing
l1_alert_next:
        lwz     %r27, 8(%r27)
        b       l1_alert_walk
l1_passing:
        lfs     %f1, CENTRE_OFFSET(%r2)
        lfs     %f0, 0x70(%r1)
        fadds   %f31, %f1, %f0
        get_tx  %r29
        fmr     %f0, %f31
        at_or_below
        bne     l1_end_test
        li      %r0, 4
        stw     %r0, 0x110(%r31)
l1_end_test:
        get_tx  %r29
        lfs     %f0, END_X1(%r2)
        at_or_below
        bne     lane2
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stb     %r0, 0x105(%r31)
        slwi    %r0, %r30, 2
        add     %r9, %r31, %r0
        lwz     %r3, 0xDC(%r9)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        b       leave

lane2:
        lbz     %r27, 0x118(%r31)
        extsb   %r27, %r27
        lbz     %r0, 0x119(%r31)
        extsb   %r0, %r0
        slwi    %r9, %r27, 2
        add     %r9, %r31, %r9
        lwz     %r28, 0xC8(%r9)
        cmpwi   %r0, 0
        beq     l2_place
        cmpwi   %r0, 1
        beq     l2_wait
        cmpwi   %r0, 2
        beq     l2_hidden
        cmpwi   %r0, 5
        beq     l2_cross
        b       leave

l2_place:
l2_draw_test:
        lbz     %r0, 0x118(%r31)
        extsb   %r0, %r0
        cmpw    %r0, %r27
        beq     l2_draw
        lbz     %r4, 0x104(%r31)
        extsb   %r4, %r4
        cmpw    %r0, %r4
        bne     l2_drawn
l2_draw:
        li      %r3, 4
        bl      TUL_Randi
        stb     %r3, 0x118(%r31)
        b       l2_draw_test
l2_drawn:
        lbz     %r0, 0x118(%r31)
        extsb   %r0, %r0
        slwi    %r0, %r0, 2
        add     %r9, %r31, %r0
        lwz     %r27, 0xC8(%r9)
        lfs     %f31, END_X1(%r2)
        set_tx  %r27, %f31
        lfs     %f31, PLACE_Z2(%r2)
        set_tz  %r27, %f31
        lfs     %f31, ROT2(%r2)
        set_child_roty %r27, %f31
        li      %r0, 1
        stb     %r0, 0x119(%r31)
        count   %r0, 0x44
        stw     %r0, 0x11C(%r31)
        b       leave

l2_wait:
        lwz     %r3, 0x11C(%r31)
        cmpwi   %r3, 0
        beq     l2_wait_out
        subi    %r3, %r3, 1
        stw     %r3, 0x11C(%r31)
        b       leave
l2_wait_out:
        count   %r0, 0x48
        stw     %r0, 0x11C(%r31)
        bl      TUL_Randf
        lwz     %r9, PARAM(%r13)
        lfs     %f2, 0x58(%r9)
        lfs     %f3, 0x54(%r9)
        fmadds  %f0, %f2, %f1, %f3
        stfs    %f0, 0x128(%r31)
        li      %r0, 2
        stb     %r0, 0x119(%r31)
        b       leave

l2_hidden:
        lwz     %r3, 0x11C(%r31)
        cmpwi   %r3, 0
        beq     l2_show
        subi    %r3, %r3, 1
        stw     %r3, 0x11C(%r31)
        b       leave
l2_show:
        li      %r0, 0
        stw     %r0, 0x11C(%r31)
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r0, 0
        stw     %r0, 0x124(%r31)
        li      %r0, 5
        stb     %r0, 0x119(%r31)
        slwi    %r0, %r27, 2
        add     %r9, %r31, %r0
        lwz     %r3, 0xDC(%r9)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        b       leave

l2_cross:
        lfs     %f31, 0x128(%r31)
        add_tx  %r28, %f31
        lwz     %r0, 0x124(%r31)
        cmpwi   %r0, 0
        bne     l2_end_test
        get_tx  %r28
        lfs     %f0, ANNOUNCE_X2(%r2)
        at_or_beyond
        bne     l2_end_test
        mr      %r3, %r31
        lbz     %r4, 0x118(%r31)
        extsb   %r4, %r4
        li      %r5, 4
        bl      grGlassby_801E5194
        li      %r0, 4
        stw     %r0, 0x124(%r31)
l2_end_test:
        get_tx  %r28
        lfs     %f0, PLACE_X1(%r2)
        at_or_beyond
        bne     leave
        mr      %r3, %r28
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stb     %r0, 0x119(%r31)

leave:
        lwz     %r26, 0x90(%r1)
        lmw     %r27, 0x94(%r1)
        lfd     %f31, 0xA8(%r1)
        lwz     %r0, 0xB4(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0xB0
        blr
        .if     . - grGlassby_801E43E0 > 3148
        .error  "the process is longer than the guest's"
        .endif
