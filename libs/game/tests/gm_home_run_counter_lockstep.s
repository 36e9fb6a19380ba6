# The home-run distance counter's process as its steps give it, at its guest
# address. Callees are host stand-ins; the constants sit at r2 - 0x3000,
# placed by the test.
        .text
        .globl  fn_80180C60
        .set    MAGIC, -0x3000                  # 0x4330000080000000
        .set    METRES, -0x2FF8                 # 0.304788 (double)
        .set    TENTH, -0x2FF0                  # 0.1 (single)
        .set    ZERO, -0x2FEC
        .set    BLANK, -0x2FE8                  # 10.0
        .set    SOUND_FLAG, 0x65D4 - 0xB6A0     # from r13
        .set    FLAGS, 0x00                     # from r28, the state record
        .set    KIND_BYTE, 0x07
        .set    PORT, 0x10
        .set    BEST, 0x14
        .set    VALUE, 0x80
        .set    PREVIOUS, 0x84
        .set    TICK, 0x88
        .set    STILL, 0x8C

        # A 2-bit field of the flags byte into r3, CR0 set from it.
        .macro  field shift
        lbz     %r0, FLAGS(%r28)
        rlwinm. %r3, %r0, (32-\shift)&31, 30, 31
        .endm

        # A 2-bit field of the flags byte set to 1.
        .macro  set_field shift
        lbz     %r0, FLAGS(%r28)
        li      %r3, 1
        rlwimi  %r0, %r3, \shift, 30-\shift, 31-\shift
        stb     %r0, FLAGS(%r28)
        .endm

        # The still frames: one more when the value did not change, else 0.
        .macro  count_still
        lwz     %r3, VALUE(%r28)
        lwz     %r4, PREVIOUS(%r28)
        cmpw    %r3, %r4
        li      %r3, 0
        bne     1f
        lwz     %r3, STILL(%r28)
        addi    %r3, %r3, 1
1:      stw     %r3, STILL(%r28)
        .endm

        # r3 := the first child of the first child of the root, then \n next siblings.
        .macro  joint n
        mr.     %r3, %r31
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      cmpwi   %r3, 0
        beq     2f
        lwz     %r3, 0x10(%r3)
2:
        .rept   \n
        cmpwi   %r3, 0
        beq     3f
        lwz     %r3, 8(%r3)
3:
        .endr
        .endm

        # The frame of joint \n: the digit in r29 as a single.
        .macro  digit n
        xoris   %r0, %r29, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f0, MAGIC(%r2)
        fsubs   %f1, %f1, %f0
        joint   \n
        bl      TUL_JObjReqAnimAll
        .endm

        .macro  blank n
        lfs     %f1, BLANK(%r2)
        joint   \n
        bl      TUL_JObjReqAnimAll
        .endm

        # r29 := m / \hi... : (m / \lo) - (m / \hi) x 10
        .macro  digit_of lo, hi
        lis     %r0, \lo@h
        ori     %r0, %r0, \lo@l
        divw    %r3, %r30, %r0
        lis     %r0, \hi@h
        ori     %r0, %r0, \hi@l
        divw    %r4, %r30, %r0
        mulli   %r4, %r4, 10
        subf    %r29, %r4, %r3
        .endm

fn_80180C60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r29, %r3
        li      %r3, 0
        bl      Ground_801C57F0
        lfs     %f0, TENTH(%r2)
        fmuls   %f1, %f0, %f1
        fctiwz  %f0, %f1
        stfd    %f0, 24(%r1)
        lwz     %r30, 28(%r1)
        cmpwi   %r30, 0
        bge     1f
        li      %r30, 0
1:      lwz     %r31, 0x28(%r29)
        lis     %r28, 0x8047
        addi    %r28, %r28, 0x2E48
        stw     %r30, VALUE(%r28)

        field   6
        beq     .Lrunning
        field   4
        beq     .Lended
        bl      ifTime_HideTimers
        count_still
        lwz     %r3, STILL(%r28)
        cmpwi   %r3, 60
        ble     .Lshow
        set_field 2
        cmpwi   %r30, 0
        bne     .Lshow
        field   0
        bne     .Lshow
        set_field 0
        b       .Lshow

.Lended:
        bl      ifTime_HideTimers
        count_still
        lwz     %r3, STILL(%r28)
        cmpwi   %r3, 120
        ble     .Lstop
        set_field 2
        field   0
        bne     .Lstop
        set_field 0
        b       .Lstop

.Lrunning:
        bl      gm_8016AEEC
        cmpwi   %r3, 0
        bne     .Lstop
        bl      gm_8016AEFC
        clrlwi  %r3, %r3, 16
        cmplwi  %r3, 59
        bne     .Lstop
        set_field 6
        bl      ifTime_HideTimers
        li      %r3, 0
        bl      Player_80031790

.Lstop:
        bl      Ground_801C1DC0
        cmpwi   %r3, 0
        beq     .Lshow
        field   6
        bne     1f
        set_field 6
        bl      ifTime_HideTimers
        li      %r3, 0
        bl      Player_80031790
1:      field   4
        bne     2f
        set_field 4
        li      %r3, 0
        bl      Player_80031790
2:      li      %r3, 0
        stw     %r3, STILL(%r28)

.Lshow:
        field   2
        beq     .Lunsettled
        field   0
        beq     .Lresult
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       .Lunits
.Lresult:
        lbz     %r3, KIND_BYTE(%r28)
        bl      gm_CKindToSelKind
        clrlwi  %r3, %r3, 24
        slwi    %r3, %r3, 2
        add     %r3, %r28, %r3
        lwz     %r0, BEST(%r3)
        cmpw    %r30, %r0
        ble     .Lunits
        lwz     %r0, SOUND_FLAG(%r13)
        cmpwi   %r0, 0
        bne     .Lmarker
        li      %r3, 0
        ori     %r3, %r3, 40000
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r3, 324
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r3, 0
        bl      Player_GetNametagSlotID
        clrlwi  %r4, %r3, 24
        lbz     %r3, PORT(%r28)
        extsb   %r3, %r3
        li      %r5, 13
        li      %r6, 90
        bl      gm_80167858
        li      %r0, 1
        stw     %r0, SOUND_FLAG(%r13)
.Lmarker:
        joint   1
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       .Lunits
.Lunsettled:
        mr      %r3, %r31
        lfs     %f1, ZERO(%r2)
        bl      TUL_JObjReqAnimAll

.Lunits:
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        beq     .Ldigits
        xoris   %r0, %r30, 0x8000
        stw     %r0, 28(%r1)
        lis     %r0, 0x4330
        stw     %r0, 24(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f0, MAGIC(%r2)
        fsubs   %f1, %f1, %f0
        lfd     %f0, METRES(%r2)
        fdiv    %f1, %f1, %f0
        fctiwz  %f0, %f1
        stfd    %f0, 24(%r1)
        lwz     %r30, 28(%r1)

.Ldigits:
        lis     %r0, 99999@h
        ori     %r0, %r0, 99999@l
        cmpw    %r30, %r0
        blt     1f
        mr      %r30, %r0
1:      digit_of 1, 10
        digit   2
        digit_of 10, 100
        digit   3
        li      %r0, 100
        divw.   %r3, %r30, %r0
        bne     .Lhundreds
        blank   4
        blank   5
        blank   6
        b       .Lanimate
.Lhundreds:
        digit_of 100, 1000
        digit   4
        li      %r0, 1000
        divw.   %r3, %r30, %r0
        bne     .Lthousands
        blank   5
        blank   6
        b       .Lanimate
.Lthousands:
        digit_of 1000, 10000
        digit   5
        li      %r0, 10000
        divw.   %r3, %r30, %r0
        bne     .Lten_thousands
        blank   6
        b       .Lanimate
.Lten_thousands:
        digit_of 10000, 100000
        digit   6

.Lanimate:
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        lwz     %r0, VALUE(%r28)
        stw     %r0, PREVIOUS(%r28)
        lwz     %r3, VALUE(%r28)
        lwz     %r4, TICK(%r28)
        addi    %r4, %r4, 10
        cmpw    %r3, %r4
        ble     .Lend
        stw     %r3, TICK(%r28)
        li      %r3, 187
        li      %r4, 127
        li      %r5, 64
        li      %r6, 138
        bl      lbAudioAx_80023870

.Lend:
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
