# The staff roll's fog proc and scene entry at their guest addresses, written
# from their steps; callees are host stand-ins.
        .globl  fn_801AC67C, gm_Scene_StaffRoll_OnEnter
        .text
        .set    BASE, 0x801AC67C
        .include "sub24d_guest.inc"

        .set    INFO, 0x804D67F8 - 0x804DB6A0
        .set    SORT, 0x804D67FC - 0x804DB6A0
        .set    CX, 0x804D6804 - 0x804DB6A0
        .set    CY, 0x804D6808 - 0x804DB6A0
        .set    RESULT, 0x804D680C - 0x804DB6A0
        .set    COLUMN, 0x804D6810 - 0x804DB6A0
        .set    COUNTER, 0x804D6814 - 0x804DB6A0
        .set    PAUSED, 0x804D6818 - 0x804DB6A0
        .set    SPEED, 0x804D681C - 0x804DB6A0
        .set    COOL, 0x804D6820 - 0x804DB6A0
        .set    METER, 0x804D6824 - 0x804DB6A0
        .set    TARGET, 0x804D6828 - 0x804DB6A0
        .set    MODEL, 0x804D682C - 0x804DB6A0
        .set    CAMERA, 0x804D6830 - 0x804DB6A0
        .set    OVERLAY, 0x804D6834 - 0x804DB6A0
        .set    FOG, 0x804D6838 - 0x804DB6A0
        .set    ARCHIVE, 0x804D683C - 0x804DB6A0
        .set    SCENE, 0x804D6840 - 0x804DB6A0
        .set    ENTRIES, 0x804D6844 - 0x804DB6A0
        .set    FAST, 0x804D6848 - 0x804DB6A0
        .set    CUE, 0x804D684C - 0x804DB6A0
        .set    FOGKIND, 0x804D7848 - 0x804DB6A0
        .set    JOBJKIND, 0x804D7849 - 0x804DB6A0
        .set    LIGHTKIND, 0x804D784A - 0x804DB6A0
        .set    CAMKIND, 0x804D784B - 0x804DB6A0
        .set    ZERO, 0x804DAAD0 - 0x804DF9E0

        # r3 = GObj_Create(\a, \b, 0), kept in r31
        .macro  create a, b
        li      %r3, \a
        li      %r4, \b
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        .endm

        # r31's object r30 of the kind at \kind(r13)
        .macro  attach kind
        mr      %r3, %r31
        lbz     %r4, \kind(%r13)
        mr      %r5, %r30
        bl      TUL_GObjObject_80390A70
        .endm

        # \callee(\reg, f1 = 0.0)
        .macro  at_zero callee, reg
        mr      %r3, \reg
        lfs     %f1, ZERO(%r2)
        bl      \callee
        .endm

        # TUL_GObj_SetupProc(r31, 0x80000000 + \proc, \priority)
        .macro  proc address, priority
        mr      %r3, %r31
        lis     %r4, \address@ha
        addi    %r4, %r4, \address@l
        li      %r5, \priority
        bl      TUL_GObj_SetupProc
        .endm

        # GObj_SetupGXLink(r31, \callback, \link, 0)
        .macro  link callback, index
        mr      %r3, %r31
        lis     %r4, \callback@ha
        addi    %r4, %r4, \callback@l
        li      %r5, \index
        li      %r6, 0
        bl      GObj_SetupGXLink
        .endm

start:
fn_801AC67C:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     2f
        li      %r30, 0
        b       1f
0:      mr      %r3, %r31
        bl      TUL_FogInterpretAnim
        addi    %r30, %r30, 1
1:      lwz     %r0, SPEED(%r13)
        cmpw    %r30, %r0
        blt     0b
2:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x801AC6D8
gm_Scene_StaffRoll_OnEnter:
        enter   64
        stmw    %r27, 44(%r1)
        bl      efLib_Init
        li      %r3, 0
        bl      efAsync_LoadSync
        li      %r3, 2376
        bl      TUL_MemAlloc
        stw     %r3, INFO(%r13)
        li      %r3, 11880
        bl      TUL_MemAlloc
        stw     %r3, SORT(%r13)
        li      %r3, 0
        lis     %r4, 0x803DD248@ha
        addi    %r4, %r4, 0x803DD248@l
        addi    %r5, %r4, 16
        bl      TUL_SisLib_803A62A0
        li      %r3, 0
        li      %r4, -1
        li      %r5, 9
        li      %r6, 13
        li      %r7, 0
        li      %r8, 18
        li      %r9, 0
        li      %r10, 19
        bl      TUL_SisLib_803A611C
        li      %r3, 28
        bl      lbAudioAx_80026F2C
        li      %r3, 16
        lis     %r5, 4
        li      %r6, 0
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        lis     %r3, 0x803DD268@ha
        addi    %r3, %r3, 0x803DD268@l
        addi    %r4, %r13, SCENE
        addi    %r5, %r3, 16
        addi    %r6, %r13, ENTRIES
        addi    %r7, %r3, 48
        li      %r8, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     %r3, ARCHIVE(%r13)

        create  17, 19
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_CObjLoadDesc
        mr      %r30, %r3
        stw     %r3, CAMERA(%r13)
        attach  CAMKIND
        mr      %r3, %r31
        lis     %r4, 0x801AA854@ha
        addi    %r4, %r4, 0x801AA854@l
        li      %r5, 5
        bl      GObj_SetupGXLinkMax
        li      %r0, 0
        stw     %r0, 32(%r31)
        li      %r0, 0x189
        stw     %r0, 36(%r31)
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r4, 0(%r3)
        mr      %r3, %r30
        bl      TUL_CObjAddAnim
        at_zero TUL_CObjReqAnim, %r30
        proc    0x801AA7F8, 0

        create  19, 20
        lis     %r3, 0x803DD0F0@ha
        addi    %r3, %r3, 0x803DD0F0@l
        bl      TUL_CObjLoadDesc
        mr      %r30, %r3
        stw     %r3, OVERLAY(%r13)
        attach  CAMKIND
        mr      %r3, %r31
        lis     %r4, 0x801AAA28@ha
        addi    %r4, %r4, 0x801AAA28@l
        li      %r5, 8
        bl      GObj_SetupGXLinkMax
        li      %r3, 0
        li      %r4, 1
        li      %r5, 11
        bl      __shl2i
        stw     %r3, 32(%r31)
        stw     %r4, 36(%r31)

        create  11, 3
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 8(%r3)
        bl      lb_80011AC4
        mr      %r30, %r3
        attach  LIGHTKIND
        link    0x80391044, 0
        at_zero TUL_LObjReqAnimAll, %r30
        proc    0x801AAABC, 0

        create  10, 3
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 12(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_FogLoadDesc
        mr      %r30, %r3
        stw     %r3, FOG(%r13)
        attach  FOGKIND
        link    0x803910B4, 3
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 12(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r4, 0(%r3)
        mr      %r3, %r30
        bl      TUL_Fog_8037DE7C
        at_zero TUL_FogReqAnim, %r30
        proc    0x801AC67C, 0

        create  3, 5
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        stw     %r3, MODEL(%r13)
        attach  JOBJKIND
        link    0x80391070, 3
        lwz     %r4, SCENE(%r13)
        lwz     %r4, 0(%r4)
        lwz     %r4, 4(%r4)
        mr      %r3, %r30
        li      %r5, 0
        bl      gm_8016895C
        at_zero TUL_JObjReqAnimAll, %r30
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        addi    %r4, %r1, 28
        li      %r5, 103
        li      %r6, 20
        li      %r7, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 28(%r1)
        lwz     %r3, 24(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r3, 8(%r3)
        lwz     %r4, 32(%r1)
        lwz     %r4, 24(%r4)
        lwz     %r4, 8(%r4)
        lwz     %r4, 8(%r4)
        lwz     %r0, 88(%r4)
        stw     %r0, 88(%r3)
1:      proc    0x801AAB18, 0

        create  14, 15
        lwz     %r3, ENTRIES(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r29, %r3
        mr      %r30, %r3
        attach  JOBJKIND
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 9
        li      %r6, 0
        bl      GObj_SetupGXLink
        lwz     %r4, ENTRIES(%r13)
        lwz     %r4, 0(%r4)
        mr      %r3, %r29
        li      %r5, 0
        bl      gm_8016895C
        at_zero TUL_JObjReqAnimAll, %r29
        li      %r28, 1
2:      lwz     %r3, ENTRIES(%r13)
        slwi    %r0, %r28, 2
        lwzx    %r3, %r3, %r0
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        lwz     %r4, ENTRIES(%r13)
        slwi    %r0, %r28, 2
        lwzx    %r4, %r4, %r0
        mr      %r3, %r30
        li      %r5, 0
        bl      gm_8016895C
        at_zero TUL_JObjReqAnimAll, %r30
        b       4f
3:      lwz     %r3, 16(%r30)
        mr      %r4, %r29
        bl      TUL_JObjReparent
4:      lwz     %r0, 16(%r30)
        cmplwi  %r0, 0
        bne     3b
        addi    %r28, %r28, 1
        cmpwi   %r28, 10
        blt     2b
        proc    0x801AAB74, 1

        create  14, 15
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        attach  JOBJKIND
        link    0x80391070, 11
        lwz     %r4, SCENE(%r13)
        lwz     %r4, 0(%r4)
        lwz     %r4, 0(%r4)
        mr      %r3, %r30
        li      %r5, 0
        bl      gm_8016895C
        mr      %r3, %r30
        addi    %r4, %r1, 28
        li      %r5, 2
        li      %r6, 20
        li      %r7, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r27, 28(%r1)
        at_zero TUL_JObjReqAnimAll, %r27
        lwz     %r27, 32(%r1)
        at_zero TUL_JObjReqAnimAll, %r27
        proc    0x801AB200, 13

        bl      lbAudioAx_80027648
        li      %r3, 5
        bl      TUL_Randi
        mr      %r31, %r3
        bl      gm_801BEFB0
        cntlzw  %r4, %r31
        srwi    %r4, %r4, 5
        bl      lbAudioAx_8002305C
        bl      lbAudioAx_80023F28
        bl      lbBgFlash_800209F4

        lfs     %f0, ZERO(%r2)
        stfs    %f0, CY(%r13)
        stfs    %f0, CX(%r13)
        lwz     %r3, INFO(%r13)
        li      %r4, 2376
        bl      memzero
        lis     %r3, 0x80480D58@ha
        addi    %r3, %r3, 0x80480D58@l
        li      %r0, 0
        stw     %r0, 0(%r3)
        stw     %r0, 4(%r3)
        stw     %r0, 8(%r3)
        stw     %r0, 12(%r3)
        stw     %r0, 16(%r3)
        stw     %r0, 20(%r3)
        stw     %r0, RESULT(%r13)
        stw     %r0, COLUMN(%r13)
        stw     %r0, COUNTER(%r13)
        stw     %r0, PAUSED(%r13)
        li      %r3, 1
        stw     %r3, SPEED(%r13)
        stw     %r0, COOL(%r13)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, TARGET(%r13)
        stfs    %f0, METER(%r13)
        stw     %r0, FAST(%r13)
        stw     %r0, CUE(%r13)
        lmw     %r27, 44(%r1)
        leave   64
