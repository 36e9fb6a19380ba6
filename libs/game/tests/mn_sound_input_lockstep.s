# The sound options' input proc, written from its steps: the lock-out, the
# frame's input, back (sound, balance stored, card save, the options menu),
# up or down (the other row and its description), and left and right: on
# the balance row a step of 5 within -99 and 99 with the slider placed
# between the track's ends (t = (b + 100) / 200 in single precision, x =
# t (x4 - x3) + x3 fused), its matrix marked when clean, its animation
# restarted toward the step and the volumes set; on the option row the
# other option shown and handed to the audio library.
        .text
        .set    LOCK, 0x804D6BC8
        .set    EVENTS, 0x804A04F8
        .set    CONFIRMED, 0x804A0501
        .set    MODEL, 0x804D6C30
        .set    CONST, 0x80B58000       # 200, the text box, its scale, the two biases
        .set    VOLUME_LEFT, 0x803EEF14
        .set    VOLUME_RIGHT, 0x803EEF20
        .set    FILE, 0x804D5008
        .set    EXPR, 0x804D5010
        .macro  find slot, index
        mr      %r3, %r29
        addi    %r4, %r1, \slot
        li      %r5, \index
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm
        .macro  check slot, line
        lwz     %r3, \slot(%r1)
        cmplwi  %r3, 0
        bne     .Lok\@
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, EXPR@ha
        addi    %r5, %r5, EXPR@l
        bl      __assert
.Lok\@:
        .endm
        .macro  copy slot, vec
        lwz     %r3, \slot(%r1)
        lwz     %r0, 0x38(%r3)
        stw     %r0, \vec(%r1)
        lwz     %r0, 0x3C(%r3)
        stw     %r0, \vec+4(%r1)
        lwz     %r0, 0x40(%r3)
        stw     %r0, \vec+8(%r1)
        .endm
        .macro  slider s6, s3, s4, v3, v4, range
        find    \s6, 6
        find    \s3, 3
        find    \s4, 4
        check   \s3, 979
        copy    \s3, \v3
        check   \s4, 979
        copy    \s4, \v4
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        addi    %r3, %r3, 100
        xoris   %r3, %r3, 0x8000
        stw     %r3, 236(%r1)
        lis     %r0, 0x4330
        stw     %r0, 232(%r1)
        lis     %r4, CONST@ha
        addi    %r4, %r4, CONST@l
        lfd     %f0, 232(%r1)
        lfd     %f1, 32(%r4)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0(%r4)
        fdivs   %f0, %f0, %f1
        lfs     %f2, \v4(%r1)
        lfs     %f3, \v3(%r1)
        fsubs   %f2, %f2, %f3
        fmadds  %f2, %f0, %f2, %f3
        stfs    %f2, 216(%r1)
        check   \s6, 932
        lwz     %r3, \s6(%r1)
        lfs     %f2, 216(%r1)
        stfs    %f2, 0x38(%r3)
        cmplwi  %r3, 0
        beq     .Lclean\@
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x0200
        bne     .Lclean\@
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x0080
        bne     .Lmark\@
        lwz     %r0, 0x14(%r3)
        andi.   %r0, %r0, 0x40
        bne     .Lclean\@
.Lmark\@:
        bl      TUL_JObjSetMtxDirtySub
.Lclean\@:
        lwz     %r3, \s6(%r1)
        lis     %r4, \range@ha
        lfs     %f1, \range@l(%r4)
        bl      TUL_JObjReqAnimAll
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        bl      gm_801602C0
        .endm
        .macro  again slot, frame
        lwz     %r3, \slot(%r1)
        lfs     %f1, \frame(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \slot(%r1)
        li      %r4, 0xFF
        li      %r5, 0x80
        bl      mn_8022F3D8
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        .endm
        .macro  show s8, s10, s9, option
        find    \s8, 8
        find    \s10, 10
        find    \s9, 9
        lwz     %r3, \s10(%r1)
        bl      mn_8022F298
        stfs    %f1, 224(%r1)
        lwz     %r3, \s9(%r1)
        bl      mn_8022F298
        stfs    %f1, 228(%r1)
        li      %r3, \option
        stw     %r3, 212(%r1)
        lis     %r0, 0x4330
        stw     %r0, 208(%r1)
        lis     %r4, CONST@ha
        addi    %r4, %r4, CONST@l
        lfd     %f1, 208(%r1)
        lfd     %f0, 40(%r4)
        fsubs   %f1, %f1, %f0
        lwz     %r3, \s8(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \s8(%r1)
        bl      TUL_JObjAnimAll
        again   \s10, 224
        again   \s9, 228
        .endm
        .globl  mnSound_802492CC
mnSound_802492CC:                       # 0x802492CC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -256(%r1)
        stmw    %r28, 240(%r1)
        lis     %r4, LOCK@ha
        lhz     %r3, LOCK@l(%r4)
        cmplwi  %r3, 0
        beq     1f
        addi    %r0, %r3, -1
        sth     %r0, LOCK@l(%r4)
        li      %r0, 0
        sth     %r0, LOCK@l+2(%r4)
        stw     %r0, LOCK@l+4(%r4)
        b       done
1:      li      %r3, 4
        bl      mn_80229624
        mr      %r28, %r3
        lis     %r4, EVENTS@ha
        li      %r0, 0
        stw     %r0, EVENTS@l(%r4)
        stw     %r3, EVENTS@l+4(%r4)
        lis     %r4, MODEL@ha
        lwz     %r4, MODEL@l(%r4)
        lwz     %r30, 0x2C(%r4)
        lwz     %r29, 0x28(%r4)
        andi.   %r0, %r28, 0x20
        bne     back
        andi.   %r0, %r28, 0x3
        bne     rows
        andi.   %r0, %r28, 0x4
        bne     left
        andi.   %r0, %r28, 0x8
        bne     right
        b       done
back:   li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r4, CONFIRMED@ha
        li      %r0, 0
        stb     %r0, CONFIRMED@l(%r4)
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        bl      gmMainLib_8015ED80
        bl      lbCardGame_SaveChanges
        li      %r3, 4
        li      %r4, 1
        li      %r5, 3
        bl      mn_80229894
        b       done
rows:   li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        li      %r0, 1
        beq     2f
        li      %r0, 0
2:      stb     %r0, 2(%r30)
        lwz     %r3, 4(%r30)
        cmplwi  %r3, 0
        beq     3f
        bl      TUL_SisLib_803A5CC4
3:      lis     %r4, CONST@ha
        addi    %r4, %r4, CONST@l
        lfs     %f1, 4(%r4)
        lfs     %f2, 8(%r4)
        lfs     %f3, 12(%r4)
        lfs     %f4, 16(%r4)
        lfs     %f5, 20(%r4)
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 4(%r30)
        lis     %r4, CONST@ha
        addi    %r4, %r4, CONST@l
        lfs     %f0, 24(%r4)
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        li      %r4, 187
        beq     4f
        li      %r4, 188
4:      bl      TUL_SisLib_803A6368
        b       done
left:   lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        beq     5f
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        cmpwi   %r3, -99
        blt     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 3(%r30)
        addi    %r3, %r3, -5
        stb     %r3, 3(%r30)
        slider  136, 140, 144, 148, 160, VOLUME_LEFT
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        bl      gmMainLib_8015ED80
        b       done
5:      lbz     %r0, 1(%r30)
        cmplwi  %r0, 1
        bne     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r0, 0
        stb     %r0, 1(%r30)
        show    180, 184, 188, 0
        li      %r3, 0
        bl      lbAudioAx_80024C08
        b       done
right:  lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        beq     6f
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        cmpwi   %r3, 99
        bgt     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 3(%r30)
        addi    %r3, %r3, 5
        stb     %r3, 3(%r30)
        slider  72, 76, 80, 84, 96, VOLUME_RIGHT
        lbz     %r3, 3(%r30)
        extsb   %r3, %r3
        bl      gmMainLib_8015ED80
        b       done
6:      lbz     %r0, 1(%r30)
        cmplwi  %r0, 0
        bne     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r0, 1
        stb     %r0, 1(%r30)
        show    116, 120, 124, 1
        li      %r3, 1
        bl      lbAudioAx_80024C08
done:   lmw     %r28, 240(%r1)
        lwz     %r0, 260(%r1)
        addi    %r1, %r1, 256
        mtlr    %r0
        blr
