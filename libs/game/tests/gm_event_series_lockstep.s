# The event check of a series of matches and one of the forwarders that
# name it, at their guest addresses, written from their steps: the
# countdown, the fallen opponent's costume, the series length read as an
# unsigned byte against a signed index, and the inline lost endings.
        .globl  gm_801BCC9C
        .globl  gm_801BCF20
        .text
        .set    BASE, 0x801BCC9C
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

start:
gm_801BCC9C:
        enter   96
        stmw    %r27, 0x40(%r1)
        mr      %r31, %r3
        lis     %r3, 0x804D
        lwz     %r29, 0x6900(%r3)
        lwz     %r30, 0x3EE0(%r3)
        lbz     %r28, 0x535(%r30)
        lwz     %r3, 0(%r29)
        lwz     %r27, 4(%r3)
        lis     %r3, 0x804D
        lwz     %r30, 0x3EE0(%r3)
        lbz     %r0, 0x53B(%r30)
        andi.   %r0, %r0, 0x20
        beq     1f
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
1:      li      %r3, 1
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bgt     standing
        slwi    %r0, %r28, 2
        lwzx    %r3, %r29, %r0
        lwz     %r3, 0x10(%r3)
        lwz     %r0, 0x550(%r30)
        slwi    %r0, %r0, 2
        add     %r3, %r3, %r0
        lwz     %r5, 0x10(%r3)
        lis     %r3, 0x804D
        lwz     %r6, 0x3EE0(%r3)
        lbz     %r4, 3(%r5)
        lbz     %r0, 0x530(%r6)
        lbz     %r7, 0(%r5)
        cmpw    %r0, %r7
        bne     3f
        lbz     %r0, 0x531(%r6)
        cmpw    %r0, %r4
        bne     3f
        addi    %r0, %r4, 1
        cmplwi  %r4, 3
        blt     2f
        li      %r0, 0
2:      mr      %r4, %r0
3:      lbz     %r3, 0(%r5)
        extsb   %r3, %r3
        extsb   %r4, %r4
        bl      gm_8016AC44
        lwz     %r4, 0x550(%r30)
        slwi    %r0, %r28, 2
        lwzx    %r3, %r29, %r0
        lwz     %r3, 0x10(%r3)
        lbz     %r3, 0(%r3)
        addi    %r3, %r3, -1
        cmpw    %r4, %r3
        bge     won
        bl      Player_GetP1Stock
        cmpwi   %r3, 0
        bgt     4f
        end_lost
        b       done
4:      bl      gm_801BC670
        b       done
won:    mr      %r3, %r31
        bl      gm_801BC4F4
        b       done
standing:
        bl      Player_GetP1Stock
        cmpwi   %r3, 0
        bgt     5f
        end_lost
        b       done
5:      lis     %r3, 0x804D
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
done:   lmw     %r27, 0x40(%r1)
        leave   96
        pad_to  0x801BCF20

gm_801BCF20:
        enter   8
        bl      gm_801BCC9C
        leave   8
        pad_to  0x801BCF40
