# The bramwick1 stage's init, map-object creation, on-inits and processes,
# the music switch, the block row's set-up and markers, and the balance
# platforms' set-up and CPU query, written from their steps at their guest
# addresses; their callees are stand-ins of the test.
        .text
        .globl  grBramwick1_801FA908
        .set    BASE, 0x801FA908
        .set    PARAM, -0x4CA8          # yakumono_param from r13

        .macro  params
        lwz     %r4, PARAM(%r13)
        .endm

        # r5 := the block record r28 is the offset of (main record in r31).
        .macro  entry
        lwz     %r5, 0xDC(%r31)
        add     %r5, %r5, %r28
        .endm

        .macro  fail line, cond_hi, cond_lo, file_hi=0x804D, file_lo=0x4748
        lis     %r3, \file_hi
        addi    %r3, %r3, \file_lo
        li      %r4, \line
        lis     %r5, \cond_hi
        addi    %r5, %r5, \cond_lo
        bl      __assert
        .endm

        .macro  need_joint j, line
        cmpwi   \j, 0
        bne     .Lhave\@
        fail    \line, 0x804D, 0x4750
.Lhave\@:
        .endm

        .macro  dirty j
        lwz     %r0, 0x14(\j)
        cmpwi   \j, 0
        beq     .Ldone\@
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Ldone\@
        lwz     %r0, 0x14(\j)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     .Lmark\@
        rlwinm. %r4, %r0, 0, 25, 25
        bne     .Ldone\@
.Lmark\@:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
.Ldone\@:
        .endm

        # The translation of the joint in \j := the vector at \off(r1).
        .macro  set_translate j, off
        need_joint \j, 916
        addi    %r6, %r1, \off
        cmpwi   %r6, 0
        bne     .Lvec\@
        fail    917, 0x803C, -0x7D98
.Lvec\@:
        lwz     %r4, \off(%r1)
        lwz     %r5, \off+4(%r1)
        lwz     %r6, \off+8(%r1)
        stw     %r4, 0x38(\j)
        stw     %r5, 0x3C(\j)
        stw     %r6, 0x40(\j)
        dirty   \j
        .endm

        .macro  report line
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x4A04
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x49A8
        li      %r5, \line
        crclr   6
        bl      OSReport
.Lhang\@:
        b       .Lhang\@
        .endm

        .macro  prologue size, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r\first, \size-4*(32-\first)(%r1)
        .endm

        .macro  epilogue size, first
        lmw     %r\first, \size-4*(32-\first)(%r1)
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

grBramwick1_801FA908:
        blr

# Stage init.
grBramwick1_801FA90C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        lis     %r9, 0x804A
        addi    %r9, %r9, -0x18AC
        lbz     %r0, 0(%r9)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0(%r9)
        lbz     %r0, 0(%r9)
        ori     %r0, %r0, 4
        stb     %r0, 0(%r9)
        li      %r3, 0
        bl      setupStageCallbacks
        li      %r3, 3
        bl      setupStageCallbacks
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lis     %r12, k_one@ha
        lfs     %f1, k_one@l(%r12)
        bl      Camera_800311DC
        lis     %r12, k_far@ha
        lfs     %f1, k_far@l(%r12)
        bl      Camera_800311CC
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x801FA984 - BASE
grBramwick1_801FA984:
        blr
grBramwick1_801FA988:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 0
        bl      grYelkGenerator_801CAE04
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
grBramwick1_801FA9AC:
        li      %r3, 0
        blr

# Map-object creation.
setupStageCallbacks:
        prologue 32, 29
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x4984
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x49A8
        li      %r5, 231
        mr      %r6, %r31
        crclr   6
        bl      OSReport
        b       4f
1:      lwz     %r5, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r5)
        stw     %r0, 0xC(%r5)
        mr      %r3, %r30
        lis     %r4, 0x801C
        addi    %r4, %r4, 0x5DB0
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r29, 0x803E
        addi    %r29, %r29, 0x48F4
        add     %r29, %r29, %r0
        lwz     %r0, 12(%r29)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r5, 0x2C(%r30)
        lwz     %r0, 12(%r29)
        stw     %r0, 0x1C(%r5)
2:      lwz     %r0, 0(%r29)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r0, 0(%r29)
        rlwinm  %r12, %r0, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
3:      lwz     %r0, 8(%r29)
        cmpwi   %r0, 0
        beq     4f
        mr      %r3, %r30
        lwz     %r4, 8(%r29)
        li      %r5, 4
        bl      TUL_GObj_SetupProc
4:      mr      %r3, %r30
        epilogue 32, 29

        .org    0x801FAAA0 - BASE
stageGObj0_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x801FAACC - BASE
grBramwick1_801FAACC:
        li      %r3, 0
        blr
grBramwick1_801FAAD4:
        blr
grBramwick1_801FAAD8:
        blr

# Main object on-init.
        .org    0x801FAADC - BASE
grBramwick1_801FAADC:
        prologue 32, 30
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r31)
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        bl      grBramwick1_801FAD84
        mr      %r3, %r31
        bl      grBramwick1_801FC018
        lbz     %r0, 0xC4(%r30)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xC4(%r30)
        mr      %r3, %r31
        li      %r4, 45
        bl      Ground_801C3FA4
        lis     %r4, 0x2000
        bl      grMaterial_801C8858
        epilogue 32, 30

        .org    0x801FAB60 - BASE
grBramwick1_801FAB60:
        li      %r3, 0
        blr

# Main object process.
        .org    0x801FAB68 - BASE
grBramwick1_801FAB68:
        prologue 24, 31
        mr      %r31, %r3
        bl      grBramwick1_801FB3F0
        mr      %r3, %r31
        bl      grBramwick1_801FC664
        mr      %r3, %r31
        bl      grBramwick1_801FCB10
        bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        epilogue 24, 31

        .org    0x801FABB0 - BASE
grBramwick1_801FABB0:
        blr
        .org    0x801FABB4 - BASE
grBramwick1_801FABB4:
        prologue 24, 31
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        stw     %r0, 8(%r31)
        stw     %r0, 0xC(%r31)
        epilogue 24, 31

        .org    0x801FABF4 - BASE
grBramwick1_801FABF4:
        li      %r3, 0
        blr
grBramwick1_801FABFC:
        blr
grBramwick1_801FAC00:
        blr

# Marker on-init.
        .org    0x801FAC04 - BASE
grBramwick1_801FAC04:
        prologue 24, 31
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        stw     %r0, 0xC4(%r31)
        params
        lha     %r5, 0x16(%r4)
        stw     %r5, 0xC8(%r31)
        stw     %r0, 0xCC(%r31)
        epilogue 24, 31

        .org    0x801FAC50 - BASE
grBramwick1_801FAC50:
        li      %r3, 0
        blr

# Marker process.
        .org    0x801FAC58 - BASE
grBramwick1_801FAC58:
        prologue 40, 30
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        cmpwi   %r31, 0
        beq     3f
        cmpwi   %r30, 0
        beq     3f
        lwz     %r0, 0xCC(%r31)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r0, 0xC8(%r31)
        cmpwi   %r0, 0
        ble     2f
        lwz     %r0, 0xC8(%r31)
        andi.   %r0, %r0, 1
        mr      %r3, %r30
        li      %r4, 0x10
        beq     1f
        bl      TUL_JObjClearFlagsAll
        b       4f
1:      bl      TUL_JObjSetFlagsAll
4:      lwz     %r3, 0xC8(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xC8(%r31)
2:      lwz     %r0, 0xC4(%r31)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r3, 0xC4(%r31)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        set_translate %r30, 0x10
3:      epilogue 40, 30

        .org    0x801FAD80 - BASE
grBramwick1_801FAD80:
        blr

# Block row set-up.
        .org    0x801FAD84 - BASE
grBramwick1_801FAD84:
        prologue 104, 24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r3, 684
        bl      TUL_MemAlloc
        stw     %r3, 0xDC(%r31)
        lis     %r27, 0x803E
        addi    %r27, %r27, 0x49B8
        li      %r29, 0
.Lrow:
        slwi    %r0, %r29, 2
        lhax    %r28, %r27, %r0
        li      %r26, 0
1:      slwi    %r0, %r26, 2
        lhax    %r0, %r27, %r0
        cmpw    %r0, %r28
        beq     2f
        addi    %r26, %r26, 1
        cmpwi   %r26, 19
        blt     1b
        report  535
2:      mr      %r3, %r30
        slwi    %r0, %r26, 2
        add     %r4, %r27, %r0
        lha     %r4, 2(%r4)
        bl      Ground_801C3FA4
        mr.     %r25, %r3
        bne     3f
        report  541
3:      mr      %r26, %r28
        mulli   %r28, %r29, 36
        entry
        li      %r0, 2
        sth     %r0, 2(%r5)
        entry
        li      %r0, 0
        sth     %r0, 4(%r5)
        entry
        stw     %r25, 0x14(%r5)
        entry
        li      %r0, 0
        stw     %r0, 0x18(%r5)
        need_joint %r25, 1006
        lfs     %f0, 0x3C(%r25)
        entry
        stfs    %f0, 8(%r5)
        lis     %r12, k_zero@ha
        lfs     %f0, k_zero@l(%r12)
        entry
        stfs    %f0, 0xC(%r5)
        entry
        stfs    %f0, 0x10(%r5)
        mr      %r3, %r26
        mr      %r4, %r31
        lis     %r5, 0x8020
        addi    %r5, %r5, -0x4148
        bl      mpJointSetCb2
        entry
        li      %r0, 0
        sth     %r0, 0(%r5)
        addi    %r29, %r29, 1
        cmpwi   %r29, 19
        blt     .Lrow
        li      %r29, 0
.Litems:
        mulli   %r28, %r29, 36
        li      %r3, 8
        li      %r4, 0
        mr      %r5, %r31
        lwz     %r6, 0xDC(%r31)
        add     %r6, %r6, %r28
        lwz     %r6, 0x14(%r6)
        li      %r7, 0
        lis     %r8, 0x8020
        addi    %r8, %r8, -0x4094
        li      %r9, 0
        bl      grMaterial_801C8CFC
        mr.     %r25, %r3
        beq     4f
        lis     %r12, k_zero@ha
        lfs     %f1, k_zero@l(%r12)
        lfs     %f2, k_minus_one@l(%r12)
        fmr     %f3, %f1
        fmr     %f4, %f1
        lfs     %f5, k_one@l(%r12)
        fmr     %f6, %f1
        lfs     %f7, k_six@l(%r12)
        bl      grMaterial_801C8DE0
        mr      %r3, %r25
        bl      grMaterial_801C8E08
        mr      %r3, %r25
        li      %r4, 0
        bl      grMaterial_801C8E68
4:      entry
        stw     %r25, 0x1C(%r5)
        addi    %r29, %r29, 1
        cmpwi   %r29, 19
        blt     .Litems
        bl      gm_8016AE80
        cmpwi   %r3, -1
        beq     .Ltimers
        bl      gm_8016B238
        cmpwi   %r3, 0
        bne     .Ltimers
        li      %r29, 0
5:      mr      %r3, %r29
        bl      it_8026D324
        cmpwi   %r3, 0
        bne     6f
        addi    %r29, %r29, 1
        cmpwi   %r29, 35
        blt     5b
        b       .Ltimers
6:      li      %r3, 19
        bl      TUL_Randi
        mr      %r26, %r3
7:      li      %r3, 19
        bl      TUL_Randi
        cmpw    %r3, %r26
        beq     7b
        mr      %r25, %r3
        mulli   %r28, %r26, 36
        entry
        li      %r0, 1
        sth     %r0, 0(%r5)
        mr      %r3, %r30
        mr      %r4, %r26
        bl      grBramwick1_801FBAA0
        entry
        lwz     %r3, 0x18(%r5)
        lwz     %r3, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xCC(%r3)
        mulli   %r28, %r25, 36
        entry
        li      %r0, 2
        sth     %r0, 0(%r5)
        mr      %r3, %r30
        mr      %r4, %r25
        bl      grBramwick1_801FBAA0
        entry
        lwz     %r3, 0x18(%r5)
        lwz     %r3, 0x2C(%r3)
        li      %r0, 1
        stw     %r0, 0xCC(%r3)
.Ltimers:
        li      %r0, 0
        sth     %r0, 0xC6(%r31)
        sth     %r0, 0xC8(%r31)
        li      %r0, -1
        sth     %r0, 0xCA(%r31)
        sth     %r0, 0xCC(%r31)
        li      %r0, 0
        stw     %r0, 0xD8(%r31)
        epilogue 104, 24

# Attach a marker (r31 the main record, r28 the block's offset, r30 the marker,
# r29 its record, r27 its joint, then each display object): the position at
# r1+0x18 leaves room for five saved words.
        .org    0x801FBAA0 - BASE
grBramwick1_801FBAA0:
        prologue 56, 27
        lwz     %r31, 0x2C(%r3)
        mulli   %r28, %r4, 36
        li      %r3, 2
        bl      setupStageCallbacks
        mr.     %r30, %r3
        beq     .Lattached
        lwz     %r29, 0x2C(%r30)
        entry
        lwz     %r0, 0x18(%r5)
        cmpwi   %r0, 0
        beq     1f
        fail    926, 0x803E, 0x4A30, 0x803E, 0x49A8
1:      entry
        stw     %r30, 0x18(%r5)
        lwz     %r27, 0x28(%r30)
        entry
        lwz     %r3, 0x14(%r5)
        li      %r4, 0
        addi    %r5, %r1, 0x18
        bl      lb_8000B1CC
        set_translate %r27, 0x18
        entry
        lwz     %r0, 0x14(%r5)
        stw     %r0, 0xC4(%r29)
        entry
        lha     %r0, 2(%r5)
        cmpwi   %r0, 0
        beq     2f
        entry
        lha     %r0, 2(%r5)
        cmpwi   %r0, 1
        bne     3f
2:      li      %r0, 1
        stw     %r0, 0xCC(%r29)
3:      entry
        lwz     %r3, 0x14(%r5)
        bl      TUL_JObjGetDObj
        mr.     %r27, %r3
        beq     .Lattached
4:      mr      %r3, %r27
        li      %r4, 1
        bl      TUL_DObjSetFlags
        lwz     %r27, 4(%r27)
        cmpwi   %r27, 0
        bne     4b
.Lattached:
        epilogue 56, 27

# Balance platform set-up.
        .org    0x801FC018 - BASE
grBramwick1_801FC018:
        prologue 48, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        sth     %r0, 0xEE(%r31)
        stw     %r0, 0xE0(%r31)
        stw     %r0, 0xE4(%r31)
        sth     %r0, 0xE8(%r31)
        sth     %r0, 0xEA(%r31)
        stw     %r0, 0xF0(%r31)
        stw     %r0, 0xF4(%r31)
        mr      %r3, %r30
        li      %r4, 26
        bl      Ground_801C3FA4
        stw     %r3, 0x108(%r31)
        mr      %r3, %r30
        li      %r4, 28
        bl      Ground_801C3FA4
        stw     %r3, 0x10C(%r31)
        lwz     %r29, 0x108(%r31)
        need_joint %r29, 1006
        lfs     %f0, 0x3C(%r29)
        stfs    %f0, 0xFC(%r31)
        lwz     %r0, 0x108(%r31)
        cmpwi   %r0, 0
        li      %r0, 0
        beq     1f
        lwz     %r3, 0x108(%r31)
        lwz     %r0, 0x10(%r3)
1:      stw     %r0, 0x100(%r31)
        lwz     %r0, 0x10C(%r31)
        cmpwi   %r0, 0
        li      %r0, 0
        beq     2f
        lwz     %r3, 0x10C(%r31)
        lwz     %r0, 0x10(%r3)
2:      stw     %r0, 0x104(%r31)
        li      %r3, 21
        mr      %r4, %r31
        lis     %r5, 0x8020
        addi    %r5, %r5, -0x3654
        bl      mpJointSetCb1
        li      %r3, 20
        mr      %r4, %r31
        lis     %r5, 0x8020
        addi    %r5, %r5, -0x3654
        bl      mpJointSetCb1
        epilogue 48, 29

# CPU query.
        .org    0x801FCAAC - BASE
grBramwick1_801FCAAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r4, 0x804A
        lwz     %r5, -0x18B0(%r4)
        cmpwi   %r3, -1
        beq     1f
        cmpwi   %r5, 24
        bne     1f
        bl      mpJointFromLine
        rlwinm  %r3, %r3, 0, 0, 30
        cmpwi   %r3, 20
        bne     1f
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

# Low-time music switch.
        .org    0x801FCB10 - BASE
grBramwick1_801FCB10:
        prologue 32, 31
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xC4(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        bne     4f
        addi    %r3, %r1, 0x10
        bl      GetMatchTimer
        cmpwi   %r3, 0
        beq     3f
        lwz     %r0, 0x10(%r1)
        cmplwi  %r0, 19
        bgt     4f
        bl      Ground_801C5A94
        cmpwi   %r3, 41
        bne     1f
        li      %r3, 42
        b       2f
1:      cmpwi   %r3, 43
        li      %r3, 44
        beq     2f
        li      %r3, -1
2:      bl      lbAudioAx_80023F28
3:      lbz     %r0, 0xC4(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xC4(%r31)
4:      epilogue 32, 31

        .org    0x801FCBB0 - BASE
grBramwick1_801FCBB0:
        li      %r3, 0
        blr
grBramwick1_801FCBB8:
        li      %r3, 1
        blr

k_zero:
        .float  0.0
k_one:
        .float  1.0
k_minus_one:
        .float  -1.0
k_six:
        .float  6.0
k_far:
        .float  4000.0
