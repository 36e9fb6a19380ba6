# The cut-scene helpers and the per-frame functions of the vi0102, vi0401
# and vi1101 scenes at their guest addresses, written from their steps; the
# callees are host stand-ins. The cue frames stand in small data at r2, the
# unit globals in small data at r13.
        .globl  viGetCharAnimByIndex
        .globl  vi_8031C9B4
        .globl  vi_8031CA04
        .globl  vi_8031CAAC
        .globl  vi0102_JObjCallback
        .globl  vi0102_CameraCallback
        .globl  vi0102_RunFrame
        .globl  vi0102_Scene_OnFrame
        .globl  fn_8031D168
        .globl  vi0401_8031D18C
        .globl  vi0401_8031D1B0
        .globl  vi0401_8031D23C
        .globl  vi0401_Scene_OnFrame
        .globl  fn_8031F548
        .globl  fn_8031F56C
        .globl  fn_8031F600
        .globl  vi1101_Scene_OnFrame
        .text
        .set    BASE, 0x8031C99C
        .set    F190, -0x100
        .set    F170, -0xFC
        .set    F241, -0xF8
        .set    F271, -0xF4
        .set    ERASE_0102, 0x804D6F34 - 0x804DB6A0
        .set    ERASE_0401, 0x804D6F5C - 0x804DB6A0
        .set    ERASE_1101, 0x804D5B08 - 0x804DB6A0

# r3 = the table entry of kind r3, unbounded.
viGetCharAnimByIndex:
        lis     %r4, 0x8040
        addi    %r4, %r4, -0x58
        slwi    %r0, %r3, 2
        lwzx    %r3, %r4, %r0
        blr

# Rumble pattern r3 (second argument r4) on the rumble port, if any.
        .org    0x8031C9B4 - BASE
vi_8031C9B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        bl      gm_8017E440
        cmplwi  %r3, 4
        beq     1f
        mr      %r4, %r30
        mr      %r5, %r31
        bl      gm_801678F8
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

# The fighter layers: three masked passes, then the match layers.
        .org    0x8031CA04 - BASE
vi_8031CA04:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        .irp    pass, 2, 1, 0
        li      %r3, \pass
        bl      Camera_800310A0
        .if     \pass == 2
        li      %r0, 9
        .else
        li      %r0, 8
        .endif
        li      %r3, 0
        stw     %r0, 0x24(%r31)
        stw     %r3, 0x20(%r31)
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        .endr
        mr      %r3, %r31
        li      %r6, 1
        li      %r5, 0
        bl      Camera_800313E0
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

# Start newly pressed on the mode's port: music, sounds and rumble stopped,
# the scene ended.
        .org    0x8031CAAC - BASE
vi_8031CAAC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      gm_8017E430
        bl      gm_GetButtonsTriggered
        rlwinm. %r0, %r4, 0, 19, 19
        beq     1f
        bl      lbAudioAx_800236DC
        bl      lbAudioAx_80023694
        bl      lb_800145F4
        bl      gm_801A4B60
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .macro  joint_proc
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r3, 0x28(%r3)
        bl      TUL_JObjAnimAll
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        .macro  skip_frame
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      vi_8031CAAC
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

# The render pass of a scene camera (r3): optionally after the shadow pass,
# erase in the colour at `erase`, the fighter layers, then `links`.
        .macro  camera_pass shadow, erase, links
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        .if     \shadow
        li      %r3, 0
        bl      lbShadow_8000F38C
        .endif
        lwz     %r3, 0x28(%r31)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     1f
        lbz     %r3, \erase(%r13)
        lbz     %r4, \erase + 1(%r13)
        lbz     %r5, \erase + 2(%r13)
        lbz     %r6, \erase + 3(%r13)
        bl      TUL_SetEraseColor
        lwz     %r3, 0x28(%r31)
        li      %r4, 1
        li      %r5, 0
        li      %r6, 1
        bl      TUL_CObjEraseScreen
        mr      %r3, %r31
        bl      vi_8031CA04
        li      %r0, \links
        li      %r3, 0
        stw     %r0, 0x24(%r31)
        stw     %r3, 0x20(%r31)
        mr      %r3, %r31
        li      %r4, 7
        bl      TUL_GObj_80390ED0
        bl      TUL_CObjEndCurrent
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

# f1, f0 = the current and end frame of the animation state at r3; cr0 their
# exact comparison.
        .macro  frame_is_end
        lfs     %f1, 4(%r3)
        lfs     %f0, 0xC(%r3)
        fcmpu   %cr0, %f1, %f0
        .endm

        .macro  end_scene
        bl      lb_800145F4
        bl      gm_801A4B60
        .endm

        .macro  prologue24
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x28(%r3)
        mr      %r3, %r31
        bl      TUL_CObjAnim
        .endm

        .macro  epilogue24
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

        .org    0x8031CC68 - BASE
vi0102_JObjCallback:
        joint_proc

        .org    0x8031CC8C - BASE
vi0102_CameraCallback:
        camera_pass 1, ERASE_0102, 0x881

# The eye animation (camera +0x24, +0x18): rumble 33 at frame 190, the end at
# its end frame.
        .org    0x8031CD20 - BASE
vi0102_RunFrame:
        prologue24
        lwz     %r3, 0x24(%r31)
        lwz     %r3, 0x18(%r3)
        lfs     %f1, 4(%r3)
        lfs     %f0, F190(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        li      %r3, 33
        li      %r4, 0
        bl      vi_8031C9B4
1:      lwz     %r3, 0x24(%r31)
        lwz     %r3, 0x18(%r3)
        frame_is_end
        bne     2f
        end_scene
2:      epilogue24

        .org    0x8031D000 - BASE
vi0102_Scene_OnFrame:
        skip_frame

        .org    0x8031D168 - BASE
fn_8031D168:
        joint_proc

        .org    0x8031D18C - BASE
vi0401_8031D18C:
        joint_proc

        .org    0x8031D1B0 - BASE
vi0401_8031D1B0:
        camera_pass 0, ERASE_0401, 0x281

# The camera's own animation (+0x84): the end at its end frame.
        .org    0x8031D23C - BASE
vi0401_8031D23C:
        prologue24
        lwz     %r3, 0x84(%r31)
        frame_is_end
        bne     1f
        end_scene
1:      epilogue24

# Start: rumble removed and the scene ended, the sound left playing.
        .org    0x8031D698 - BASE
vi0401_Scene_OnFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      gm_8017E430
        bl      gm_GetButtonsTriggered
        rlwinm. %r0, %r4, 0, 19, 19
        beq     1f
        end_scene
1:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x8031F548 - BASE
fn_8031F548:
        joint_proc

        .org    0x8031F56C - BASE
fn_8031F56C:
        camera_pass 1, ERASE_1101, 0x281

# A cue frame test: on to `next` unless the current frame equals the
# constant at `frame`; with `unlock`, also unless kind 7 is unlocked.
        .macro  cue_at frame, next, unlock
        lwz     %r3, 0x84(%r31)
        lfs     %f1, 4(%r3)
        lfs     %f0, \frame(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     \next
        .if     \unlock
        li      %r3, 7
        bl      gm_IsCKindUnlocked
        cmpwi   %r3, 0
        beq     \next
        .endif
        .endm

        .macro  sound id
        li      %r3, \id
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        .endm

        .macro  rumble13
        li      %r3, 13
        li      %r4, 0
        bl      vi_8031C9B4
        .endm

# Rumble 13 with sound 521 at 170 (unlocked) and 190; sound 522 at 241
# (unlocked) and 271; the end at the end frame.
        .org    0x8031F600 - BASE
fn_8031F600:
        prologue24
        cue_at  F170, 1f, 1
        rumble13
        sound   521
1:      cue_at  F190, 2f, 0
        rumble13
        sound   521
2:      cue_at  F241, 3f, 1
        sound   522
3:      cue_at  F271, 4f, 0
        sound   522
4:      lwz     %r3, 0x84(%r31)
        frame_is_end
        bne     5f
        end_scene
5:      epilogue24

        .org    0x8031F960 - BASE
vi1101_Scene_OnFrame:
        skip_frame
