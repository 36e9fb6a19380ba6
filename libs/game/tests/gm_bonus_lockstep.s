# The points of one bonus decision, the decision evaluation's preamble and
# the rules 219, 249, 251, 254 and 255, and the challenger's CPU level, at
# their guest addresses, written from their steps; callees are host
# stand-ins. Other decision ids return 0 here.
        .globl  fn_8016FAD4, fn_801701C0, gm_DecideChallengerCpuLevel
        .text
        .set    BASE, 0x8016FAD4
        .include "sub24d_guest.inc"

        .set    TABLE, 0x803D5A4C
        .set    POINTS_BY_TEXT, 0x803D5640
        .set    SWITCH, 0x804D65A0
        .set    LISTS, 0x803B7A60
        .set    CHALLENGERS, 0x803B7AD0

        # r9 = the MatchPlayerResult of player \reg of the record in r31
        .macro  player reg
        mulli   %r9, \reg, 0xA8
        add     %r9, %r9, %r31
        addi    %r9, %r9, 0x58
        .endm

        # Scores at \scores, standings at \st, the worst at \st + 6 of the
        # frame for the record in r31.
        .macro  rank scores, st
        lbz     %r7, 0x0C(%r31)
        extsb   %r7, %r7
        li      %r8, 0
1:      player  %r8
        lbz     %r0, 0(%r9)
        cmpwi   %r0, 3
        beq     2f
        lhz     %r10, 0x0A(%r9)
        lwz     %r11, 0x20(%r9)
        add     %r11, %r11, %r10
        mullw   %r12, %r7, %r10
        add     %r11, %r11, %r12
        lwz     %r12, 0x24(%r9)
        subf    %r11, %r12, %r11
        slwi    %r12, %r8, 2
        addi    %r12, %r12, \scores
        stwx    %r11, %r1, %r12
2:      addi    %r8, %r8, 1
        cmpwi   %r8, 6
        blt     1b
        li      %r8, 0
3:      player  %r8
        lbz     %r0, 0(%r9)
        cmpwi   %r0, 3
        beq     6f
        slwi    %r12, %r8, 2
        addi    %r12, %r12, \scores
        lwzx    %r11, %r1, %r12
        li      %r10, 0
4:      cmpw    %r10, %r8
        beq     5f
        player  %r10
        lbz     %r0, 0(%r9)
        cmpwi   %r0, 3
        beq     5f
        slwi    %r12, %r10, 2
        addi    %r12, %r12, \scores
        lwzx    %r12, %r1, %r12
        cmpw    %r11, %r12
        bge     5f
        addi    %r9, %r8, \st
        lbzx    %r12, %r1, %r9
        addi    %r12, %r12, 1
        stbx    %r12, %r1, %r9
5:      addi    %r10, %r10, 1
        cmpwi   %r10, 6
        blt     4b
        addi    %r9, %r8, \st
        lbzx    %r0, %r1, %r9
        lbz     %r12, (\st + 6)(%r1)
        cmplw   %r12, %r0
        bge     6f
        stb     %r0, (\st + 6)(%r1)
6:      addi    %r8, %r8, 1
        cmpwi   %r8, 6
        blt     3b
        .endm

        # The seven bytes from \st cleared, then the first once more.
        .macro  clear7 st
        li      %r0, 0
        stw     %r0, \st(%r1)
        sth     %r0, (\st + 4)(%r1)
        stb     %r0, (\st + 6)(%r1)
        stb     %r0, \st(%r1)
        .endm

        # The 16 initial bytes of list \k copied to the frame at \at.
        .macro  init_list k, at
        lis     %r9, (LISTS + 0x10 * \k)@ha
        addi    %r9, %r9, (LISTS + 0x10 * \k)@l
        lwz     %r0, 0(%r9)
        stw     %r0, \at(%r1)
        lwz     %r0, 4(%r9)
        stw     %r0, (\at + 4)(%r1)
        lwz     %r0, 8(%r9)
        stw     %r0, (\at + 8)(%r1)
        lwz     %r0, 12(%r9)
        stw     %r0, (\at + 12)(%r1)
        .endm

        # The bubble pass over the four words at \at: \cmp list[i], list[i+1]
        # and \inorder to keep them, else list[i+1] stored first.
        .macro  sort_words at, cmp, inorder
        li      %r11, 3
100:    li      %r10, 0
101:    slwi    %r12, %r10, 2
        addi    %r12, %r12, \at
        addi    %r5, %r12, 4
        lwzx    %r6, %r1, %r12
        lwzx    %r7, %r1, %r5
        \cmp    %r6, %r7
        \inorder 102f
        stwx    %r6, %r1, %r5
        stwx    %r7, %r1, %r12
102:    addi    %r10, %r10, 1
        cmpw    %r10, %r11
        blt     101b
        addi    %r11, %r11, -1
        cmpwi   %r11, 0
        bgt     100b
        .endm

        # r28 over the present players 0 to 3, the loop body between
        .macro  each_present
        li      %r28, 0
200:    player  %r28
        lbz     %r0, 0(%r9)
        cmpwi   %r0, 3
        beq     201f
        .endm
        .macro  next_present
201:    addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     200b
        .endm

start:
# r3 record, r4 id, r5 flags, r6 player
fn_8016FAD4:
        enter   80
        stw     %r26, 0x38(%r1)
        stw     %r27, 0x3C(%r1)
        stw     %r28, 0x40(%r1)
        stw     %r29, 0x44(%r1)
        stw     %r30, 0x48(%r1)
        stw     %r31, 0x4C(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        clrlwi  %r28, %r6, 24
        clear7  0x30
        lis     %r27, TABLE@ha
        addi    %r27, %r27, TABLE@l
1:      lha     %r0, 0(%r27)
        cmpw    %r0, %r30
        beq     2f
        cmpwi   %r0, 666
        beq     9f
        addi    %r27, %r27, 8
        b       1b
9:      li      %r3, -1
        b       90f
2:      rank    0x18, 0x30
        lhz     %r0, 2(%r27)
        slwi    %r0, %r0, 2
        lis     %r9, POINTS_BY_TEXT@ha
        addi    %r9, %r9, POINTS_BY_TEXT@l
        lwzx    %r26, %r9, %r0
        andi.   %r0, %r29, 2
        beq     60f
        lbz     %r0, 6(%r27)
        andi.   %r0, %r0, 2
        beq     60f
        addi    %r9, %r28, 0x30
        lbzx    %r0, %r1, %r9
        cmpwi   %r0, 0
        bne     50f
        add     %r3, %r26, %r26
        b       90f
50:     lbz     %r9, 0x36(%r1)
        cmpw    %r0, %r9
        bne     60f
        srawi   %r3, %r26, 1
        addze   %r3, %r3
        b       90f
60:     andi.   %r0, %r29, 4
        beq     70f
        lbz     %r0, 6(%r27)
        andi.   %r0, %r0, 1
        beq     70f
        mr      %r3, %r28
        mr      %r4, %r30
        bl      pl_80039418
        li      %r9, 10
        divw    %r9, %r26, %r9
        mullw   %r3, %r3, %r9
        b       90f
70:     lbz     %r0, 5(%r27)
        cmpwi   %r0, 1
        bne     80f
        player  %r28
        cmpwi   %r30, 227
        bne     71f
        lwz     %r0, 0x20(%r9)
        mullw   %r3, %r26, %r0
        b       90f
71:     cmpwi   %r30, 228
        bne     72f
        lwz     %r0, 0x24(%r9)
        lhz     %r10, 0x0A(%r9)
        subf    %r0, %r10, %r0
        mullw   %r3, %r26, %r0
        b       90f
72:     cmpwi   %r30, 229
        bne     73f
        lhz     %r0, 0x0A(%r9)
        mullw   %r3, %r26, %r0
        b       90f
73:     mr      %r3, %r28
        mr      %r4, %r30
        bl      pl_80039418
        mullw   %r3, %r3, %r26
        b       90f
80:     mr      %r3, %r26
90:     lwz     %r26, 0x38(%r1)
        lwz     %r27, 0x3C(%r1)
        lwz     %r28, 0x40(%r1)
        lwz     %r29, 0x44(%r1)
        lwz     %r30, 0x48(%r1)
        lwz     %r31, 0x4C(%r1)
        leave   80

        pad_to  0x801701C0
# r3 record, r4 player, r5 decision id
fn_801701C0:
        enter   240
        stfd    %f31, 0xD0(%r1)
        stw     %r27, 0xDC(%r1)
        stw     %r28, 0xE0(%r1)
        stw     %r29, 0xE4(%r1)
        stw     %r30, 0xE8(%r1)
        stw     %r31, 0xEC(%r1)
        clear7  0xAC
        lis     %r9, SWITCH@ha
        lbz     %r0, SWITCH@l(%r9)
        cmpwi   %r0, 0
        bne     ret0
        cmplwi  %r3, 0
        beq     ret0
        addi    %r0, %r3, 0x58
        cmplwi  %r0, 0
        beq     ret0
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        lbz     %r0, 5(%r31)
        cmpwi   %r0, 3
        bne     10f
        addi    %r3, %r1, 0xAC
        bl      fn_80171B64
        b       20f
10:     rank    0xB4, 0xAC
20:     cmpwi   %r29, 219
        beq     r219
        cmpwi   %r29, 249
        beq     r249
        cmpwi   %r29, 251
        beq     r251
        cmpwi   %r29, 252
        beq     r252
        cmpwi   %r29, 254
        beq     r254
        cmpwi   %r29, 255
        beq     r255
        b       ret0

r219:   player  %r30
        lwz     %r27, 0x20(%r9)
        cmplwi  %r27, 3
        blt     ret0
        init_list 0, 0x90
        each_present
        lwz     %r0, 0x20(%r9)
        slwi    %r10, %r28, 2
        addi    %r10, %r10, 0x90
        stwx    %r0, %r1, %r10
        next_present
        sort_words 0x90, cmpw, bge
        lwz     %r0, 0x90(%r1)
        cmpw    %r0, %r27
        bne     ret0
        lwz     %r9, 0x94(%r1)
        add     %r9, %r9, %r9
        cmpw    %r0, %r9
        blt     ret0
        b       ret1

r249:   init_list 4, 0x40
        each_present
        mr      %r3, %r28
        bl      pl_800407C8
        slwi    %r10, %r28, 2
        addi    %r10, %r10, 0x40
        stfsx   %f1, %r1, %r10
        next_present
        li      %r11, 3
300:    li      %r10, 0
301:    slwi    %r12, %r10, 2
        addi    %r12, %r12, 0x40
        addi    %r5, %r12, 4
        lfsx    %f6, %r1, %r12
        lfsx    %f7, %r1, %r5
        fcmpu   %cr0, %f7, %f6
        bng     302f
        stfsx   %f6, %r1, %r5
        stfsx   %f7, %r1, %r12
302:    addi    %r10, %r10, 1
        cmpw    %r10, %r11
        blt     301b
        addi    %r11, %r11, -1
        cmpwi   %r11, 0
        bgt     300b
        mr      %r3, %r30
        bl      pl_800407C8
        lfs     %f0, 0x40(%r1)
        fcmpu   %cr0, %f1, %f0
        bne     ret0
        lis     %r9, two@ha
        lfs     %f2, two@l(%r9)
        lfs     %f3, 0x44(%r1)
        fmuls   %f2, %f2, %f3
        fcmpu   %cr0, %f0, %f2
        bgt     ret1
        b       ret0

r251:   lis     %r9, zero@ha
        lfs     %f31, zero@l(%r9)
        each_present
        mr      %r3, %r28
        bl      pl_80040870
        fcmpu   %cr0, %f31, %f1
        bng     201f
        mr      %r3, %r28
        bl      pl_80040870
        fmr     %f31, %f1
        next_present
        lis     %r9, zero@ha
        lfs     %f0, zero@l(%r9)
        fcmpu   %cr0, %f31, %f0
        bnl     ret0
        mr      %r3, %r30
        bl      pl_80040870
        fcmpu   %cr0, %f1, %f31
        bne     ret0
        b       ret1

        # holds the first call site of the single-player mode value
r252:   bl      fn_80171A88
        b       ret0

r254:   mr      %r3, %r30
        bl      pl_800408B8
        cmplwi  %r3, 0
        beq     ret0
        bl      pl_80038914
        lwz     %r27, 0x13C(%r3)
        mr      %r3, %r30
        bl      pl_800408B8
        cmplw   %r3, %r27
        bge     ret0
        bl      fn_80171A88
        cmpwi   %r3, 0
        bne     ret1
        init_list 5, 0x28
        each_present
        mr      %r3, %r28
        bl      pl_800408B8
        cmplwi  %r3, 0
        beq     201f
        mr      %r3, %r28
        bl      pl_800408B8
        slwi    %r10, %r28, 2
        addi    %r10, %r10, 0x28
        stwx    %r3, %r1, %r10
        next_present
        sort_words 0x28, cmplw, ble
        mr      %r3, %r30
        bl      pl_800408B8
        lwz     %r0, 0x28(%r1)
        cmplw   %r3, %r0
        bne     ret0
        lwz     %r9, 0x2C(%r1)
        srwi    %r9, %r9, 1
        cmplw   %r0, %r9
        bgt     ret0
        b       ret1

r255:   bl      pl_80038914
        lwz     %r27, 0x140(%r3)
        mr      %r3, %r30
        bl      pl_80040894
        cmplw   %r3, %r27
        ble     ret0
        bl      fn_80171A88
        cmpwi   %r3, 0
        bne     ret1
        init_list 6, 0x14
        each_present
        mr      %r3, %r28
        bl      pl_80040894
        slwi    %r10, %r28, 2
        addi    %r10, %r10, 0x14
        stwx    %r3, %r1, %r10
        next_present
        sort_words 0x14, cmplw, bge
        mr      %r3, %r30
        bl      pl_80040894
        lwz     %r0, 0x14(%r1)
        cmplw   %r3, %r0
        bne     ret0
        lwz     %r9, 0x18(%r1)
        add     %r9, %r9, %r9
        cmplw   %r0, %r9
        blt     ret0
        b       ret1

ret1:   li      %r3, 1
        b       99f
ret0:   li      %r3, 0
99:     lfd     %f31, 0xD0(%r1)
        lwz     %r27, 0xDC(%r1)
        lwz     %r28, 0xE0(%r1)
        lwz     %r29, 0xE4(%r1)
        lwz     %r30, 0xE8(%r1)
        lwz     %r31, 0xEC(%r1)
        leave   240
two:    .float  2.0
zero:   .float  0.0

        pad_to  0x80172CC0
# r3 character kind
gm_DecideChallengerCpuLevel:
        enter   24
        stw     %r30, 16(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      gm_CKindToUnlockIndex
        clrlwi  %r0, %r3, 24
        lis     %r9, CHALLENGERS@ha
        addi    %r9, %r9, CHALLENGERS@l
        li      %r30, 0
        li      %r10, 11
        mtctr   %r10
1:      lbz     %r10, 0(%r9)
        cmplw   %r10, %r0
        bne     2f
        mr      %r30, %r9
        b       3f
2:      addi    %r9, %r9, 6
        bdnz    1b
3:      mr      %r3, %r31
        bl      gm_CKindToUnlockIndex
        bl      gmMainLib_8015DB6C
        clrlwi  %r3, %r3, 24
        lbz     %r0, 1(%r30)
        lbz     %r9, 2(%r30)
        mullw   %r9, %r3, %r9
        subf    %r3, %r9, %r0
        cmpwi   %r3, 0
        bgt     4f
        li      %r3, 0
        b       5f
4:      cmpwi   %r3, 9
        blt     5f
        li      %r3, 9
5:      lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        leave   24
