# The fighter's action-state change at its guest address, written from its
# steps: every guest call sits at the address its return address names, the
# space the compact code leaves before a call site is jumped over and filled
# with traps. Callee addresses come from the link (--defsym).
        .globl  Fighter_ChangeMotionState
        .text

        .set    kStart, 0x800693AC

        # Places the next instruction at ret - 4: jumps over the unused words,
        # which hold traps.
        .macro  site ret
        .if     (. - start) > (\ret - 4 - kStart)
        .error  "code runs past a call site"
        .endif
        .if     (. - start) < (\ret - 4 - kStart)
        b       .Lsite\@
        .fill   ((\ret - 4 - kStart) - (. - start)) / 4, 4, 0x7FE00008
.Lsite\@:
        .endif
        .endm

        .macro  call ret, target
        site    \ret
        bl      \target
        .endm

        # __assert (file, line, message) with the fighter unit's file name
        # and message strings in the small-data area.
        .macro  assert_line line
        addi    %r3, %r13, -31904
        li      %r4, \line
        addi    %r5, %r13, -31896
        .endm

        # Clears (bit 0 of \src) or sets a bit of a record byte: load,
        # insert, store.
        .macro  put_bit src, off, sh, mb
        lbz     %r0, \off(%r26)
        rlwimi  %r0, \src, \sh, \mb, \mb
        stb     %r0, \off(%r26)
        .endm

        # Unless keep bit \keep (a mask bit number) is set: \value into bit
        # \mb of the record byte \off.
        .macro  put_unless_kept keep, value, off, sh, mb
        rlwinm. %r0, %r31, 0, \keep, \keep
        bne     .Lput_done\@
        li      %r3, \value
        put_bit %r3, \off, \sh, \mb
.Lput_done\@:
        .endm

        # Unless keep bit \keep is set: when bit \mb of the record byte \off is
        # set, the callee with the fighter GObj.
        .macro  release_unless_kept keep, off, mb, ret, target
        rlwinm. %r0, %r31, 0, \keep, \keep
        bne     .Lrelease_done\@
        lbz     %r0, \off(%r26)
        rlwinm. %r0, %r0, 0, \mb, \mb
        beq     .Lrelease_done\@
        mr      %r3, %r30
        call    \ret, \target
.Lrelease_done\@:
        .endm

        # The motion values of an animation back to rest and their origin
        # copied to the last values (f0 holds the rest value).
        .macro  reset_motion first, origin, last
        stfs    %f0, \first + 0x14(%r26)
        stfs    %f0, \first + 0x10(%r26)
        stfs    %f0, \first + 0x0C(%r26)
        stfs    %f0, \first + 0x08(%r26)
        stfs    %f0, \first + 0x04(%r26)
        stfs    %f0, \first(%r26)
        lwz     %r0, \origin(%r26)
        stw     %r0, \last(%r26)
        lwz     %r0, \origin + 4(%r26)
        stw     %r0, \last + 4(%r26)
        lwz     %r0, \origin + 8(%r26)
        stw     %r0, \last + 8(%r26)
        .endm

        # The blend frames in f3 (entering with f3 = the rest value): none for
        # the unset value, the animation's own byte for the rest value, else
        # the caller's.
        .macro  choose_blend
        lfs     %f0, -30600(%r2)
        fcmpu   %cr0, %f0, %f31
        beq     .Lkept\@
        fcmpu   %cr0, %f31, %f3
        bne     .Lcaller\@
        lbz     %r3, 0(%r29)
        lis     %r0, 0x4330
        lfd     %f1, -30568(%r2)
        stw     %r3, 92(%r1)
        stw     %r0, 88(%r1)
        lfd     %f0, 88(%r1)
        fsubs   %f3, %f0, %f1
        b       .Lkept\@
.Lcaller\@:
        fmr     %f3, %f31
.Lkept\@:
        .endm

        # The matrix of the joint in \j marked dirty as the engine does after
        # a translation change.
        .macro  mark_dirty j, assert_ret, call_ret, done
        lwz     %r4, 0x14(\j)
        rlwinm. %r0, %r4, 0, 6, 6
        bne     \done
        cmplwi  \j, 0
        bne     .Lhave\@
        assert_line 564
        call    \assert_ret, __assert
.Lhave\@:
        rlwinm. %r0, %r4, 0, 8, 8
        bne     .Ldirty\@
        rlwinm. %r0, %r4, 0, 25, 25
        bne     \done
.Ldirty\@:
        mr      %r3, \j
        call    \call_ret, TUL_JObjSetMtxDirtySub
        .endm

        # Motion of an animation flag (bit \bit of the flags byte): reset at a
        # from-the-start frame, else the ground speed seeded from \speed.
        .macro  motion_or_speed mb, first, origin, last, speed, done
        lbz     %r0, 0x594(%r26)
        rlwinm. %r0, %r0, 0, \mb, \mb
        beq     \done
        lfs     %f0, -30604(%r2)
        fcmpu   %cr0, %f29, %f0
        bne     .Lseed\@
        reset_motion \first, \origin, \last
        b       \done
.Lseed\@:
        rlwinm. %r0, %r31, 0, 26, 26
        bne     \done
        lwz     %r0, 0xE0(%r26)
        cmpwi   %r0, 0
        bne     \done
        lfs     %f1, \speed(%r26)
        lfs     %f0, 0x2C(%r26)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x80(%r26)
        stfs    %f0, 0xEC(%r26)
        .endm

start:
Fighter_ChangeMotionState:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stfd    %f31, 152(%r1)
        stfd    %f30, 144(%r1)
        stfd    %f29, 136(%r1)
        stmw    %r22, 96(%r1)
        mr      %r30, %r3
        mr      %r24, %r4
        mr      %r31, %r5
        mr      %r23, %r6
        fmr     %f31, %f3
        fmr     %f30, %f2
        fmr     %f29, %f1
        # The root joint and the record; the new id and the facing of now.
        lwz     %r27, 0x28(%r3)
        lwz     %r26, 0x2C(%r3)
        stw     %r24, 0x10(%r26)
        lfs     %f0, 0x2C(%r26)
        stfs    %f0, 0x30(%r26)
        cmplwi  %r27, 0
        bne     .Lhave_root
        assert_line 916
        call    0x80069410, __assert
.Lhave_root:
        addic.  %r0, %r26, 0xB0
        bne     .Lhave_pos
        addi    %r3, %r13, -31904
        li      %r4, 917
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x0550
        call    0x8006942C, __assert
.Lhave_pos:
        lwz     %r3, 0xB0(%r26)
        lwz     %r0, 0xB4(%r26)
        stw     %r3, 0x38(%r27)
        stw     %r0, 0x3C(%r27)
        lwz     %r0, 0xB8(%r26)
        stw     %r0, 0x40(%r27)
        mark_dirty %r27, 0x8006946C, 0x80069498, .Lroot_done
.Lroot_done:
        mr      %r3, %r30
        addi    %r4, %r26, 0x60C
        call    0x800694A4, efAsync_QueueFlush
        # Attack capsules and the hammer.
        rlwinm. %r0, %r31, 0, 28, 28
        bne     .Lkeep_attack
        lbz     %r0, 0x2219(%r26)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     .Lno_hitboxes
        mr      %r3, %r30
        call    0x800694C0, ftColl_8007AFF8
.Lno_hitboxes:
        lbz     %r0, 0x2219(%r26)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     .Lkeep_attack
        mr      %r3, %r30
        call    0x800694D4, ft_8007C114
.Lkeep_attack:
        rlwinm. %r0, %r31, 0, 23, 23
        bne     .Lkeep_1198
        li      %r0, 0
        stw     %r0, 0x1198(%r26)
.Lkeep_1198:
        # Hurt-capsule changes.
        rlwinm. %r0, %r31, 0, 29, 29
        bne     .Lkeep_hurt
        lwz     %r0, 0x1988(%r26)
        cmpwi   %r0, 0
        beq     .Lno_1988
        mr      %r3, %r30
        li      %r4, 0
        call    0x80069504, ftColl_8007B62C
.Lno_1988:
        lbz     %r0, 0x221A(%r26)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     .Lkeep_hurt
        mr      %r3, %r30
        li      %r4, 0
        call    0x8006951C, ftColl_8007B0C0
.Lkeep_hurt:
        lbz     %r0, 0x221A(%r26)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     .Lno_hurt_c
        mr      %r3, %r30
        call    0x80069530, ftColl_8007B4E0
.Lno_hurt_c:
        release_unless_kept 27, 0x221D, 26, 0x8006954C, ftParts_80074A8C
        release_unless_kept 24, 0x221E, 31, 0x80069568, ftAnim_80070654
        # The item state and the parasol.
        rlwinm. %r0, %r31, 0, 21, 21
        bne     .Lkeep_item
        lbz     %r0, 0x2221(%r26)
        li      %r3, 0
        rlwimi  %r0, %r3, 3, 28, 28
        stb     %r0, 0x2221(%r26)
        mr      %r3, %r30
        call    0x80069588, ftGetParasolStatus
        cmpwi   %r3, -1
        beq     .Lkeep_item
        mr      %r3, %r30
        call    0x80069598, ftGetParasolStatus
        cmpwi   %r3, 6
        beq     .Lkeep_item
        mr      %r3, %r30
        li      %r4, 6
        lfs     %f1, -30604(%r2)
        call    0x800695B0, ftCommon_8007E83C
.Lkeep_item:
        mr      %r3, %r30
        call    0x800695B8, ftAnim_80070F28
        mr      %r3, %r30
        call    0x800695C0, ftAnim_80070E74
        mr      %r3, %r26
        li      %r4, 7
        call    0x800695CC, ftCommon_8007ECD4
        mr      %r3, %r26
        li      %r4, 8
        call    0x800695D8, ftCommon_8007ECD4
        mr      %r3, %r26
        li      %r4, 36
        call    0x800695E4, ftCommon_8007ECD4
        rlwinm. %r0, %r31, 0, 20, 20
        bne     .Lkeep_rumble
        mr      %r3, %r26
        li      %r4, 1
        call    0x800695F8, ftCommon_8007ECD4
        mr      %r3, %r26
        li      %r4, 25
        call    0x80069604, ftCommon_8007ECD4
.Lkeep_rumble:
        rlwinm. %r0, %r31, 0, 15, 15
        bne     .Lkeep_coll
        lbz     %r0, 0x2221(%r26)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     .Lkeep_coll
        mr      %r3, %r30
        call    0x80069620, ftColl_8007B6EC
        lwz     %r4, -20812(%r13)
        mr      %r3, %r30
        lwz     %r4, 0x134(%r4)
        call    0x80069630, ftColl_8007B760
        lbz     %r0, 0x2221(%r26)
        li      %r3, 0
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0x2221(%r26)
.Lkeep_coll:
        mr      %r3, %r26
        li      %r4, 0
        call    0x8006964C, ftCommon_8007E2F4
        lwz     %r0, 0x18F4(%r26)
        cmpwi   %r0, 0
        beq     .Lno_guard
        li      %r3, 0
        stw     %r3, 0x18F4(%r26)
        put_bit %r3, 0x2220, 3, 28
.Lno_guard:
        put_unless_kept 12, 0, 0x2222, 5, 26
        put_unless_kept 8, 0, 0x2223, 3, 28
        put_unless_kept 4, 0, 0x2227, 5, 26
        rlwinm. %r0, %r31, 0, 3, 3
        bne     .Lkeep_hitstun
        lbz     %r3, 0x221C(%r26)
        rlwinm. %r0, %r3, 0, 30, 30
        beq     .Lkeep_hitstun
        li      %r0, 0
        rlwimi  %r3, %r0, 1, 30, 30
        stb     %r3, 0x221C(%r26)
        lwz     %r3, -20812(%r13)
        lwz     %r0, 0x4CC(%r3)
        sth     %r0, 0x2098(%r26)
.Lkeep_hitstun:
        # The resets of every change.
        li      %r29, 0
        put_bit %r29, 0x221F, 4, 27
        addi    %r3, %r26, 0x6F0
        put_bit %r29, 0x2219, 6, 25
        put_bit %r29, 0x2219, 5, 26
        lfs     %f0, -30608(%r2)
        stfs    %f0, 0x182C(%r26)
        lfs     %f0, -30604(%r2)
        stfs    %f0, 0x1850(%r26)
        stfs    %f0, 0x18A8(%r26)
        stfs    %f0, 0x18B4(%r26)
        stfs    %f0, 0x18A0(%r26)
        put_bit %r29, 0x221A, 0, 31
        put_bit %r29, 0x221B, 7, 24
        put_bit %r29, 0x221C, 4, 27
        stfs    %f0, 0x19B4(%r26)
        stfs    %f0, 0x19B8(%r26)
        put_bit %r29, 0x221D, 2, 29
        put_bit %r29, 0x2218, 4, 27
        put_bit %r29, 0x2218, 1, 30
        put_bit %r29, 0x221C, 3, 28
        sth     %r29, 0x1A6A(%r26)
        put_bit %r29, 0x221D, 0, 31
        put_bit %r29, 0x221E, 7, 24
        put_bit %r29, 0x221E, 6, 25
        put_bit %r29, 0x221E, 5, 26
        put_bit %r29, 0x221F, 6, 25
        put_bit %r29, 0x221E, 2, 29
        put_bit %r29, 0x221E, 1, 30
        put_bit %r29, 0x2220, 4, 27
        put_bit %r29, 0x2220, 0, 31
        sth     %r29, 0x209C(%r26)
        put_bit %r29, 0x2223, 7, 24
        put_bit %r29, 0x2222, 4, 27
        put_bit %r29, 0x2224, 2, 29
        put_bit %r29, 0x2225, 6, 25
        put_bit %r29, 0x2225, 3, 28
        call    0x80069838, mpClearFloorSkip
        mr      %r3, %r30
        call    0x80069840, ftCo_800DEEA8
        lfs     %f0, -30600(%r2)
        rlwinm. %r0, %r31, 0, 13, 13
        stfs    %f0, 0x2138(%r26)
        put_bit %r29, 0x2224, 3, 28
        bne     .Lheld_kept
        li      %r3, 1
        put_bit %r3, 0x221E, 4, 27
        b       .Lheld_done
.Lheld_kept:
        lbz     %r0, 0x221E(%r26)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     .Lheld_done
        mr      %r3, %r30
        call    0x80069884, ftCommon_8007F578
.Lheld_done:
        put_unless_kept 9, 1, 0x221E, 3, 28
        put_unless_kept 5, 1, 0x2225, 5, 26
        put_unless_kept 31, 0, 0x221A, 3, 28
        rlwinm. %r0, %r31, 0, 19, 19
        bne     .Lkeep_c0134
        mr      %r3, %r26
        call    0x800698DC, ftCo_800C0134
.Lkeep_c0134:
        release_unless_kept 30, 0x2219, 24, 0x800698F8, ftCommon_8007DB24
        rlwinm. %r0, %r31, 0, 18, 18
        bne     .Lkeep_20a0
        lwz     %r3, 0x20A0(%r26)
        cmplwi  %r3, 0
        beq     .Lkeep_20a0
        call    0x80069910, TUL_JObjRemoveAll
        li      %r0, 0
        stw     %r0, 0x20A0(%r26)
.Lkeep_20a0:
        # On the ground: the ground flags and the player-slot notices.
        lwz     %r0, 0xE0(%r26)
        cmpwi   %r0, 0
        bne     .Lin_air
        lwz     %r0, 0x4(%r26)
        cmpwi   %r0, 9
        bne     .Lnot_kind9
        li      %r0, 1
        stw     %r0, 0x222C(%r26)
.Lnot_kind9:
        li      %r25, 0
        put_bit %r25, 0x2221, 2, 29
        li      %r4, 1
        li      %r0, -1
        lbz     %r3, 0x2221(%r26)
        rlwimi  %r3, %r4, 0, 31, 31
        stb     %r3, 0x2221(%r26)
        lbz     %r3, 0x2221(%r26)
        rlwimi  %r3, %r4, 1, 30, 30
        stb     %r3, 0x2221(%r26)
        lbz     %r3, 0x2224(%r26)
        rlwimi  %r3, %r25, 6, 25, 25
        stb     %r3, 0x2224(%r26)
        lbz     %r3, 0x2227(%r26)
        rlwimi  %r3, %r25, 6, 25, 25
        stb     %r3, 0x2227(%r26)
        stw     %r0, 0x213C(%r26)
        lbz     %r0, 0x2227(%r26)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     .Lno_notice
        lbz     %r4, 0x221F(%r26)
        lbz     %r3, 0xC(%r26)
        rlwinm  %r4, %r4, 29, 31, 31
        call    0x800699A0, pl_8003FE1C
        put_bit %r25, 0x2227, 3, 28
.Lno_notice:
        put_bit %r25, 0x2227, 2, 29
        lbz     %r4, 0x221F(%r26)
        lbz     %r3, 0xC(%r26)
        rlwinm  %r4, %r4, 29, 31, 31
        lfs     %f1, 0x2140(%r26)
        call    0x800699D0, pl_80040330
        lfs     %f0, -30604(%r2)
        li      %r0, 6
        stfs    %f0, 0x2140(%r26)
        lbz     %r3, 0x2228(%r26)
        rlwimi  %r3, %r25, 1, 30, 30
        stb     %r3, 0x2228(%r26)
        stw     %r0, 0x2180(%r26)
.Lin_air:
        cmpwi   %r24, 14
        beq     .Lkeep_196c
        cmpwi   %r24, 15
        beq     .Lkeep_196c
        cmpwi   %r24, 16
        beq     .Lkeep_196c
        cmpwi   %r24, 17
        beq     .Lkeep_196c
        lfs     %f0, -30604(%r2)
        stfs    %f0, 0x196C(%r26)
.Lkeep_196c:
        rlwinm. %r0, %r31, 0, 22, 22
        bne     .Lkeep_888
        mr      %r3, %r26
        call    0x80069A24, ft_80088884
        mr      %r3, %r26
        call    0x80069A2C, ft_800888E0
        mr      %r3, %r26
        call    0x80069A34, ft_800887CC
.Lkeep_888:
        rlwinm. %r0, %r31, 0, 14, 14
        bne     .Lkeep_2100
        li      %r0, -1
        stb     %r0, 0x2100(%r26)
.Lkeep_2100:
        rlwinm. %r0, %r31, 0, 16, 16
        bne     .Lkeep_countdown
        li      %r0, 0
        sth     %r0, 0x209A(%r26)
.Lkeep_countdown:
        li      %r4, 0
        lbz     %r3, 0x2222(%r26)
        rlwimi  %r3, %r4, 0, 31, 31
        rlwinm. %r0, %r31, 0, 11, 11
        stb     %r3, 0x2222(%r26)
        beq     .Lx0100_unset
        lfs     %f0, -30604(%r2)
        b       .Lx0100_store
.Lx0100_unset:
        lfs     %f0, -30600(%r2)
.Lx0100_store:
        stfs    %f0, 0x100(%r26)
        rlwinm. %r0, %r31, 0, 7, 7
        bne     .Lkeep_k
        lhz     %r0, 0x221C(%r26)
        li      %r3, 0
        rlwimi  %r0, %r3, 6, 23, 25
        sth     %r0, 0x221C(%r26)
.Lkeep_k:
        # The three part rotations.
        lfs     %f1, -30604(%r2)
        mr      %r3, %r26
        li      %r4, 0
        stfs    %f1, 0x6BC(%r26)
        call    0x80069AAC, ftPartSetRotX
        lfd     %f1, -30576(%r2)
        lfs     %f0, 0x2C(%r26)
        mr      %r3, %r26
        li      %r4, 0
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        call    0x80069AC8, ftPartSetRotY
        lfs     %f1, -30604(%r2)
        mr      %r3, %r26
        li      %r4, 0
        call    0x80069AD8, ftPartSetRotZ
        # The new state's entry.
        lwz     %r0, 0x18(%r26)
        cmpw    %r24, %r0
        bge     .Lkind_entry
        lwz     %r3, 0x1C(%r26)
        slwi    %r0, %r24, 5
        add     %r25, %r3, %r0
        b       .Lhave_entry
.Lkind_entry:
        subf    %r0, %r0, %r24
        lwz     %r3, 0x20(%r26)
        slwi    %r0, %r0, 5
        add     %r25, %r3, %r0
.Lhave_entry:
        lwz     %r0, 0xE0(%r26)
        cmpwi   %r0, 0
        bne     .Lno_timer
        rlwinm. %r0, %r31, 0, 25, 25
        bne     .Lno_timer
        lbz     %r0, 9(%r25)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     .Lno_timer
        lwz     %r0, 0x18C8(%r26)
        cmpwi   %r0, -1
        bne     .Lno_timer
        lwz     %r3, -20812(%r13)
        lwz     %r0, 0x814(%r3)
        cmpwi   %r0, 0
        bgt     .Ltimer_store
        li      %r0, 1
.Ltimer_store:
        stw     %r0, 0x18C8(%r26)
.Lno_timer:
        lwz     %r0, 0x2070(%r26)
        stw     %r0, 80(%r1)
        mr      %r3, %r26
        lbz     %r4, 8(%r25)
        call    0x80069B64, ft_800890D0
        mr      %r3, %r26
        lwz     %r4, 4(%r25)
        call    0x80069B70, ft_800895E0
        lbz     %r3, 9(%r25)
        lbz     %r0, 0x2225(%r26)
        rlwimi  %r0, %r3, 29, 27, 27
        stb     %r0, 0x2225(%r26)
        lbz     %r0, 0x2226(%r26)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     .Lnot_immune
        lbz     %r0, 0x2071(%r26)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     .Lno_126
        mr      %r3, %r26
        li      %r4, 126
        li      %r5, 0
        call    0x80069BA8, ftCo_800C8B2C
.Lno_126:
        lbz     %r0, 0x2071(%r26)
        rlwinm. %r0, %r0, 0, 30, 30
        beq     .Lnot_immune
        mr      %r3, %r26
        li      %r4, 127
        li      %r5, 0
        call    0x80069BC4, ftCo_800C8B2C
.Lnot_immune:
        # The old state's one-shot leave callback.
        lwz     %r12, 0x21EC(%r26)
        cmplwi  %r12, 0
        beq     .Lno_leave
        mtlr    %r12
        mr      %r3, %r30
        site    0x80069BDC
        blrl
        li      %r0, 0
        stw     %r0, 0x21EC(%r26)
.Lno_leave:
        rlwinm. %r0, %r31, 0, 6, 6
        bne     .Lkeep_move
        mr      %r3, %r30
        lwz     %r4, 80(%r1)
        call    0x80069BF8, pl_80037C60
.Lkeep_move:
        # The new animation.
        lwz     %r0, 0(%r25)
        stw     %r0, 0x14(%r26)
        stfs    %f30, 0x89C(%r26)
        stfs    %f30, 0x8A0(%r26)
        lfs     %f0, 0x89C(%r26)
        fsubs   %f0, %f29, %f0
        stfs    %f0, 0x894(%r26)
        lfs     %f0, -30604(%r2)
        stfs    %f0, 0x898(%r26)
        lbz     %r3, 0x594(%r26)
        rlwinm. %r0, %r3, 0, 24, 24
        bne     .Lold_motion
        rlwinm. %r0, %r3, 0, 29, 29
        beq     .Lno_old_motion
.Lold_motion:
        li      %r24, 1
        b       .Lhave_old_motion
.Lno_old_motion:
        li      %r24, 0
.Lhave_old_motion:
        lwz     %r0, 0x14(%r26)
        cmpwi   %r0, -1
        beq     .Lno_animation
        lhz     %r0, 0x596(%r26)
        rlwinm  %r28, %r0, 26, 29, 31
        rlwinm. %r0, %r31, 0, 10, 10
        beq     .Lno_pulse
        li      %r3, 1
        put_bit %r3, 0x2223, 7, 24
        li      %r0, 20
        stb     %r0, 0x104(%r26)
        lfs     %f30, -30604(%r2)
        stfs    %f30, 0x89C(%r26)
.Lno_pulse:
        cmplwi  %r23, 0
        beq     .Lown_tables
        lwz     %r4, 0x2C(%r23)
        lwz     %r5, 0x24(%r4)
        b       .Lhave_tables
.Lown_tables:
        mr      %r4, %r26
        lwz     %r5, 0x24(%r26)
.Lhave_tables:
        lwz     %r6, 0x14(%r26)
        lwz     %r3, 0x28(%r4)
        mulli   %r4, %r6, 24
        slwi    %r0, %r6, 1
        add     %r22, %r5, %r4
        add     %r29, %r3, %r0
        lwz     %r0, 0x10(%r22)
        stw     %r0, 0x594(%r26)
        mr      %r3, %r26
        mr      %r4, %r29
        b       .Lblend_site
        # Out of line: the keep bit that asks for no animation.
.Lno_anim_kept:
        li      %r0, -1
        stw     %r0, 0x14(%r26)
        b       .Lno_animation
.Lblend_site:
        call    0x80069CD8, ftCo_8009E7B4
        rlwinm. %r0, %r31, 0, 2, 2
        bne     .Lno_anim_kept
        cmplwi  %r23, 0
        beq     .Lown_load
        mr      %r3, %r26
        lwz     %r4, 0x2C(%r23)
        lwz     %r5, 0x14(%r26)
        call    0x80069CF8, ftData_80085CD8
        mr      %r3, %r26
        mr      %r4, %r23
        call    0x80069D04, ftColl_8007B8CC
        b       .Lloaded
.Lown_load:
        mr      %r3, %r26
        mr      %r4, %r26
        lwz     %r5, 0x14(%r26)
        call    0x80069D18, ftData_80085CD8
.Lloaded:
        lwz     %r3, 0xC(%r22)
        li      %r0, 0
        stw     %r3, 0x3EC(%r26)
        stw     %r0, 0x3F0(%r26)
        lfs     %f3, -30604(%r2)
        fcmpu   %cr0, %f29, %f3
        beq     .Lfrom_start
        lwz     %r0, 0x590(%r26)
        cmpwi   %r0, 0
        beq     .Lmid_not_ready
        choose_blend
        fsubs   %f1, %f29, %f30
        fmr     %f2, %f30
        mr      %r3, %r30
        call    0x80069D8C, ftAnim_8006EBE8
.Lmid_not_ready:
        mr      %r3, %r30
        call    0x80069D94, ftAnim_8006E9B4
        lbz     %r0, 0x594(%r26)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     .Lmid_no_a
        lfs     %f0, -30604(%r2)
        reset_motion 0x6A4, 0x68C, 0x698
.Lmid_no_a:
        lbz     %r0, 0x594(%r26)
        rlwinm. %r0, %r0, 0, 29, 29
        beq     .Lmid_no_b
        lfs     %f0, -30604(%r2)
        reset_motion 0x6D8, 0x6C0, 0x6CC
.Lmid_no_b:
        fneg    %f0, %f29
        stfs    %f0, 0x3E4(%r26)
        b       .Lstep_animation
.Lfrom_start:
        lwz     %r0, 0x590(%r26)
        cmpwi   %r0, 0
        beq     .Lstart_not_ready
        choose_blend
        fmr     %f1, %f29
        fmr     %f2, %f30
        mr      %r3, %r30
        call    0x80069E78, ftAnim_8006EBE8
.Lstart_not_ready:
        lfs     %f0, -30604(%r2)
        stfs    %f0, 0x3E4(%r26)
.Lstep_animation:
        mr      %r3, %r30
        call    0x80069E88, ftAnim_8006E9B4
        # The part snap that the old animation asked for.
        cmplwi  %r28, 0
        beq     .Lno_snap
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 0
        beq     .Lno_snap
        lwz     %r0, 0x5E8(%r26)
        slwi    %r28, %r28, 4
        add     %r3, %r0, %r28
        lwz     %r29, 4(%r3)
        cmplwi  %r29, 0
        bne     .Lhave_b
        assert_line 979
        call    0x80069EC4, __assert
.Lhave_b:
        lwz     %r4, 0x38(%r29)
        lwz     %r3, 0x3C(%r29)
        lwz     %r0, 0x40(%r29)
        stw     %r4, 68(%r1)
        stw     %r3, 72(%r1)
        stw     %r0, 76(%r1)
        lwz     %r3, 0x5E8(%r26)
        lwzx    %r23, %r3, %r28
        cmplwi  %r23, 0
        bne     .Lhave_a
        assert_line 916
        call    0x80069EFC, __assert
.Lhave_a:
        lwz     %r4, 68(%r1)
        lwz     %r3, 72(%r1)
        lwz     %r0, 76(%r1)
        stw     %r4, 0x38(%r23)
        stw     %r3, 0x3C(%r23)
        stw     %r0, 0x40(%r23)
        mark_dirty %r23, 0x80069F3C, 0x80069F68, .Lsnap_dirty
.Lsnap_dirty:
        cmplwi  %r29, 0
        bne     .Lstill_b
        assert_line 699
        call    0x80069F80, __assert
.Lstill_b:
        lwz     %r3, 0x1C(%r29)
        lwz     %r0, 0x20(%r29)
        stw     %r3, 52(%r1)
        stw     %r0, 56(%r1)
        lwz     %r3, 0x24(%r29)
        lwz     %r0, 0x28(%r29)
        stw     %r3, 60(%r1)
        stw     %r0, 64(%r1)
        addi    %r4, %r1, 52
        lwz     %r3, 0x5E8(%r26)
        lwzx    %r3, %r3, %r28
        call    0x80069FB0, ftParts_JObjSetRotation
.Lno_snap:
        motion_or_speed 24, 0x6A4, 0x68C, 0x698, 0x6AC, .Lmotion_a_done
.Lmotion_a_done:
        motion_or_speed 29, 0x6D8, 0x6C0, 0x6CC, 0x6E0, .Lmotion_b_done
.Lmotion_b_done:
        # The action script.
        rlwinm. %r0, %r31, 0, 17, 17
        beq     .Lscript_by_frame
        mr      %r3, %r30
        call    0x8006A0A8, ftAction_8007349C
        b       .Lno_animation
.Lscript_by_frame:
        lfs     %f0, -30604(%r2)
        fcmpu   %cr0, %f29, %f0
        beq     .Lscript_from_start
        mr      %r3, %r30
        call    0x8006A0C0, ftAction_80073354
        b       .Lno_animation
.Lscript_from_start:
        mr      %r3, %r30
        call    0x8006A0CC, ftCo_800C0408
        mr      %r3, %r30
        call    0x8006A0D4, ftAction_80073240
.Lno_animation:
        lwz     %r0, 0x14(%r26)
        cmpwi   %r0, -1
        bne     .Lhas_animation
        li      %r23, 0
        stw     %r23, 0x594(%r26)
        mr      %r3, %r27
        call    0x8006A0FC, ftAnim_80070758
        lwz     %r3, 0x8AC(%r26)
        call    0x8006A104, ftAnim_80070758
        stw     %r23, 0x3EC(%r26)
        lfs     %f0, -30604(%r2)
        stfs    %f0, 0x8A4(%r26)
        stfs    %f0, 0x8A8(%r26)
.Lhas_animation:
        cmplwi  %r24, 0
        beq     .Lno_clamp
        lbz     %r0, 0x594(%r26)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     .Lno_clamp
        mr      %r3, %r26
        lfs     %f1, 0x138(%r26)
        call    0x8006A138, ftCommon_ClampGroundVel
.Lno_clamp:
        # The new state's callbacks; the optional ones start empty.
        lwz     %r3, 0xC(%r25)
        stw     %r3, 0x21A0(%r26)
        lwz     %r3, 0x10(%r25)
        stw     %r3, 0x219C(%r26)
        lwz     %r3, 0x14(%r25)
        stw     %r3, 0x21A4(%r26)
        lwz     %r3, 0x18(%r25)
        stw     %r3, 0x21A8(%r26)
        lwz     %r3, 0x1C(%r25)
        stw     %r3, 0x21AC(%r26)
        li      %r0, 0
        stw     %r0, 0x21B0(%r26)
        stw     %r0, 0x21BC(%r26)
        stw     %r0, 0x21C0(%r26)
        stw     %r0, 0x21C4(%r26)
        stw     %r0, 0x21C8(%r26)
        stw     %r0, 0x21D0(%r26)
        stw     %r0, 0x21CC(%r26)
        stw     %r0, 0x21D8(%r26)
        stw     %r0, 0x21D4(%r26)
        stw     %r0, 0x21DC(%r26)
        stw     %r0, 0x21F0(%r26)
        stw     %r0, 0x21F4(%r26)
        stw     %r0, 0x21F8(%r26)
        stw     %r0, 0x21E4(%r26)
        lwz     %r0, 164(%r1)
        lfd     %f31, 152(%r1)
        lfd     %f30, 144(%r1)
        lfd     %f29, 136(%r1)
        lmw     %r22, 96(%r1)
        mtlr    %r0
        addi    %r1, %r1, 160
        blr
        .if     (. - start) != 3600
        .error  "the function is not 3600 bytes long"
        .endif

