# The stage-clear tally's model builder, entry and confirm test at their
# guest addresses, written from their steps: the joints hidden by kind, the
# frozen texture animation, the record's entry values, the stage bonus of
# each kind, the clamped final score and its counting step, the display
# objects, the banner and the stage value handed back.
        .globl  fn_801803FC
        .globl  fn_80180630
        .globl  fn_80180AC0
        .text
        .set    BASE, 0x801803FC
        .include "sub24d_guest.inc"
        .set    TALLY, 0x80472D28
        .set    NO_GOBJ, 0x803D8C40
        .set    NO_JOINT, 0x803D8C80
        .set    SOURCE, 0x803D8C70
        .set    MESSAGE, 0x803B7C20
        .set    JOINT_INDICES, 0x803D8B88
        .set    JOBJ_CALLBACK, 0x80391070
        .set    LOBJ_CALLBACK, 0x80391044
        .set    CAMERA_CALLBACK, 0x803910D8
        .set    PROCESS, 0x8017FF1C
        .set    DRAW_HOOK, 0x8017FE54
        .set    DATA_FILE, 0x803D8B9C
        .set    DATA_SYMBOL, 0x803D8BA8
        .set    MISSING, 0x803D8BC4
        .set    TEXTS_US, 0x803D8CB0
        .set    TEXTS_OTHER, 0x803D8CCC
        .set    TEXTS_DATA, 0x803D8CBC

        .macro  address reg, value
        lis     \reg, \value@ha
        addi    \reg, \reg, \value@l
        .endm

        .macro  hide slot
        lwz     %r3, \slot(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        .endm

        # r3 = the texture animation state of the joint at D + 4
        .macro  texture_state
        lwz     %r3, 4(%r31)
        lwz     %r3, 0x18(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 0x64(%r3)
        .endm

start:
fn_801803FC:
        enter   48
        stmw    %r27, 28(%r1)
        lis     %r27, NO_GOBJ@ha        # the guest strings share their high half
        mr      %r31, %r3               # D
        li      %r3, 14
        li      %r4, 14
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0(%r31)
        mr.     %r30, %r3               # g
        bne     1f
        lwz     %r3, 0x28(%r30)
        bl      TUL_JObjAnimAll
        addi    %r3, %r27, NO_GOBJ@l
        crclr   6
        bl      OSReport
        addi    %r3, %r27, SOURCE@l
        li      %r4, 1068
        address %r5, MESSAGE
        crclr   6
        bl      OSVozaz
1:      lwz     %r3, 0x4C(%r31)
        bl      TUL_JObjLoadJoint
        mr.     %r29, %r3               # j
        bne     2f
        addi    %r3, %r27, NO_JOINT@l
        crclr   6
        bl      OSReport
        addi    %r3, %r27, SOURCE@l
        li      %r4, 1074
        address %r5, MESSAGE
        crclr   6
        bl      OSVozaz
2:      mr      %r3, %r30
        lis     %r4, 0x804D
        lbz     %r4, 0x7849(%r4)
        mr      %r5, %r29
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        address %r4, JOBJ_CALLBACK
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r30
        address %r4, PROCESS
        li      %r5, 17
        bl      TUL_GObj_SetupProc
        mr      %r3, %r29
        addi    %r4, %r31, 0x4C
        li      %r5, 0
        bl      fn_801689E4
        mr      %r3, %r29
        lis     %r12, pool@ha
        lfs     %f1, (pool + 0)@l(%r12)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        mr      %r3, %r29
        addi    %r4, %r31, 4
        address %r5, JOINT_INDICES
        li      %r6, 10
        bl      lb_8001204C
        lbz     %r0, 0x117(%r31)
        cmplwi  %r0, 0
        bne     3f
        hide    0x14
        hide    0x20
        hide    0x24
3:      lbz     %r0, 0x11A(%r31)
        cmplwi  %r0, 0
        beq     5f
        li      %r28, 0
4:      mr      %r3, %r29
        addi    %r4, %r1, 16
        addi    %r5, %r28, 7
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 16(%r1)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        addi    %r28, %r28, 1
        cmpwi   %r28, 10
        blt     4b
        hide    0x10
        b       6f
5:      hide    0x1C
        lbz     %r0, 0x118(%r31)
        cmplwi  %r0, 0
        beq     6f
        hide    0x18
6:      lis     %r12, pool@ha
        lfs     %f1, (pool + 0)@l(%r12)
        lbz     %r0, 0x114(%r31)
        cmplwi  %r0, 0
        beq     7f
        lfs     %f1, (pool + 4)@l(%r12)
7:      texture_state
        mr      %r28, %r3
        bl      TUL_AObjSetCurrentFrame
        mr      %r3, %r28
        lis     %r12, pool@ha
        lfs     %f1, (pool + 0)@l(%r12)
        bl      TUL_AObjSetRate
        lbz     %r0, 0x118(%r31)
        cmplwi  %r0, 0
        bne     8f
        mr      %r3, %r31
        bl      fn_8017F608
8:      mr      %r3, %r31
        bl      fn_8017FBA4
        mr      %r3, %r31
        bl      fn_8017FA1C
        lmw     %r27, 28(%r1)
        leave   48

        pad_to  0x80180630
fn_80180630:
        enter   144
        stmw    %r24, 112(%r1)
        lis     %r24, DATA_FILE@ha      # the guest strings share their high half
        mr      %r31, %r3               # the running score
        mr      %r30, %r4               # the carried score
        mr      %r29, %r5               # the kind
        mr      %r28, %r6               # the rules bit
        mr      %r27, %r7               # the result block
        lhz     %r26, 0x66(%r27)        # h
        address %r25, TALLY
        stw     %r25, 12(%r1)
        mr      %r3, %r25
        li      %r4, 0x120
        bl      memzero
        li      %r0, -1
        li      %r3, 0
        stw     %r0, 0xD4(%r25)
        stw     %r3, 0xD8(%r25)
        stw     %r0, 0xE0(%r25)
        stw     %r3, 0xE4(%r25)
        stw     %r0, 0xEC(%r25)
        stw     %r0, 0xF4(%r25)
        stw     %r0, 0x100(%r25)
        li      %r0, 1
        stb     %r0, 0x11E(%r25)
        stb     %r0, 0x11F(%r25)
        li      %r0, 100
        sth     %r0, 0x108(%r25)
        sth     %r0, 0x10A(%r25)
        stb     %r28, 0x114(%r25)
        li      %r28, 0                 # e
        cmpwi   %r29, 3
        bne     10f
        bl      gmVs_GetSceneController
        li      %r0, 1
        stb     %r0, 0x118(%r25)
        lbz     %r0, 8(%r3)
        cmpwi   %r0, 6
        bne     13f
        bl      Ground_801C1DD4
        addi    %r4, %r1, 92
        addi    %r5, %r1, 88
        bl      grPushOn_80219204
        lwz     %r28, 92(%r1)
        lwz     %r0, 88(%r1)
        clrlwi  %r26, %r0, 16
        li      %r0, 500
        sth     %r0, 0x108(%r25)
        b       13f
10:     cmpwi   %r29, 2
        bne     11f
        li      %r0, 1
        stb     %r0, 0x119(%r25)
        b       13f
11:     cmpwi   %r29, 1
        bne     13f
        addi    %r3, %r1, 96
        addi    %r4, %r1, 100
        bl      Ground_801C1DE4
        li      %r0, 1
        stb     %r0, 0x11A(%r25)
        lwz     %r3, 100(%r1)
        lwz     %r0, 96(%r1)
        subf    %r3, %r0, %r3
        stb     %r3, 0x11C(%r25)
        li      %r0, 200
        sth     %r0, 0x108(%r25)
        lwz     %r0, 96(%r1)
        cmpwi   %r0, 0
        bne     13f
        li      %r0, 1
        stb     %r0, 0x11B(%r25)
13:     bl      gm_8016B774
        bl      fn_8016F344
        li      %r29, 0
        lbz     %r0, 0x11A(%r25)
        cmplwi  %r0, 0
        bne     14f
        lbz     %r0, 0x118(%r25)
        cmplwi  %r0, 0
        bne     14f
        lbz     %r0, 0x119(%r25)
        cmplwi  %r0, 0
        bne     14f
        bl      fn_8017F008
        clrlwi  %r29, %r3, 24
        bl      gm_8016B774
        li      %r4, 0
        mr      %r5, %r29
        li      %r6, 0
        bl      fn_8016F9A8
        li      %r29, 0
        cmpwi   %r3, 0
        beq     14f
        li      %r29, 1
14:     stb     %r29, 0x117(%r25)
        lbz     %r0, 0x117(%r25)
        li      %r3, 1
        cmplwi  %r0, 0
        beq     15f
        li      %r3, 0
15:     stb     %r3, 0xC8(%r25)
        lbz     %r0, 0x118(%r25)
        cmplwi  %r0, 0
        bne     16f
        bl      fn_8017F09C
        stw     %r3, 0xD0(%r25)
        mr      %r3, %r27
        bl      fn_8017F14C
        stw     %r3, 0xDC(%r25)
16:     lbz     %r0, 0x117(%r25)
        cmplwi  %r0, 0
        beq     17f
        bl      fn_8017F1B8
        stw     %r3, 0xE8(%r25)
17:     lwz     %r3, 0xD0(%r25)
        lwz     %r0, 0xDC(%r25)
        add     %r3, %r3, %r0
        lwz     %r0, 0xE8(%r25)
        add     %r3, %r3, %r0
        add     %r3, %r3, %r28
        stw     %r3, 0xF0(%r25)
        add     %r0, %r31, %r30
        stw     %r0, 0xFC(%r25)
        stw     %r30, 0xCC(%r25)
        lwz     %r3, 0xCC(%r25)
        add     %r3, %r3, %r31
        lwz     %r0, 0xF0(%r25)
        add     %r3, %r3, %r0
        cmpwi   %r3, 1
        bge     18f
        li      %r3, 0
18:     lis     %r0, 0x3B9A
        ori     %r0, %r0, 0xC9FF
        cmpw    %r3, %r0
        ble     19f
        mr      %r3, %r0
19:     stw     %r3, 0x104(%r25)
        add     %r0, %r31, %r30
        subf    %r3, %r0, %r3
        li      %r0, 10
        divw    %r3, %r3, %r0
        lis     %r4, 0x804D
        stw     %r3, 0x65C0(%r4)
        addi    %r3, %r24, DATA_FILE@l
        addi    %r4, %r1, 56
        addi    %r5, %r24, DATA_SYMBOL@l
        li      %r6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     %r3, 0x48(%r25)
        lwz     %r0, 56(%r1)
        cmplwi  %r0, 0
        bne     20f
        addi    %r3, %r24, MISSING@l
        addi    %r4, %r24, DATA_FILE@l
        crclr   6
        bl      OSReport
20:     lwz     %r3, 56(%r1)
        addi    %r4, %r25, 0x4C
        li      %r5, 0
        bl      fn_80168A6C
        li      %r3, 11
        li      %r4, 3
        li      %r5, 0
        bl      GObj_Create
        mr      %r29, %r3               # the lights object
        lwz     %r3, 0x5C(%r25)
        bl      lb_80011AC4
        mr      %r5, %r3
        mr      %r3, %r29
        lis     %r4, 0x804D
        lbz     %r4, 0x784A(%r4)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r29
        address %r4, LOBJ_CALLBACK
        li      %r5, 10
        li      %r6, 0
        bl      GObj_SetupGXLink
        li      %r3, 14
        li      %r4, 14
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 8(%r1)
        lwz     %r3, 0x60(%r25)
        bl      TUL_CObjLoadDesc
        mr      %r5, %r3
        lwz     %r3, 8(%r1)
        lis     %r4, 0x804D
        lbz     %r4, 0x784B(%r4)
        bl      TUL_GObjObject_80390A70
        lwz     %r3, 8(%r1)
        address %r4, CAMERA_CALLBACK
        li      %r5, 8
        bl      GObj_SetupGXLinkMax
        lwz     %r3, 8(%r1)
        li      %r0, 0
        stw     %r0, 0x20(%r3)
        li      %r0, 0x4C00
        stw     %r0, 0x24(%r3)
        li      %r3, 0
        lwz     %r4, 8(%r1)
        li      %r5, 9
        li      %r6, 13
        li      %r7, 0
        li      %r8, 14
        li      %r9, 0
        li      %r10, 19
        bl      TUL_SisLib_803A611C
        bl      lbLang_IsSavedLanguageUS
        cmpwi   %r3, 0
        beq     21f
        li      %r3, 0
        addi    %r4, %r24, TEXTS_US@l
        addi    %r5, %r24, TEXTS_DATA@l
        bl      TUL_SisLib_803A62A0
        b       22f
21:     li      %r3, 0
        addi    %r4, %r24, TEXTS_OTHER@l
        addi    %r5, %r24, TEXTS_DATA@l
        bl      TUL_SisLib_803A62A0
22:     lwz     %r3, 12(%r1)
        bl      fn_801803FC
        bl      fn_80168F7C
        li      %r3, 2
        bl      TUL_Randi
        li      %r0, 10
        cmpwi   %r3, 0
        bne     23f
        li      %r0, 11
23:     mr      %r3, %r0
        bl      lbAudioAx_80023F28
        li      %r3, 0
        bl      Camera_8002F7AC
        addi    %r3, %r25, 0x30
        li      %r4, 640
        li      %r5, 480
        li      %r6, 5
        li      %r7, 0
        bl      lb_800121FC
        addi    %r3, %r25, 0x30
        li      %r4, 0
        li      %r5, 2
        li      %r6, 50
        lis     %r12, pool@ha
        lfs     %f1, (pool + 0)@l(%r12)
        fmr     %f2, %f1
        lfs     %f3, (pool + 4)@l(%r12)
        fmr     %f4, %f3
        bl      lb_800138EC
        stw     %r3, 0x2C(%r25)
        lwz     %r3, 0x2C(%r25)
        li      %r4, 1
        bl      lb_800138D8
        lwz     %r3, 0x2C(%r25)
        address %r4, DRAW_HOOK
        bl      lb_800138CC
        bl      gm_GetStartVantorRules
        lbz     %r0, 1(%r3)
        cmplwi  %r26, 0
        beq     25f
        andi.   %r0, %r0, 0x40
        beq     25f
        lbz     %r0, 0x118(%r25)
        li      %r3, 90
        li      %r4, 430
        cmplwi  %r0, 0
        beq     24f
        li      %r3, 134
        li      %r4, 200
24:     mr      %r5, %r26
        li      %r6, 5
        bl      un_802FF128
25:     sth     %r26, 0x66(%r27)
        addi    %r3, %r25, 0x84
        lis     %r12, pool@ha
        lfs     %f1, (pool + 8)@l(%r12)
        lfs     %f2, (pool + 12)@l(%r12)
        bl      fn_8017F2A4
        lmw     %r24, 112(%r1)
        leave   144

        pad_to  0x80180AC0
fn_80180AC0:
        lis     %r3, TALLY@ha
        lbz     %r0, (TALLY + 0x116)@l(%r3)
        li      %r3, 0
        cmplwi  %r0, 1
        bne     1f
        li      %r3, 1
1:      blr

pool:
        .float  0.0                     # 0
        .float  1.0                     # 4
        .float  264.0                   # 8
        .float  211.0                   # 12
