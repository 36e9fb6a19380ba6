# The handler of option row 1 of the tournament setup, written from its
# steps at its guest address: the controller bound (bracket tournament), the
# bounded or plain step of the value with its sound and arrow timer, the
# fix-ups of the dependent fields, the refreshes, and A (the first layout of
# the group and the bracket preview) or B.
        .text
        .set    VARIANT, 0x804771C8
        .set    COUNT, 0x804D665C
        .set    SETUP, 0x804799B8
        .set    LIMITS, 0x803D9F80
        .set    PREVIEW, 0x804DA6D8

        # cr0 eq when the variant is 0.
        .macro  variant_is_zero
        lis     %r3, VARIANT@ha
        lwz     %r0, VARIANT@l(%r3)
        cmpwi   %r0, 0
        .endm
        # \dst = the limit byte at \table of the row and the variant's column.
        .macro  limit dst, table
        lbz     \dst, \table(%r27)
        .endm
        # r25 = the address of v[s].
        .macro  value_at
        lwz     %r25, 0(%r31)
        slwi    %r25, %r25, 2
        add     %r25, %r25, %r31
        addi    %r25, %r25, 4
        .endm
        .macro  refresh group
        li      %r3, \group
        bl      fn_80190ABC
        .endm
        .macro  sound id
        li      %r3, \id
        bl      lbAudioAx_80024030
        .endm
        # cr0 ne when R holds the direction (pad bit and stick bit).
        .macro  held high, low
        lis     %r0, \high
        ori     %r0, %r0, \low
        and.    %r0, %r30, %r0
        .endm
        # The full list (0, 2) with A or B in either set, then 3.
        .macro  refresh_lists
        or      %r0, %r29, %r30
        andi.   %r0, %r0, 0x300
        beq     9f
        refresh 0
        refresh 2
9:      refresh 3
        .endm

        .globl  fn_80193B58
fn_80193B58:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r25, 0x1C(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lis     %r28, SETUP@ha
        addi    %r28, %r28, SETUP@l
        variant_is_zero
        bne     .Lpre_done
        bl      fn_8018F808
        lis     %r4, COUNT@ha
        stw     %r3, COUNT@l(%r4)
        variant_is_zero
        bne     .Lpre_done
        lis     %r4, COUNT@ha
        lwz     %r26, COUNT@l(%r4)
        cmpwi   %r26, 2
        bge     1f
        li      %r26, 2
1:      value_at
        lwz     %r0, 0(%r25)
        cmpw    %r0, %r26
        ble     .Lpre_done
        stw     %r26, 0(%r25)
        refresh 3
.Lpre_done:
        # r27 = the limit table at 2s + column.
        lis     %r4, VARIANT@ha
        lwz     %r4, VARIANT@l(%r4)
        cntlzw  %r4, %r4
        srwi    %r4, %r4, 5
        xori    %r4, %r4, 1
        lwz     %r5, 0(%r31)
        slwi    %r5, %r5, 1
        add     %r4, %r4, %r5
        lis     %r27, LIMITS@ha
        addi    %r27, %r27, LIMITS@l
        add     %r27, %r27, %r4
        variant_is_zero
        bne     .Lplain
        held    4, 1
        beq     .Lbright
        value_at
        limit   %r6, 0x40
        lwz     %r7, 0(%r25)
        cmpw    %r7, %r6
        ble     2f
        addi    %r7, %r7, -1
        stw     %r7, 0(%r25)
        b       3f
2:      limit   %r8, 0x4C
        mr      %r7, %r26
        cmpw    %r26, %r8
        blt     4f
        mr      %r7, %r8
4:      stw     %r7, 0(%r25)
        cmpw    %r7, %r6
        beq     .Ldir_done
3:      sound   2
        li      %r0, 5
        stb     %r0, 7(%r28)
        b       .Ldir_done
.Lbright:
        held    8, 2
        beq     .Ldir_done
        value_at
        limit   %r6, 0x40
        limit   %r8, 0x4C
        lwz     %r7, 0(%r25)
        cmpw    %r7, %r8
        bge     5f
        addi    %r9, %r7, 1
        cmpw    %r9, %r26
        bgt     6f
        stw     %r9, 0(%r25)
        b       7f
6:      stw     %r6, 0(%r25)
        cmpw    %r6, %r26
        beq     .Ldir_done
        b       7f
5:      stw     %r6, 0(%r25)
        cmpw    %r6, %r8
        beq     .Ldir_done
7:      sound   2
        li      %r0, 5
        stb     %r0, 8(%r28)
        b       .Ldir_done
.Lplain:
        held    4, 1
        beq     .Lpright
        sound   2
        li      %r0, 5
        stb     %r0, 7(%r28)
        value_at
        limit   %r6, 0x40
        lwz     %r7, 0(%r25)
        cmpw    %r7, %r6
        ble     1f
        addi    %r7, %r7, -1
        stw     %r7, 0(%r25)
        b       .Ldir_done
1:      limit   %r8, 0x4C
        stw     %r8, 0(%r25)
        b       .Ldir_done
.Lpright:
        held    8, 2
        beq     .Ldir_done
        sound   2
        li      %r0, 5
        stb     %r0, 8(%r28)
        value_at
        limit   %r8, 0x4C
        lwz     %r7, 0(%r25)
        cmpw    %r7, %r8
        bge     1f
        addi    %r7, %r7, 1
        stw     %r7, 0(%r25)
        b       .Ldir_done
1:      limit   %r6, 0x40
        stw     %r6, 0(%r25)
.Ldir_done:
        variant_is_zero
        bne     1f
        lwz     %r0, 8(%r31)
        stb     %r0, 0x30(%r31)
        b       2f
1:      lwz     %r3, 8(%r31)
        addi    %r3, %r3, -1
        lwz     %r0, 12(%r31)
        cmpw    %r0, %r3
        ble     2f
        stw     %r3, 12(%r31)
2:      cmpwi   %r30, 0
        beq     1f
        refresh_lists
1:      andi.   %r0, %r29, 0x100
        beq     .Lnot_a
        sound   1
        lwz     %r3, 0(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0(%r31)
        variant_is_zero
        bne     .Lbuttons_done
        lbz     %r0, 0x30(%r31)
        li      %r3, 14
        cmpwi   %r0, 2
        bne     1f
        li      %r3, 0
        b       2f
1:      cmpwi   %r0, 3
        bne     2f
        li      %r3, 9
2:      stw     %r3, 12(%r31)
        bl      gm_GetTournamentData
        mr      %r25, %r3
        bl      fn_8018EC7C
        lwz     %r3, 12(%r25)
        li      %r4, 1
        lis     %r5, PREVIEW@ha
        lfs     %f1, PREVIEW@l(%r5)
        bl      fn_8018E618
        lis     %r5, PREVIEW@ha
        lfs     %f1, (PREVIEW + 4)@l(%r5)
        bl      fn_80190480
        lis     %r5, PREVIEW@ha
        lfs     %f1, (PREVIEW + 8)@l(%r5)
        lfs     %f2, (PREVIEW + 12)@l(%r5)
        lfs     %f3, (PREVIEW + 16)@l(%r5)
        bl      fn_80190520
        b       .Lbuttons_done
.Lnot_a:
        andi.   %r0, %r29, 0x200
        beq     .Lbuttons_done
        sound   0
        lwz     %r3, 0(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0(%r31)
.Lbuttons_done:
        cmpwi   %r29, 0
        beq     1f
        refresh_lists
1:      lmw     %r25, 0x1C(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
