# The scene start as the guest has it, written from its steps, with its
# li r0, 0 at 0x801A4CB4 where Common/AllocSceneBuffer branches to its code;
# and that code, 26 words, as its words are given (its third word is the
# once-flag).
        .set    BASE, 0x801A4BD4
        .text
start:
        .set    __cvt_dbl_usll, start + (0x80322E54 - BASE)
        .set    lb_80019880, start + (0x80019880 - BASE)
        .set    TUL_GObjSetInitDefaults, start + (0x803912E0 - BASE)
        .set    TUL_GObj_803912A8, start + (0x803912A8 - BASE)
        .set    TUL_SObjLib_803A44A4, start + (0x803A44A4 - BASE)
        .set    TUL_GObjInit, start + (0x80391304 - BASE)
        .set    tul_80392474, start + (0x80392474 - BASE)
        .set    un_802FF78C, start + (0x802FF78C - BASE)
        .set    GObj_Create, start + (0x803901F0 - BASE)
        .set    TUL_GObj_SetupProc, start + (0x8038FD54 - BASE)
        .set    gm_801A3E88, start + (0x801A3E88 - BASE)
        .set    lbAudioAx_8002835C, start + (0x8002835C - BASE)
        .set    lb_80014534, start + (0x80014534 - BASE)

        .globl  gm_801A4BD4
gm_801A4BD4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        lis     %r3, 0x8048
        addi    %r31, %r3, -0x62B8      # gobj_init_data
        lis     %r3, 0x801A
        addi    %r0, %r3, 0x46F4
        stw     %r0, 0x24(%r31)
        addi    %r0, %r3, 0x47E4
        stw     %r0, 0x28(%r31)
        li      %r0, 0
        stw     %r0, 0x40(%r31)
        stw     %r0, 0x44(%r31)
        lis     %r3, 0x8000
        lwz     %r0, 0xF8(%r3)
        srwi    %r0, %r0, 2
        lis     %r3, 0x4330
        stw     %r3, 24(%r1)
        stw     %r0, 28(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f0, 0x804DA9F0 - 0x804DF9E0(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x804DA9E8 - 0x804DF9E0(%r2)
        fmuls   %f1, %f0, %f1
        bl      __cvt_dbl_usll
        bl      lb_80019880
        mr      %r3, %r31
        bl      TUL_GObjSetInitDefaults
        li      %r0, 24
        stb     %r0, 2(%r31)
        mr      %r3, %r31
        lis     %r4, 0x8041
        addi    %r4, %r4, -0x3C5C       # 0x8040C3A4
        bl      TUL_GObj_803912A8
        stb     %r3, 0x804D7960 - 0x804DB6A0(%r13)
        bl      TUL_SObjLib_803A44A4
        addi    %r0, %r31, 0x38
        stw     %r0, 8(%r31)
        mr      %r3, %r31
        bl      TUL_GObjInit
        bl      tul_80392474
        bl      un_802FF78C
        li      %r3, 14
        li      %r4, 0
        li      %r5, 0
        bl      GObj_Create
        stw     %r3, 0x804D672C - 0x804DB6A0(%r13)
        cmplwi  %r3, 0
        beq     1f
        lis     %r4, 0x801A
        addi    %r4, %r4, 0x4BD0
        li      %r5, 0
        bl      TUL_GObj_SetupProc
1:      nop
        nop
        li      %r0, 0                  # 0x801A4CB4
        stw     %r0, 0x804D6728 - 0x804DB6A0(%r13)
        stw     %r0, 0x804D6724 - 0x804DB6A0(%r13)
        bl      gm_801A3E88
        bl      lbAudioAx_8002835C
        bl      lb_80014534
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x200
        .globl  alloc_scene_buffer
alloc_scene_buffer:
        .long   0x4800000C, 0x4E800021, 0x00000000, 0x4BFFFFF9, 0x7C8802A6, 0x88640000, 0x2C030000
        .long   0x40820028, 0x38600001, 0x98640000, 0x806DAFC4, 0x2C030000, 0x41820014, 0x3D808037
        .long   0x618CF1B0, 0x7D8903A6, 0x4E800421, 0x38600080, 0x3D808037, 0x618CF1E4, 0x7D8903A6
        .long   0x4E800421, 0x906DAFC4, 0x38000000, 0x60000000, 0
