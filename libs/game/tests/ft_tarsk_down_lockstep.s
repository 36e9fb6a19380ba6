# Tarsk's down special at the guest addresses of its landing transition and
# its two collision callbacks, written from their steps: the tilt to the
# floor's slope by the facing, the take-off and the landing with the frame
# kept, the release hooks and the per-frame hook. The callees are the test's
# stand-ins; the constants come from the small data the bench fills (r2).
        .text
        .globl  fn_80122B54, ftTk_SpecialLw_Coll, ftTk_SpecialAirLw_Coll
        .set    BASE, 0x80122B54
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0

        .macro  word reg, value
        lis     \reg, (\value) >> 16
        ori     \reg, \reg, (\value) & 0xFFFF
        .endm

        .macro  release_hooks
        word    %r0, 0x8011F060
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
        .endm

        .macro  frame_hook
        word    %r0, 0x80122D2C
        stw     %r0, 0x21BC(%r31)
        .endm

        # Body part 0 leans by facing x the slope while command variable 3 is set.
        .macro  tilt
        lwz     %r0, 0x220C(%r31)
        cmpwi   %r0, 0
        beq     .Lflat\@
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f2, %f1
        b       .Llean\@
.Lflat\@:
        lfs     %f1, K_ZERO(%r2)
.Llean\@:
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        .endm

        .macro  keep_frame state
        mr      %r3, %r30
        li      %r4, \state
        word    %r5, 0x0C4C5282
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

fn_80122B54:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        keep_frame 357
        release_hooks
        tilt
        frame_hook
        lmw     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x80122C18 - BASE
ftTk_SpecialLw_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      ft_80082708
        cmpwi   %r3, 0
        beq     1f
        tilt
        b       2f
1:      mr      %r3, %r31
        li      %r4, 0
        lfs     %f1, K_ZERO(%r2)
        bl      ftPartSetRotX
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        keep_frame 358
        release_hooks
        frame_hook
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
2:      lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x80122D04 - BASE
ftTk_SpecialAirLw_Coll:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        word    %r4, 0x80122B54
        bl      ft_80082C74
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
