# Records screen 3's input handler at its guest address, written from its
# steps; callees are host stand-ins.
        .globl  mnDiagram3_HandleInput
        .text
        .set    BASE, 0x802461BC
        .include "sub24d_guest.inc"

        .set    MENU, 0x804A04F0
        .set    SCREEN, 0x804D6C20
        .set    OFFSETS, 0x803EEC28
        .set    LABEL_IDS, 0x803EEC4C
        .set    UNSIGNED_BIAS, 0x804DBFF0
        .set    LABEL_X, 0x804DBFF8
        .set    LABEL_H, 0x804DBFFC
        .set    SIGNED_BIAS, 0x804DC000
        .set    JFILE, 0x804D4FD8
        .set    JEXPR, 0x804D4FE0

        # __assert(JFILE, \line, JEXPR) when \reg is 0
        .macro  need reg, line
        cmplwi  \reg, 0
        bne     need\@
        lis     %r3, JFILE@ha
        addi    %r3, %r3, JFILE@l
        li      %r4, \line
        lis     %r5, JEXPR@ha
        addi    %r5, %r5, JEXPR@l
        bl      __assert
need\@:
        .endm

        # r3 = the screen GObj
        .macro  screen
        lis     %r3, SCREEN@ha
        lwz     %r3, SCREEN@l(%r3)
        .endm

        # the dirty marking of the cursor joint in r27, inline
        .macro  dirty
        lwz     %r0, 0x14(%r27)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     clean\@
        cmplwi  %r27, 0
        beq     clean\@
        lwz     %r0, 0x14(%r27)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     mark\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     clean\@
mark\@: mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
clean\@:
        .endm

        .macro  free_labels
        screen
        lwz     %r26, 0x2C(%r3)
        li      %r27, 0
loop\@: slwi    %r4, %r27, 2
        addi    %r4, %r4, 0x30
        lwzx    %r3, %r26, %r4
        cmplwi  %r3, 0
        beq     next\@
        bl      TUL_SisLib_803A5CC4
        slwi    %r4, %r27, 2
        addi    %r4, %r4, 0x30
        li      %r0, 0
        stwx    %r0, %r26, %r4
next\@: addi    %r27, %r27, 1
        cmplwi  %r27, 10
        blt     loop\@
        .endm

        .macro  refresh
        screen
        bl      mnDiagram2_ClearDetailView
        screen
        bl      mnDiagram3_PopulateRankings
        .endm

        # the ten row labels from first_row, pos at r1 + \slot
        .macro  rebuild slot
        lwz     %r26, 0x28(%r31)
        need    %r26, 1006
        lwz     %r27, 0x2C(%r31)
        lfs     %f30, 0x3C(%r26)
        need    %r27, 1006
        lfs     %f0, 0x3C(%r27)
        fsubs   %f31, %f0, %f30
        fneg    %f29, %f31
        lwz     %r3, 0x28(%r31)
        lis     %r4, OFFSETS@ha
        addi    %r4, %r4, OFFSETS@l
        addi    %r5, %r1, \slot
        bl      lb_8000B1CC
        li      %r27, 0
row\@:  xoris   %r0, %r27, 0x8000
        stw     %r0, 268(%r1)
        lis     %r0, 0x4330
        stw     %r0, 264(%r1)
        lfd     %f0, 264(%r1)
        lis     %r3, SIGNED_BIAS@ha
        lfd     %f2, SIGNED_BIAS@l(%r3)
        fsubs   %f3, %f0, %f2
        lfs     %f0, \slot + 4(%r1)
        fneg    %f0, %f0
        fmadds  %f2, %f29, %f3, %f0
        lis     %r3, LABEL_X@ha
        lfs     %f4, LABEL_X@l(%r3)
        lfs     %f1, \slot(%r1)
        fsubs   %f1, %f1, %f4
        lfs     %f3, \slot + 8(%r1)
        lis     %r3, LABEL_H@ha
        lfs     %f5, LABEL_H@l(%r3)
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        slwi    %r4, %r27, 2
        addi    %r4, %r4, 0x30
        stwx    %r3, %r31, %r4
        lbz     %r4, 4(%r31)
        add     %r4, %r4, %r27
        lbz     %r0, 6(%r31)
        li      %r5, 21
        cmplwi  %r0, 0
        beq     count\@
        li      %r5, 24
count\@:
        cmpw    %r4, %r5
        blt     kind\@
        subf    %r4, %r5, %r4
kind\@: rlwinm  %r4, %r4, 1, 23, 30
        lis     %r5, LABEL_IDS@ha
        addi    %r5, %r5, LABEL_IDS@l
        lhzx    %r4, %r5, %r4
        bl      TUL_SisLib_803A6368
        addi    %r27, %r27, 1
        cmplwi  %r27, 10
        blt     row\@
        .endm

        # the cursor at cursor_row
        .macro  place_cursor
        lwz     %r3, 0x74(%r31)
        lwz     %r27, 0x28(%r3)
        lwz     %r26, 0x28(%r31)
        need    %r26, 1006
        lfs     %f30, 0x3C(%r26)
        lwz     %r26, 0x2C(%r31)
        need    %r26, 1006
        lfs     %f0, 0x3C(%r26)
        fsubs   %f31, %f0, %f30
        lwz     %r26, 0x28(%r31)
        need    %r26, 993
        lfs     %f29, 0x38(%r26)
        need    %r27, 932
        stfs    %f29, 0x38(%r27)
        dirty
        lbz     %r0, 1(%r31)
        stw     %r0, 268(%r1)
        lis     %r0, 0x4330
        stw     %r0, 264(%r1)
        lfd     %f0, 264(%r1)
        lis     %r3, UNSIGNED_BIAS@ha
        lfd     %f1, UNSIGNED_BIAS@l(%r3)
        fsubs   %f30, %f0, %f1
        lwz     %r26, 0x28(%r31)
        need    %r26, 1006
        lfs     %f0, 0x3C(%r26)
        fmadds  %f29, %f31, %f30, %f0
        need    %r27, 947
        stfs    %f29, 0x3C(%r27)
        dirty
        lwz     %r26, 0x28(%r31)
        need    %r26, 1019
        lfs     %f29, 0x40(%r26)
        need    %r27, 962
        stfs    %f29, 0x40(%r27)
        dirty
        .endm

        # owner_flag to the game rules, the record read again into r26
        .macro  save_owner
        screen
        lwz     %r26, 0x2C(%r3)
        bl      gmMainLib_GetGameRules
        lbz     %r0, 6(%r26)
        stb     %r0, 13(%r3)
        .endm

start:
mnDiagram3_HandleInput:
        enter   320
        stmw    %r26, 272(%r1)
        stfd    %f31, 312(%r1)
        stfd    %f30, 304(%r1)
        stfd    %f29, 296(%r1)
        mr      %r29, %r3
        screen
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r3, 4
        bl      mn_80229624
        mr      %r28, %r3
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        stw     %r28, 0x0C(%r4)
        li      %r0, 0
        stw     %r0, 0x08(%r4)

        andi.   %r0, %r28, 0x20
        beq     not_back
        li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r4, MENU@ha
        addi    %r4, %r4, MENU@l
        li      %r0, 0
        stb     %r0, 0x11(%r4)
        save_owner
        screen
        bl      mnDiagram2_ClearDetailView
        lwz     %r3, 0x74(%r26)
        bl      TUL_GObjFree
        free_labels
        li      %r3, 28
        li      %r4, 0
        li      %r5, 3
        bl      mn_80229894
        b       done

not_back:
        andi.   %r0, %r28, 0xC0
        beq     not_screen
        li      %r3, 1
        bl      lbAudioAx_80024030
        save_owner
        screen
        bl      mnDiagram2_ClearDetailView
        lwz     %r3, 0x74(%r26)
        bl      TUL_GObjFree
        free_labels
        mr      %r3, %r29
        bl      TUL_GObjFree
        andi.   %r0, %r28, 0x40
        beq     1f
        bl      mnDiagram2_Init
        b       done
1:      li      %r3, 0
        li      %r4, 0
        bl      mnDiagram_Init
        b       done

not_screen:
        andi.   %r0, %r28, 0xC00
        beq     not_switch
        bl      GetNameCount
        cmplwi  %r3, 0
        bne     1f
        li      %r3, 3
        bl      lbAudioAx_80024030
        b       done
1:      li      %r3, 1
        bl      lbAudioAx_80024030
        lbz     %r0, 6(%r31)
        cmplwi  %r0, 0
        li      %r0, 0
        bne     2f
        li      %r0, 1
2:      stb     %r0, 6(%r31)
        cmplwi  %r0, 0
        bne     3f
        lbz     %r3, 4(%r31)
        addi    %r3, %r3, 10
        cmpwi   %r3, 21
        blt     3f
        li      %r0, 0
        stb     %r0, 4(%r31)
3:      free_labels
        rebuild 220
        refresh
        b       done

not_switch:
        andi.   %r0, %r28, 0x01
        beq     not_up
        lbz     %r3, 1(%r31)
        cmplwi  %r3, 0
        beq     1f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 1(%r31)
        subi    %r3, %r3, 1
        stb     %r3, 1(%r31)
        place_cursor
        refresh
        b       done
1:      lbz     %r3, 4(%r31)
        cmplwi  %r3, 0
        beq     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 4(%r31)
        subi    %r3, %r3, 1
        stb     %r3, 4(%r31)
        free_labels
        rebuild 192
        refresh
        b       done

not_up:
        andi.   %r0, %r28, 0x02
        beq     done
        lbz     %r3, 1(%r31)
        cmplwi  %r3, 9
        bge     1f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 1(%r31)
        addi    %r3, %r3, 1
        stb     %r3, 1(%r31)
        place_cursor
        refresh
        b       done
1:      lbz     %r3, 4(%r31)
        addi    %r3, %r3, 10
        lbz     %r0, 6(%r31)
        li      %r4, 21
        cmplwi  %r0, 0
        beq     2f
        li      %r4, 24
2:      cmpw    %r3, %r4
        bge     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 4(%r31)
        addi    %r3, %r3, 1
        stb     %r3, 4(%r31)
        free_labels
        rebuild 164
        refresh

done:
        lfd     %f29, 296(%r1)
        lfd     %f30, 304(%r1)
        lfd     %f31, 312(%r1)
        lmw     %r26, 272(%r1)
        leave   320
        pad_to  0x80246D40
