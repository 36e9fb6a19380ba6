# The multi-man select's input proc, its opening and closing procs and its
# builder as guest code at their guest addresses, written from their steps:
# a step poses the model at the mode's frame and back at the frame it was
# at, rounded to a single, then replaces the description text; the opening
# waits for its last frame exactly and the closing frees the model from its
# last frame on, both by ordered comparisons; the idle proc's leaving; the
# entry's menu ids, sound banks (a 64-bit argument in r5:r6) and sections.

        .set    K, 0x80B58000           # the constants, see the test
        .set    SDA, 0x804DB6A0         # r13

        .globl  mnHyaku_8024C68C
        .globl  mnHyaku_8024C9F0
        .globl  mnHyaku_8024CAC8
        .globl  mnHyaku_8024CA50
        .globl  mnHyaku_8024CB94
        .globl  mnHyaku_8024CD64

# The proc in r3: its 2-bit group field from the low bits of 0x804D783F.
        .macro  set_group
        lbz     %r0, 0x804D783F - SDA(%r13)
        lbz     %r4, 0x0D(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 0x0D(%r3)
        .endm

# A new description text for the record in rR showing message rM.
        .macro  desc_text rR, rM
        lis     %r12, K@ha
        addi    %r12, %r12, K@l
        li      %r3, 0
        li      %r4, 1
        lfs     %f1, 0(%r12)
        lfs     %f2, 4(%r12)
        lfs     %f3, 8(%r12)
        lfs     %f4, 12(%r12)
        lfs     %f5, 16(%r12)
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 4(\rR)
        lis     %r12, K@ha
        addi    %r12, %r12, K@l
        lfs     %f0, 20(%r12)
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        mr      %r4, \rM
        bl      TUL_SisLib_803A6368
        .endm

# Poses the joint in rJ at the frame of mode rM's byte at 0(rD), then back
# at the frame it was at, kept as a single in f31.
        .macro  show_mode rJ, rD
        mr      %r3, \rJ
        bl      mn_8022F298
        frsp    %f31, %f1
        lbz     %r0, 0(\rD)
        slwi    %r0, %r0, 2
        lis     %r4, mnHyaku_803EF680@ha
        addi    %r4, %r4, mnHyaku_803EF680@l
        lfsx    %f1, %r4, %r0
        mr      %r3, \rJ
        bl      TUL_JObjReqAnimAll
        mr      %r3, \rJ
        bl      TUL_JObjAnimAll
        mr      %r3, \rJ
        fmr     %f1, %f31
        bl      TUL_JObjReqAnimAll
        mr      %r3, \rJ
        li      %r4, 0xFF
        li      %r5, 0x80
        bl      mn_8022F3D8
        mr      %r3, \rJ
        bl      TUL_JObjAnimAll
        .endm

# The step after a left or right: G in r30.
        .macro  step
        lwz     %r27, 0x28(%r30)
        show_mode %r27, %r31
        lwz     %r28, 0x2C(%r30)
        lwz     %r3, 4(%r28)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      lbz     %r0, 0(%r28)
        lis     %r4, vals@ha
        addi    %r4, %r4, vals@l
        lbzx    %r29, %r4, %r0
        desc_text %r28, %r29
        .endm

mnHyaku_8024C68C:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stfd    %f31, 80(%r1)
        stmw    %r27, 60(%r1)
        lis     %r3, mnHyaku_804D6C58@ha
        lwz     %r30, mnHyaku_804D6C58@l(%r3)
        lwz     %r31, 0x2C(%r30)
        lis     %r29, mn_804D6BC8@ha
        addi    %r29, %r29, mn_804D6BC8@l
        lhz     %r3, 0(%r29)
        cmplwi  %r3, 0
        beq     1f
        addi    %r0, %r3, -1
        sth     %r0, 0(%r29)
        li      %r0, 0
        sth     %r0, 2(%r29)
        stw     %r0, 4(%r29)
        b       9f
1:      li      %r3, 4
        bl      mn_80229624
        lis     %r29, mn_804A04F0@ha
        addi    %r29, %r29, mn_804A04F0@l
        li      %r0, 0
        stw     %r0, 8(%r29)
        stw     %r3, 12(%r29)
        mr      %r28, %r3
        andi.   %r0, %r28, 0x20
        beq     2f
        li      %r3, 0
        bl      lbAudioAx_80024030
        li      %r0, 0
        stb     %r0, 0x11(%r29)
        li      %r3, 9
        li      %r4, 2
        li      %r5, 3
        bl      mn_80229894
        b       9f
2:      andi.   %r0, %r28, 0x10
        beq     3f
        li      %r3, 1
        bl      lbAudioAx_80024030
        bl      mn_802295AC
        bl      gm_801677E8
        lbz     %r3, 0(%r31)
        cmplwi  %r3, 5
        bgt     9f
        addi    %r3, %r3, 33
        bl      mn_80229860
        b       9f
3:      andi.   %r0, %r28, 0x4
        beq     4f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 0(%r31)
        li      %r0, 5
        cmplwi  %r3, 0
        beq     31f
        addi    %r0, %r3, -1
31:     stb     %r0, 0(%r31)
        step
        b       9f
4:      andi.   %r0, %r28, 0x8
        beq     9f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r3, 0(%r31)
        li      %r0, 0
        cmplwi  %r3, 5
        beq     41f
        addi    %r0, %r3, 1
41:     stb     %r0, 0(%r31)
        step
9:      lmw     %r27, 60(%r1)
        lfd     %f31, 80(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

        .org    0x8024C9F0 - 0x8024C68C
mnHyaku_8024C9F0:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x28(%r31)
        lis     %r4, mnHyaku_803EF674@ha
        addi    %r4, %r4, mnHyaku_803EF674@l
        li      %r5, 0x80
        bl      mn_8022EC18
        lis     %r3, 0x803EF678@ha
        lfs     %f0, 0x803EF678@l(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        mr      %r3, %r31
        bl      TUL_GObjFree
1:      lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8024CA50 - 0x8024C68C
mnHyaku_8024CA50:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stmw    %r30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r31)
        lis     %r3, mn_804A04F0@ha
        lbz     %r0, mn_804A04F0@l(%r3)
        cmplwi  %r0, 33
        beq     9f
        lwz     %r3, 0x804D7838 - SDA(%r13)  # TUL_GObj_CurrentInvokedProc
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r31
        lis     %r4, mnHyaku_8024C9F0@ha
        addi    %r4, %r4, mnHyaku_8024C9F0@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        lwz     %r3, 4(%r30)
        bl      TUL_SisLib_803A5CC4
9:      lmw     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x8024CAC8 - 0x8024C68C
mnHyaku_8024CAC8:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r30, 32(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r31)
        lis     %r3, mn_804A04F0@ha
        lbz     %r0, mn_804A04F0@l(%r3)
        cmplwi  %r0, 33
        bne     2f
        lwz     %r3, 0x28(%r31)
        lis     %r4, mnHyaku_803EF668@ha
        addi    %r4, %r4, mnHyaku_803EF668@l
        li      %r5, 0x80
        bl      mn_8022EC18
        lis     %r3, 0x803EF66C@ha
        lfs     %f0, 0x803EF66C@l(%r3)
        fcmpo   %cr0, %f1, %f0
        bne     9f
        lwz     %r3, 0x804D7838 - SDA(%r13)  # TUL_GObj_CurrentInvokedProc
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r31
        lis     %r4, mnHyaku_8024CA50@ha
        addi    %r4, %r4, mnHyaku_8024CA50@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        b       9f
2:      lwz     %r3, 0x804D7838 - SDA(%r13)  # TUL_GObj_CurrentInvokedProc
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r31
        lis     %r4, mnHyaku_8024C9F0@ha
        addi    %r4, %r4, mnHyaku_8024C9F0@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        lwz     %r3, 4(%r30)
        bl      TUL_SisLib_803A5CC4
9:      lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x8024CB94 - 0x8024C68C
mnHyaku_8024CB94:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stfd    %f31, 40(%r1)
        stmw    %r27, 20(%r1)
        mr      %r31, %r3
        li      %r3, 6
        li      %r4, 7
        li      %r5, 0x80
        bl      GObj_Create
        lis     %r4, mnHyaku_804D6C58@ha
        stw     %r3, mnHyaku_804D6C58@l(%r4)
        mr      %r30, %r3
        lis     %r3, mnHyaku_804A08E8@ha
        lwz     %r3, mnHyaku_804A08E8@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        lis     %r4, TUL_GObj_JObjKind@ha
        lbz     %r4, TUL_GObj_JObjKind@l(%r4)
        mr      %r5, %r29
        mr      %r3, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, 0x80391070@ha
        addi    %r4, %r4, 0x80391070@l
        li      %r5, 4
        li      %r6, 0x80
        bl      GObj_SetupGXLink
        lis     %r7, mnHyaku_804A08E8@ha
        addi    %r7, %r7, mnHyaku_804A08E8@l
        mr      %r3, %r29
        lwz     %r4, 4(%r7)
        lwz     %r5, 8(%r7)
        lwz     %r6, 12(%r7)
        bl      TUL_JObjAddAnimAll
        lis     %r12, (K+24)@ha
        lfs     %f1, (K+24)@l(%r12)     # 0.0
        mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        li      %r3, 8
        bl      TUL_MemAlloc
        mr      %r28, %r3
        stb     %r31, 0(%r28)
        li      %r0, 0
        stw     %r0, 4(%r28)
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 0x8037F1B0@ha
        addi    %r5, %r5, 0x8037F1B0@l
        mr      %r6, %r28
        bl      GObj_InitUserData
        show_mode %r29, %r28
        mr      %r3, %r30
        lis     %r4, mnHyaku_8024CAC8@ha
        addi    %r4, %r4, mnHyaku_8024CAC8@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        lwz     %r28, 0x2C(%r30)
        lwz     %r3, 4(%r28)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      lbz     %r0, 0(%r28)
        lis     %r4, vals@ha
        addi    %r4, %r4, vals@l
        lbzx    %r27, %r4, %r0
        desc_text %r28, %r27
        lmw     %r27, 20(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

mnHyaku_8024CD64:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        li      %r0, 5
        sth     %r0, 0x804D6BC8 - SDA(%r13)
        lis     %r3, mn_804A04F0@ha
        addi    %r3, %r3, mn_804A04F0@l
        lbz     %r0, 0(%r3)
        stb     %r0, 1(%r3)
        li      %r0, 33
        stb     %r0, 0(%r3)
        li      %r0, 0
        sth     %r0, 2(%r3)
        li      %r3, 18
        bl      lbAudioAx_80026F2C
        li      %r3, 2
        li      %r5, 0
        li      %r6, 8
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        bl      lbAudioAx_80027648
        lis     %r9, 0x803EF6C8@ha      # the four names share it
        addi    %r0, %r9, 0x803EF71C@l
        stw     %r0, 8(%r1)
        li      %r0, 0
        stw     %r0, 12(%r1)
        lwz     %r3, 0x804D6BB8 - SDA(%r13)
        lis     %r4, mnHyaku_804A08E8@ha
        addi    %r4, %r4, mnHyaku_804A08E8@l
        addi    %r5, %r9, 0x803EF6C8@l
        addi    %r6, %r4, 4
        addi    %r7, %r9, 0x803EF6E0@l
        addi    %r8, %r4, 8
        addi    %r9, %r9, 0x803EF6FC@l
        addi    %r10, %r4, 12
        crclr   6
        bl      lbArchive_LoadSections
        clrlwi  %r3, %r31, 24
        bl      mnHyaku_8024CB94
        li      %r3, 0
        li      %r4, 1
        li      %r5, 0x80
        bl      GObj_Create
        lis     %r4, mnHyaku_8024C68C@ha
        addi    %r4, %r4, mnHyaku_8024C68C@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        set_group
        li      %r3, 30000
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lwz     %r31, 36(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
