# The swing machinery at its guest addresses, written from the steps: the
# kind mapping, the swing entry (its report and assert sites in step order,
# then the six swing-kind entries one call each), the common friction, the
# fan's animation callback (its two rest calls, the strengths' fan functions
# in strength order) and the spirewand's per-frame callback; 0.0 and 1.0 in
# the small data where the tests put them. The common start, the follow-up
# check and the lipstick's callback as well.
        .globl  fn_800CCEC4, ftCo_Attack_800CCF58, ftCo_800CD140, ftCo_800CD204, ftCo_800CD278
        .globl  ftCo_HarisenSwing_Anim, ft_800CD914, ft_800CDB9C
        .text
        .set    ZERO, -0x7E00
        .set    ONE, -0x7DFC
        .set    BASE, 0x800CCEC4
        .set    NO_SOUND_HI, 0x8
        .set    NO_SOUND_LO, 0x3D60

# r3 = item kind -> out = swing kind; bad: an unknown kind. The six swing
# kinds are the nibbles of 0x354201, indexed by kind - 11 (kinds 22-24 from
# the fourth nibble on).
        .macro  map_kind out, bad
        addi    %r4, %r3, -11
        cmplwi  %r4, 13
        bgt     \bad
        li      %r0, 1
        slw     %r0, %r0, %r4
        andi.   %r0, %r0, 0x3807
        beq     \bad
        cmplwi  %r4, 3
        blt     9f
        addi    %r4, %r4, -8
9:      slwi    %r4, %r4, 2
        lis     %r0, 0x35
        ori     %r0, %r0, 0x4201
        srw     %r0, %r0, %r4
        clrlwi  \out, %r0, 28
        .endm

        .macro  report_and_assert text, line
        lis     %r3, 0x803C
        addi    %r3, %r3, \text
        crclr   6
        bl      OSReport
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x6E00
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3CB8
        bl      __assert
        .endm

start:
fn_800CCEC4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        map_kind %r5, 1f
        mr      %r3, %r5
        b       2f
1:      report_and_assert 0x6DE8, 82
        li      %r3, 0
2:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .org    0x800CCF58 - BASE

ftCo_Attack_800CCF58:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x2C(%r3)
        cmplwi  %r30, 1
        bgt     1f
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     8f
1:      lwz     %r0, 0x1974(%r29)
        cmpwi   %r0, 0
        bne     2f
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x6E00
        li      %r4, 124
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x6E64
        bl      __assert
2:      lwz     %r3, 0x1974(%r29)
        bl      itGetKind
        map_kind %r28, 3f
        b       4f
3:      report_and_assert 0x6DE8, 82
        li      %r28, 0
4:      cmpwi   %r30, 3
        bne     6f
        lwz     %r0, 4(%r29)
        cmpwi   %r0, 2
        bne     5f
        addi    %r27, %r28, 341
        b       7f
5:      report_and_assert 0x6E44, 97
        li      %r27, 0
        b       7f
6:      mulli   %r0, %r28, 20
        slwi    %r4, %r30, 2
        add     %r0, %r0, %r4
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x6D70
        lwzx    %r27, %r3, %r0
7:      mulli   %r0, %r28, 20
        slwi    %r4, %r30, 2
        add     %r0, %r0, %r4
        lis     %r3, 0x804D
        lwz     %r3, 0x654C(%r3)
        lfsx    %f1, %r3, %r0
        mr      %r3, %r31
        mr      %r4, %r27
        mr      %r5, %r30
        cmpwi   %r28, 0
        bne     10f
        bl      ftCo_800CD350
        b       8f
10:     cmpwi   %r28, 1
        bne     11f
        bl      ftCo_800CD418
        b       8f
11:     cmpwi   %r28, 2
        bne     12f
        bl      ftCo_800CD4E0
        b       8f
12:     cmpwi   %r28, 3
        bne     13f
        bl      ftCo_800CD5A8
        b       8f
13:     cmpwi   %r28, 4
        bne     14f
        bl      ftCo_800CD82C
        b       8f
14:     bl      ftCo_800CDAB4
8:      lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .org    0x800CCF58 + 488 - BASE

        .org    0x800CD140 - BASE
ftCo_800CD140:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r30, 40(%r1)
        mr      %r30, %r3
        mr      %r31, %r6
        lwz     %r7, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2210(%r7)
        fmr     %f2, %f1
        lfs     %f1, ZERO(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lwz     %r7, 0x2C(%r30)
        li      %r0, 1
        stw     %r0, 0x2340(%r7)
        stw     %r31, 0x2344(%r7)
        mr      %r3, %r30
        li      %r4, 1
        bl      ftCommon_8007E79C
        lmw     %r30, 40(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .org    0x800CD140 + 124 - BASE

        .org    0x800CD204 - BASE
ftCo_800CD204:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x65E(%r4)
        rlwinm. %r0, %r0, 0, 31, 31
        bne     1f
        li      %r0, 0
        stw     %r0, 0x2340(%r4)
1:      lbz     %r0, 0x2210(%r4)
        rlwinm. %r0, %r0, 0, 27, 27
        beq     9f
        lbz     %r0, 0x2210(%r4)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r4)
        lwz     %r0, 0x2340(%r4)
        cmpwi   %r0, 0
        beq     9f
        li      %r4, 3
        bl      ftCo_Attack_800CCF58
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .org    0x800CD204 + 116 - BASE

        .org    0x800CD278 - BASE
ftCo_800CD278:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2344(%r4)
        cmpwi   %r0, 4
        bne     1f
        lwz     %r5, -0x514C(%r13)
        lfs     %f0, 0x420(%r5)
        lfs     %f1, 0x128(%r4)
        fmuls   %f1, %f0, %f1
        lfs     %f2, 0x2C(%r4)
        bl      ft_80085030
        b       2f
1:      bl      ft_80084FA8
2:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .org    0x800CD278 + 76 - BASE

        .org    0x800CD6A0 - BASE
ftCo_HarisenSwing_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmpwi   %r0, 0
        beq     9f
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     3f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2348(%r31)
        lfs     %f1, 0x2348(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        lwz     %r3, 0x1974(%r31)
        bl      it_8029282C
        b       3f
1:      mr      %r3, %r30
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        lwz     %r3, 0x1974(%r31)
        bl      it_8029282C
3:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 1
        bne     6f
        lwz     %r0, 0x2344(%r31)
        cmplwi  %r0, 4
        bgt     5f
        lwz     %r3, 0x1974(%r31)
        lfs     %f1, 0x89C(%r31)
        cmpwi   %r0, 0
        bne     10f
        bl      it_80292998
        b       5f
10:     cmpwi   %r0, 1
        bne     11f
        bl      it_802929C8
        b       5f
11:     cmpwi   %r0, 2
        bne     12f
        bl      it_802929F8
        b       5f
12:     cmpwi   %r0, 3
        bne     13f
        bl      it_802929F8
        b       5f
13:     bl      it_802929C8
5:      li      %r0, 0
        stw     %r0, 0x2200(%r31)
6:      lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 2
        bne     9f
        lwz     %r3, 0x1974(%r31)
        bl      it_80292A28
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
9:      mr      %r3, %r30
        bl      ftCo_800CD1BC
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .org    0x800CD6A0 + 292 - BASE

# The shooting swings' per-frame callback: the item's kind and assert
# arguments, its empty sound, its offset and shot functions, its frame and
# locals, and whether a shot spawns an effect of its own.
        .macro  shooting_frame frame, kind, file, line, condition, sound, offset_fn, shot_fn, zero, offset, position, effect
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stmw    %r29, \frame - 12(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x10C(%r30)
        lwz     %r3, 8(%r3)
        lbz     %r29, 0x10(%r3)
        lwz     %r0, 0x1974(%r30)
        cmpwi   %r0, 0
        beq     9f
        mr      %r3, %r0
        bl      itGetKind
        cmpwi   %r3, \kind
        beq     1f
        lis     %r3, 0x803C
        addi    %r3, %r3, \file
        li      %r4, \line
        lis     %r5, 0x803C
        addi    %r5, %r5, \condition
        bl      __assert
1:      lwz     %r0, 0x2200(%r30)
        lis     %r4, NO_SOUND_HI
        ori     %r4, %r4, NO_SOUND_LO
        cmpw    %r0, %r4
        beq     4f
        lwz     %r3, 0x1974(%r30)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        li      %r4, \sound
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        b       3f
2:      mr      %r3, %r30
        lwz     %r4, 0x2200(%r30)
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
3:      lis     %r0, NO_SOUND_HI
        ori     %r0, %r0, NO_SOUND_LO
        stw     %r0, 0x2200(%r30)
4:      lbz     %r0, 0x2210(%r30)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     9f
        lbz     %r0, 0x2210(%r30)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0x2210(%r30)
        lwz     %r3, 0x1974(%r30)
        addi    %r4, %r1, \offset
        bl      \offset_fn
        lwz     %r3, 0x5E8(%r30)
        slwi    %r0, %r29, 4
        lwzx    %r3, %r3, %r0
        addi    %r4, %r1, \offset
        addi    %r5, %r1, \position
        bl      lb_8000B1CC
        lwz     %r3, 0x1974(%r30)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     5f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \zero(%r1)
        mr      %r3, %r31
        addi    %r4, %r30, 0x60C
        li      %r5, 5
        li      %r6, 1032
        li      %r7, 0
        addi    %r8, %r1, \position
        addi    %r9, %r1, \zero
        crclr   6
        bl      efAsync_Spawn
        b       9f
5:
        .if     \effect
        mr      %r3, %r31
        addi    %r4, %r30, 0x60C
        li      %r5, 5
        li      %r6, 1070
        li      %r7, 0
        addi    %r8, %r1, \position
        addi    %r9, %r30, 0x2C
        crclr   6
        bl      efAsync_Spawn
        .endif
        lwz     %r3, 0x1974(%r30)
        lfs     %f1, 0x2C(%r30)
        lwz     %r5, 0x2204(%r30)
        addi    %r4, %r1, \position
        bl      \shot_fn
9:      lmw     %r29, \frame - 12(%r1)
        lwz     %r0, \frame + 4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        .org    0x800CD914 - BASE
ft_800CD914:
        shooting_frame 72, 22, 0x6EB8, 100, 0x6ECC, 234, it_80292394, it_802923BC, 24, 28, 40, 1
        .org    0x800CD914 + 416 - BASE

        .org    0x800CDB9C - BASE
ft_800CDB9C:
        shooting_frame 64, 23, 0x6EF8, 99, 0x6F0C, 288, it_80295748, it_80295770, 20, 24, 36, 0
        .org    0x800CDB9C + 376 - BASE
