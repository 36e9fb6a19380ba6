# The event check whose opponents enter in turn, at its guest address,
# written from its steps: the one-time sound set-up with its masks as
# register pairs, the countdown after a sub-match ending, the entering
# opponents built in the frame's player record, the fallen opponent's
# costume, and the inline lost endings.
        .globl  gm_801BDE94
        .text
        .set    BASE, 0x801BDE94
        .include "sub24d_guest.inc"

        .macro  end_lost
        lis     %r3, 0x804D
        lwz     %r3, 0x3EE0(%r3)
        lbz     %r0, 0x53B(%r3)
        rlwinm  %r0, %r0, 0, 26, 24
        stb     %r0, 0x53B(%r3)
        bl      lbAudioAx_80028B90
        lis     %r3, 0x804E
        lfs     %f1, -0x5388(%r3)
        bl      gm_SetGameSpeed
        li      %r3, 6
        bl      gm_8016B33C
        li      %r3, 328
        bl      gm_8016B364
        li      %r3, 40
        bl      gm_8016B378
        bl      gm_8016B328
        mr      %r3, %r31
        bl      TUL_GObjFree
        .endm

        # mask of the kind byte at the descriptor in r3, ORed into r26:r25
        .macro  add_mask
        lbz     %r3, 0(%r3)
        extsb   %r3, %r3
        bl      lbAudioAx_80026E84
        or      %r26, %r26, %r3
        or      %r25, %r25, %r4
        .endm

        # the opponent of series word \off enters slot \slot
        .macro  enters off, slot
        slwi    %r3, %r28, 2
        lwzx    %r3, %r29, %r3
        lwz     %r3, 0x10(%r3)
        lwz     %r4, \off(%r3)
        addi    %r3, %r1, 72
        bl      gm_801BAB40
        li      %r3, \slot
        addi    %r4, %r1, 72
        bl      gm_8016EDDC
        .endm

        # the fallen opponent's costume, from the descriptor in r3
        .macro  clash
        mr      %r5, %r3
        lis     %r3, 0x804D
        lwz     %r6, 0x3EE0(%r3)
        lbz     %r4, 3(%r5)
        lbz     %r0, 0x530(%r6)
        lbz     %r7, 0(%r5)
        cmpw    %r0, %r7
        bne     clash_call\@
        lbz     %r0, 0x531(%r6)
        cmpw    %r0, %r4
        bne     clash_call\@
        addi    %r0, %r4, 1
        cmplwi  %r4, 3
        blt     clash_bump\@
        li      %r0, 0
clash_bump\@:
        mr      %r4, %r0
clash_call\@:
        lbz     %r3, 0(%r5)
        extsb   %r3, %r3
        extsb   %r4, %r4
        bl      gm_8016AC44
        .endm

start:
gm_801BDE94:
        enter   160
        stmw    %r24, 0x80(%r1)
        mr      %r31, %r3
        lis     %r3, 0x804D
        lwz     %r29, 0x6900(%r3)
        lwz     %r30, 0x3EE0(%r3)
        lbz     %r28, 0x535(%r30)
        lwz     %r3, 0(%r29)
        lwz     %r27, 4(%r3)
        lbz     %r0, 0x53B(%r30)
        andi.   %r0, %r0, 0x04
        bne     nosound
        lbz     %r0, 0x53B(%r30)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x53B(%r30)
        slwi    %r0, %r28, 2
        lwzx    %r24, %r29, %r0
        li      %r26, 0
        li      %r25, 0
        lwz     %r0, 0x550(%r30)
        cmpwi   %r0, 0
        beq     first
        lwz     %r3, 0x14(%r24)
        add_mask
        lwz     %r3, 0x10(%r24)
        lwz     %r3, 0x14(%r3)
        add_mask
        lwz     %r3, 0x10(%r24)
        lwz     %r3, 0x20(%r3)
        add_mask
        b       masks
first:  lwz     %r3, 0x14(%r24)
        add_mask
        lwz     %r3, 0x10(%r24)
        lwz     %r3, 0x10(%r3)
        add_mask
        lwz     %r3, 0x10(%r24)
        lwz     %r3, 0x18(%r3)
        add_mask
        lwz     %r3, 0x10(%r24)
        lwz     %r3, 0x1C(%r3)
        add_mask
masks:  li      %r3, 20
        bl      lbAudioAx_80026F2C
        li      %r3, 4
        mr      %r5, %r26
        mr      %r6, %r25
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        bl      lbAudioAx_80027648
nosound:
        lbz     %r0, 0x53B(%r30)
        andi.   %r0, %r0, 0x20
        beq     opponents
        lwz     %r3, 0x540(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 0x540(%r30)
        lwz     %r0, 0x540(%r30)
        cmpwi   %r0, 0
        bge     done
        lwz     %r3, 4(%r27)
        bl      lbBgFlash_8002063C
        mr      %r3, %r31
        bl      TUL_GObjFree
        b       done
opponents:
        lwz     %r0, 0x550(%r30)
        slwi    %r3, %r28, 2
        lwzx    %r3, %r29, %r3
        lwz     %r24, 0x10(%r3)
        lwz     %r4, 0x548(%r30)
        cmpwi   %r0, 0
        beq     ph0
        cmpwi   %r4, 1
        beq     a1
        cmpwi   %r4, 0
        beq     a0
        b       step5
a1:     li      %r3, 2
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bgt     step5
        lwz     %r3, 0x20(%r24)
        clash
        mr      %r3, %r31
        bl      gm_801BC4F4
        b       done
a0:     li      %r3, 1
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bgt     step5
        li      %r0, 1
        stw     %r0, 0x548(%r30)
        enters  0x20, 2
        b       step5
ph0:    cmpwi   %r4, 2
        beq     b2
        cmpwi   %r4, 1
        beq     b1
        cmpwi   %r4, 0
        beq     b0
        b       step5
b2:     li      %r3, 3
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bgt     step5
        lwz     %r3, 0x1C(%r24)
        clash
        bl      Player_GetP1Stock
        cmpwi   %r3, 0
        bgt     1f
        end_lost
        b       done
1:      bl      gm_801BC670
        b       done
b1:     li      %r3, 2
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bgt     step5
        li      %r0, 2
        stw     %r0, 0x548(%r30)
        enters  0x1C, 3
        b       step5
b0:     li      %r3, 1
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bgt     step5
        li      %r0, 1
        stw     %r0, 0x548(%r30)
        enters  0x18, 2
step5:  bl      Player_GetP1Stock
        cmpwi   %r3, 0
        bgt     2f
        end_lost
        b       done
2:      lis     %r3, 0x804D
        lwz     %r30, 0x3EE0(%r3)
        bl      gmVs_GetSceneController
        lbz     %r0, 0x53B(%r30)
        andi.   %r0, %r0, 0x80
        bne     done
        lbz     %r0, 0x24C8(%r3)
        andi.   %r0, %r0, 0x02
        beq     done
        bl      gm_8016AEEC
        cmpwi   %r3, 0
        bne     done
        bl      gm_8016AEFC
        clrlwi  %r0, %r3, 16
        cmplwi  %r0, 59
        bne     done
        end_lost
done:   lmw     %r24, 0x80(%r1)
        leave   160
        pad_to  0x801BE37C
