# The mode loop as the guest has it, written from its steps, with its
# li r0, 40 at 0x801A45A0 where Playback/Core/Scene/Boot to Playback Scene
# branches to its code; and that code, 14 words, as its words are given.
        .set    BASE, 0x801A4510
        .set    LAUNCH_BUTTONS, 0x804D6B30 - 0x804DB6A0
        .text
start:
        .set    gm_GetAllGameModes, start + (0x801A50AC - BASE)
        .set    memzero, start + (0x8000C160 - BASE)
        .set    VIGetDTVStatus, start + (0x803503A8 - BASE)
        .set    OSGetProgressiveMode, start + (0x80349278 - BASE)
        .set    runGameMode, start + (0x801A43A0 - BASE)

        .globl  gm_801A4510
gm_801A4510:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        lis     %r3, 0x8048
        addi    %r30, %r3, -0x62D0      # state_machine
        bl      gm_GetAllGameModes
        mr      %r3, %r30
        li      %r4, 20
        bl      memzero
        bl      gm_GetAllGameModes
        mr      %r31, %r3
        b       3f
1:      lwz     %r12, 12(%r31)
        cmplwi  %r12, 0
        beq     2f
        mtctr   %r12
        bctrl
2:      addi    %r31, %r31, 20
3:      lbz     %r0, 1(%r31)
        cmplwi  %r0, 45
        bne     1b
        bl      VIGetDTVStatus
        cmpwi   %r3, 0
        beq     5f
        lhz     %r0, LAUNCH_BUTTONS(%r13)
        andi.   %r0, %r0, 0x200
        bne     4f
        bl      OSGetProgressiveMode
        cmpwi   %r3, 1
        bne     5f
4:      li      %r0, 39
        stb     %r0, 0(%r30)
        b       6f
5:      li      %r0, 40                 # 0x801A45A0
        stb     %r0, 0(%r30)
6:      li      %r0, 45
        stb     %r0, 2(%r30)
        lis     %r3, 0x8047
        addi    %r29, %r3, -0x4F0C      # the reset request
        li      %r31, 0
7:      lbz     %r3, 0(%r30)
        bl      runGameMode
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 0
        beq     8f
        stw     %r31, 0(%r29)
8:      lbz     %r0, 0(%r30)
        stb     %r0, 2(%r30)
        stb     %r3, 0(%r30)
        b       7b

        .org    0x100
        .globl  boot_to_playback_scene
boot_to_playback_scene:
        .long   0x48000019, 0x7C6802A6, 0x3C80803D, 0x6084ADA8, 0x90640004, 0x4800001C, 0x4E800021
        .long   0x38600003, 0x3C808047, 0x60849D30, 0x98640003, 0x4E800020, 0x3800000E, 0
