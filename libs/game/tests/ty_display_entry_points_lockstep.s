# The trophy display's nudge of a trophy's offset and its three entry points
# for other scenes, written from their steps at their guest addresses: the
# matching trophies, the loads of the group archives and the pedestal model.
# Their callees are stand-ins of the test.
        .text
        .globl  _tyDisplay_8031BA78
        .globl  tyDisplay_8031C354
        .globl  tyDisplay_8031C454
        .globl  tyDisplay_8031C5E4

        # Copies the 43 words at \base + \from to the frame at \to.
        .macro  copy_table base, from, to
        addi    %r11, \base, \from
        addi    %r12, %r1, \to
        li      %r10, 43
1:
        lwz     %r0, 0(%r11)
        stw     %r0, 0(%r12)
        addi    %r11, %r11, 4
        addi    %r12, %r12, 4
        addic.  %r10, %r10, -1
        bne     1b
        .endm

        # \d := word i of the frame copy at \at, i the group byte at \e + 4
        # read signed, 0 for -1.
        .macro  name_of d, e, at
        lbz     %r0, 4(\e)
        extsb   %r0, %r0
        cmpwi   %r0, -1
        bne     2f
        li      %r0, 0
2:
        slwi    %r0, %r0, 2
        addi    %r12, %r1, \at
        lwzx    \d, %r12, %r0
        .endm

        # \d := word g of the group archives at \w, g the group byte at \e + 4.
        .macro  archive_of d, w, e
        lbz     %r0, 4(\e)
        slwi    %r0, %r0, 2
        lwzx    \d, \w, %r0
        .endm

        # Mark joint r27 dirty after a translation store.
        .macro  mark
        lwz     %r0, 0x14(%r27)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     8f
        cmpwi   %r27, 0
        beq     8f
        lwz     %r0, 0x14(%r27)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     7f
        rlwinm. %r0, %r0, 0, 25, 25
        bne     8f
7:
        mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
8:
        .endm

        # Loads the archive of the name at r3 into word \off of r30.
        .macro  load_group off
        li      %r4, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, \off(%r30)
        .endm

# Stores the nudged coordinate f1 as component r4 of trophy r3's entry and
# reprints the debug window.
_tyDisplay_8031BA78:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 0x38(%r1)
        fmr     %f31, %f1
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        mr      %r30, %r4
        bl      tyDisplay_8031B9DC
        mr      %r31, %r3
        cmpwi   %r30, 0
        beq     1f
        cmpwi   %r30, 2
        beq     2f
        b       3f
1:
        stfs    %f31, 8(%r31)
        b       3f
2:
        stfs    %f31, 0xC(%r31)
3:
        lwz     %r3, -0x477C(%r13)
        cmpwi   %r3, 0
        beq     4f
        bl      DevText_Erase
        lwz     %r3, -0x477C(%r13)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        lfs     %f1, 8(%r31)
        lfs     %f2, 0xC(%r31)
        addi    %r3, %r1, 0x14
        lis     %r4, 0x8040
        addi    %r4, %r4, -0xE64
        crset   6
        bl      sprintf
        lwz     %r3, -0x477C(%r13)
        addi    %r4, %r1, 0x14
        bl      DevText_Print
4:
        lwz     %r0, 0x44(%r1)
        lfd     %f31, 0x38(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x8031C354 - 0x8031BA78
# The trophies other than r3 of its group and attribute 6 (or r6), state
# bit set and not excluded, written to r4, at most r5 (tested after each).
tyDisplay_8031C354:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r24, 0x28(%r1)
        mr      %r24, %r3
        mr      %r25, %r4
        mr      %r26, %r5
        mr      %r27, %r6
        li      %r29, 0
        cmpwi   %r24, -1
        beq     m_out
        bl      tyDisplay_8031B9DC
        mr      %r28, %r3
        cmpwi   %r27, 99
        bne     1f
        mr      %r3, %r24
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 0x20(%r1)
        lwz     %r27, 0x24(%r1)
1:
        li      %r30, 0
m_loop:
        cmpw    %r30, %r24
        beq     m_next
        mr      %r3, %r30
        bl      Toy_80304CC8
        cmpwi   %r3, 0
        beq     m_next
        mr      %r3, %r30
        bl      Toy_803049F4
        cmpwi   %r3, 0
        beq     m_next
        mr      %r3, %r30
        bl      tyDisplay_8031B9DC
        mr      %r31, %r3
        mr      %r3, %r30
        li      %r4, 6
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 0x20(%r1)
        lwz     %r0, 0x24(%r1)
        lbz     %r3, 4(%r31)
        lbz     %r4, 4(%r28)
        cmpw    %r3, %r4
        bne     m_next
        cmpw    %r0, %r27
        bne     m_next
        addi    %r29, %r29, 1
        stw     %r30, 0(%r25)
        addi    %r25, %r25, 4
        cmpw    %r29, %r26
        bge     m_out
m_next:
        addi    %r30, %r30, 1
        cmpwi   %r30, 293
        blt     m_loop
m_out:
        mr      %r3, %r29
        lmw     %r24, 0x28(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        .org    0x8031C454 - 0x8031BA78
# Loads trophy r3's group archive, then those of groups 42 and 41 when
# missing; 1 when its own was loaded already.
tyDisplay_8031C454:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -560(%r1)
        stw     %r31, 0x22C(%r1)
        stw     %r30, 0x228(%r1)
        stw     %r29, 0x224(%r1)
        stw     %r28, 0x220(%r1)
        mr      %r31, %r3
        lis     %r30, 0x804A
        addi    %r30, %r30, 0x2DE8
        lis     %r29, 0x803C
        addi    %r29, %r29, -0x7678
        li      %r28, 0
        bl      Toy_803124BC
        cmpwi   %r31, -1
        bne     1f
        li      %r3, -1
        b       l_done
1:
        mr      %r3, %r31
        bl      tyDisplay_8031B9DC
        mr      %r31, %r3
        archive_of %r0, %r30, %r31
        cmpwi   %r0, 0
        beq     2f
        li      %r28, 1
        b       3f
2:
        copy_table %r29, 0x158, 0x16C
        name_of %r3, %r31, 0x16C
        li      %r4, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        lbz     %r0, 4(%r31)
        slwi    %r0, %r0, 2
        stwx    %r3, %r30, %r0
3:
        lwz     %r0, 0xA8(%r30)
        cmpwi   %r0, 0
        bne     4f
        copy_table %r29, 0x158, 0xC0
        lwz     %r3, 0xC0 + 0xA8(%r1)
        load_group 0xA8
4:
        lwz     %r0, 0xA4(%r30)
        cmpwi   %r0, 0
        bne     5f
        copy_table %r29, 0x158, 0x10
        lwz     %r3, 0x10 + 0xA4(%r1)
        load_group 0xA4
5:
        mr      %r3, %r28
l_done:
        lwz     %r0, 0x234(%r1)
        lwz     %r31, 0x22C(%r1)
        lwz     %r30, 0x228(%r1)
        lwz     %r29, 0x224(%r1)
        lwz     %r28, 0x220(%r1)
        mtlr    %r0
        addi    %r1, %r1, 560
        blr

        .org    0x8031C5E4 - 0x8031BA78
# Trophy r3's pedestal model: a root joint with the group model, posed at
# the trophy's frame and moved to its offsets, and the models of groups 42
# and 41; 0 when the group's archive is not loaded.
tyDisplay_8031C5E4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -752(%r1)
        stfd    %f31, 0x2E8(%r1)
        stmw    %r27, 0x2D4(%r1)
        lis     %r28, 0x803C
        addi    %r28, %r28, -0x7678
        lis     %r29, 0x804A
        addi    %r29, %r29, 0x2DE8
        bl      tyDisplay_8031B9DC
        mr      %r30, %r3
        archive_of %r0, %r29, %r30
        cmpwi   %r0, 0
        bne     1f
        li      %r3, 0
        b       p_done
1:
        bl      TUL_JObjAlloc
        mr      %r31, %r3
        copy_table %r28, 0, 0x218
        name_of %r4, %r30, 0x218
        archive_of %r3, %r29, %r30
        bl      TUL_ArchiveGetPublicAddress
        bl      TUL_JObjLoadJoint
        mr      %r27, %r3
        mr      %r3, %r31
        mr      %r4, %r27
        bl      TUL_JObjAddChild
        copy_table %r28, 0xAC, 0x16C
        name_of %r5, %r30, 0x16C
        mr      %r3, %r27
        li      %r4, 0
        li      %r6, 0
        archive_of %r7, %r29, %r30
        lbz     %r8, 5(%r30)
        bl      Toy_80306A48
        mr      %r3, %r27
        bl      TUL_JObjRemoveAnimAll
        lfs     %f31, 8(%r30)
        cmpwi   %r27, 0
        bne     2f
        addi    %r3, %r13, -0x5BF4
        li      %r4, 932
        addi    %r5, %r13, -0x5BEC
        bl      __assert
2:
        stfs    %f31, 0x38(%r27)
        mark
        lfs     %f31, 0xC(%r30)
        cmpwi   %r27, 0
        bne     3f
        addi    %r3, %r13, -0x5BF4
        li      %r4, 962
        addi    %r5, %r13, -0x5BEC
        bl      __assert
3:
        stfs    %f31, 0x40(%r27)
        mark
        copy_table %r28, 0, 0xC0
        lwz     %r3, 0xA8(%r29)
        lwz     %r4, 0xC0 + 0xA8(%r1)
        bl      TUL_ArchiveGetPublicAddress
        bl      TUL_JObjLoadJoint
        mr      %r4, %r3
        mr      %r3, %r31
        bl      TUL_JObjAddChild
        copy_table %r28, 0, 0x10
        lwz     %r3, 0xA4(%r29)
        lwz     %r4, 0x10 + 0xA4(%r1)
        bl      TUL_ArchiveGetPublicAddress
        bl      TUL_JObjLoadJoint
        mr      %r4, %r3
        mr      %r3, %r31
        bl      TUL_JObjAddChild
        mr      %r3, %r31
p_done:
        lmw     %r27, 0x2D4(%r1)
        lfd     %f31, 0x2E8(%r1)
        lwz     %r0, 0x2F4(%r1)
        mtlr    %r0
        addi    %r1, %r1, 752
        blr
