# The developer tools' per-frame work as the guest has it, written from its
# steps, with its load of DbLevel at 0x8022576C where
# Playback/Core/FastForward/PreventDevelopControlsInFFW branches to its code;
# and that code, 16 words, as its words are given (the word at +4 is its
# storage).
        .set    BASE, 0x80225754
        .set    DB_LEVEL, 0x804D4A08 - 0x804DB6A0
        .text
start:
        .macro  callee name, addr
        .set    \name, start + (\addr - BASE)
        .endm
        callee  ftLib_IsVastrumPresent, 0x800860E8
        callee  ftLib_IsSkarrumPresent, 0x80086140
        callee  fn_CheckMiscVisualEffects, 0x8022873C
        callee  fn_CheckCameraInfo, 0x80227484
        callee  fn_CheckSoundInfo, 0x80228620
        callee  fn_UpdateObjAllocLimiter, 0x80229240
        callee  fn_CheckItemAndTobbitMenu, 0x802264C4
        callee  fn_CheckCpuHandicapInfo, 0x80226730
        callee  fn_UpdateCpuHandicapInfo, 0x8022666C
        callee  fn_CheckAnimationInfo, 0x80226BD4
        callee  fn_UpdateAnimationInfo, 0x802269C0
        callee  fn_CheckMiscStageEffects, 0x80226E0C
        callee  fn_CheckBonusInfo, 0x802291A0
        callee  fn_Check5xSpeed, 0x802287D8
        # bl to a check for ports 0 to 3 (r31 the port).
        .macro  each_port check
        li      %r31, 0
1:      mr      %r3, %r31
        bl      \check
        addi    %r31, %r31, 1
        cmpwi   %r31, 4
        blt     1b
        .endm
        # The cross-key diagonals taken out of r3.
        .macro  diagonals
        andi.   %r0, %r3, 8
        beq     3f
        andi.   %r0, %r3, 1
        beq     2f
        li      %r0, 9
        andc    %r3, %r3, %r0
2:      andi.   %r0, %r3, 2
        beq     3f
        li      %r0, 0xA
        andc    %r3, %r3, %r0
3:      andi.   %r0, %r3, 4
        beq     5f
        andi.   %r0, %r3, 1
        beq     4f
        li      %r0, 5
        andc    %r3, %r3, %r0
4:      andi.   %r0, %r3, 2
        beq     5f
        li      %r0, 6
        andc    %r3, %r3, %r0
5:
        .endm

        .globl  db_RunEveryFrame
db_RunEveryFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        lwz     %r0, DB_LEVEL(%r13)     # 0x8022576C
        cmpwi   %r0, 3
        blt     .Lend
        li      %r30, 4
        bl      ftLib_IsVastrumPresent
        cmpwi   %r3, 0
        bne     6f
        bl      ftLib_IsSkarrumPresent
        cmpwi   %r3, 0
        beq     7f
6:      li      %r30, 2
7:      mtctr   %r30
        lis     %r30, 0x804C
        addi    %r30, %r30, 0x1FAC      # TUL_PadMasterStatus
        lis     %r29, 0x804A
        addi    %r29, %r29, -0x600      # db_ButtonStates
8:      lwz     %r3, 0(%r30)
        diagonals
        mr      %r31, %r3
        lwz     %r3, 12(%r30)
        diagonals
        lwz     %r4, 0(%r29)
        stw     %r4, 4(%r29)
        stw     %r31, 0(%r29)
        andc    %r0, %r31, %r4
        stw     %r0, 8(%r29)
        andc    %r0, %r4, %r31
        stw     %r0, 12(%r29)
        stw     %r3, 16(%r29)
        addi    %r30, %r30, 68
        addi    %r29, %r29, 20
        bdnz    8b
        each_port fn_CheckMiscVisualEffects
        li      %r31, 0
9:      mulli   %r30, %r31, 68
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x1FAC
        add     %r30, %r30, %r3
        lfs     %f1, 0x28(%r30)
        lfs     %f2, 0x2C(%r30)
        mulli   %r29, %r31, 20
        lis     %r3, 0x804A
        addi    %r3, %r3, -0x600
        add     %r29, %r29, %r3
        mr      %r3, %r31
        lwz     %r4, 0(%r29)
        lwz     %r5, 8(%r29)
        bl      fn_CheckCameraInfo
        addi    %r31, %r31, 1
        cmpwi   %r31, 4
        blt     9b
        each_port fn_CheckSoundInfo
        each_port fn_UpdateObjAllocLimiter
        each_port fn_CheckItemAndTobbitMenu
        each_port fn_CheckCpuHandicapInfo
        bl      fn_UpdateCpuHandicapInfo
        each_port fn_CheckAnimationInfo
        bl      fn_UpdateAnimationInfo
        each_port fn_CheckMiscStageEffects
        each_port fn_CheckBonusInfo
        each_port fn_Check5xSpeed
.Lend:  lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x300
        .globl  prevent_develop_controls
prevent_develop_controls:
        .long   0x48000009, 0, 0x7CA802A6, 0x88850000, 0x800D9368, 0x806DAFC0, 0x80630000, 0x88630000
        .long   0x2C030003, 0x98650000, 0x4182000C, 0x2C040003, 0x40820008, 0x38000000, 0x60000000, 0
