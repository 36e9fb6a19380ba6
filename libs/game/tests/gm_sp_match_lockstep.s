# The second boss's player record, the flash and push stages' match
# callbacks, the run record's reset, the scene's enter data and the costume pick of the shared single-player match logic,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  fn_8017C0C8
        .set    BASE, 0x8017C0C8
        .set    BOSS_STAMINA, 0x804706CC

# The second boss: a player record at sp + 8 filled from the first boss's
# settings, then entered into slot 1.
fn_8017C0C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        addi    %r3, %r1, 8
        bl      gm_SetupPlayerDefaults
        li      %r0, 1
        stb     %r0, 9(%r1)
        stb     %r0, 10(%r1)
        li      %r0, 4
        stb     %r0, 22(%r1)
        li      %r3, 2
        bl      Player_GetCpuLevel
        stb     %r3, 23(%r1)
        li      %r3, 2
        bl      Player_GetCpuType
        stb     %r3, 22(%r1)
        li      %r3, 2
        bl      Player_GetAttackRatio
        stfs    %f1, 32(%r1)
        li      %r3, 2
        bl      Player_GetUnk50
        stfs    %f1, 36(%r1)
        li      %r0, 0
        stb     %r0, 11(%r1)
        li      %r0, 30
        stb     %r0, 8(%r1)
        li      %r0, 4
        stb     %r0, 17(%r1)
        lbz     %r0, 20(%r1)
        ori     %r0, %r0, 0x01
        stb     %r0, 20(%r1)
        lis     %r4, BOSS_STAMINA@ha
        lwz     %r0, BOSS_STAMINA@l(%r4)
        sth     %r0, 28(%r1)
        lbz     %r0, 21(%r1)
        ori     %r0, %r0, 0x20
        stb     %r0, 21(%r1)
        lbz     %r0, 21(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 21(%r1)
        lbz     %r0, 21(%r1)
        ori     %r0, %r0, 0x20
        stb     %r0, 21(%r1)
        li      %r0, 1
        stb     %r0, 14(%r1)
        li      %r3, 1
        addi    %r4, %r1, 8
        bl      gm_8016EDDC
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .org    0x8017C7A0 - BASE
# The flash stage: the flash, then the controller's value by the ground.
fn_8017C7A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 48
        bl      lbBgFlash_8002063C
        bl      Ground_801C1DAC
        cmpwi   %r3, 0
        beq     flash_plain
        lis     %r3, 0x8
        addi    %r3, %r3, -0x37A2       # 510046
        bl      gm_8016B350
        b       flash_out
flash_plain:
        lis     %r3, 0x1
        addi    %r3, %r3, -0x63B8       # 40008
        bl      gm_8016B350
flash_out:
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x8017C7EC - BASE
# The push stage: the value for the player's kind into the controller.
fn_8017C7EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stmw    %r30, 8(%r1)
        bl      fn_8017DF28
        mr      %r31, %r3
        bl      gmVs_GetSceneState
        mr      %r30, %r3
        lbz     %r3, 0(%r31)
        extsb   %r3, %r3
        bl      grPushOn_80219230
        stw     %r3, 0x28(%r30)
        lmw     %r30, 8(%r1)
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .org    0x8017C984 - BASE
# The run record's reset: its first 116 bytes.
gm_8017C984:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 116
        bl      memzero
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# The enter data of the scene before the next match, from the run record and
# the per-mode table (no bound on the mode index).
gm_8017C9A8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 0x24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        clrlwi  %r29, %r5, 24
        lwz     %r0, 24(%r30)
        stw     %r0, 0(%r31)
        stw     %r29, 8(%r31)
        lbz     %r0, 0(%r30)
        extsb   %r0, %r0
        stw     %r0, 16(%r31)
        lbz     %r0, 3(%r30)
        stb     %r0, 20(%r31)
        lbz     %r0, 4(%r30)
        stb     %r0, 21(%r31)
        bl      gm_801623D8
        sth     %r3, 24(%r31)
        mulli   %r0, %r29, 5
        lbz     %r3, 2(%r30)
        add     %r0, %r0, %r3
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x7C08
        lbzx    %r0, %r4, %r0
        sth     %r0, 22(%r31)
        lmw     %r29, 0x24(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x8017CD94 - BASE
# The costume pick: the run's costume callback modulo the kind's costumes.
gm_8017CD94:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 0x18(%r1)
        mr      %r31, %r3
        mr      %r30, %r5
        mr      %r29, %r6
        clrlwi  %r3, %r4, 24
        bl      gm_GetNumCostumesForCKind
        clrlwi  %r28, %r3, 24
        lwz     %r12, 84(%r31)
        cmplwi  %r12, 0
        bne     pick_call
        li      %r3, 0
        b       pick_out
pick_call:
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        clrlwi  %r3, %r30, 24
        lbz     %r4, 2(%r31)
        clrlwi  %r5, %r29, 24
        bctrl
        clrlwi  %r0, %r3, 24
        cmplwi  %r28, 0
        beq     pick_none
        divwu   %r3, %r0, %r28
        mullw   %r3, %r3, %r28
        subf    %r3, %r3, %r0
        b       pick_out
pick_none:
        li      %r3, 0
pick_out:
        lmw     %r28, 0x18(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
