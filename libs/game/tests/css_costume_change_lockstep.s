# The costume change at its guest address. The values kept across calls
# live in r27..r31, saved at the top of its 48-byte frame.
        .globl  mnCharSel_CostumeChange
        .text
        .set    CB0, 0x804D6CB0 - 0x804DB6A0
        .set    CF5, 0x804D6CF5 - 0x804DB6A0

        # r3 := 1 when a port other than r31 shows the costume of S_p (r28)
        # on the same icon, else 0; cr0 from r3
        .macro  costume_in_use
        lwz     %r5, CB0(%r13)
        lbz     %r0, 2(%r5)
        cmplwi  %r0, 23
        bne     1f
        li      %r6, 2
        b       2f
1:      lbz     %r6, CF5(%r13)
        cmplwi  %r6, 0
        beq     5f
2:      li      %r7, 0
        mr      %r8, %r29
3:      cmpw    %r7, %r31
        beq     4f
        lbz     %r0, 11(%r8)
        cmplwi  %r0, 3
        beq     4f
        lbz     %r9, 14(%r8)
        cmplwi  %r9, 24
        bgt     4f
        lbz     %r0, 14(%r28)
        cmplw   %r9, %r0
        bne     4f
        lbz     %r9, 13(%r8)
        lbz     %r0, 13(%r28)
        cmplw   %r9, %r0
        beq     6f
4:      addi    %r7, %r7, 1
        addi    %r8, %r8, 36
        cmpw    %r7, %r6
        blt     3b
5:      li      %r3, 0
        b       7f
6:      li      %r3, 1
7:      cmpwi   %r3, 0
        .endm

        # r3 := the kind byte of the icon under S_p's token
        .macro  icon_kind
        lbz     %r0, 14(%r28)
        mulli   %r0, %r0, 28
        lis     %r3, 0x803F
        addi    %r3, %r3, 0x0B24
        add     %r3, %r3, %r0
        lbz     %r3, 1(%r3)
        .endm

mnCharSel_CostumeChange:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lis     %r29, 0x803F
        addi    %r29, %r29, 0x0DFC
        mulli   %r28, %r31, 36
        add     %r28, %r28, %r29
        lbz     %r27, 13(%r28)
        lbz     %r0, 14(%r28)
        cmplwi  %r0, 24
        bgt     done
        lbz     %r0, 15(%r28)
        cmplwi  %r0, 24
        bgt     done
        andi.   %r0, %r30, 0x400
        beq     backward
forward:
        icon_kind
        bl      gm_GetNumCostumesForCKind
        clrlwi  %r4, %r3, 24
        lbz     %r6, 13(%r28)
        addi    %r6, %r6, 1
        cmpwi   %r4, 0
        beq     1f
        divwu   %r5, %r6, %r4
        mullw   %r5, %r5, %r4
        subf    %r6, %r5, %r6
1:      stb     %r6, 13(%r28)
        costume_in_use
        bne     forward
        b       changed
backward:
        andi.   %r0, %r30, 0x800
        beq     changed
back_step:
        lbz     %r6, 13(%r28)
        cmpwi   %r6, 0
        beq     1f
        addi    %r6, %r6, -1
        stb     %r6, 13(%r28)
        b       2f
1:      icon_kind
        bl      gm_GetNumCostumesForCKind
        addi    %r0, %r3, -1
        stb     %r0, 13(%r28)
2:      costume_in_use
        bne     back_step
changed:
        lbz     %r0, 13(%r28)
        cmplw   %r0, %r27
        beq     done
        clrlwi  %r3, %r31, 24
        bl      mnCharSel_8025DB34
        li      %r3, 2
        bl      lbAudioAx_80024030
done:
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
