# The snapshot album's main proc at its guest address, written from its
# steps in their order (each shared step inline where it is used); callees
# are host stand-ins.
        .globl  fn_802545C4
        .text
        .set    BASE, 0x802545C4

        .set    MENU, 0x804A04F0
        .set    ALBUM, 0x804A0A10
        .set    BUFFERS, 0x804A0B90
        # Constants the test places, read through r2.
        .set    CONSTS, 0x804DE000
        .set    SDA2, 0x804DF9E0
        .set    JFILE, 0x804D5078
        .set    JEXPR, 0x804D5070
        .set    VEXPR, 0x803F0280
        .set    UFILE, 0x803F0168

        .macro  lc freg, off
        lfs     \freg, (CONSTS + \off - SDA2)(%r2)
        .endm
        .set    C_ZERO, 0x10
        .set    C_ONE, 0x0C
        .set    C_TWO, 0x40
        .set    C_SIX, 0x44
        .set    C_M29, 0x48
        .set    C_23, 0x4C
        .set    C_440, 0x50
        .set    C_TEN, 0x54
        .set    C_003, 0x58
        .set    C_M69, 0x5C
        .set    C_M3, 0x60
        .set    C_THREE, 0x64
        .set    C_FIVE, 0x68
        .set    C_BIAS, 0x20

        .macro  sound n
        li      %r3, \n
        bl      lbAudioAx_80024030
        .endm

        # __assert(\file, \line, \expr) when \reg is 0
        .macro  need reg, file, line, expr
        cmplwi  \reg, 0
        bne     ok\@
        lis     %r3, \file@ha
        addi    %r3, %r3, \file@l
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
ok\@:
        .endm

        .macro  dirty_a reg
        cmplwi  \reg, 0
        beq     clean\@
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     clean\@
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     mark\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     clean\@
mark\@: mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
clean\@:
        .endm

        .macro  dirty_b reg
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     clean\@
        mr      %r3, \reg
        bl      TUL_JObjSetMtxDirty
clean\@:
        .endm

        # joint \j (register) gets the translation at \v (register)
        .macro  set_translation j, v, variant
        need    \j, JFILE, 916, JEXPR
        need    \v, JFILE, 917, VEXPR
        lwz     %r0, 0(\v)
        stw     %r0, 0x38(\j)
        lwz     %r0, 4(\v)
        stw     %r0, 0x3C(\j)
        lwz     %r0, 8(\v)
        stw     %r0, 0x40(\j)
        .ifc    \variant, A
        dirty_a \j
        .else
        dirty_b \j
        .endif
        .endm

        # f1 = translation x of the joint in \j
        .macro  get_x j
        need    \j, JFILE, 993, JEXPR
        lfs     %f1, 0x38(\j)
        .endm

        # translation x of the joint in \j = \f
        .macro  set_x j, f
        need    \j, JFILE, 932, JEXPR
        stfs    \f, 0x38(\j)
        dirty_a \j
        .endm

        # f1 = the integer in \reg, as a single
        .macro  tofloat reg
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        xoris   %r0, \reg, 0x8000
        stw     %r0, 0x14(%r1)
        lfd     %f1, 0x10(%r1)
        lfd     %f0, (CONSTS + C_BIAS - SDA2)(%r2)
        fsubs   %f1, %f1, %f0
        .endm

        # slot \reg: re-read it when the card library reports a change
        .macro  watch reg
        mr      %r3, \reg
        bl      lbSnap_8001D338
        cmpwi   %r3, 0
        beq     same\@
        mr      %r3, \reg
        bl      mnSnap_80253E90
same\@:
        .endm

        .macro  icon i
        lha     %r0, 0x128 + 2 * \i(%r31)
        lc      %f1, C_TWO
        cmpwi   %r0, 0
        beq     pose\@
        lwz     %r0, 0x140(%r31)
        lc      %f1, C_ONE
        cmpwi   %r0, \i
        beq     pose\@
        lc      %f1, C_ZERO
pose\@: lwz     %r3, 0x9C + 8 * \i(%r31)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x9C + 8 * \i(%r31)
        bl      TUL_JObjAnimAll
        .endm

        .macro  icons
        icon    0
        icon    1
        .endm

        # the state 2 form, counting in the stack word at r1 + 8
        .macro  icons_loop
        li      %r0, 0
        stw     %r0, 8(%r1)
loop\@: lwz     %r27, 8(%r1)
        slwi    %r12, %r27, 1
        addi    %r12, %r12, 0x128
        lhax    %r0, %r31, %r12
        lc      %f1, C_TWO
        cmpwi   %r0, 0
        beq     pose\@
        lwz     %r0, 0x140(%r31)
        lc      %f1, C_ONE
        cmpw    %r0, %r27
        beq     pose\@
        lc      %f1, C_ZERO
pose\@: lwz     %r27, 8(%r1)
        slwi    %r27, %r27, 3
        addi    %r27, %r27, 0x9C
        lwzx    %r3, %r31, %r27
        bl      TUL_JObjReqAnimAll
        lwzx    %r3, %r31, %r27
        bl      TUL_JObjAnimAll
        lwz     %r3, 8(%r1)
        addi    %r3, %r3, 1
        stw     %r3, 8(%r1)
        cmpwi   %r3, 1
        ble     loop\@
        .endm

        # index field \field against joint \joint, variant \variant
        .macro  place field, joint, variant
        lwz     %r3, \field(%r31)
        srawi   %r4, %r3, 2
        addze   %r4, %r4
        lwz     %r0, 0x13C(%r31)
        cmpw    %r4, %r0
        bne     hide\@
        slwi    %r4, %r4, 2
        subf    %r4, %r4, %r3
        slwi    %r4, %r4, 2
        addi    %r4, %r4, 0x78
        lwzx    %r27, %r31, %r4
        addi    %r27, %r27, 0x38
        lwz     %r26, \joint(%r31)
        set_translation %r26, %r27, \variant
        lwz     %r3, \joint(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       done\@
hide\@: lwz     %r3, \joint(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
done\@:
        .endm

        .macro  show_cursor
        place   0x12C, 0x88, A
        .endm

        .macro  pose_window
        lwz     %r0, 0x150(%r31)
        subfic  %r3, %r0, 9
        tofloat %r3
        lwz     %r3, 0xE8(%r31)
        bl      TUL_JObjReqAnim
        lwz     %r3, 0xE8(%r31)
        bl      TUL_JObjAnim
        lwz     %r0, 0x150(%r31)
        subfic  %r3, %r0, 9
        tofloat %r3
        lwz     %r3, 0xD4(%r31)
        bl      TUL_JObjReqAnim
        lwz     %r3, 0xD4(%r31)
        bl      TUL_JObjAnim
        lwz     %r26, 0xD4(%r31)
        get_x   %r26
        lc      %f0, C_SIX
        fsubs   %f1, %f1, %f0
        lwz     %r3, 0x118(%r31)
        stfs    %f1, 0(%r3)
        .endm

        .macro  free_text
        lwz     %r3, 0x118(%r31)
        cmplwi  %r3, 0
        beq     none\@
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stw     %r0, 0x118(%r31)
none\@:
        .endm

        .macro  close_message
        li      %r0, 0
        stw     %r0, 0x14C(%r31)
        stw     %r0, 0x150(%r31)
        free_text
        .endm

        # open the window with the id in r28 and answers \mode
        .macro  open_message mode
        li      %r0, 9
        stw     %r0, 0x150(%r31)
        li      %r0, 1
        stw     %r0, 0x14C(%r31)
        li      %r3, \mode
        bl      mnSnap_8025409C
        lwz     %r3, 0xEC(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        lwz     %r3, 0xF0(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        lwz     %r3, 0x118(%r31)
        cmplwi  %r3, 0
        beq     new\@
        bl      TUL_SisLib_803A5CC4
new\@:  li      %r3, 0
        li      %r4, 1
        lc      %f1, C_ZERO
        lc      %f2, C_M29
        lc      %f3, C_23
        lc      %f4, C_440
        lc      %f5, C_TEN
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x118(%r31)
        li      %r0, 1
        stb     %r0, 0x4A(%r3)
        stb     %r0, 0x49(%r3)
        lc      %f0, C_003
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        lwz     %r3, 0x118(%r31)
        mr      %r4, %r28
        bl      TUL_SisLib_803A6368
        pose_window
        .endm

        # r28 = \a when slot is 0, else \b
        .macro  by_slot a, b
        li      %r28, \a
        lwz     %r0, 0x140(%r31)
        cmpwi   %r0, 0
        beq     s\@
        li      %r28, \b
s\@:
        .endm

        .macro  set_text
        lwz     %r3, 0x118(%r31)
        mr      %r4, %r28
        bl      TUL_SisLib_803A6368
        .endm

        .macro  answers mode
        li      %r3, \mode
        bl      mnSnap_8025409C
        .endm

        .macro  state n
        li      %r0, \n
        stw     %r0, 0x11C(%r31)
        .endm

        .macro  slot_frames
        lwz     %r3, 0x98(%r31)
        lc      %f1, C_ZERO
        bl      TUL_JObjReqAnim
        lwz     %r3, 0x98(%r31)
        bl      TUL_JObjAnim
        lwz     %r3, 0xA0(%r31)
        lc      %f1, C_ZERO
        bl      TUL_JObjReqAnim
        lwz     %r3, 0xA0(%r31)
        bl      TUL_JObjAnim
        .endm

        .macro  reset_to_slots
        li      %r0, 11
        stw     %r0, 4(%r31)
        li      %r0, 0
        stw     %r0, 0x140(%r31)
        slot_frames
        li      %r0, 0
        stw     %r0, 0x144(%r31)
        state   2
        lwz     %r3, 0xCC(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        close_message
        bl      mnSnap_80254014
        bl      mnSnap_80253964
        li      %r3, 0
        bl      mnSnap_80253E90
        li      %r3, 1
        bl      mnSnap_80253E90
        bl      mnSnap_80253F60
        li      %r0, 0
        stw     %r0, 0x144(%r31)
        .endm

        # r3 = mnSnap_80253BE0(input, field, snap_count[slot])
        .macro  grid field
        li      %r3, 0
        mr      %r4, %r30
        addi    %r5, %r31, \field
        lwz     %r0, 0x140(%r31)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x120
        lwzx    %r6, %r31, %r12
        bl      mnSnap_80253BE0
        .endm

        # r3 = \field / 4
        .macro  page_of field
        lwz     %r3, \field(%r31)
        srawi   %r3, %r3, 2
        addze   %r3, %r3
        .endm

        # r3 = card_status[slot ^ \x] (r27 its offset)
        .macro  status_of x
        lwz     %r0, 0x140(%r31)
        .if     \x
        xori    %r0, %r0, 1
        .endif
        slwi    %r27, %r0, 1
        addi    %r27, %r27, 0x128
        lhax    %r3, %r31, %r27
        .endm

        .macro  no_card_opening
        li      %r0, -1
        stw     %r0, 0x140(%r31)
        li      %r28, 320
        open_message 0
        sound   3
        .endm

fn_802545C4:
        stwu    %r1, -440(%r1)
        mflr    %r0
        stw     %r0, 444(%r1)
        stmw    %r26, 416(%r1)
        lis     %r31, ALBUM@ha
        addi    %r31, %r31, ALBUM@l
        li      %r3, 4
        bl      mn_80229624
        mr      %r30, %r3
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        li      %r0, 0
        stw     %r0, 8(%r4)
        stw     %r30, 12(%r4)
        lwz     %r3, 0x88(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 0x8C(%r31)
        bl      TUL_JObjAnimAll

        # the card guard
        lwz     %r0, 0x11C(%r31)
        cmpwi   %r0, 4
        blt     update
        li      %r29, 0
        cmpwi   %r0, 15
        beq     busy
        cmpwi   %r0, 16
        bne     guard
busy:   li      %r29, 1
guard:  cmpwi   %r29, 0
        bne     1f
        lwz     %r28, 0x140(%r31)
        watch   %r28
1:      status_of 0
        cmpwi   %r3, 1
        beq     other
        cmpwi   %r29, 0
        beq     2f
3:      bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     3b
2:      reset_to_slots
        b       end
other:  status_of 1
        cmpwi   %r3, 1
        bne     update
        cmpwi   %r29, 0
        bne     update
        lwz     %r3, 0x140(%r31)
        xori    %r3, %r3, 1
        bl      lbSnap_8001D350
        cmpwi   %r3, 0
        beq     4f
        li      %r0, 0
        sthx    %r0, %r31, %r27
4:      lhax    %r0, %r31, %r27
        cmpwi   %r0, 1
        beq     update
        bl      mnSnap_80253964

update: lwz     %r0, 0x14C(%r31)
        cmpwi   %r0, 0
        beq     dispatch
        li      %r3, 0
        mr      %r4, %r30
        bl      mnSnap_8025441C
        lwz     %r3, 0x150(%r31)
        cmpwi   %r3, 0
        beq     dispatch
        addi    %r3, %r3, -1
        stw     %r3, 0x150(%r31)
        pose_window

dispatch:
        lwz     %r0, 0x11C(%r31)
        .irp    n, 0, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23
        cmpwi   %r0, \n
        beq     st\n
        .endr
        b       thumbs

# ALBUM_STARTUP
st0:    lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
        cmpwi   %r3, 5
        bne     2f
        li      %r3, 0
        bl      mnSnap_80253E90
        b       thumbs
2:      cmpwi   %r3, 2
        bne     thumbs
        li      %r3, 1
        bl      mnSnap_80253E90
        b       thumbs
1:      state   2
        li      %r0, 11
        stw     %r0, 4(%r31)
        li      %r0, 0
        stw     %r0, 0x140(%r31)
        slot_frames
        li      %r0, 0
        stw     %r0, 0x144(%r31)
        lha     %r0, 0x128(%r31)
        cmpwi   %r0, 0
        beq     3f
        li      %r0, 0
        stw     %r0, 0x140(%r31)
        b       4f
3:      lha     %r0, 0x12A(%r31)
        cmpwi   %r0, 0
        beq     5f
        li      %r0, 1
        stw     %r0, 0x140(%r31)
        b       4f
5:      no_card_opening
4:      icons
        b       thumbs

# ALBUM_SLOT_SELECT
st2:    li      %r29, 1
        lwz     %r0, 0x150(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 0
        bne     1f
        li      %r29, 0
        li      %r28, 0
        watch   %r28
        li      %r28, 1
        watch   %r28
1:      lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     2f
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
        lwz     %r3, 0x98(%r31)
        bl      TUL_JObjAnim
        lwz     %r3, 0xA0(%r31)
        bl      TUL_JObjAnim
2:      cmpwi   %r29, 0
        bne     thumbs
        lha     %r0, 0x128(%r31)
        cmpwi   %r0, 0
        bne     3f
        lha     %r0, 0x12A(%r31)
        cmpwi   %r0, 0
        beq     4f
3:      close_message
4:      lwz     %r3, 0x140(%r31)
        cmpwi   %r3, 0
        bge     5f
        lha     %r0, 0x128(%r31)
        cmpwi   %r0, 0
        beq     6f
        li      %r0, 0
        stw     %r0, 0x140(%r31)
        b       fixed
6:      lha     %r0, 0x12A(%r31)
        cmpwi   %r0, 0
        beq     fixed
        li      %r0, 1
        stw     %r0, 0x140(%r31)
        b       fixed
5:      status_of 0
        cmpwi   %r3, 0
        bne     fixed
        status_of 1
        cmpwi   %r3, 0
        beq     7f
        lwz     %r0, 0x140(%r31)
        xori    %r0, %r0, 1
        stw     %r0, 0x140(%r31)
        b       fixed
7:      no_card_opening
fixed:  icons_loop
        lwz     %r29, 0x140(%r31)
        cmpwi   %r29, 1
        bne     8f
        andi.   %r0, %r30, 0x4
        beq     8f
        lha     %r0, 0x128(%r31)
        cmpwi   %r0, 0
        beq     8f
        sound   2
        li      %r0, 0
        stw     %r0, 0x140(%r31)
        icons
        b       thumbs
8:      cmpwi   %r29, 0
        bne     9f
        andi.   %r0, %r30, 0x8
        beq     9f
        lha     %r0, 0x12A(%r31)
        cmpwi   %r0, 0
        beq     9f
        sound   2
        li      %r0, 1
        stw     %r0, 0x140(%r31)
        icons
        b       thumbs
9:      andi.   %r0, %r30, 0x200
        beq     thumbs
        cmpwi   %r29, 0
        blt     thumbs
        slwi    %r12, %r29, 1
        addi    %r12, %r12, 0x128
        lhax    %r3, %r31, %r12
        cmpwi   %r3, 1
        bne     10f
        slwi    %r12, %r29, 2
        addi    %r12, %r12, 0x120
        lwzx    %r0, %r31, %r12
        cmpwi   %r0, 0
        beq     11f
        sound   1
        state   4
        li      %r0, 0
        stw     %r0, 0x12C(%r31)
        li      %r3, 0
        bl      mnSnap_80253640
        bl      mnSnap_80253964
        show_cursor
        b       thumbs
11:     state   3
        sound   3
        by_slot 321, 322
        open_message 0
        sound   3
        b       thumbs
10:     mr      %r26, %r3
        state   3
        sound   3
        cmpwi   %r26, -1
        bne     12f
        by_slot 331, 332
        b       13f
12:     cmpwi   %r26, -2
        bne     14f
        by_slot 333, 334
        b       13f
14:     by_slot 329, 330
13:     open_message 0
        b       thumbs

# ALBUM_SLOT_MESSAGE
st3:    lwz     %r28, 0x140(%r31)
        watch   %r28
        lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 0
        beq     1f
        sound   0
1:      status_of 0
        cmpwi   %r3, 0
        beq     2f
        lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 0
        beq     thumbs
2:      state   2
        close_message
        b       thumbs

# ALBUM_BROWSE
st4:    andi.   %r0, %r30, 0x200
        beq     2f
        lwz     %r3, 0x12C(%r31)
        srawi   %r4, %r3, 2
        addze   %r4, %r4
        slwi    %r4, %r4, 2
        subf    %r4, %r4, %r3
        slwi    %r4, %r4, 2
        addi    %r4, %r4, 0x160
        lwzx    %r0, %r31, %r4
        cmpwi   %r0, 0
        beq     1f
        state   5
        li      %r28, 339
        open_message 1
        sound   3
        b       thumbs
1:      state   6
        sound   1
        li      %r0, 0
        stw     %r0, 0x134(%r31)
        li      %r3, 0
        bl      mnSnap_80253AE4
        b       thumbs
2:      andi.   %r0, %r30, 0xCF
        beq     thumbs
        grid    0x12C
        cmpwi   %r3, 1
        bne     3f
        show_cursor
        b       thumbs
3:      cmpwi   %r3, 2
        bne     thumbs
        page_of 0x12C
        bl      mnSnap_80253640
        bl      mnSnap_80253964
        show_cursor
        b       thumbs

# deleting, the accepting path of states 5 and 20
delete: sound   1
        lwz     %r3, 0x140(%r31)
        lwz     %r4, 0x12C(%r31)
        bl      lbSnap_8001D5FC
        cmpwi   %r3, 11
        beq     1f
        bl      mnSnap_80254298
        b       thumbs
1:      bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     1b
        cmpwi   %r3, 0
        beq     2f
        bl      mnSnap_80254298
        b       thumbs
2:      lwz     %r3, 0x140(%r31)
        bl      mnSnap_80253E90
        close_message
        lwz     %r3, 0x12C(%r31)
        lwz     %r0, 0x140(%r31)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x120
        lwzx    %r0, %r31, %r12
        cmpw    %r3, %r0
        blt     3f
        addi    %r3, %r3, -1
        stw     %r3, 0x12C(%r31)
        cmpwi   %r0, 0
        bne     3f
        reset_to_slots
        b       thumbs
3:      page_of 0x12C
        bl      mnSnap_80253640
        show_cursor
        bl      mnSnap_80253964
        state   4
        b       thumbs

# ALBUM_UNREADABLE_QUESTION
st5:    lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 1
        beq     delete
        cmpwi   %r0, 2
        bne     thumbs
        sound   0
        close_message
        state   4
        b       thumbs

# ALBUM_DELETE_QUESTION
st20:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 1
        beq     delete
        cmpwi   %r0, 2
        bne     thumbs
        sound   0
        close_message
        state   6
        b       thumbs

        # the selected option's joint in r3
        .macro  option_joint
        lwz     %r3, 0x134(%r31)
        slwi    %r3, %r3, 2
        addi    %r3, %r3, 0xB8
        lwzx    %r3, %r31, %r3
        .endm

        # the picture path of the picture joint into r26, checked
        .macro  picture_path
        lwz     %r26, 0xCC(%r31)
        need    %r26, UFILE, 181, JEXPR
        lwz     %r26, 0x18(%r26)
        need    %r26, UFILE, 182, 0x803F0174
        lwz     %r26, 0x08(%r26)
        need    %r26, UFILE, 183, 0x803F0184
        lwz     %r26, 0x08(%r26)
        need    %r26, UFILE, 184, 0x803F0198
        lwz     %r26, 0x58(%r26)
        need    %r26, UFILE, 185, 0x803F01B4
        .endm

        .macro  picture_desc reg
        lwz     \reg, 0xCC(%r31)
        lwz     \reg, 0x18(\reg)
        lwz     \reg, 0x08(\reg)
        lwz     \reg, 0x08(\reg)
        lwz     \reg, 0x58(\reg)
        .endm

# ALBUM_OPTIONS
st6:    lwz     %r0, 4(%r31)
        cmpwi   %r0, 0
        beq     1f
        option_joint
        bl      TUL_JObjAnimAll
        lwz     %r3, 4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
1:      andi.   %r0, %r30, 0x1
        beq     2f
        sound   2
        lwz     %r3, 0x134(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0x134(%r31)
        cmpwi   %r3, 0
        bge     3f
        li      %r0, 4
        stw     %r0, 0x134(%r31)
3:      li      %r3, 0
        bl      mnSnap_80253AE4
        b       thumbs
2:      andi.   %r0, %r30, 0x2
        beq     4f
        sound   2
        lwz     %r3, 0x134(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x134(%r31)
        cmpwi   %r3, 4
        ble     5f
        li      %r0, 0
        stw     %r0, 0x134(%r31)
5:      li      %r3, 0
        bl      mnSnap_80253AE4
        b       thumbs
4:      andi.   %r0, %r30, 0x20
        beq     6f
        sound   0
        state   4
        b       thumbs
6:      andi.   %r0, %r30, 0x200
        beq     thumbs
7:      lwz     %r0, 4(%r31)
        cmpwi   %r0, 0
        beq     8f
        option_joint
        bl      TUL_JObjAnimAll
        lwz     %r3, 4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
        b       7b
8:      lwz     %r0, 0x134(%r31)
        cmpwi   %r0, 0
        beq     view
        cmpwi   %r0, 1
        beq     move
        cmpwi   %r0, 2
        beq     copy
        cmpwi   %r0, 3
        beq     erase
        cmpwi   %r0, 4
        beq     switch
        b       thumbs
view:   sound   1
        state   10
        lwz     %r3, 0xCC(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r3, 0x12C(%r31)
        srawi   %r4, %r3, 2
        addze   %r4, %r4
        slwi    %r4, %r4, 2
        subf    %r4, %r4, %r3
        slwi    %r4, %r4, 2
        lis     %r5, BUFFERS@ha
        addi    %r5, %r5, BUFFERS@l
        lwzx    %r28, %r5, %r4
        picture_path
        picture_desc %r26
        stw     %r28, 0(%r26)
        picture_desc %r26
        li      %r0, 640
        sth     %r0, 4(%r26)
        picture_desc %r26
        li      %r0, 480
        sth     %r0, 6(%r26)
        b       thumbs
move:   sound   1
        state   11
        lwz     %r3, 0xAC(%r31)
        bl      TUL_JObjAnimAll
        li      %r0, 4
        stw     %r0, 4(%r31)
        .irp    k, 0, 1, 2, 3, 4
        lwz     %r3, 0xB8 + 4 * \k(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        .endr
        lwz     %r3, 0x8C(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        lwz     %r0, 0x12C(%r31)
        stw     %r0, 0x130(%r31)
        place   0x130, 0x8C, B
        b       thumbs
copy:   sound   1
        by_slot 324, 323
        open_message 1
        state   12
        b       thumbs
erase:  li      %r28, 336
        open_message 2
        sound   7
        state   20
        b       thumbs
switch: sound   1
        by_slot 338, 337
        open_message 1
        state   21
        b       thumbs

# ALBUM_FULL_VIEW
st10:   andi.   %r0, %r30, 0x200
        li      %r28, 4
        bne     1f
        andi.   %r0, %r30, 0x20
        li      %r28, 6
        beq     thumbs
1:      stw     %r28, 0x11C(%r31)
        sound   0
        lwz     %r3, 0xCC(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       thumbs

# ALBUM_MOVE
st11:   lwz     %r0, 4(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r3, 0xAC(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
1:      andi.   %r0, %r30, 0x200
        beq     2f
        lwz     %r3, 0x130(%r31)
        lwz     %r0, 0x12C(%r31)
        cmpw    %r3, %r0
        bne     3f
        sound   3
        b       thumbs
3:      sound   1
        lwz     %r3, 0x140(%r31)
        lwz     %r4, 0x12C(%r31)
        lwz     %r5, 0x130(%r31)
        bl      lbSnap_8001D7B0
        cmpwi   %r3, 8
        beq     4f
5:      bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     5b
        lwz     %r3, 0x140(%r31)
        bl      mnSnap_80253E90
4:      li      %r0, -1
        stw     %r0, 0x13C(%r31)
        li      %r28, 4
        b       leave
2:      andi.   %r0, %r30, 0x20
        beq     6f
        sound   0
        li      %r28, 6
        b       leave
6:      andi.   %r0, %r30, 0xCF
        beq     thumbs
        grid    0x130
        cmpwi   %r3, 1
        bne     7f
        place   0x130, 0x8C, A
        b       thumbs
7:      cmpwi   %r3, 2
        bne     thumbs
        page_of 0x130
        bl      mnSnap_80253640
        bl      mnSnap_80253964
        show_cursor
        place   0x130, 0x8C, A
        b       thumbs
leave:  stw     %r28, 0x11C(%r31)
        lwz     %r3, 0xAC(%r31)
        lc      %f1, C_ZERO
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0xAC(%r31)
        bl      TUL_JObjAnimAll
        .irp    k, 0, 1, 2, 3, 4
        lwz     %r3, 0xB8 + 4 * \k(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        .endr
        lwz     %r3, 0x8C(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 1
        bl      mnSnap_80253AE4
        page_of 0x12C
        lwz     %r0, 0x13C(%r31)
        cmpw    %r3, %r0
        beq     thumbs
        bl      mnSnap_80253640
        bl      mnSnap_80253964
        show_cursor
        b       thumbs

        # the message closed without album_close_message's order
        .macro  drop_message
        sound   0
        state   6
        li      %r0, 0
        stw     %r0, 0x14C(%r31)
        stw     %r0, 0x150(%r31)
        free_text
        .endm

        .macro  watch_other
        lwz     %r28, 0x140(%r31)
        xori    %r28, %r28, 1
        watch   %r28
        .endm

        .macro  switch_card
        state   4
        lwz     %r0, 0x140(%r31)
        xori    %r0, %r0, 1
        stw     %r0, 0x140(%r31)
        li      %r0, 0
        stw     %r0, 0x12C(%r31)
        li      %r3, 0
        bl      mnSnap_80253640
        bl      mnSnap_80253964
        show_cursor
        .endm

        # the other-card check; \first = 1 in state 21
        .macro  other_card first
        status_of 1
        cmpwi   %r3, 0
        bge     positive\@
        mr      %r26, %r3
        li      %r28, 334
        cmpwi   %r26, -2
        beq     1f
        li      %r28, 332
        cmpwi   %r26, -1
        beq     1f
        li      %r28, 330
1:      lwz     %r0, 0x140(%r31)
        cmpwi   %r0, 0
        beq     2f
        addi    %r28, %r28, -1
2:      set_text
        answers 0
        sound   3
        state   23
        b       thumbs
positive\@:
        lwz     %r0, 0x140(%r31)
        xori    %r0, %r0, 1
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x120
        lwzx    %r0, %r31, %r12
        cmpwi   %r0, 0
        beq     empty\@
        .if     \first
        sound   1
        .endif
        close_message
        switch_card
        b       thumbs
empty\@:
        .if     \first
        sound   3
        .endif
        by_slot 322, 321
        set_text
        answers 0
        state   23
        sound   3
        b       thumbs
        .endm

# ALBUM_COPY_QUESTION
st12:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 2
        bne     1f
        sound   0
        close_message
        state   6
        b       thumbs
1:      cmpwi   %r0, 1
        bne     thumbs
        watch_other
        # the verdict in r29
        status_of 1
        clrlwi  %r3, %r3, 16
        cmplwi  %r3, 0
        beq     2f
        cmplwi  %r3, 0xFFFC
        ble     3f
2:      subfic  %r29, %r3, 2
        clrlwi  %r29, %r29, 16
        b       verdict
3:      lwz     %r3, 0x140(%r31)
        xori    %r3, %r3, 1
        bl      lbSnap_8001D3CC
        li      %r29, 1
        cmpwi   %r3, 0
        beq     verdict
        lwz     %r3, 0x140(%r31)
        xori    %r3, %r3, 1
        bl      lbSnap_8001D3B0
        mr      %r28, %r3
        lwz     %r3, 0x140(%r31)
        lwz     %r4, 0x12C(%r31)
        bl      lbSnap_8001D3E8
        li      %r29, 1
        cmpw    %r28, %r3
        blt     verdict
        li      %r29, 0
verdict:
        cmpwi   %r29, 0
        beq     start
        sound   3
        # the message id: first of its pair when slot is 1
        cmpwi   %r29, 1
        li      %r28, 325
        beq     4f
        cmpwi   %r29, 2
        li      %r28, 327
        beq     4f
        cmpwi   %r29, 3
        li      %r28, 331
        beq     4f
        cmpwi   %r29, 4
        li      %r28, 333
        beq     4f
        li      %r28, 329
4:      lwz     %r0, 0x140(%r31)
        cmpwi   %r0, 0
        bne     5f
        addi    %r28, %r28, 1
5:      set_text
        answers 0
        li      %r0, 14
        cmpwi   %r29, 2
        bne     6f
        li      %r0, 13
6:      stw     %r0, 0x11C(%r31)
        b       thumbs
start:  sound   1
        state   15
        lwz     %r3, 0xF0(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        lwz     %r26, 0xF4(%r31)
        lc      %f0, C_M69
        set_x   %r26, %f0
        lwz     %r3, 0xE0(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        lwz     %r3, 0xE4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        lwz     %r3, 0x140(%r31)
        lwz     %r4, 0x12C(%r31)
        bl      lbSnap_8001E058
        stw     %r3, 0x15C(%r31)
        cmpwi   %r3, 11
        beq     thumbs
        reset_to_slots
        b       thumbs

# ALBUM_COPY_NO_CARD
st13:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 2
        bne     1f
        drop_message
        b       thumbs
1:      watch_other
        status_of 1
        cmpwi   %r3, 0
        beq     thumbs
        state   12
        by_slot 324, 323
        set_text
        answers 1
        b       thumbs

# ALBUM_COPY_REFUSED
st14:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 0
        beq     1f
        drop_message
        b       thumbs
1:      watch_other
        status_of 1
        cmpwi   %r3, 0
        bne     thumbs
        state   12
        by_slot 324, 323
        set_text
        answers 1
        b       thumbs

# ALBUM_COPY_READING
st15:   bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     thumbs
        bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 0
        beq     1f
        reset_to_slots
        b       thumbs
1:      lwz     %r3, 0x140(%r31)
        xori    %r3, %r3, 1
        bl      lbSnap_8001DF6C
        cmpwi   %r3, 11
        bne     2f
        state   16
        lwz     %r26, 0xF4(%r31)
        lc      %f0, C_M3
        set_x   %r26, %f0
        li      %r0, 80
        stw     %r0, 4(%r31)
        b       thumbs
2:      reset_to_slots
        b       thumbs

# ALBUM_COPY_WRITING
st16:   lwz     %r3, 4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 100
        stw     %r0, 4(%r31)
        lwz     %r26, 0xF4(%r31)
        get_x   %r26
        lc      %f0, C_THREE
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fadds   %f1, %f1, %f0
        lwz     %r26, 0xF4(%r31)
        set_x   %r26, %f1
1:      bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     thumbs
        bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 0
        beq     2f
        reset_to_slots
        b       thumbs
2:      lwz     %r3, 0x140(%r31)
        xori    %r3, %r3, 1
        bl      mnSnap_80253E90
        bl      mnSnap_80253964
        li      %r28, 335
        set_text
        state   17
        li      %r0, 30
        stw     %r0, 4(%r31)
        lwz     %r26, 0xF4(%r31)
        lc      %f0, C_FIVE
        set_x   %r26, %f0
        b       thumbs

# ALBUM_COPY_DONE
st17:   lwz     %r3, 4(%r31)
        cmpwi   %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
        b       thumbs
1:      close_message
        state   4
        b       thumbs

# ALBUM_OTHER_CARD_QUESTION
st21:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 2
        bne     1f
        sound   0
        close_message
        state   6
        b       thumbs
1:      cmpwi   %r0, 1
        bne     thumbs
        watch_other
        status_of 1
        cmpwi   %r3, 0
        bne     2f
        sound   3
        by_slot 328, 327
        set_text
        answers 0
        state   22
        b       thumbs
2:      other_card 1

# ALBUM_OTHER_CARD_MISSING
st22:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 2
        bne     1f
        drop_message
        b       thumbs
1:      watch_other
        status_of 1
        cmpwi   %r3, 0
        beq     thumbs
        other_card 0

# ALBUM_OTHER_CARD_REFUSED
st23:   lwz     %r0, 0x158(%r31)
        cmpwi   %r0, 2
        bne     1f
        drop_message
        b       thumbs
1:      watch_other
        status_of 1
        cmpwi   %r3, 0
        bne     thumbs
        by_slot 338, 337
        set_text
        answers 1
        state   21
        b       thumbs

thumbs: lwz     %r0, 0x144(%r31)
        cmpwi   %r0, 0
        beq     end
        bl      mnSnap_8025329C
        b       thumbs
end:    lmw     %r26, 416(%r1)
        lwz     %r0, 444(%r1)
        mtlr    %r0
        addi    %r1, %r1, 440
        blr

        .org    0x802545C4 + 14264 - BASE
