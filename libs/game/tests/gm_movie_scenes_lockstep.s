# The movie scenes and their helpers, written from their steps at their
# guest addresses: the challenger match's Decide, the prize Decide, the
# debug menu's entry, the movie-end scene, the picture camera, the debug
# overlay and its hook, the opening scene, the how-to scene and the bonus
# scene. The callees are host stand-ins; the constants of read-only small
# data lie where the test puts them (r2 - 0x200 on).
        .text
        # Small data (r13).
        .set    SDA, 0x804DB6A0
        .set    HOOK, 0x804D6724 - SDA
        .set    END_COUNT, 0x804D6738 - SDA
        .set    END_GRACE, 0x804D673C - SDA
        .set    TITLE_UP, 0x804D67D0 - SDA
        .set    SPRITE, 0x804D67D4 - SDA
        .set    FLASH, 0x804D67D8 - SDA
        .set    PRELOADED, 0x804D67DC - SDA
        .set    SOUND1, 0x804D67E0 - SDA
        .set    SOUND2, 0x804D67E1 - SDA
        .set    VIDEO, 0x804D67E2 - SDA
        .set    END_AT, 0x804D67E4 - SDA
        .set    PICTURE, 0x804D67E8 - SDA
        .set    COUNTER, 0x804D67EC - SDA
        .set    SPRITE_DESC, 0x804D67F0 - SDA
        .set    CAMERA1, 0x804D67F4 - SDA
        .set    HOWTO_PICTURE, 0x804D6850 - SDA
        .set    BONUS_PICTURE, 0x804D6858 - SDA
        .set    CAMERA_KIND, 0x804D784B - SDA
        .set    SPRITE_KIND, 0x804D7960 - SDA
        # Read-only small data (r2).
        .set    K0, -0x200              # 0.0f
        .set    K2, -0x1FC              # 2.0f
        .set    K82, -0x1F8             # 82.0f
        .set    K290, -0x1F4            # 290.0f
        .set    K96, -0x1F0             # 96.0f
        .set    K72, -0x1EC             # 72.0f
        .set    K400, -0x1E8            # 400.0f
        .set    K600, -0x1E4            # 600.0f
        .set    KU, -0x1E0              # 2^52, the unsigned integer bias
        .set    KS, -0x1D8              # 2^52 + 2^31, the signed one
        .set    INTERRUPTED, 0x8046B0FC

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm
        .macro  address reg, value
        lis     \reg, (\value)@h
        ori     \reg, \reg, (\value)@l
        .endm
        .macro  store_links reg, links  # u64 render-link mask at +0x20
        .if     \links < 0x8000
        li      %r0, \links
        .else
        lis     %r0, (\links)@h
        .endif
        li      %r4, 0
        stw     %r4, 0x20(\reg)
        stw     %r0, 0x24(\reg)
        .endm
        .macro  interrupted_test        # r3 := the interruption word
        lis     %r3, INTERRUPTED@ha
        lwz     %r3, INTERRUPTED@l(%r3)
        .endm
        .macro  hook
        address %r0, 0x801AA0E8
        stw     %r0, HOOK(%r13)
        .endm
        # The picture's GObj drawn on render link 11 by the movie player.
        .macro  picture_link reg
        mr      %r3, \reg
        address %r4, 0x8001F67C
        li      %r5, 11
        li      %r6, 0
        bl      GObj_SetupGXLink
        .endm
        .macro  attach_sprite           # r3: the GObj
        lbz     %r4, SPRITE_KIND(%r13)
        li      %r5, 0
        bl      TUL_GObjObject_80390A70
        .endm
        .macro  full_screen_camera
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        li      %r4, 640
        li      %r5, 480
        li      %r6, 8
        li      %r7, 0
        bl      gm_801A9DD0
        store_links %r31, 0x800
        .endm
        .macro  new_picture_gobj
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        .endm
        # r31 := 1, or the finished flag's truth when the frame is
        # interrupted.
        .macro  frame_ok
        li      %r31, 1
        interrupted_test
        cmpwi   %r3, 0
        beq     9f
        bl      lbMzmv_8001F604
        cmpwi   %r3, 0
        bne     9f
        li      %r31, 0
9:
        .endm

# ---- vantor/gm/gmmovieend ----

        .org    0x801A6254 - 0x801A6254
        .globl  gm_ModeState_ApproachVs_OnExit
gm_ModeState_ApproachVs_OnExit:
        prologue 24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        bl      gm_GetGameModeStateExitData
        mr      %r31, %r3
        bl      gm_GetChallengerData
        mr      %r30, %r3
        lwz     %r3, 0x14(%r31)
        li      %r0, 60
        divwu   %r3, %r3, %r0
        bl      gm_80162968
        lhz     %r3, 0x72(%r31)
        bl      gm_8016247C
        lbz     %r0, 0x10(%r31)
        cmplwi  %r0, 7
        beq     1f
        cmplwi  %r0, 8
        beq     1f
        lbz     %r0, 0x6C(%r31)
        cmplwi  %r0, 0
        beq     1f
        lbz     %r3, 4(%r30)
        bl      gm_UnlockCKind
        b       2f
1:      lbz     %r3, 4(%r30)
        bl      gm_CKindToUnlockIndex
        clrlwi  %r3, %r3, 24
        bl      gmMainLib_8015DB2C
2:      bl      gm_80173EEC
        li      %r3, 256
        bl      gm_80172898
        bl      gm_801721EC
        cmpwi   %r3, 0
        bne     3f
        li      %r3, 0
        bl      gm_SetNextGameModeStateId
3:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        epilogue 24

        .org    0x801A6308 - 0x801A6254
        .globl  gm_ModeState_Prize_OnExit
gm_ModeState_Prize_OnExit:
        prologue 8
        li      %r3, 0
        bl      gm_SetNextGameModeStateId
        epilogue 8

        .org    0x801A632C - 0x801A6254
        .globl  gm_Scene_DebugMenu_OnEnter
gm_Scene_DebugMenu_OnEnter:
        prologue 24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      un_802FF710
        bl      un_802FF6A0
        lwz     %r3, 0(%r31)
        li      %r4, 0
        li      %r5, 10
        li      %r6, 10
        bl      un_80304168
        bl      un_80302DF0
        lwz     %r4, 4(%r31)
        bl      un_80302DF8
        lwz     %r31, 20(%r1)
        epilogue 24

        .org    0x801A637C - 0x801A6254
        .globl  gm_Scene_MovieEnd_OnEnter
gm_Scene_MovieEnd_OnEnter:
        prologue 32
        stw     %r31, 28(%r1)
        li      %r0, 0
        stw     %r0, END_COUNT(%r13)
        li      %r0, 30
        stb     %r0, END_GRACE(%r13)
        full_screen_camera
        new_picture_gobj
        attach_sprite
        picture_link %r31
        mr      %r3, %r31
        li      %r4, 448
        li      %r5, 336
        bl      lbMzmv_8001F624
        lfs     %f0, K96(%r2)
        stfs    %f0, 0x10(%r3)
        lfs     %f0, K72(%r2)
        stfs    %f0, 0x14(%r3)
        bl      gm_801BEFB0
        slwi    %r0, %r3, 2
        address %r3, 0x803DB25C
        lwzx    %r3, %r3, %r0
        bl      lbAudioAx_80023F28
        li      %r3, 1
        bl      lbAudioAx_80024E50
        bl      gm_801BEFB0
        slwi    %r0, %r3, 2
        address %r3, 0x803DB1F4
        lwzx    %r3, %r3, %r0
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        bl      lbMzmv_8001F410
        li      %r3, 0
        bl      lbAudioAx_80024E50
        hook
        lwz     %r31, 28(%r1)
        epilogue 32

        .org    0x801A64A8 - 0x801A6254
        .globl  gm_Scene_MovieEnd_OnFrame
gm_Scene_MovieEnd_OnFrame:
        prologue 16
        stw     %r31, 12(%r1)
        bl      lbMzmv_8001F578
        bl      lbMzmv_8001F5C4
        mr      %r31, %r3
        bl      lbMzmv_8001F604
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, END_COUNT(%r13)
        addi    %r0, %r3, 1
        stw     %r0, END_COUNT(%r13)
        b       2f
1:      stw     %r31, END_COUNT(%r13)
2:      lbz     %r3, END_GRACE(%r13)
        cmplwi  %r3, 0
        beq     3f
        subi    %r0, %r3, 1
        stb     %r0, END_GRACE(%r13)
        b       6f
3:      frame_ok
        lwz     %r0, END_COUNT(%r13)
        cmplwi  %r0, 419
        bgt     4f
        bl      gm_801BF010
        clrlwi  %r3, %r3, 24
        bl      gm_GetButtonsTriggered
        cmpwi   %r31, 0
        beq     4f
        andi.   %r0, %r4, 0x1000
        beq     6f
4:      bl      lbAudioAx_800236DC
        bl      lbAudioAx_80023694
        cmpwi   %r31, 0
        beq     5f
        bl      gm_801A4B60
        b       6f
5:      bl      gm_801A4B74
6:      lwz     %r31, 12(%r1)
        epilogue 16

# ---- vantor/gm/gmopening ----

        # The camera's stack frame: the interest, eye, scissor and viewport
        # built in it, the conversion word, the kept registers.
        .set    CAM_INTEREST, 16
        .set    CAM_EYE, 28
        .set    CAM_SCISSOR, 40
        .set    CAM_VIEWPORT, 48
        .set    CAM_WORD, 56
        .set    CAM_F30, 96
        .set    CAM_F31, 104
        .set    CAM_GPRS, 112           # r26 .. r31
        .org    0x801A9DD0 - 0x801A6254
        .globl  gm_801A9DD0
gm_801A9DD0:
        stwu    %r1, -144(%r1)
        mflr    %r0
        stw     %r0, 148(%r1)
        stfd    %f31, CAM_F31(%r1)
        stfd    %f30, CAM_F30(%r1)
        stmw    %r26, CAM_GPRS(%r1)
        mr      %r31, %r3
        clrlwi  %r30, %r4, 16
        clrlwi  %r29, %r5, 16
        mr      %r28, %r6
        mr      %r27, %r7
        address %r3, 0x803B7D68
        lwz     %r4, 12(%r3)
        lwz     %r5, 16(%r3)
        lwz     %r6, 20(%r3)
        stw     %r4, CAM_INTEREST(%r1)
        stw     %r5, CAM_INTEREST+4(%r1)
        stw     %r6, CAM_INTEREST+8(%r1)
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, CAM_EYE(%r1)
        stw     %r5, CAM_EYE+4(%r1)
        stw     %r6, CAM_EYE+8(%r1)
        li      %r0, 0
        sth     %r0, CAM_SCISSOR(%r1)
        sth     %r30, CAM_SCISSOR+2(%r1)
        sth     %r0, CAM_SCISSOR+4(%r1)
        sth     %r29, CAM_SCISSOR+6(%r1)
        sth     %r0, CAM_VIEWPORT(%r1)
        sth     %r30, CAM_VIEWPORT+2(%r1)
        sth     %r0, CAM_VIEWPORT+4(%r1)
        sth     %r29, CAM_VIEWPORT+6(%r1)
        lis     %r0, 0x4330
        stw     %r0, CAM_WORD(%r1)
        cmpwi   %r27, 0
        beq     1f
        # A 584-wide band in the middle: L = (W - 584) / 2, R = L + 584.
        subi    %r3, %r30, 584
        srawi   %r3, %r3, 1
        addze   %r3, %r3
        addi    %r4, %r3, 584
        lfd     %f1, KS(%r2)
        xoris   %r3, %r3, 0x8000
        stw     %r3, CAM_WORD+4(%r1)
        lfd     %f0, CAM_WORD(%r1)
        fsubs   %f30, %f0, %f1
        xoris   %r4, %r4, 0x8000
        stw     %r4, CAM_WORD+4(%r1)
        lfd     %f0, CAM_WORD(%r1)
        fsubs   %f31, %f0, %f1
        b       2f
1:      lfs     %f30, K0(%r2)
        lfd     %f1, KU(%r2)
        stw     %r30, CAM_WORD+4(%r1)
        lfd     %f0, CAM_WORD(%r1)
        fsub    %f31, %f0, %f1
2:      bl      TUL_CObjAlloc
        mr      %r26, %r3
        li      %r4, 3
        bl      TUL_CObjSetProjectionType
        mr      %r3, %r26
        addi    %r4, %r1, CAM_VIEWPORT
        bl      TUL_CObjSetViewport
        mr      %r3, %r26
        addi    %r4, %r1, CAM_SCISSOR
        bl      TUL_CObjSetScissor
        mr      %r3, %r26
        addi    %r4, %r1, CAM_EYE
        bl      TUL_CObjSetEyePosition
        mr      %r3, %r26
        addi    %r4, %r1, CAM_INTEREST
        bl      TUL_CObjSetInterest
        mr      %r3, %r26
        lfs     %f1, K0(%r2)
        bl      TUL_CObjSetRoll
        mr      %r3, %r26
        lfs     %f1, K0(%r2)
        bl      TUL_CObjSetNear
        mr      %r3, %r26
        lfs     %f1, K2(%r2)
        bl      TUL_CObjSetFar
        # -H: the height as a single, negated.
        lis     %r0, 0x4330
        stw     %r0, CAM_WORD(%r1)
        stw     %r29, CAM_WORD+4(%r1)
        lfd     %f0, CAM_WORD(%r1)
        lfd     %f1, KU(%r2)
        fsubs   %f0, %f0, %f1
        fneg    %f2, %f0
        mr      %r3, %r26
        lfs     %f1, K0(%r2)
        fmr     %f3, %f30
        fmr     %f4, %f31
        bl      TUL_CObjSetOrtho
        mr      %r3, %r31
        lbz     %r4, CAMERA_KIND(%r13)
        mr      %r5, %r26
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r31
        address %r4, 0x803A54EC
        mr      %r5, %r28
        bl      GObj_SetupGXLinkMax
        lmw     %r26, CAM_GPRS(%r1)
        lfd     %f31, CAM_F31(%r1)
        lfd     %f30, CAM_F30(%r1)
        lwz     %r0, 148(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr

        .org    0x801A9FCC - 0x801A6254
        .globl  fn_801A9FCC
fn_801A9FCC:
        prologue 48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        address %r31, 0x80480B38
        li      %r30, 0
        stw     %r30, 4(%r31)
        bl      lbMzmv_8001F5F4
        mr      %r5, %r3
        addi    %r3, %r31, 8
        address %r4, 0x803DBF9C
        crclr   6
        bl      sprintf
        addi    %r0, %r31, 0x88
        stw     %r0, 0(%r31)
        stw     %r30, 0x8C(%r31)
        bl      lbMzmv_8001F5E4
        mr      %r5, %r3
        addi    %r3, %r31, 0x90
        address %r4, 0x803DBF9C
        crclr   6
        bl      sprintf
        addi    %r0, %r31, 0x110
        stw     %r0, 0x88(%r31)
        stw     %r30, 0x114(%r31)
        bl      lbMzmv_8001F5D4
        # ticks / (bus clock / 4000), in single precision
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r3, 12(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, KU(%r2)
        fsubs   %f1, %f0, %f2
        lis     %r3, 0x8000
        lwz     %r3, 0xF8(%r3)
        li      %r0, 4000
        divwu   %r3, %r3, %r0
        stw     %r3, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        fsubs   %f0, %f0, %f2
        fdivs   %f1, %f1, %f0
        bl      __cvt_fp2unsigned
        mr      %r5, %r3
        addi    %r3, %r31, 0x118
        address %r4, 0x803DBFA8
        crclr   6
        bl      sprintf
        addi    %r0, %r31, 0x198
        stw     %r0, 0x110(%r31)
        li      %r0, 0
        stw     %r0, 0x110(%r31)
        mr      %r3, %r31
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        epilogue 48

        .org    0x801AA0E8 - 0x801A6254
        .globl  fn_801AA0E8
fn_801AA0E8:
        prologue 8
        address %r3, 0x801A9FCC
        bl      tul_80392528
        epilogue 8

        .org    0x801AA110 - 0x801A6254
        .globl  gm_Scene_Opening_OnEnter
gm_Scene_Opening_OnEnter:
        prologue 32
        stw     %r31, 28(%r1)
        li      %r0, 0
        stw     %r0, TITLE_UP(%r13)
        stw     %r0, SPRITE(%r13)
        stw     %r0, FLASH(%r13)
        stw     %r0, COUNTER(%r13)
        stb     %r0, SOUND1(%r13)
        stb     %r0, SOUND2(%r13)
        stw     %r0, PRELOADED(%r13)
        stb     %r0, VIDEO(%r13)
        bl      gmTitle_801A1AC0
        li      %r3, 18
        bl      lbAudioAx_80026F2C
        li      %r3, 2
        li      %r5, 0
        li      %r6, 4
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        li      %r3, 0
        bl      gmMainLib_8015F588
        bl      gmTitle_801A1A3C
        bl      gmTitle_801A19AC
        bl      gmTitle_801A1944
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        stw     %r3, CAMERA1(%r13)
        li      %r4, 640
        li      %r5, 480
        li      %r6, 8
        li      %r7, 0
        bl      gm_801A9DD0
        store_links %r31, 0x800
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        bl      GObj_Create
        mr      %r31, %r3
        li      %r4, 640
        li      %r5, 480
        li      %r6, 11
        li      %r7, 1
        bl      gm_801A9DD0
        store_links %r31, 0x20000
        bl      gmTitle_801A185C
        new_picture_gobj
        stw     %r3, PICTURE(%r13)
        picture_link %r31
        mr      %r3, %r31
        li      %r4, 640
        li      %r5, 480
        bl      lbMzmv_8001F624
        bl      lbAudioAx_80027648
        li      %r3, 62
        bl      lbAudioAx_80023F28
        li      %r3, 1
        bl      lbAudioAx_80024E50
        address %r3, 0x803DBFCC
        address %r4, 0x803DBFB4
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        bl      lbMzmv_8001F410
        li      %r3, 0
        bl      lbAudioAx_80024E50
        hook
        lwz     %r31, 28(%r1)
        epilogue 32

        .org    0x801AA28C - 0x801A6254
        .globl  gm_Scene_Opening_OnFrame
gm_Scene_Opening_OnFrame:
        prologue 32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        bl      lbMzmv_8001F578
        bl      lbMzmv_8001F5C4
        lwz     %r4, COUNTER(%r13)
        cmplwi  %r4, 5400
        ble     1f
        addi    %r3, %r4, 1
1:      stw     %r3, COUNTER(%r13)
        mr      %r31, %r3
        # The timed sounds by language.
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     2f
        lbz     %r0, SOUND1(%r13)
        cmplwi  %r0, 0
        bne     4f
        cmplwi  %r31, 5034
        blt     4f
        li      %r3, 20001
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 1
        stb     %r0, SOUND1(%r13)
        b       4f
2:      lbz     %r0, SOUND1(%r13)
        cmplwi  %r0, 0
        bne     3f
        cmplwi  %r31, 4980
        blt     3f
        li      %r3, 20002
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 1
        stb     %r0, SOUND1(%r13)
3:      lbz     %r0, SOUND2(%r13)
        cmplwi  %r0, 0
        bne     4f
        cmplwi  %r31, 5100
        blt     4f
        li      %r3, 20003
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 1
        stb     %r0, SOUND2(%r13)
        # The standard video mode back.
4:      lbz     %r0, VIDEO(%r13)
        cmplwi  %r0, 0
        bne     5f
        cmplwi  %r31, 4980
        blt     5f
        bl      gmMainLib_8015F500
        li      %r0, 1
        stb     %r0, VIDEO(%r13)
        # The title sprite in and out.
5:      lwz     %r0, SPRITE(%r13)
        cmplwi  %r0, 0
        bne     6f
        cmplwi  %r31, 454
        blt     6f
        cmplwi  %r31, 513
        bgt     6f
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        bl      GObj_Create
        mr      %r30, %r3
        lbz     %r4, SPRITE_KIND(%r13)
        li      %r5, 0
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        address %r4, 0x803A49E0
        li      %r5, 17
        li      %r6, 0
        bl      GObj_SetupGXLink
        mr      %r3, %r30
        lwz     %r4, SPRITE_DESC(%r13)
        li      %r5, 0
        li      %r6, 0
        li      %r7, 128
        li      %r8, 0
        bl      TUL_SObjLib_803A477C
        lfs     %f0, K82(%r2)
        stfs    %f0, 0x10(%r3)
        lfs     %f0, K290(%r2)
        stfs    %f0, 0x14(%r3)
        stw     %r30, SPRITE(%r13)
6:      lwz     %r3, SPRITE(%r13)
        cmplwi  %r3, 0
        beq     7f
        cmplwi  %r31, 514
        blt     7f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, SPRITE(%r13)
        # The title model's flash in and out.
7:      lwz     %r0, FLASH(%r13)
        cmplwi  %r0, 0
        bne     8f
        cmplwi  %r31, 950
        blt     8f
        cmplwi  %r31, 973
        bgt     8f
        bl      gmTitle_801A12C4
        stw     %r3, FLASH(%r13)
8:      lwz     %r3, FLASH(%r13)
        cmplwi  %r3, 0
        beq     9f
        cmplwi  %r31, 974
        blt     9f
        bl      TUL_GObjFree
        li      %r0, 0
        stw     %r0, FLASH(%r13)
        # The title, and the end 1,000 counts on.
9:      lwz     %r0, TITLE_UP(%r13)
        cmplwi  %r0, 0
        bne     10f
        cmplwi  %r31, 5130
        blt     10f
        bl      gmTitle_801A165C
        li      %r0, 1
        stw     %r0, TITLE_UP(%r13)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r31, 12(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, KU(%r2)
        fsubs   %f1, %f0, %f1
        lfs     %f0, K400(%r2)
        fadds   %f1, %f1, %f0
        lfs     %f0, K600(%r2)
        fadds   %f1, %f1, %f0
        bl      __cvt_fp2unsigned
        stw     %r3, END_AT(%r13)
        # The title demo preloaded once the movie is over.
10:     bl      lbMzmv_8001F604
        cmpwi   %r3, 0
        beq     11f
        lwz     %r0, PRELOADED(%r13)
        cmpwi   %r0, 0
        bne     11f
        lwz     %r0, TITLE_UP(%r13)
        cmpwi   %r0, 0
        beq     11f
        bl      gm_PreloadTitleDemo
        li      %r0, 1
        stw     %r0, PRELOADED(%r13)
        # The end by time.
11:     lwz     %r0, TITLE_UP(%r13)
        cmpwi   %r0, 0
        beq     12f
        lwz     %r0, END_AT(%r13)
        cmplw   %r31, %r0
        bne     12f
        bl      lbAudioAx_800236DC
        bl      gm_801A4B60
        b       20f
        # An interrupted movie.
12:     interrupted_test
        cmpwi   %r3, 0
        beq     13f
        bl      lbMzmv_8001F604
        cmpwi   %r3, 0
        bne     13f
        bl      gmMainLib_8015F500
        bl      lbAudioAx_800236DC
        bl      lbAudioAx_80023694
        bl      gm_801A4B74
        li      %r3, 0
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
        b       20f
        # A or Start during the movie.
13:     cmplwi  %r31, 5500
        bgt     14f
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r4, 0x1100
        beq     20f
        bl      gmMainLib_8015F500
        bl      lbAudioAx_800236DC
        bl      lbAudioAx_80023694
        li      %r3, 1
        bl      lbAudioAx_80024030
        bl      gm_801A4B60
        li      %r3, 0
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
        b       20f
        # Start on the title.
14:     li      %r3, 4
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r4, 0x1000
        beq     20f
        bl      gmMainLib_8015F500
        bl      lbAudioAx_800236DC
        li      %r3, 1
        bl      lbAudioAx_80024030
        bl      gm_801A4B60
        bl      gm_80173EEC
        li      %r3, 256
        bl      gm_80172898
        li      %r3, 1
        li      %r4, 0
        bl      gm_80173754
        cmpwi   %r3, 0
        bne     15f
        li      %r3, 1
        bl      gm_SetPendingGameMode
15:     bl      gm_SetNewGameModePending
20:     lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        epilogue 32

# ---- vantor/gm/gmhowto ----

        .org    0x801ACC94 - 0x801A6254
        .globl  gm_801ACC94
gm_801ACC94:
        address %r3, 0x803DD2C0
        blr

        .org    0x801ACCA0 - 0x801A6254
        .globl  gm_Scene_HowTo_OnEnter
gm_Scene_HowTo_OnEnter:
        prologue 32
        stw     %r31, 28(%r1)
        full_screen_camera
        new_picture_gobj
        stw     %r3, HOWTO_PICTURE(%r13)
        attach_sprite
        picture_link %r31
        mr      %r3, %r31
        li      %r4, 640
        li      %r5, 480
        bl      lbMzmv_8001F624
        li      %r3, 36
        bl      lbAudioAx_80023F28
        li      %r3, 1
        bl      lbAudioAx_80024E50
        address %r3, 0x803DD3E8
        address %r4, 0x803DD2C0
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        bl      lbMzmv_8001F410
        li      %r3, 0
        bl      lbAudioAx_80024E50
        hook
        lwz     %r31, 28(%r1)
        epilogue 32

        .org    0x801ACD8C - 0x801A6254
        .globl  gm_Scene_HowTo_OnFrame
gm_Scene_HowTo_OnFrame:
        prologue 24
        stw     %r31, 20(%r1)
        bl      lbMzmv_8001F578
        bl      lbMzmv_8001F5C4
        frame_ok
        bl      lbMzmv_8001F604
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        cmpwi   %r31, 0
        beq     1f
        andi.   %r0, %r4, 0x1100
        beq     4f
1:      bl      lbAudioAx_800236DC
        bl      lbAudioAx_80023694
        cmpwi   %r31, 0
        beq     2f
        bl      gm_801A4B60
        b       3f
2:      bl      gm_801A4B74
3:      li      %r3, 4
        bl      gm_GetButtonsTriggered
        andi.   %r0, %r4, 0x1100
        beq     5f
        li      %r3, 1
        bl      lbAudioAx_80024030
        li      %r3, 0
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
        b       4f
5:      bl      gmMainLib_8015DB00
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 5
        beq     4f
        bl      gmMainLib_8015DB18
        li      %r3, 0
        bl      gm_SetNextGameModeStateId
4:      lwz     %r31, 20(%r1)
        epilogue 24

# ---- vantor/gm/gmomake15 ----

        .org    0x801ACE94 - 0x801A6254
        .globl  gm_Scene_Omake15_OnEnter
gm_Scene_Omake15_OnEnter:
        prologue 24
        stw     %r31, 20(%r1)
        full_screen_camera
        new_picture_gobj
        stw     %r3, BONUS_PICTURE(%r13)
        attach_sprite
        picture_link %r31
        mr      %r3, %r31
        li      %r4, 448
        li      %r5, 336
        bl      lbMzmv_8001F624
        lfs     %f0, K96(%r2)
        stfs    %f0, 0x10(%r3)
        lfs     %f0, K72(%r2)
        stfs    %f0, 0x14(%r3)
        li      %r3, 82
        bl      lbAudioAx_80023F28
        li      %r3, 1
        bl      lbAudioAx_80024E50
        address %r3, 0x803DD3F8
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        li      %r7, 0
        bl      lbMzmv_8001F410
        li      %r3, 0
        bl      lbAudioAx_80024E50
        hook
        lwz     %r31, 20(%r1)
        epilogue 24

        .org    0x801ACF8C - 0x801A6254
        .globl  gm_Scene_Omake15_OnFrame
gm_Scene_Omake15_OnFrame:
        prologue 24
        stw     %r31, 20(%r1)
        bl      lbMzmv_8001F578
        bl      lbMzmv_8001F5C4
        frame_ok
        bl      lbMzmv_8001F604
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        cmpwi   %r31, 0
        beq     1f
        andi.   %r0, %r4, 0x1100
        beq     4f
1:      bl      lbAudioAx_800236DC
        cmpwi   %r31, 0
        beq     2f
        bl      gm_801A4B60
        b       3f
2:      bl      gm_801A4B74
3:      li      %r3, 0
        bl      gmMainLib_8015DB0C
        li      %r3, 4
        bl      gm_GetButtonsTriggered
        cmpwi   %r31, 0
        beq     5f
        andi.   %r0, %r4, 0x1100
        beq     4f
        li      %r3, 1
        bl      lbAudioAx_80024030
5:      li      %r3, 0
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
4:      lwz     %r31, 20(%r1)
        epilogue 24
        .org    0x801AD088 - 0x801A6254
