# The character select cursor's process as guest code at its guest address,
# written from its steps for the paths its lockstep tests take: the prologue
# and entry gate, both stick reads with their back-button holds, the loss
# and return of a controller, motion with the name list box and the screen
# bounds, the dispatch, the held token (put back, random spots with the
# costume redraw, the icon box test, the drop on an icon, away from the
# icons), the dragged slider handles, the free hand on four slots (the back,
# rule menu and team battle boxes with the costume de-duplication, the
# own-port costume change, the panel buttons and handles, the name label,
# the token pick-up, the own token recall, the icon area entry) and on one
# slot (the costume change of entry 0, the count arrows and the arrow
# boxes), and the whole display tail with the epilogue: every phase, as
# the test drives it. Calls stand in guest order, so that every callee's
# call sites keep their numbers.

        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0
        .set    CSS_DATA, 0x804D6CB0 - SDA
        .set    MENU_ROOT, 0x804D6CC0 - SDA
        .set    FRAMES, 0x804D6CEC - SDA
        .set    HUMAN, 0x804D6CF0 - SDA
        .set    PARTNER, 0x804D6CF1 - SDA
        .set    ARMED, 0x804D6CF3 - SDA
        .set    SLOTS, 0x804D6CF5 - SDA
        .set    LEAVE, 0x804D6CF6 - SDA
        .set    PORT_BITS, 0x804D50C8 - SDA
        .set    TEAM_COLOURS, 0x804D50E0 - SDA
        .set    DEAD_ZONE, 0x804DC3E0 - SDA2
        .set    REST, 0x804DC3E4 - SDA2
        .set    SIGNED_BIAS, 0x804DC3E8 - SDA2
        .set    UNSIGNED_BIAS, 0x804DC400 - SDA2
        .set    SPEED, 0x804DC480 - SDA2
        .set    LIST_TOP, 0x804DC484 - SDA2
        .set    LIST_BOTTOM, 0x804DC488 - SDA2
        .set    LIST_RIGHT, 0x804DC48C - SDA2
        .set    LIST_LEFT, 0x804DC490 - SDA2
        .set    Y_MAX, 0x804DC494 - SDA2
        .set    Y_MIN, 0x804DC498 - SDA2
        .set    X_MAX, 0x804DC49C - SDA2
        .set    X_MIN, 0x804DC4A0 - SDA2
        .set    ICONS_LOW, 0x804DC4A4 - SDA2
        .set    BACK_X, 0x804DC4C8 - SDA2
        .set    ICONS_HIGH, 0x804DC4CC - SDA2
        .set    SLIDER_HIGH, 0x804DC3F4 - SDA2
        .set    VALUE_OFFSET, 0x804DC460 - SDA2
        .set    HANDLE_DX, 0x804DC4C0 - SDA2
        .set    HANDLE_DY, 0x804DC4C4 - SDA2
        .set    LABEL_DEPTH, 0x804DC3F0 - SDA2
        .set    ICON_FRAME, 0x804DC470 - SDA2
        .set    HOME_OFFSET, 0x804DC454 - SDA2
        .set    COUNT_ANCHOR_X, 0x804DC450 - SDA2
        .set    HOME_SCALE, 0x804DC478 - SDA2
        .set    HOME_Y, 0x804DC47C - SDA2
        .set    RULE_X_LOW, 0x804DC4D0 - SDA2
        .set    TEAM_BOX_X, 0x804DC4D4 - SDA2
        .set    TYPE_Y_HIGH, 0x804DC4D8 - SDA2
        .set    TYPE_Y_LOW, 0x804DC4E0 - SDA2
        .set    TYPE_Y_AFTER, 0x804DC4E8 - SDA2
        .set    TEAM_Y_HIGH, 0x804DC4F0 - SDA2
        .set    TEAM_Y_LOW, 0x804DC4F8 - SDA2
        .set    TEAM_Y_AFTER, 0x804DC500 - SDA2
        .set    SPOTS_Y_HIGH, 0x804DC4A8 - SDA2
        .set    SPOTS_Y_LOW, 0x804DC4AC - SDA2
        .set    SPOT1_LOW, 0x804DC4B0 - SDA2
        .set    SPOT1_HIGH, 0x804DC4B4 - SDA2
        .set    SPOT2_LOW, 0x804DC4B8 - SDA2
        .set    SPOT2_HIGH, 0x804DC4BC - SDA2
        .set    LIST_DROP, 0x804DC504 - SDA2
        .set    LABEL_LEFT, 0x804DC508 - SDA2
        .set    LABEL_RIGHT, 0x804DC50C - SDA2
        .set    LABEL_HEIGHT, 0x804DC510 - SDA2
        .set    PICK_RADIUS, 0x804DC514 - SDA2
        .set    PICK_DX, 0x804DC518 - SDA2
        .set    PICK_DY, 0x804DC51C - SDA2
        .set    SNAP_DX, 0x804DC520 - SDA2
        .set    SNAP_DY, 0x804DC524 - SDA2

        .globl  mnCharSel_CursorThink

# Speed from the stick: f1 = x, f2 = y -> f26, f24.
        .macro  stick_speed
        fmuls   %f0, %f2, %f2
        fmadds  %f0, %f1, %f1, %f0
        lfs     %f3, DEAD_ZONE(%r2)
        fcmpo   %cr0, %f0, %f3
        blt     1f
        fsubs   %f24, %f0, %f3
        bl      atan2f
        fmr     %f25, %f1
        bl      sinf
        fmuls   %f26, %f24, %f1
        fmr     %f1, %f25
        bl      cosf
        fmuls   %f24, %f24, %f1
        b       2f
1:      lfs     %f24, REST(%r2)
        lfs     %f26, REST(%r2)
2:
        .endm

# The status of the controller port in r0: stick y and x converted through
# the word pairs at the slots given, buttons pressed in r28 and held in r19,
# then the speed.
        .macro  read_stick y_low, y_high, x_low, x_high
        mulli   %r0, %r0, 68
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC
        add     %r5, %r3, %r0
        lbz     %r3, 0x19(%r5)
        extsb   %r3, %r3
        lbz     %r4, 0x18(%r5)
        extsb   %r4, %r4
        xoris   %r3, %r3, 0x8000
        stw     %r3, \y_low(%r1)
        lis     %r0, 0x4330
        stw     %r0, \y_high(%r1)
        xoris   %r4, %r4, 0x8000
        stw     %r4, \x_low(%r1)
        stw     %r0, \x_high(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        lfd     %f0, \y_high(%r1)
        fsubs   %f2, %f0, %f1
        lwz     %r28, 8(%r5)
        lfd     %f0, \x_high(%r1)
        fsubs   %f1, %f0, %f1
        lwz     %r19, 0(%r5)
        stick_speed
        .endm

# The menu joint of index r5 into sp+152, its world position into sp+136.
        .macro  find_joint_position
        lwz     %r3, MENU_ROOT(%r13)
        addi    %r4, %r1, 152
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 152(%r1)
        li      %r4, 0
        addi    %r5, %r1, 136
        bl      lb_8000B1CC
        .endm

# An edge of the name list box (the anchor's coordinate at sp+`anchor` plus
# `offset`) into f2, the cursor's coordinate at `coord` into f3, compared.
        .macro  list_edge anchor, offset, coord
        lfs     %f1, \anchor(%r1)
        lfs     %f0, \offset(%r2)
        fadds   %f2, %f0, %f1
        lfs     %f3, \coord(%r31)
        fcmpo   %cr0, %f2, %f3
        .endm

# The clash test of the port state at r3 (port r4): r5 = 1 when an earlier
# or later port in play shows the same icon and costume.
        .macro  clash
        lwz     %r8, CSS_DATA(%r13)
        lbz     %r0, 2(%r8)
        cmplwi  %r0, 23
        bne     1f
        li      %r9, 2
        b       2f
1:      lbz     %r9, SLOTS(%r13)
2:      li      %r5, 0
        cmpwi   %r9, 0
        ble     5f
        li      %r7, 0
        addi    %r10, %r30, 948
3:      cmpw    %r7, %r4
        beq     4f
        lbz     %r0, 11(%r10)
        cmplwi  %r0, 3
        beq     4f
        lbz     %r6, 14(%r10)
        cmplwi  %r6, 25
        bge     4f
        lbz     %r0, 14(%r3)
        cmpw    %r6, %r0
        bne     4f
        lbz     %r6, 13(%r10)
        lbz     %r0, 13(%r3)
        cmpw    %r6, %r0
        bne     4f
        li      %r5, 1
        b       5f
4:      addi    %r7, %r7, 1
        addi    %r10, %r10, 36
        cmpw    %r7, %r9
        blt     3b
5:
        .endm

# The squared distance from the cursor to the handle whose world position
# is at sp+136, offset by f29/f30, compared with the grab radius in f31.
        .macro  handle_distance
        lfs     %f1, 140(%r1)
        fadds   %f1, %f30, %f1
        lfs     %f2, 136(%r1)
        fadds   %f2, %f29, %f2
        lfs     %f0, 0x10(%r31)
        fsubs   %f1, %f0, %f1
        lfs     %f0, 0xC(%r31)
        fsubs   %f2, %f0, %f2
        fmuls   %f1, %f1, %f1
        fmadds  %f1, %f2, %f2, %f1
        fcmpo   %cr0, %f1, %f31
        .endm

# The cursor onto a taken handle's grab point.
        .macro  grab_point
        lfs     %f0, 136(%r1)
        fadds   %f0, %f29, %f0
        stfs    %f0, 0xC(%r31)
        lfs     %f0, 140(%r1)
        fadds   %f0, %f30, %f0
        stfs    %f0, 0x10(%r31)
        .endm

# Token r19 into the hand of this cursor's port.
        .macro  hand_over
        lbz     %r4, 4(%r31)
        slwi    %r5, %r19, 2
        add     %r5, %r26, %r5
        lwz     %r3, 16(%r5)
        addi    %r0, %r4, 1
        stb     %r0, 5(%r3)
        slwi    %r6, %r4, 2
        lwzx    %r3, %r26, %r6
        li      %r0, 1
        stb     %r0, 5(%r3)
        lwzx    %r3, %r26, %r6
        stb     %r19, 6(%r3)
        mulli   %r0, %r19, 36
        add     %r3, %r30, %r0
        li      %r0, 13
        stb     %r0, 962(%r3)
        lwz     %r3, 16(%r5)
        lwz     %r3, 0(%r3)
        lwzx    %r4, %r26, %r6
        lwz     %r4, 0(%r4)
        bl      TUL_GObjGXLink_803909D8
        li      %r3, 183
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        .endm

# The token of this cursor's port into r3.
        .macro  own_token
        lbz     %r0, 4(%r31)
        slwi    %r0, %r0, 2
        add     %r3, %r26, %r0
        lwz     %r3, 16(%r3)
        .endm

# The cursor over a box of the data block at r30: y between the words at
# `y_high` and `y_low`, x inside the left or the right box, else `miss`.
        .macro  box_pair y_high, y_low, l_lo, l_hi, r_lo, r_hi, miss, left, right
        lfs     %f0, 0x10(%r31)
        lfs     %f1, \y_high(%r30)
        fcmpo   %cr0, %f0, %f1
        bge     \miss
        lfs     %f1, \y_low(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     \miss
        lfs     %f0, 0xC(%r31)
        lfs     %f1, \l_lo(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f1, \l_hi(%r30)
        fcmpo   %cr0, %f0, %f1
        blt     \left
1:      lfs     %f1, \r_lo(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     \miss
        lfs     %f1, \r_hi(%r30)
        fcmpo   %cr0, %f0, %f1
        bge     \miss
        b       \right
        .endm

# The hover flag set; on without A to `miss`.
        .macro  hover_on_a miss
        li      %r0, 1
        sth     %r0, 8(%r31)
        andi.   %r0, %r28, 0x100
        beq     \miss
        .endm

# The back-button hold on r19 (buttons held), then on to the motion.
        .macro  back_hold
        lbz     %r3, 4(%r31)
        addi    %r4, %r13, PORT_BITS
        lbzx    %r3, %r4, %r3
        andi.   %r0, %r19, 0x200
        bne     1f
        lbz     %r0, ARMED(%r13)
        or      %r0, %r3, %r0
        stb     %r0, ARMED(%r13)
        li      %r0, 0
        sth     %r0, 10(%r31)
        b       .Lmove
1:      lbz     %r0, ARMED(%r13)
        and.    %r0, %r3, %r0
        bne     2f
        li      %r0, 0
        sth     %r0, 10(%r31)
        b       .Lmove
2:      lhz     %r3, 10(%r31)
        addi    %r3, %r3, 1
        sth     %r3, 10(%r31)
        clrlwi  %r3, %r3, 16
        cmplwi  %r3, 30
        ble     .Lmove
        li      %r0, 2
        stb     %r0, LEAVE(%r13)
        b       .Lmove
        .endm

# The port's name panel into r3 (p from the cursor).
        .macro  name_panel
        lbz     %r0, 4(%r31)
        mulli   %r0, %r0, 12
        add     %r3, %r30, %r0
        lwz     %r3, 1092(%r3)
        .endm

# One component of the root joint's translation.
        .macro  translate offset, line, joint=%r29, value=%f0
        cmplwi  \joint, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x511C
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5124
        bl      __assert
1:      stfs    \value, \offset(\joint)
        lwz     %r0, 0x14(\joint)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     3f
        cmplwi  \joint, 0
        beq     3f
        lwz     %r0, 0x14(\joint)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     2f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     3f
2:      mr      %r3, \joint
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# Pose a joint found into the word at `slot` at frame f1, apply, stop.
        .macro  pose slot
        lwz     %r3, \slot(%r1)
        li      %r4, 6
        li      %r5, 0x400
        lis     %r6, 0x8036
        addi    %r6, %r6, 0x410C
        li      %r7, 1
        creqv   6, 6, 6
        bl      TUL_ForeachAnim
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        lwz     %r3, \slot(%r1)
        li      %r4, 6
        li      %r5, 0x400
        lis     %r6, 0x8036
        addi    %r6, %r6, 0x414C
        li      %r7, 6
        li      %r8, 0
        li      %r9, 0
        crclr   6
        bl      TUL_ForeachAnim
        .endm


# The drag of a slider handle of joint index r5: the handle follows the
# cursor within the range, its value goes to entry byte `entry` and its
# animation frame, the cursor snaps to it, A lets go (held flag `flag`).
        .macro  drag entry, flag, first
        find_joint_position
        lwz     %r19, 152(%r1)
        cmplwi  %r19, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x511C
        li      %r4, 993
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x5124
        bl      __assert
1:      lfs     %f1, 0x38(%r19)
        lfs     %f0, 136(%r1)
        fsubs   %f24, %f1, %f0
        lfs     %f0, 0xC(%r31)
        lfs     %f1, HANDLE_DX(%r2)
        fsubs   %f0, %f0, %f1
        fadds   %f0, %f0, %f24
        stfs    %f0, 136(%r1)
        lfs     %f1, REST(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        stfs    %f1, 136(%r1)
1:      lfs     %f0, 136(%r1)
        lfs     %f1, SLIDER_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        stfs    %f1, 136(%r1)
1:
        .if \first
        mulli   %r21, %r20, 36
        .endif
        lfs     %f1, 136(%r1)
        lfs     %f0, LIST_TOP(%r2)
        lfs     %f2, VALUE_OFFSET(%r2)
        fmadds  %f0, %f0, %f1, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 160(%r1)
        lwz     %r8, 164(%r1)
        addi    %r8, %r8, 1
        lwz     %r3, CSS_DATA(%r13)
        add     %r3, %r3, %r21
        stb     %r8, \entry(%r3)
        lbz     %r0, \entry(%r3)
        stw     %r0, 172(%r1)
        lis     %r0, 0x4330
        stw     %r0, 168(%r1)
        lfd     %f1, UNSIGNED_BIAS(%r2)
        lfd     %f0, 168(%r1)
        fsubs   %f1, %f0, %f1
        pose    152
        lwz     %r19, 152(%r1)
        lfs     %f25, 136(%r1)
        translate 0x38, 932, %r19, %f25
        lfs     %f0, 136(%r1)
        fsubs   %f0, %f0, %f24
        lfs     %f1, HANDLE_DX(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xC(%r31)
        lfs     %f0, 140(%r1)
        lfs     %f1, HANDLE_DY(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x10(%r31)
        andi.   %r0, %r28, 0x100
        beq     .Ltail
        li      %r0, 2
        stb     %r0, 5(%r31)
        add     %r3, %r30, %r21
        li      %r0, 0
        stb     %r0, \flag(%r3)
        li      %r3, 183
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Ltail
        .endm

# The count anchor reset and the four count marks redrawn by the count in
# [r21], the joints found into the word at sp+`slot`.
        .macro  count_marks slot
        lwz     %r3, MENU_ROOT(%r13)
        addi    %r4, %r1, \slot
        lbz     %r5, 1188(%r30)
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r19, \slot(%r1)
        lfs     %f0, COUNT_ANCHOR_X(%r2)
        translate 0x38, 932, %r19, %f0
        li      %r19, 1
        addi    %r20, %r30, 1189
1:      lwz     %r3, MENU_ROOT(%r13)
        addi    %r4, %r1, \slot
        lbz     %r5, 0(%r20)
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lbz     %r0, 0(%r21)
        cmpw    %r0, %r19
        ble     2f
        lwz     %r3, \slot(%r1)
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        b       3f
2:      lwz     %r3, \slot(%r1)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
3:      addi    %r19, %r19, 1
        addi    %r20, %r20, 1
        cmpwi   %r19, 5
        blt     1b
        .endm

# The count in [r21] into the human port's player entry, with sound 2.
        .macro  count_to_entry
        lbz     %r0, HUMAN(%r13)
        extsb   %r0, %r0
        mulli   %r0, %r0, 36
        lwz     %r3, CSS_DATA(%r13)
        add     %r3, %r3, %r0
        lbz     %r0, 0(%r21)
        stb     %r0, 0x72(%r3)
        li      %r3, 2
        bl      lbAudioAx_80024030
        .endm

        .section .t_cursor, "ax"
mnCharSel_CursorThink:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -296(%r1)
        stfd    %f31, 0x120(%r1)
        stfd    %f30, 0x118(%r1)
        stfd    %f29, 0x110(%r1)
        stfd    %f28, 0x108(%r1)
        stfd    %f27, 0x100(%r1)
        stfd    %f26, 0xF8(%r1)
        stfd    %f25, 0xF0(%r1)
        stfd    %f24, 0xE8(%r1)
        stmw    %r19, 0xB4(%r1)
        lis     %r26, 0x804A
        addi    %r26, %r26, 0x0BC0
        lwz     %r4, CSS_DATA(%r13)
        lwz     %r29, 0x28(%r3)
        lbz     %r0, 2(%r4)
        lwz     %r31, 0x2C(%r3)
        lis     %r30, 0x803F
        addi    %r30, %r30, 0x0A48
        cmplwi  %r0, 23
        bne     1f
        li      %r27, 2
        b       2f
1:      lbz     %r27, SLOTS(%r13)
2:      lbz     %r0, LEAVE(%r13)
        cmplwi  %r0, 0
        bne     .Ltail
        li      %r0, 0
        sth     %r0, 8(%r31)
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        bne     .Lpath_b

# Path A: the human port's controller.
        lbz     %r0, HUMAN(%r13)
        read_stick 0xA4, 0xA0, 0xAC, 0xA8
        back_hold

# Path B: the cursor's own controller.
.Lpath_b:
        lbz     %r0, 4(%r31)
        read_stick 0xAC, 0xA8, 0xA4, 0xA0
        lbz     %r0, 4(%r31)
        mulli   %r0, %r0, 68
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC
        add     %r3, %r3, %r0
        lbz     %r0, 0x41(%r3)
        extsb.  %r0, %r0
        bne     .Llost
        lbz     %r0, 5(%r31)
        cmplwi  %r0, 3
        bne     1f
        li      %r0, 2
        stb     %r0, 5(%r31)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
1:      back_hold

# A lost controller: home, let go, a human slot becomes a computer's, the
# panel refreshed, an open name list closed, the cursor hidden.
.Llost:
        lbz     %r0, 5(%r31)
        cmplwi  %r0, 3
        beq     .Lhide
        lbz     %r0, 4(%r31)
        stw     %r0, 0xA4(%r1)
        lis     %r3, 0x4330
        stw     %r3, 0xA0(%r1)
        lfd     %f1, UNSIGNED_BIAS(%r2)
        lfd     %f0, 0xA0(%r1)
        fsubs   %f0, %f0, %f1
        lfs     %f1, HOME_SCALE(%r2)
        lfs     %f2, HOME_OFFSET(%r2)
        fmsubs  %f0, %f1, %f0, %f2
        stfs    %f0, 0xC(%r31)
        lfs     %f0, HOME_Y(%r2)
        stfs    %f0, 0x10(%r31)
        li      %r0, 0
        sth     %r0, 10(%r31)
        lbz     %r0, 5(%r31)
        cmplwi  %r0, 1
        bne     .Lown_slot
        lbz     %r3, 6(%r31)
        cmplwi  %r3, 3
        bgt     1f
        li      %r0, 2
        stb     %r0, 5(%r31)
        mr      %r20, %r3
        bl      mnCharSel_8025FDEC
        cmpwi   %r3, 0
        beq     .Lslot
        mr      %r3, %r20
        li      %r4, 1
        bl      mnCharSel_8025FB50
        b       .Lslot
1:      cmplwi  %r3, 7
        bgt     .Lslot
        addi    %r3, %r3, -4
        mulli   %r3, %r3, 36
        add     %r3, %r30, %r3
        li      %r0, 0
        stb     %r0, 966(%r3)
        b       .Lslot
.Lown_slot:
        lbz     %r20, 4(%r31)
        mulli   %r0, %r20, 36
        add     %r3, %r30, %r0
        lbz     %r0, 962(%r3)
        cmplwi  %r0, 25
        blt     .Lslot
        lbz     %r0, 959(%r3)
        cmplwi  %r0, 3
        beq     .Lslot
        mr      %r3, %r20
        bl      mnCharSel_8025FDEC
        cmpwi   %r3, 0
        beq     .Lslot
        mr      %r3, %r20
        li      %r4, 1
        bl      mnCharSel_8025FB50
.Lslot:
        lbz     %r20, 4(%r31)
        mulli   %r0, %r20, 36
        add     %r21, %r30, %r0
        lbz     %r0, 959(%r21)
        cmplwi  %r0, 0
        bne     1f
        li      %r0, 1
        stb     %r0, 959(%r21)
        lwz     %r3, CSS_DATA(%r13)
        mulli   %r0, %r20, 36
        add     %r3, %r3, %r0
        li      %r0, 1
        stb     %r0, 0x71(%r3)
        lwz     %r3, CSS_DATA(%r13)
        mulli   %r0, %r20, 36
        add     %r3, %r3, %r0
        li      %r0, 120
        stb     %r0, 0x7A(%r3)
        name_panel
        li      %r0, 0
        stb     %r0, 0x1B(%r3)
1:      mr      %r3, %r20
        bl      mnCharSel_8025DB34
        name_panel
        lbz     %r0, 0x1A(%r3)
        cmplwi  %r0, 0
        beq     2f
        li      %r0, 4
        stb     %r0, 0x1A(%r3)
2:      li      %r0, 0
        stb     %r0, 967(%r21)
.Lhide:
        li      %r0, 3
        stb     %r0, 5(%r31)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lepilogue

.Lmove:
        lfs     %f1, SPEED(%r2)
        lfs     %f0, 0xC(%r31)
        fmadds  %f0, %f1, %f26, %f0
        stfs    %f0, 0xC(%r31)
        lfs     %f0, 0x10(%r31)
        fmadds  %f0, %f1, %f24, %f0
        stfs    %f0, 0x10(%r31)
        name_panel
        lfs     %f0, REST(%r2)
        stfs    %f0, 0xC(%r3)
        lbz     %r0, 0x1A(%r3)
        cmplwi  %r0, 0
        beq     .Lbounds
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        bne     1f
        lbz     %r5, 1145(%r30)
        b       2f
1:      lbz     %r0, 4(%r31)
        mulli   %r0, %r0, 12
        add     %r3, %r30, %r0
        lbz     %r5, 1097(%r3)
2:      find_joint_position
        list_edge 0x8C, LIST_TOP, 0x10
        bge     1f
        name_panel
        fsubs   %f0, %f3, %f2
        stfs    %f0, 0xC(%r3)
        lfs     %f1, 0x8C(%r1)
        lfs     %f0, LIST_TOP(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x10(%r31)
1:      list_edge 0x8C, LIST_BOTTOM, 0x10
        ble     1f
        name_panel
        fsubs   %f0, %f3, %f2
        stfs    %f0, 0xC(%r3)
        stfs    %f2, 0x10(%r31)
1:      list_edge 0x88, LIST_RIGHT, 0xC
        bge     1f
        stfs    %f2, 0xC(%r31)
1:      list_edge 0x88, LIST_LEFT, 0xC
        ble     .Ldispatch
        stfs    %f2, 0xC(%r31)
        b       .Ldispatch

.Lbounds:
        lfs     %f0, Y_MAX(%r2)
        lfs     %f1, 0x10(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        stfs    %f0, 0x10(%r31)
1:      lfs     %f0, Y_MIN(%r2)
        lfs     %f1, 0x10(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        stfs    %f0, 0x10(%r31)
1:      lfs     %f0, X_MAX(%r2)
        lfs     %f1, 0xC(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        stfs    %f0, 0xC(%r31)
1:      lfs     %f0, X_MIN(%r2)
        lfs     %f1, 0xC(%r31)
        fcmpo   %cr0, %f0, %f1
        ble     .Ldispatch
        stfs    %f0, 0xC(%r31)

.Ldispatch:
        lbz     %r4, 4(%r31)
        mulli   %r0, %r4, 12
        add     %r3, %r30, %r0
        lwz     %r3, 1092(%r3)
        lbz     %r0, 0x1A(%r3)
        cmplwi  %r0, 0
        bne     .Ltail
        lbz     %r0, 5(%r31)
        cmplwi  %r0, 1
        bne     .Lfree
        lbz     %r19, 6(%r31)
        cmpwi   %r19, 8
        blt     1f
        cmpwi   %r19, 12
        bge     .Ltail
        b       .Lhandle2
1:      cmpwi   %r19, 4
        bge     .Lhandle1
        cmpwi   %r19, 0
        bge     .Ltoken
        b       .Ltail

# The phases the test never enters: their calls only.
        b       .Ltail
# The held token of entry r19 (r4 = the cursor's port): put back below the
# panel line, the random spots, the icon box test, the drop on an icon and
# the token away from the icons.
.Ltoken:
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Lspots
        cmpw    %r4, %r19
        bne     .Lgive
        mulli   %r0, %r19, 36
        add     %r3, %r30, %r0
        lbz     %r0, 959(%r3)
        cmplwi  %r0, 3
        bne     .Lown
.Lgive:
        mr      %r3, %r19
        bl      mnCharSel_8025FDEC
        li      %r3, 184
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Lrefresh
.Lown:
        slwi    %r0, %r19, 2
        add     %r3, %r26, %r0
        lwz     %r3, 16(%r3)
        li      %r0, 0
        stb     %r0, 5(%r3)
        mulli   %r0, %r19, 36
        add     %r3, %r30, %r0
        li      %r0, 25
        stb     %r0, 962(%r3)
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        beq     1f
        mr      %r5, %r19
        b       3f
1:      cmpwi   %r19, 0
        bne     2f
        lbz     %r5, HUMAN(%r13)
        b       3f
2:      lbz     %r5, PARTNER(%r13)
3:      lwz     %r3, CSS_DATA(%r13)
        mulli   %r0, %r5, 36
        add     %r3, %r3, %r0
        li      %r0, 33
        stb     %r0, 0x70(%r3)
.Lrefresh:
        mr      %r3, %r19
        bl      mnCharSel_8025DB34
        li      %r0, 2
        stb     %r0, 5(%r31)
        b       .Ltail
.Lspots:
        andi.   %r21, %r28, 0x100
        beq     .Lbox
        slwi    %r0, %r19, 2
        add     %r3, %r26, %r0
        lwz     %r3, 16(%r3)
        lfs     %f0, 0xC(%r3)
        lfs     %f1, SPOTS_Y_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Lbox
        lfs     %f1, SPOTS_Y_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lbox
        lfs     %f0, 8(%r3)
        lfs     %f1, SPOT1_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f1, SPOT1_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     2f
1:      lfs     %f1, SPOT2_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lbox
        lfs     %f1, SPOT2_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Lbox
2:      li      %r5, 0
        addi    %r6, %r30, 220
3:      lbz     %r0, 2(%r6)
        cmplwi  %r0, 2
        blt     .Lbox
        addi    %r5, %r5, 1
        addi    %r6, %r6, 28
        cmpwi   %r5, 25
        blt     3b
        mr      %r3, %r19
        li      %r4, 0
        bl      mnCharSel_8025FB50
        mulli   %r0, %r19, 36
        add     %r27, %r30, %r0
        addi    %r27, %r27, 948
.Ldraw:
        lbz     %r0, 14(%r27)
        mulli   %r0, %r0, 28
        add     %r3, %r30, %r0
        lbz     %r3, 221(%r3)
        bl      gm_GetNumCostumesForCKind
        clrlwi  %r3, %r3, 24
        bl      TUL_Randi
        stb     %r3, 13(%r27)
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 23
        bne     1f
        li      %r5, 2
        b       2f
1:      lbz     %r5, SLOTS(%r13)
2:      cmpwi   %r5, 0
        ble     .Ldrawn
        li      %r6, 0
        addi    %r7, %r30, 948
3:      cmpw    %r6, %r19
        beq     4f
        lbz     %r0, 11(%r7)
        cmplwi  %r0, 3
        beq     4f
        lbz     %r8, 14(%r7)
        cmplwi  %r8, 25
        bge     4f
        lbz     %r0, 14(%r27)
        cmpw    %r8, %r0
        bne     4f
        lbz     %r8, 13(%r7)
        lbz     %r0, 13(%r27)
        cmpw    %r8, %r0
        beq     .Ldraw
4:      addi    %r6, %r6, 1
        addi    %r7, %r7, 36
        cmpw    %r6, %r5
        blt     3b
.Ldrawn:
        mr      %r3, %r19
        bl      mnCharSel_8025DB34
        li      %r0, 2
        stb     %r0, 5(%r31)
        li      %r3, 184
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Ltail
.Lbox:
        slwi    %r0, %r19, 2
        add     %r22, %r26, %r0
        addi    %r22, %r22, 16
        lwz     %r4, 0(%r22)
        li      %r0, 25
        mtctr   %r0
        addi    %r3, %r30, 220
        li      %r20, 0
.Lbox_test:
        lfs     %f0, 8(%r4)
        lfs     %f1, 0xC(%r3)
        fcmpo   %cr0, %f0, %f1
        ble     .Lbox_next
        lfs     %f1, 0x10(%r3)
        fcmpo   %cr0, %f0, %f1
        bge     .Lbox_next
        lfs     %f0, 0xC(%r4)
        lfs     %f1, 0x14(%r3)
        fcmpo   %cr0, %f0, %f1
        bge     .Lbox_next
        lfs     %f1, 0x18(%r3)
        fcmpo   %cr0, %f0, %f1
        ble     .Lbox_next
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 0
        bne     .Lhit
.Lbox_next:
        addi    %r3, %r3, 28
        addi    %r20, %r20, 1
        bdnz    .Lbox_test
        b       .Lnoicon
.Lhit:
        mulli   %r23, %r19, 36
        add     %r24, %r30, %r23
        stbu    %r20, 962(%r24)
        clrlwi  %r3, %r19, 24
        bl      mnCharSel_8025DB34
        cmpwi   %r21, 0
        beq     .Lbutton_b
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        beq     1f
        mr      %r5, %r19
        b       3f
1:      cmpwi   %r19, 0
        bne     2f
        lbz     %r5, HUMAN(%r13)
        extsb   %r5, %r5
        b       3f
2:      lbz     %r5, PARTNER(%r13)
        extsb   %r5, %r5
3:      lbz     %r0, 0(%r24)
        mulli   %r0, %r0, 28
        add     %r3, %r30, %r0
        lbz     %r0, 221(%r3)
        lwz     %r3, CSS_DATA(%r13)
        mulli   %r5, %r5, 36
        add     %r3, %r3, %r5
        stb     %r0, 112(%r3)
        mulli   %r0, %r20, 28
        add     %r3, %r30, %r0
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        bne     4f
        lbz     %r5, 225(%r3)
        b       5f
4:      lbz     %r5, 224(%r3)
5:      lwz     %r3, MENU_ROOT(%r13)
        addi    %r4, %r1, 152
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 152(%r1)
        li      %r4, 6
        li      %r5, 0x400
        lis     %r6, 0x8036
        addi    %r6, %r6, 0x410C
        li      %r7, 1
        lfd     %f1, ICON_FRAME(%r2)
        creqv   6, 6, 6
        bl      TUL_ForeachAnim
        mulli   %r0, %r20, 28
        add     %r3, %r30, %r0
        li      %r0, 12
        stb     %r0, 223(%r3)
        lwz     %r3, 0(%r22)
        li      %r0, 0
        stb     %r0, 5(%r3)
        lbz     %r0, SLOTS(%r13)
        slwi    %r0, %r0, 2
        add     %r4, %r26, %r0
        lwz     %r4, -4(%r4)
        lwz     %r3, 0(%r22)
        lwz     %r3, 0(%r3)
        lwz     %r4, 0(%r4)
        bl      TUL_GObjGXLink_803909D8
        add     %r3, %r30, %r23
        li      %r0, 1
        stb     %r0, 957(%r3)
        li      %r0, 2
        stb     %r0, 5(%r31)
        add     %r3, %r30, %r23
        lbz     %r0, 962(%r3)
        mulli   %r3, %r0, 28
        add     %r19, %r30, %r3
        lwz     %r3, 228(%r19)
        li      %r4, 127
        li      %r5, 64
        mr      %r6, %r0
        addi    %r6, %r6, 138
        bl      lbAudioAx_80023870
        lbz     %r3, 221(%r19)
        bl      gm_80168C5C
        li      %r3, 184
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        b       .Ltail
.Lnoicon:
        mr      %r3, %r19
        li      %r4, 0
        li      %r5, 1
        bl      mnCharSel_8025D5AC
        mulli   %r0, %r19, 12
        add     %r3, %r30, %r0
        lwz     %r3, 1092(%r3)
        lbz     %r0, 0x1B(%r3)
        cmplwi  %r0, 0
        bne     1f
        lwz     %r3, 0(%r3)
        li      %r0, 1
        stb     %r0, 0x4D(%r3)
1:      mulli   %r0, %r19, 36
        add     %r3, %r30, %r0
        li      %r0, 25
        stb     %r0, 963(%r3)
        cmpwi   %r21, 0
        beq     .Lbutton_b
        li      %r3, 3
        bl      lbAudioAx_80024030
        b       .Ltail
.Lbutton_b:
        andi.   %r0, %r28, 0x200
        beq     2f
        clrlwi  %r3, %r19, 24
        bl      mnCharSel_8025FDEC
        cmpwi   %r3, 0
        bne     .Ltail
        clrlwi  %r3, %r19, 24
        bl      mnCharSel_8025DB34
        li      %r0, 2
        stb     %r0, 5(%r31)
        b       .Ltail
2:      mr      %r3, %r19
        mr      %r4, %r28
        bl      mnCharSel_CostumeChange
        b       .Ltail


# The dragged slider handles (held items 4..7 and 8..11).
.Lhandle1:
        addi    %r20, %r19, -4
        bl      gmMainLib_GetGameRules
        lbz     %r0, 5(%r3)
        mulli   %r4, %r20, 36
        add     %r4, %r30, %r4
        cmplwi  %r0, 0
        beq     1f
        lbz     %r5, 956(%r4)
        b       2f
1:      lbz     %r5, 955(%r4)
2:      drag    0x7F, 966, 1
.Lhandle2:
        addi    %r3, %r19, -8
        mulli   %r21, %r3, 36
        add     %r4, %r30, %r21
        lbz     %r5, 955(%r4)
        drag    0x78, 967, 0
        b       .Ltail
# Free hand on one slot: the costume change of entry 0, the count arrows
# below screen mode 13, the arrow boxes up to mode 13.
.Lsolo:
        lbz     %r0, 4(%r31)
        slwi    %r0, %r0, 2
        add     %r3, %r26, %r0
        lwz     %r3, 16(%r3)
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 0
        bne     1f
        li      %r3, 0
        mr      %r4, %r28
        bl      mnCharSel_CostumeChange
1:      lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 13
        bge     .Larrows
        box_pair 1212, 1216, 1196, 1200, 1204, 1208, .Larrows, .Lless, .Lmore
.Lless:
        hover_on_a .Larrows
        addi    %r21, %r30, 1193
        lbz     %r3, 0(%r21)
        cmplwi  %r3, 1
        ble     .Larrows
        addi    %r3, %r3, -1
        stb     %r3, 0(%r21)
        count_marks 84
        count_to_entry
        b       .Ltail
.Lmore:
        hover_on_a .Larrows
        addi    %r21, %r30, 1193
        lbz     %r3, 0(%r21)
        cmplwi  %r3, 5
        bge     .Larrows
        addi    %r3, %r3, 1
        stb     %r3, 0(%r21)
        count_marks 80
        count_to_entry
        b       .Ltail
.Larrows:
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 13
        bgt     .Lpanel_a
        box_pair 1180, 1184, 1164, 1168, 1172, 1176, .Lpanel_a, .Lleft, .Lright
.Lright:
        hover_on_a .Lpanel_a
        lbz     %r3, 1153(%r30)
        cmplwi  %r3, 4
        bge     .Lpanel_a
        addi    %r3, %r3, 1
        stb     %r3, 1153(%r30)
        b       .Larrow_done
.Lleft:
        hover_on_a .Lpanel_a
        lbz     %r3, 1153(%r30)
        cmplwi  %r3, 0
        beq     .Lpanel_a
        addi    %r3, %r3, -1
        stb     %r3, 1153(%r30)
.Larrow_done:
        li      %r0, 1
        stb     %r0, 1155(%r30)
        lbz     %r0, HUMAN(%r13)
        extsb   %r0, %r0
        mulli   %r0, %r0, 36
        lwz     %r3, CSS_DATA(%r13)
        add     %r3, %r3, %r0
        lbz     %r0, 1153(%r30)
        stb     %r0, 0x7F(%r3)
        li      %r3, 2
        bl      lbAudioAx_80024030
        b       .Ltail

        b       .Ltail

# Free hand on four slots: the rule menu box, the team battle box with the
# costume de-duplication, the own-port costume change and, on A, the panel
# buttons of every port.
.Lrule:
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 2
        beq     .Lteam_box
        lfs     %f0, 0xC(%r31)
        lfs     %f1, RULE_X_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lteam_box
        lfs     %f1, HOME_SCALE(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Lteam_box
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lteam_box
        hover_on_a .Lteam_box
        li      %r0, 3
        stb     %r0, LEAVE(%r13)
        li      %r19, 2
        li      %r20, 0
        b       .Lsettle_test
.Lsettle:
        lwz     %r3, 0(%r26)
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 1
        bne     .Lsettle_next
        clrlwi  %r3, %r20, 24
        bl      mnCharSel_8025FDEC
        cmpwi   %r3, 0
        bne     .Lsettle_next
        clrlwi  %r3, %r20, 24
        bl      mnCharSel_8025DB34
        lwz     %r3, 0(%r26)
        stb     %r19, 5(%r3)
.Lsettle_next:
        addi    %r26, %r26, 4
        addi    %r20, %r20, 1
.Lsettle_test:
        lbz     %r0, SLOTS(%r13)
        cmpw    %r20, %r0
        blt     .Lsettle
        b       .Lepilogue
.Lteam_box:
        lfs     %f0, 0xC(%r31)
        lfs     %f1, TEAM_BOX_X(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Lown_costume
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Lown_costume
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 11
        bge     .Lown_costume
        hover_on_a .Lown_costume
        li      %r3, 2
        bl      lbAudioAx_80024030
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 0x18(%r3)
        not     %r0, %r0
        clrlwi  %r0, %r0, 31
        stb     %r0, 0x18(%r3)
        lbz     %r0, 0x18(%r3)
        cmplwi  %r0, 0
        bne     .Lteam_done
        li      %r4, 0
        b       .Ldedup_test
.Ldedup:
        mulli   %r0, %r4, 36
        add     %r3, %r30, %r0
        addi    %r3, %r3, 948
        clash
        cmpwi   %r5, 0
        beq     .Ldedup_next
        li      %r0, 0
        stb     %r0, 13(%r3)
.Ldedup_again:
        clash
        cmpwi   %r5, 0
        beq     .Ldedup_next
        lbz     %r6, 13(%r3)
        addi    %r6, %r6, 1
        stb     %r6, 13(%r3)
        b       .Ldedup_again
.Ldedup_next:
        addi    %r4, %r4, 1
.Ldedup_test:
        lbz     %r0, SLOTS(%r13)
        cmpw    %r4, %r0
        blt     .Ldedup
.Lteam_done:
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r3, 2(%r3)
        bl      mnCharSel_8025EE8C
        b       .Ltail
.Lown_costume:
        lbz     %r3, 4(%r31)
        slwi    %r4, %r3, 2
        add     %r4, %r26, %r4
        lwz     %r4, 16(%r4)
        lbz     %r0, 5(%r4)
        cmplwi  %r0, 0
        bne     .Lpanel_a
        lwz     %r4, CSS_DATA(%r13)
        lbz     %r0, 0x18(%r4)
        cmplwi  %r0, 0
        bne     .Lpanel_a
        mulli   %r4, %r3, 36
        add     %r4, %r30, %r4
        lbz     %r0, 959(%r4)
        cmplwi  %r0, 3
        beq     .Lpanel_a
        mr      %r4, %r28
        bl      mnCharSel_CostumeChange
.Lpanel_a:
        andi.   %r20, %r28, 0x100
        beq     .Lrecall
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        beq     .Llabel
        li      %r19, 0
        lfs     %f29, HANDLE_DX(%r2)
        lis     %r3, 0x5555
        lfs     %f30, HANDLE_DY(%r2)
        lfs     %f31, LIST_DROP(%r2)
        mr      %r23, %r26
        lfs     %f28, TEAM_Y_AFTER(%r2)
        mr      %r21, %r19
        lfd     %f24, TYPE_Y_HIGH(%r2)
        lfd     %f25, TYPE_Y_LOW(%r2)
        addi    %r25, %r30, 948
        lfd     %f26, TEAM_Y_HIGH(%r2)
        addi    %r24, %r26, 16
        lfd     %f27, TEAM_Y_LOW(%r2)
        addi    %r22, %r30, 1092
        addi    %r28, %r3, 21846
        b       .Lpanel_test
.Lpanel_body:
        cmplwi  %r19, 3
        bne     1f
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 2(%r3)
        cmplwi  %r0, 1
        beq     .Lpanel_step
1:      lbz     %r3, 0x12(%r25)
        lbz     %r0, 0x13(%r25)
        or.     %r0, %r3, %r0
        bne     .Lteam_button
        lwz     %r3, 0(%r24)
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 0
        bne     .Lteam_button
        lwz     %r3, 0(%r23)
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 1
        beq     .Lteam_button
        lwz     %r3, 0(%r22)
        lbz     %r0, 0x1A(%r3)
        cmplwi  %r0, 0
        bne     .Lpanel_step
        lfs     %f0, 0xC(%r31)
        lfs     %f1, 0x14(%r25)
        fcmpo   %cr0, %f0, %f1
        ble     .Lteam_button
        lfs     %f1, 0x18(%r25)
        fcmpo   %cr0, %f0, %f1
        bge     .Lteam_button
        lfs     %f0, 0x10(%r31)
        fcmpo   %cr0, %f0, %f24
        bge     .Lteam_button
        fcmpo   %cr0, %f0, %f25
        ble     .Lteam_button
        lfs     %f0, TYPE_Y_AFTER(%r2)
        stfs    %f0, 0x10(%r31)
        lbz     %r3, 0x0B(%r25)
        addi    %r3, %r3, 1
        stb     %r3, 0x0B(%r25)
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 2
        bne     1f
        li      %r0, 3
        stb     %r0, 0x0B(%r25)
        b       3f
1:      cmplwi  %r0, 4
        bne     3f
        mulli   %r3, %r19, 68
        lis     %r4, 0x804C
        addi    %r4, %r4, 0x20BC
        add     %r4, %r4, %r3
        lbz     %r3, 0x41(%r4)
        extsb.  %r3, %r3
        bne     2f
        li      %r0, 0
        stb     %r0, 0x0B(%r25)
        b       3f
2:      li      %r0, 1
        stb     %r0, 0x0B(%r25)
3:      lbz     %r0, 0x0B(%r25)
        lwz     %r3, CSS_DATA(%r13)
        add     %r3, %r3, %r21
        stb     %r0, 0x71(%r3)
        cmplwi  %r0, 1
        bne     4f
        li      %r0, 120
        lwz     %r3, CSS_DATA(%r13)
        add     %r3, %r3, %r21
        stb     %r0, 0x7A(%r3)
        mulli   %r0, %r19, 12
        add     %r3, %r30, %r0
        lwz     %r3, 1092(%r3)
        li      %r0, 0
        stb     %r0, 0x1B(%r3)
        lbz     %r0, 0x09(%r25)
        cmplwi  %r0, 0
        bne     4f
        lbz     %r0, 4(%r31)
        cmpw    %r0, %r19
        beq     4f
        clrlwi  %r3, %r19, 24
        li      %r4, 1
        bl      mnCharSel_8025FB50
4:      clrlwi  %r3, %r19, 24
        bl      mnCharSel_8025DB34
        li      %r3, 2
        bl      lbAudioAx_80024030
        b       .Llabel
.Lteam_button:
        lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 0x18(%r3)
        cmplwi  %r0, 1
        bne     .Lhandles
        lbz     %r0, 0x0B(%r25)
        cmplwi  %r0, 3
        beq     .Lhandles
        lfs     %f0, 0xC(%r31)
        lfs     %f1, 0x1C(%r25)
        fcmpo   %cr0, %f0, %f1
        ble     .Lhandles
        lfs     %f1, 0x20(%r25)
        fcmpo   %cr0, %f0, %f1
        bge     .Lhandles
        lfs     %f0, 0x10(%r31)
        fcmpo   %cr0, %f0, %f26
        bge     .Lhandles
        fcmpo   %cr0, %f0, %f27
        ble     .Lhandles
        stfs    %f28, 0x10(%r31)
        lbz     %r6, 0x0A(%r25)
        addi    %r6, %r6, 1
        mulhw   %r3, %r28, %r6
        srwi    %r0, %r3, 31
        add     %r3, %r3, %r0
        mulli   %r3, %r3, 3
        subf    %r5, %r3, %r6
        stb     %r5, 0x0A(%r25)
        lbz     %r5, 0x0A(%r25)
        lwz     %r4, CSS_DATA(%r13)
        addi    %r0, %r21, 121
        stbx    %r5, %r4, %r0
        clrlwi  %r3, %r19, 24
        bl      mnCharSel_8025DB34
        li      %r3, 2
        bl      lbAudioAx_80024030
.Lhandles:
        lbz     %r0, 0x12(%r25)
        cmplwi  %r0, 0
        bne     .Lhandle2_test
        lbz     %r0, 0x0B(%r25)
        cmplwi  %r0, 1
        bne     .Lhandle2_test
        bl      gmMainLib_GetGameRules
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 0
        beq     1f
        lbz     %r5, 8(%r25)
        b       2f
1:      lbz     %r5, 7(%r25)
2:      find_joint_position
        handle_distance
        bge     .Lhandle2_test
        li      %r0, 1
        stb     %r0, 5(%r31)
        addi    %r0, %r19, 4
        stb     %r0, 6(%r31)
        grab_point
        li      %r0, 1
        stb     %r0, 0x12(%r25)
        li      %r3, 183
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
.Lhandle2_test:
        lbz     %r0, 0x13(%r25)
        cmplwi  %r0, 0
        bne     .Lpanel_step
        bl      gmMainLib_GetGameRules
        lbz     %r0, 5(%r3)
        cmplwi  %r0, 2
        bne     .Lpanel_step
        lbz     %r0, 0x0B(%r25)
        cmplwi  %r0, 3
        beq     .Lpanel_step
        cmplwi  %r0, 1
        beq     1f
        lbz     %r0, 4(%r31)
        cmpw    %r0, %r19
        bne     .Lpanel_step
1:      lbz     %r5, 7(%r25)
        find_joint_position
        handle_distance
        bge     .Lpanel_step
        li      %r0, 1
        stb     %r0, 5(%r31)
        addi    %r0, %r19, 8
        stb     %r0, 6(%r31)
        grab_point
        li      %r6, 1
        stb     %r6, 0x13(%r25)
        li      %r3, 183
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
.Lpanel_step:
        addi    %r25, %r25, 36
        addi    %r21, %r21, 36
        addi    %r22, %r22, 12
        addi    %r23, %r23, 4
        addi    %r24, %r24, 4
        addi    %r19, %r19, 1
.Lpanel_test:
        lbz     %r0, SLOTS(%r13)
        cmpw    %r19, %r0
        blt     .Lpanel_body


# A on one slot: the name label press, then the token pick-up.
.Llabel:
        lbz     %r3, 4(%r31)
        cmplwi  %r3, 3
        bne     1f
        lwz     %r4, CSS_DATA(%r13)
        lbz     %r0, 2(%r4)
        cmplwi  %r0, 1
        beq     .Lpickup
1:      mulli   %r0, %r3, 36
        add     %r4, %r30, %r0
        lbz     %r0, 959(%r4)
        cmplwi  %r0, 0
        bne     .Lpickup
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        bne     1f
        lbz     %r5, 1146(%r30)
        b       2f
1:      mulli   %r0, %r3, 12
        add     %r4, %r30, %r0
        lbz     %r5, 1098(%r4)
2:      find_joint_position
        lfs     %f1, 136(%r1)
        lfs     %f2, 140(%r1)
        lfs     %f0, 0xC(%r31)
        lfs     %f3, LABEL_LEFT(%r2)
        fsubs   %f3, %f1, %f3
        fcmpo   %cr0, %f0, %f3
        ble     .Lpickup
        lfs     %f3, LABEL_RIGHT(%r2)
        fadds   %f3, %f3, %f1
        fcmpo   %cr0, %f0, %f3
        bge     .Lpickup
        lfs     %f0, 0x10(%r31)
        lfs     %f3, LABEL_HEIGHT(%r2)
        fadds   %f3, %f3, %f2
        fcmpo   %cr0, %f0, %f3
        bge     .Lpickup
        lfs     %f3, LABEL_DEPTH(%r2)
        fsubs   %f3, %f2, %f3
        fcmpo   %cr0, %f0, %f3
        ble     .Lpickup
        lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        bne     1f
        lbz     %r5, 1145(%r30)
        b       2f
1:      lbz     %r0, 4(%r31)
        mulli   %r0, %r0, 12
        add     %r4, %r30, %r0
        lbz     %r5, 1097(%r4)
2:      lwz     %r3, MENU_ROOT(%r13)
        addi    %r4, %r1, 116
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 116(%r1)
        li      %r4, 0
        addi    %r5, %r1, 136
        bl      lb_8000B1CC
        lfs     %f0, 136(%r1)
        stfs    %f0, 0xC(%r31)
        lfs     %f0, 140(%r1)
        lfs     %f1, LIST_DROP(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x10(%r31)
        name_panel
        li      %r0, 1
        stb     %r0, 0x1A(%r3)
.Lpickup:
        mtctr   %r27
        lfs     %f4, PICK_RADIUS(%r2)
        li      %r19, -1
        li      %r6, 0
        cmpwi   %r27, 0
        ble     .Lpicked
.Lsearch:
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        blt     .Lnext
        lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        bgt     .Lnext
        mulli   %r7, %r6, 36
        add     %r7, %r30, %r7
        lbz     %r8, 959(%r7)
        cmplwi  %r8, 3
        beq     .Lnext
        lbz     %r0, 962(%r7)
        cmplwi  %r0, 25
        bge     .Lnext
        cmplwi  %r8, 0
        bne     1f
        lbz     %r0, 4(%r31)
        cmpw    %r6, %r0
        bne     .Lnext
1:      slwi    %r0, %r6, 2
        add     %r7, %r26, %r0
        lwz     %r7, 16(%r7)
        lbz     %r0, 5(%r7)
        cmplwi  %r0, 0
        bne     .Lnext
        lfs     %f1, 0xC(%r7)
        fsubs   %f1, %f0, %f1
        lfs     %f2, 0xC(%r31)
        lfs     %f3, 8(%r7)
        fsubs   %f2, %f2, %f3
        lfs     %f3, PICK_DY(%r2)
        fadds   %f1, %f3, %f1
        lfs     %f3, PICK_DX(%r2)
        fadds   %f2, %f3, %f2
        fmuls   %f1, %f1, %f1
        fmadds  %f1, %f2, %f2, %f1
        fcmpo   %cr0, %f1, %f4
        bge     .Lnext
        fmr     %f4, %f1
        mr      %r19, %r6
.Lnext:
        addi    %r6, %r6, 1
        bdnz    .Lsearch
.Lpicked:
        cmpwi   %r19, 0
        blt     .Licons
        hand_over
        slwi    %r0, %r19, 2
        add     %r3, %r26, %r0
        lwz     %r3, 16(%r3)
        lfs     %f0, 8(%r3)
        lfs     %f1, SNAP_DX(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r31)
        lfs     %f0, 0xC(%r3)
        lfs     %f1, SNAP_DY(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x10(%r31)
        b       .Licons
        b       .Ltail
# B on the icons: the own token back into the hand; then the icon area
# entry: an empty own slot opens, a token off the icons comes back.
.Lrecall:
        andi.   %r0, %r28, 0x200
        beq     .Licons
        lbz     %r19, 4(%r31)
        mulli   %r0, %r19, 36
        add     %r4, %r30, %r0
        lbz     %r0, 959(%r4)
        cmplwi  %r0, 3
        beq     .Licons
        lbz     %r0, 962(%r4)
        cmplwi  %r0, 25
        bge     .Licons
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Licons
        lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Licons
        slwi    %r0, %r19, 2
        add     %r5, %r26, %r0
        lwz     %r6, 16(%r5)
        lbz     %r0, 5(%r6)
        cmplwi  %r0, 0
        bne     .Licons
        hand_over
.Licons:
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     .Ltail
        lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     .Ltail
        lbz     %r3, 4(%r31)
        cmplwi  %r3, 3
        bne     1f
        lwz     %r4, CSS_DATA(%r13)
        lbz     %r0, 2(%r4)
        cmplwi  %r0, 1
        beq     .Ltail
1:      mulli   %r0, %r3, 36
        add     %r4, %r30, %r0
        lbz     %r0, 959(%r4)
        cmplwi  %r0, 3
        bne     2f
        li      %r0, 0
        stb     %r0, 959(%r4)
        lwz     %r5, CSS_DATA(%r13)
        mulli   %r0, %r3, 36
        add     %r5, %r5, %r0
        li      %r0, 0
        stb     %r0, 0x71(%r5)
        bl      mnCharSel_8025DB34
        li      %r3, 2
        bl      lbAudioAx_80024030
2:      lbz     %r19, 4(%r31)
        mulli   %r0, %r19, 36
        add     %r4, %r30, %r0
        lbz     %r0, 962(%r4)
        cmplwi  %r0, 25
        blt     .Ltail
        hand_over
        lfs     %f0, SNAP_DX(%r2)
        lfs     %f1, 0xC(%r31)
        fadds   %f0, %f0, %f1
        own_token
        stfs    %f0, 0x10(%r3)
        own_token
        stfs    %f0, 8(%r3)
        lfs     %f0, SNAP_DY(%r2)
        lfs     %f1, 0x10(%r31)
        fadds   %f0, %f0, %f1
        own_token
        stfs    %f0, 0x14(%r3)
        own_token
        stfs    %f0, 0xC(%r3)
        b       .Ltail


# Free hand on one slot, nothing pressed: back box, mode gate, arrow boxes
# skipped above mode 13, no A, no B, the icon area test.
.Lfree:
        lfs     %f0, 0xC(%r31)
        lfs     %f1, BACK_X(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        hover_on_a 1f
        li      %r0, 2
        stb     %r0, LEAVE(%r13)
        b       .Ltail
1:      lbz     %r0, SLOTS(%r13)
        cmplwi  %r0, 1
        bne     .Lrule
        b       .Lsolo

# The display.
.Ltail:
        lbz     %r0, 5(%r31)
        cmplwi  %r0, 1
        beq     .Lpose
        lfs     %f0, 0x10(%r31)
        lfs     %f1, ICONS_LOW(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        li      %r0, 0
        stb     %r0, 5(%r31)
        b       .Lpose
1:      lfs     %f1, ICONS_HIGH(%r2)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        li      %r0, 0
        stb     %r0, 5(%r31)
        b       .Lpose
2:      li      %r0, 2
        stb     %r0, 5(%r31)
.Lpose:
        lbz     %r0, 5(%r31)
        stw     %r0, 164(%r1)
        lis     %r0, 0x4330
        stw     %r0, 160(%r1)
        lfd     %f1, UNSIGNED_BIAS(%r2)
        lfd     %f0, 160(%r1)
        fsubs   %f24, %f0, %f1
        mr      %r3, %r29
        addi    %r4, %r1, 64
        li      %r5, 2
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        fmr     %f1, %f24
        pose    64
        lbz     %r5, SLOTS(%r13)
        lbz     %r4, 4(%r31)
        cmplwi  %r5, 1
        bne     1f
        lbz     %r19, HUMAN(%r13)
        extsb   %r19, %r19
        b       3f
1:      lwz     %r3, CSS_DATA(%r13)
        lbz     %r0, 0x18(%r3)
        cmplwi  %r0, 0
        beq     2f
        mulli   %r0, %r4, 36
        add     %r3, %r30, %r0
        lbz     %r0, 958(%r3)
        addi    %r3, %r13, TEAM_COLOURS
        lbzx    %r19, %r3, %r0
        b       3f
2:      mr      %r19, %r4
3:      cmplwi  %r5, 1
        bne     5f
        cmplwi  %r4, 0
        beq     4f
        lbz     %r0, PARTNER(%r13)
        extsb   %r0, %r0
        b       6f
4:      lbz     %r0, HUMAN(%r13)
        extsb   %r0, %r0
        b       6f
5:      mr      %r0, %r4
6:      lhz     %r3, 8(%r31)
        cmplwi  %r3, 0
        beq     7f
        lwz     %r3, FRAMES(%r13)
        clrlwi  %r3, %r3, 30
        slwi    %r0, %r0, 2
        add     %r19, %r0, %r3
        b       8f
7:      slwi    %r0, %r0, 2
        add     %r19, %r19, %r0
8:      mr      %r3, %r29
        addi    %r4, %r1, 60
        li      %r5, 3
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        xoris   %r0, %r19, 0x8000
        stw     %r0, 164(%r1)
        lis     %r0, 0x4330
        stw     %r0, 160(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        lfd     %f0, 160(%r1)
        fsubs   %f1, %f0, %f1
        pose    60
        lfs     %f0, 0xC(%r31)
        translate 0x38, 932
        lfs     %f0, 0x10(%r31)
        translate 0x3C, 947
        lfs     %f0, REST(%r2)
        translate 0x40, 962
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
.Lepilogue:
        lmw     %r19, 0xB4(%r1)
        lwz     %r0, 0x12C(%r1)
        lfd     %f31, 0x120(%r1)
        lfd     %f30, 0x118(%r1)
        lfd     %f29, 0x110(%r1)
        lfd     %f28, 0x108(%r1)
        lfd     %f27, 0x100(%r1)
        lfd     %f26, 0xF8(%r1)
        lfd     %f25, 0xF0(%r1)
        lfd     %f24, 0xE8(%r1)
        mtlr    %r0
        addi    %r1, %r1, 296
        blr
