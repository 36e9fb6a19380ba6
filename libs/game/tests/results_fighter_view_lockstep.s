# The results fighter view's set-up and panel snapshots as guest code at
# their guest addresses, written from their steps (the same guest calls with
# the same arguments, the same stores), for the lockstep tests of their
# ports. The move-aside's -300.0 comes from the test's pool; callees are
# linked by address.

        .set    VIEW, 0x8046E3AC        # ResultsFighterView
        .set    RESULTS, 0x8046E3D4     # its copy of the match result
        .set    IMAGES, 0x8046E1B0      # ResultsPanelImages
        .set    PANELS, 0x8046E38C
        .set    INSETS, 0x8046E39C
        .set    POOL, 0x80B7E000        # the single -300.0

        .globl  fn_80179854, fn_80179990, fn_80179D3C, fn_80179D60, fn_80179D84, fn_80179DA8
        .globl  fn_80179F6C, fn_80179F84, fn_8017A004, fn_8017A9B4, fn_8017AA78

        .macro  la reg, addr
        lis     \reg, \addr@ha
        addi    \reg, \reg, \addr@l
        .endm
# out = the placing of player pl (team mode: its team's placing); tmp and
# r12 are clobbered.
        .macro  placing out, pl, tmp
        la      \tmp, RESULTS
        mulli   %r12, \pl, 168
        add     %r12, %r12, \tmp
        lbz     \out, 0x06(\tmp)
        cmpwi   \out, 0
        beq     1f
        lbz     \out, 0x58 + 7(%r12)
        mulli   \out, \out, 12
        add     \out, \out, \tmp
        lbz     \out, 0x24(\out)
        b       2f
1:      lbz     \out, 0x58 + 5(%r12)
2:
        .endm
# The erase colour of player r30, its word kept at r1 + slot.
        .macro  erase_colour slot
        mr      %r3, %r30
        mulli   %r12, %r30, 168
        la      %r11, RESULTS
        add     %r12, %r12, %r11
        lbz     %r4, 0x58 + 7(%r12)
        lbz     %r0, 0x06(%r11)
        li      %r5, 0
        cmpwi   %r0, 1
        bne     3f
        li      %r5, 1
3:      lbz     %r6, 0x58(%r12)
        bl      gm_80160854
        bl      gm_80160968
        stw     %r3, \slot(%r1)
        lbz     %r3, \slot(%r1)
        lbz     %r4, \slot + 1(%r1)
        lbz     %r5, \slot + 2(%r1)
        lbz     %r6, \slot + 3(%r1)
        bl      TUL_SetEraseColor
        .endm
        .macro  erase c, a, z
        mr      %r3, %r29
        li      %r4, \c
        li      %r5, \a
        li      %r6, \z
        bl      TUL_CObjEraseScreen
        .endm
# reg = &images[r30] of the 24-byte descriptors at base.
        .macro  image reg, base
        mulli   \reg, %r30, 24
        addis   \reg, \reg, \base@ha
        addi    \reg, \reg, \base@l
        .endm
# The inset copy: origin (r26 + X, r25 + Y) of the placing (r24 = the
# view + 2 x placing).
        .macro  copy_inset
        image   %r3, IMAGES + 0x164
        lhz     %r4, 0x22A4(%r24)
        add     %r4, %r4, %r26
        lhz     %r5, 0x22AC(%r24)
        add     %r5, %r5, %r25
        li      %r6, 0
        li      %r7, 0
        bl      TUL_ImageDescCopyFromEFB
        .endm
        .macro  copy_scratch
        la      %r3, IMAGES + 0x1C4
        li      %r4, 270
        li      %r5, 124
        li      %r6, 1
        li      %r7, 0
        bl      TUL_ImageDescCopyFromEFB
        .endm
# The inset joint of r30: its second display object's texture shows the inset.
        .macro  show_inset
        la      %r12, INSETS
        slwi    %r0, %r30, 2
        lwzx    %r12, %r12, %r0
        lwz     %r12, 0x18(%r12)
        lwz     %r12, 0x04(%r12)
        lwz     %r12, 0x08(%r12)
        lwz     %r12, 0x08(%r12)
        image   %r11, IMAGES + 0x164
        stw     %r11, 0x58(%r12)
        .endm
# r0 = insets_ready.
        .macro  insets_ready
        lis     %r12, VIEW@ha
        lbz     %r0, VIEW@l(%r12)
        rlwinm  %r0, %r0, 30, 30, 31
        .endm

# The panels moved aside: r31 = player, r30 = placing, then the joint.
        .section .t_move_aside, "ax"
fn_80179854:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stmw    %r28, 48(%r1)
        li      %r0, 0
        stw     %r0, 28(%r1)
        li      %r0, 60
        stw     %r0, 24(%r1)
        addi    %r3, %r1, 28
        addi    %r4, %r1, 24
        li      %r5, 30
        bl      lbBgFlash_800206D4
        li      %r31, 0
.Lmove:
        placing %r30, %r31, %r29
        cmpwi   %r30, 0
        beq     .Lmove_next
        lbz     %r0, 0x58(%r12)
        cmpwi   %r0, 3
        beq     .Lmove_next
        la      %r12, PANELS
        slwi    %r0, %r31, 2
        lwzx    %r12, %r12, %r0
        lwz     %r30, 0x28(%r12)
        cmpwi   %r30, 0
        bne     4f
        la      %r3, 0x804D4000
        li      %r4, 932
        la      %r5, 0x804D4008
        bl      __assert
4:      lis     %r12, POOL@ha
        lfs     %f0, POOL@l(%r12)
        stfs    %f0, 0x38(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r12, %r0, 0x0200
        bne     6f
        andis.  %r12, %r0, 0x0080
        bne     5f
        andi.   %r12, %r0, 0x40
        bne     6f
5:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
6:      lis     %r12, VIEW@ha
        lbz     %r0, VIEW@l(%r12)
        li      %r11, 1
        rlwimi  %r0, %r11, 0, 30, 31
        stb     %r0, VIEW@l(%r12)
.Lmove_next:
        addi    %r31, %r31, 1
        cmpwi   %r31, 4
        blt     .Lmove
        lmw     %r28, 48(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

# The snapshot render callback: r31 = camera GObj, r30 = player, r29 =
# camera, r28 = placing, r27 = the panel joint's first child, r26/r25 = the
# full region's origin, r24 = the view + 2 x placing (the view itself for
# a winner).
        .section .t_snapshot, "ax"
fn_80179990:
        stwu    %r1, -96(%r1)
        mflr    %r0
        stw     %r0, 100(%r1)
        stmw    %r24, 64(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        bl      fn_801795D4
        mr      %r3, %r30
        bl      fn_801796F0
        lwz     %r29, 0x28(%r31)
        placing %r28, %r30, %r27
        cmpwi   %r28, 0
        beq     7f
        la      %r12, PANELS
        slwi    %r0, %r30, 2
        lwzx    %r12, %r12, %r0
        lwz     %r12, 0x28(%r12)
        li      %r27, 0
        cmpwi   %r12, 0
        beq     7f
        lwz     %r27, 0x10(%r12)
7:      mr      %r3, %r29
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     .Lsnap_done
        slwi    %r24, %r28, 1
        la      %r12, VIEW
        add     %r24, %r24, %r12
        lhz     %r26, 0x22B4(%r24)
        srwi    %r26, %r26, 2
        slwi    %r26, %r26, 1
        subfic  %r26, %r26, 320
        lhz     %r25, 0x22C4(%r24)
        srwi    %r25, %r25, 1
        slwi    %r25, %r25, 1
        subfic  %r25, %r25, 244
        cmpwi   %r28, 0
        beq     .Lwinner
        erase_colour 36
        erase   1, 0, 0
        mr      %r3, %r31
        li      %r5, 0
        li      %r6, 0
        bl      Camera_800313E0
        copy_inset
        insets_ready
        cmpwi   %r0, 0
        bne     8f
        image   %r3, IMAGES + 0x104
        mr      %r4, %r26
        mr      %r5, %r25
        li      %r6, 0
        li      %r7, 0
        bl      TUL_ImageDescCopyFromEFB
8:      erase   1, 1, 1
        copy_scratch
        bl      TUL_CObjEndCurrent
        insets_ready
        cmpwi   %r0, 0
        bne     9f
        lwz     %r12, 0x18(%r27)
        lwz     %r12, 0x08(%r12)
        lwz     %r12, 0x08(%r12)
        image   %r11, IMAGES + 0x104
        stw     %r11, 0x58(%r12)
9:      insets_ready
        cmpwi   %r0, 0
        beq     .Lsnap_done
        show_inset
        b       .Lsnap_done
.Lwinner:
        mr      %r3, %r30
        bl      Player_GetEntity
        bl      ftLib_IsFramesRemaining
        cmpwi   %r3, 0
        bne     .Lsnap_done
        add     %r12, %r24, %r30
        lbz     %r0, 0x01(%r12)
        cmpwi   %r0, 0
        bne     .Lsnap_done
        lbz     %r0, 0(%r24)
        andi.   %r0, %r0, 0x03
        beq     .Lsnap_done
        erase_colour 32
        erase   1, 0, 0
        mr      %r3, %r31
        li      %r5, 0
        li      %r6, 0
        bl      Camera_800313E0
        copy_inset
        erase   1, 1, 1
        copy_scratch
        bl      TUL_CObjEndCurrent
        add     %r12, %r24, %r30
        li      %r0, 1
        stb     %r0, 0x01(%r12)
        show_inset
.Lsnap_done:
        lmw     %r24, 64(%r1)
        lwz     %r0, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 96
        blr

        .macro  wrapper n
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        li      %r5, \n
        bl      fn_80179990
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm
        .section .t_wrappers, "ax"
fn_80179D3C:
        wrapper 0
fn_80179D60:
        wrapper 1
fn_80179D84:
        wrapper 2
fn_80179DA8:
        wrapper 3

        .section .t_panel_hook, "ax"
fn_80179F6C:
        slwi    %r0, %r3, 2
        lis     %r12, PANELS@ha
        addi    %r12, %r12, PANELS@l
        stwx    %r4, %r12, %r0
        blr

# The inset joints: the root's first child and its next three siblings.
        .section .t_inset_hook, "ax"
fn_80179F84:
        la      %r5, INSETS
        li      %r4, 0
        cmpwi   %r3, 0
        beq     1f
        lwz     %r4, 0x10(%r3)
1:      stw     %r4, 0(%r5)
        .irp    at, 4, 8, 12
        cmpwi   %r4, 0
        beq     2f
        lwz     %r4, 0x08(%r4)
2:      stw     %r4, \at(%r5)
        .endr
        cmpwi   %r4, 0
        beq     3f
        lwz     %r0, 0x08(%r4)
3:      lis     %r12, VIEW@ha
        lbz     %r0, VIEW@l(%r12)
        li      %r11, 1
        rlwimi  %r0, %r11, 2, 28, 29
        stb     %r0, VIEW@l(%r12)
        blr

        .section .t_light, "ax"
fn_8017A004:
        stwu    %r1, -16(%r1)
        mflr    %r0
        stw     %r0, 20(%r1)
        stw     %r31, 12(%r1)
        li      %r3, 11
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        lis     %r3, (0x8046DBE8 + 0x10)@ha
        lwz     %r3, (0x8046DBE8 + 0x10)@l(%r3)
        lwz     %r3, 8(%r3)
        bl      lb_80011AC4
        mr      %r5, %r3
        mr      %r3, %r31
        lis     %r4, 0x804D784A@ha
        lbz     %r4, 0x804D784A@l(%r4)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        la      %r4, 0x80391044
        li      %r5, 0
        li      %r6, 0
        bl      GObj_SetupGXLink
        lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 16
        blr

# A player's two snapshot images: r30 = player (as the macros take it), r28
# = the view + 2 x placing.
        .section .t_images, "ax"
fn_8017A9B4:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r28, 16(%r1)
        mr      %r30, %r3
        placing %r28, %r30, %r29
        slwi    %r28, %r28, 1
        la      %r12, VIEW
        add     %r28, %r28, %r12
        image   %r3, IMAGES + 0x104
        li      %r0, 0
        stw     %r0, 0(%r3)
        lhz     %r4, 0x22B4(%r28)
        lhz     %r5, 0x22C4(%r28)
        li      %r6, 5
        li      %r7, 0
        bl      lb_800121FC
        image   %r3, IMAGES + 0x164
        li      %r0, 0
        stw     %r0, 0(%r3)
        lhz     %r4, 0x22BC(%r28)
        lhz     %r5, 0x22CC(%r28)
        li      %r6, 5
        li      %r7, 0
        bl      lb_800121FC
        lmw     %r28, 16(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# The set-up: r31 = the override bytes, r30 = the view, r8 = its result copy.
        .macro  copy8 to, from
        la      %r12, \from
        lwz     %r0, 0(%r12)
        lwz     %r11, 4(%r12)
        stw     %r0, \to(%r30)
        stw     %r11, \to + 4(%r30)
        .endm
        .macro  flag_field value, shift, mb, me
        lbz     %r0, 0(%r30)
        li      %r12, \value
        rlwimi  %r0, %r12, \shift, \mb, \me
        stb     %r0, 0(%r30)
        .endm
        .section .t_setup, "ax"
fn_8017AA78:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        la      %r3, IMAGES
        li      %r4, 260
        bl      memzero
        li      %r3, 6
        bl      lbBgFlash_800208EC
        li      %r3, 8
        bl      Camera_Init
        bl      lb_8000FCDC
        bl      mpColl_80041C78
        li      %r3, 64
        bl      Ground_801C0378
        li      %r3, 0
        li      %r4, 0
        bl      Stage_802251E8
        bl      Stage_8022524C
        bl      Item_80266FA8
        bl      Item_80266FCC
        bl      efLib_Init
        li      %r3, 0
        bl      efAsync_LoadSync
        bl      ftDemo_ObjAllocInit
        bl      Player_InitAllPlayers
        la      %r3, IMAGES + 0x1C4
        li      %r0, 0
        stw     %r0, 0(%r3)
        li      %r4, 100
        li      %r5, 152
        li      %r6, 5
        li      %r7, 0
        bl      lb_800121FC
        bl      fn_80174274
        la      %r4, RESULTS
        li      %r0, 8828 / 4
        mtctr   %r0
        subi    %r3, %r3, 4
        subi    %r4, %r4, 4
1:      lwzu    %r0, 4(%r3)
        stwu    %r0, 4(%r4)
        bdnz    1b
        la      %r30, VIEW
        flag_field 1, 4, 24, 27
        flag_field 0, 2, 28, 29
        flag_field 0, 0, 30, 31
        copy8   0x22B4, 0x804D3FD0
        copy8   0x22C4, 0x804D3FD8
        copy8   0x22BC, 0x804D3FE0
        copy8   0x22CC, 0x804D3FE8
        copy8   0x22AC, 0x804D3FF0
        copy8   0x22A4, 0x804D3FF8
        la      %r8, RESULTS
        li      %r9, 0
2:      add     %r12, %r30, %r9
        li      %r0, 0
        stb     %r0, 0x01(%r12)
        lbzx    %r0, %r31, %r9
        stb     %r0, 0x24(%r12)
        lbz     %r0, 0x04(%r8)
        cmpwi   %r0, 7
        bne     3f
        mulli   %r11, %r9, 168
        add     %r11, %r11, %r8
        li      %r0, 1
        stb     %r0, 0x58 + 5(%r11)
        lbz     %r7, 0x58 + 7(%r11)
        mulli   %r7, %r7, 12
        add     %r7, %r7, %r8
        stb     %r0, 0x24(%r7)
3:      slwi    %r11, %r9, 1
        add     %r11, %r11, %r30
        li      %r0, 0
        sth     %r0, 0x06(%r11)
        slwi    %r11, %r9, 3
        la      %r12, 0x803D7038
        add     %r12, %r12, %r11
        lwz     %r0, 0(%r12)
        lwz     %r7, 4(%r12)
        add     %r10, %r11, %r30
        stw     %r0, 0x22D4(%r10)
        stw     %r7, 0x22D8(%r10)
        la      %r12, 0x803D7018
        add     %r12, %r12, %r11
        lwz     %r0, 0(%r12)
        lwz     %r7, 4(%r12)
        stw     %r0, 0x22F4(%r10)
        stw     %r7, 0x22F8(%r10)
        addi    %r9, %r9, 1
        cmpwi   %r9, 4
        blt     2b
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
