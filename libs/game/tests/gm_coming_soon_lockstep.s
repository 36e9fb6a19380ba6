# The coming-soon scene's model proc, entry and exit, written from their steps
# at their guest addresses; their callees are stand-ins of the test.
        .text
        .globl  fn_801A0B60
        .set    BASE, 0x801A0B60
        .set    SDA, 0x804DB6A0
        .set    SOON_ARCHIVE, 0x804D66F0
        .set    SOON_JOINT, 0x804D66F4
        .set    SOON_TIMER, 0x804D66F8
        # The test's constants: the unsigned conversion double, then 0.0.
        .set    KSOON, 0x80B60040

        # r3 := the end or current frame (single at +\off) of soon_joint's
        # animation object, truncated, asserted present with \line.
        .macro  animation_frame off, line
        lwz     %r3, SOON_JOINT - SDA(%r13)
        lwz     %r3, 0x7C(%r3)
        cmplwi  %r3, 0
        bne     1f
        addi    %r3, %r13, 0x804D4204 - SDA
        li      %r4, \line
        addi    %r5, %r13, 0x804D420C - SDA
        bl      __assert
1:      lfs     %f0, \off(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 0x18(%r1)
        lwz     %r3, 0x1C(%r1)
        .endm

fn_801A0B60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r30, 56(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r0, SOON_TIMER - SDA(%r13)
        stw     %r0, 0x24(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        lfd     %f1, 0x20(%r1)
        lis     %r4, KSOON@ha
        lfd     %f0, KSOON@l(%r4)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r31
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        lwz     %r0, SOON_TIMER - SDA(%r13)
        cmplwi  %r0, 189
        bne     2f
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r3, 0x1000
        bne     2f
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r3, 0x100
        beq     3f
2:      lwz     %r3, SOON_TIMER - SDA(%r13)
        addi    %r3, %r3, 1
        stw     %r3, SOON_TIMER - SDA(%r13)
3:      animation_frame 0x0C, 170
        mr      %r30, %r3
        animation_frame 0x04, 146
        cmpw    %r3, %r30
        blt     4f
        bl      gm_801A4B60
4:      lmw     %r30, 56(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x801A0C6C - BASE
gm_Scene_ComingSoon_OnEnter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r30, 24(%r1)
        li      %r0, 0
        stw     %r0, SOON_TIMER - SDA(%r13)
        lis     %r3, 0x803DA488@ha
        addi    %r3, %r3, 0x803DA488@l
        addi    %r4, %r1, 16
        lis     %r5, 0x803DA494@ha
        addi    %r5, %r5, 0x803DA494@l
        li      %r6, 0
        crclr   6
        bl      lbArchive_80016DBC
        stw     %r3, SOON_ARCHIVE - SDA(%r13)
        # Camera.
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        lwz     %r3, 16(%r1)
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_CObjLoadDesc
        mr      %r5, %r3
        mr      %r3, %r31
        lbz     %r4, 0x804D784B - SDA(%r13)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        lis     %r4, 0x803910D8@ha
        addi    %r4, %r4, 0x803910D8@l
        li      %r5, 0
        bl      GObj_SetupGXLinkMax
        li      %r0, 0
        stw     %r0, 0x20(%r31)
        li      %r0, 0x801
        stw     %r0, 0x24(%r31)
        # Light.
        li      %r3, 11
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        lwz     %r3, 16(%r1)
        lwz     %r3, 8(%r3)
        bl      lb_80011AC4
        mr      %r5, %r3
        mr      %r3, %r31
        lbz     %r4, 0x804D784A - SDA(%r13)
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        lis     %r4, 0x80391044@ha
        addi    %r4, %r4, 0x80391044@l
        li      %r5, 0
        li      %r6, 0
        bl      GObj_SetupGXLink
        # Model.
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        lwz     %r3, 16(%r1)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        lwz     %r3, 0(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r30, %r3
        mr      %r3, %r31
        lbz     %r4, 0x804D7849 - SDA(%r13)
        mr      %r5, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        lis     %r4, 0x80391070@ha
        addi    %r4, %r4, 0x80391070@l
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r31
        lis     %r4, fn_801A0B60@ha
        addi    %r4, %r4, fn_801A0B60@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        mr      %r3, %r30
        lwz     %r4, 16(%r1)
        lwz     %r4, 0(%r4)
        lwz     %r4, 0(%r4)
        li      %r5, 0
        bl      gm_8016895C
        mr      %r3, %r30
        lis     %r4, KSOON@ha
        lfs     %f1, (KSOON + 8)@l(%r4)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        bl      TUL_JObjAnimAll
        mr      %r3, %r30
        addi    %r4, %r13, SOON_JOINT - SDA
        li      %r5, 1
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lmw     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x801A0E0C - BASE
gm_Scene_ComingSoon_OnExit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, SOON_ARCHIVE - SDA(%r13)
        bl      lbArchive_80016EFC
        bl      lbAudioAx_800236DC
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
